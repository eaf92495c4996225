#pragma once

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "session/server/server_link.h"
#include "wire/server_messages.h"

namespace quennath::session {

/// Keeps a link alive and informed: a thread of its own asks who sits at the match, at once and
/// then after every `Interval`. Refusals are ignored; the first other failure ends it. Any thread.
///
/// The pulse leaves the link open, except when the process itself ends.
class LinkPulse {
 public:
  /// Told once, on the pulse's thread, about the failure that ended it. Disposing does not wait for
  /// a call that is already on its way, so this must own or weakly hold whatever it uses.
  using Lost = std::function<void(std::exception_ptr)>;

  static constexpr std::chrono::seconds Interval{2};
  /// After this long without a request, the server has given up on a connection.
  static constexpr std::chrono::seconds ServerSilence{15};

  static std::unique_ptr<LinkPulse> Start(std::shared_ptr<ServerLink> link, Lost lost = {});
  LinkPulse(const LinkPulse&) = delete;
  LinkPulse& operator=(const LinkPulse&) = delete;
  ~LinkPulse() { Dispose(); }

  /// The latest answer; none before the first.
  std::optional<wire::ServerResponse::Seating> Seating() const;
  /// Null while the pulse runs, and when it was `Dispose` that ended it.
  std::exception_ptr Failure() const;

  /// Asks again now, or straight after the ask in flight.
  void Probe();
  /// Stops the pulse without waiting for its thread. Dispose the pulse before the link, and the ask
  /// in flight ends silently.
  void Dispose();

 private:
  class Beat;

  explicit LinkPulse(std::shared_ptr<Beat> beat);

  /// Shared with the thread, which may outlive this object.
  const std::shared_ptr<Beat> beat_;
};

}  // namespace quennath::session
