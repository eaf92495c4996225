#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/clock.h"
#include "wire/server_messages.h"

namespace quennath::sandbox {

/// Which server a fault breaks.
enum class FaultTarget { Web, Game };

std::optional<FaultTarget> FaultTargetNamed(std::string_view name);
std::string_view NameOf(FaultTarget target);

/// What a fault does to a request that it matches.
enum class FaultKind {
  /// Answers `Status` with {"error": `Code`}, and Retry-After when `RetryAfterSeconds` is set;
  /// the game server answers a refusal by `Rule`.
  Refuse,
  /// Waits `Delay`, then answers as usual.
  Delay,
  /// Sends the status line and headers, then closes the connection in the middle of the body;
  /// the game server closes the connection without a word.
  Drop,
  /// Holds the request until the faults are cleared (or `Delay`, when set), then answers.
  Stall,
  /// Answers 200 with `Body`, which is not the shape that the route documents; the game server
  /// answers `Body` as its line.
  Malformed,
  /// Drops every request that it matches, as though the server had gone away.
  Outage,
  /// Answers as usual, with the last byte of the body changed: the same length, another hash.
  /// The game server answers as usual.
  Corrupt,
};

std::optional<FaultKind> FaultKindNamed(std::string_view name);
std::string_view NameOf(FaultKind kind);

/// One planned fault. It matches a request to `Target` whose method is `Method` (any, when none)
/// and whose path is `Path`, or begins with it when `Path` ends in "*". A request to the game
/// server has no method, and its request kind ("RedeemSeat", "Play"…) stands for the path.
struct Fault {
  FaultKind Kind = FaultKind::Refuse;
  FaultTarget Target = FaultTarget::Web;
  std::optional<std::string> Method;
  std::string Path = "*";
  int Status = 503;
  std::string Code = "unavailable";
  std::optional<int> RetryAfterSeconds;
  wire::ServerRule Rule = wire::ServerRule::TicketAuthorityUnreachable;
  Seconds Delay{0};
  std::string Body = "<html>this is not JSON</html>";
  /// How many requests it hits before it is spent; none for every one.
  std::optional<int> Times;
};

/// The faults that tests ask for through "/sandbox/faults". The web API's handler threads and the
/// game server's connections consult it; any thread, one lock.
class FaultPlan {
 public:
  void Add(Fault fault);
  /// Removes every fault and lets every stalled request go.
  void Clear();
  std::vector<Fault> Planned() const;

  /// The first fault that matches, counted as used; none when no fault matches.
  std::optional<Fault> Take(FaultTarget target, std::string_view method, std::string_view path);

  /// Blocks a stalled request until `Clear`, `ReleaseAll` or `span` on the clock.
  void Stall(Seconds span);
  /// For a server's end: lets every stalled request go for good.
  void ReleaseAll();

 private:
  mutable std::mutex lock_;
  std::condition_variable released_;
  std::vector<Fault> faults_;
  std::uint64_t clearings_ = 0;
  bool ending_ = false;
};

}  // namespace quennath::sandbox
