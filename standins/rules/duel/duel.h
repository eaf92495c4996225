#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "rules/game/game.h"
#include "rules/game/opening.h"

namespace quennath::rules {

/// Where a duel reads the time for its clocks. Steady; a test hands in one that it moves.
using TimeSource = std::function<std::chrono::milliseconds()>;
/// The process's one clock.
TimeSource SteadyTime();

/// What each seat has on its clock when a timed duel opens, unless the opening document's
/// "clockMillis" says otherwise.
inline constexpr std::chrono::milliseconds kClockBank = std::chrono::minutes(10);

/// A game in progress as its callers see it: the game, its revision, what each viewer has been
/// told, both seats' clocks, and the moves that make its record. Made by the library's boundary
/// and by a game server. Any thread: every operation takes the duel's own lock.
///
/// The revision is 1 once the duel has opened, and moves on by one with each move taken and each
/// forfeit. A seat's clock runs while that seat is to act; a seat whose clock reaches zero loses
/// as soon as the duel is next asked anything. An untimed duel answers with both clocks full and
/// neither running.
class Duel {
 public:
  /// Throws `ArgumentError`, saying why, for an opening document that cannot be played.
  static std::shared_ptr<Duel> Open(std::string_view openingDocument,
                                    TimeSource now = SteadyTime());
  ~Duel();

  /// Answers an encoded `SessionRequest` with an encoded `SessionResponse`: `Unreadable`,
  /// `Refused` or `Illegal` for what cannot be done. Never throws.
  std::string Respond(std::string_view request);

  /// The position now, with the revision at which it stands: what a bot thinks about.
  struct Moment {
    Game Position;
    int Revision = 0;
  };
  Moment Now() const;

  /// Decides the duel against `seat`, as a game server does for a seat that left or ran out of
  /// time. Nothing happens once the duel is decided.
  void Forfeit(wire::PlayerId seat, rules::Forfeit reason);

  /// The replay record of the duel so far: its opening and every move taken, with the card set's
  /// fingerprint. Readable by `Replay::Open`.
  std::string Record() const;

 private:
  struct State;
  explicit Duel(std::unique_ptr<State> state);

  mutable std::mutex lock_;
  std::unique_ptr<State> state_;
};

}  // namespace quennath::rules
