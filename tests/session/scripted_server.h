#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "core/tcp.h"
#include "session/server/server_link.h"

namespace quennath::session {

/// The far end of a link, on a real loopback socket, played by the test.
///
/// As a real server does, it sends each answer only once it has read a request for it, so that an
/// answer may be given ahead of its request; a thread of its own reads and sends. A request is read
/// only when an answer waits for it or the test asks for it, so one can be left unread.
class ScriptedServer {
 public:
  ScriptedServer() = default;
  ScriptedServer(const ScriptedServer&) = delete;
  ScriptedServer& operator=(const ScriptedServer&) = delete;
  ~ScriptedServer();

  /// A new link to this server. The server talks to the newest one, and forgets the last.
  std::shared_ptr<ServerLink> Connect();

  /// Sends `line` and a line feed, as the answer to the next request that has none.
  void Answer(std::string_view line);
  /// The same with bytes exactly as they stand.
  void Send(std::string_view bytes);
  /// Sends `bytes` at once, whether or not a request is waiting for them.
  void SendUnasked(std::string_view bytes);

  /// Waits for the next request line. None once the link has closed its end.
  std::optional<std::string> NextRequest();

  /// Sends what is owed, then closes the connection. With a request left unread, the link sees a
  /// reset instead of an end.
  void HangUp();

 private:
  void Serve(std::stop_token stop);
  /// What the thread does next; false once it has nothing more to do.
  bool Step(std::stop_token stop);
  /// Whether the next of `outgoing_` may go now. Under the lock.
  bool Sendable() const;
  void Stop();

  TcpListener listener_;
  std::optional<TcpStream> stream_;

  std::mutex mutex_;
  std::condition_variable_any wake_;
  struct Outgoing {
    std::string Bytes;
    /// Whether it waits for a request of its own.
    bool Answers;
  };

  /// Sent in order, an answer once a request has been read for it.
  std::deque<Outgoing> outgoing_;
  std::deque<std::string> requests_;
  int owed_ = 0;
  int wanted_ = 0;
  bool ended_ = false;
  bool hangingUp_ = false;
  /// Whether the thread is sending what it took from `outgoing_`.
  bool sending_ = false;
  std::jthread thread_;
};

}  // namespace quennath::session
