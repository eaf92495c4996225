#pragma once

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "core/clock.h"
#include "session/server/link_pulse.h"
#include "session/server/server_link.h"
#include "wire/server_messages.h"

namespace quennath::hosting {

/// How a kept link stands, as the overlay shows it.
enum class LinkHealth : std::int32_t {
  Healthy = 0,
  /// An exchange has been in flight for longer than `KeptLink::SlowAfter`.
  Slow = 1,
  /// The link was lost and is being made again.
  Reconnecting = 2,
  /// A whole round of tries failed; nothing happens until a fresh round is asked for.
  Lost = 3,
};

/// The game-server link of one remote seat or one watched match, kept alive across drops. It holds
/// the current link with its pulse, tells how healthy it is, notices that it was lost, and runs the
/// rounds of tries in which its owner takes its place back on a new link.
///
/// Shared by the owner, whose thread holds, reconnects and ends it, the main thread, which reads
/// its health and asks for retries, and the pulse, which reports a loss. Every live kept link is
/// listed in one process-wide set, so that a resume of the application reaches them all.
class KeptLink : public std::enable_shared_from_this<KeptLink> {
  struct Made {};

 public:
  /// The owner's wake-up, called once for each link reported lost, on the reporting thread and
  /// under no lock of the kept link.
  using Down = std::function<void()>;
  /// The owner's one try at taking its place back: connect, take the seat or the watch, `Hold` the
  /// new link. True when it worked. What it throws ends the reconnection.
  using Attempt = std::function<bool()>;

  static constexpr std::chrono::seconds SlowAfter{2};
  static constexpr std::chrono::seconds Round{30};
  /// The waits between the tries of a round; the last one repeats. The tries start 0, 1, 3, 7, 15
  /// and 23 seconds into it.
  static constexpr std::array<std::chrono::seconds, 4> Backoff{
      std::chrono::seconds{1}, std::chrono::seconds{2}, std::chrono::seconds{4},
      std::chrono::seconds{8}};

  static std::shared_ptr<KeptLink> Make(Down down);
  KeptLink(Made, Down down);
  ~KeptLink();
  KeptLink(const KeptLink&) = delete;
  KeptLink& operator=(const KeptLink&) = delete;

  /// The kept links not yet disposed, at this moment.
  static std::vector<std::shared_ptr<KeptLink>> Live();

  /// The owner's thread. Adopts a newly opened link and starts its pulse. Once disposed, closes
  /// `link` instead and gives false.
  bool Hold(std::shared_ptr<session::ServerLink> link);
  /// Null before the first `Hold` and while reconnecting.
  std::shared_ptr<session::ServerLink> Link() const;
  /// The current link was reported lost and no reconnection has begun yet. Safe to read under the
  /// owner's own lock.
  bool Failing() const;

  LinkHealth Health() const;
  /// What the pulse last heard about who sits at the match; none before that.
  std::optional<wire::ServerResponse::Seating> Seating() const;
  /// Exchanges made on every link held so far.
  int Exchanges() const;

  /// Asks for a fresh round after a lost one; nothing otherwise.
  void Retry();
  /// Closes the current link and reports it lost, so that the owner takes its place back at once.
  void DropNow();
  /// Has the pulse ask the server now.
  void Probe();

  /// The owner's thread, once the current link failed: rounds of tries, each `Round` long, and
  /// between rounds a wait for `Retry`. True once `attempt` succeeded; false when the kept link
  /// was disposed first.
  bool Reconnect(const Attempt& attempt);

  /// Ends every wait, refuses later links, and closes the pulse and the link. Any thread; twice
  /// is harmless.
  void Dispose();

 private:
  /// The pulse of `which` ended on a failure, or `DropNow` closed it.
  void Lost(const std::shared_ptr<session::ServerLink>& which);
  /// Waits until `offset` into the round begun at `start`. False once disposed.
  bool Until(Seconds start, Seconds offset);
  /// Waits for a fresh round to be asked for. False once disposed.
  bool Lose();
  bool Over() const;
  /// Expects `gate_` to be held.
  std::shared_ptr<session::LinkPulse> StartPulse(const std::shared_ptr<session::ServerLink>& link);

  const Down down_;

  mutable std::mutex gate_;
  std::condition_variable wake_;
  std::shared_ptr<session::ServerLink> link_;
  std::shared_ptr<session::LinkPulse> pulse_;
  int carried_ = 0;
  bool failing_ = false;
  bool reconnecting_ = false;
  bool lost_ = false;
  bool again_ = false;
  bool over_ = false;
};

/// What a resume of the application does to a kept link.
enum class ResumeStep : std::int32_t {
  /// A lost link gets a fresh round of tries.
  FreshRound = 0,
  /// The server has given up on a link silent that long, so it is dropped and taken back.
  Retake = 1,
  /// A short pause: the pulse asks at once, to find out.
  Probe = 2,
};

/// How the application's resume treats the kept links. Main thread.
class ResumeRule {
 public:
  static ResumeStep For(LinkHealth health, Seconds paused);
  /// Applies `For` to every live kept link; `paused` is the time between pause and resume.
  static void Resumed(Seconds paused);
};

}  // namespace quennath::hosting
