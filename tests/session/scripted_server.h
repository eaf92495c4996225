#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/tcp.h"
#include "session/server/server_link.h"

namespace quennath::session {

/// The far end of a link, on a real loopback socket, played by hand on the test's own thread.
///
/// An answer may be sent ahead of its request, since the socket keeps it. So only a test of a call
/// that is still waiting needs a second thread.
class ScriptedServer {
 public:
  /// A new link to this server. The server talks to the newest one.
  std::shared_ptr<ServerLink> Connect();

  /// Sends `line` and a line feed.
  void Answer(std::string_view line);
  void Send(std::string_view bytes);

  /// Waits for the next request line. None once the link has closed its end.
  std::optional<std::string> NextRequest();

  /// Closes the connection. With a request left unread, the link sees a reset instead of an end.
  void HangUp();

 private:
  TcpListener listener_;
  std::optional<TcpStream> stream_;
};

}  // namespace quennath::session
