#pragma once

// Looking ahead from a line: how the duel goes on if both seats play the obvious moves.

#include <chrono>
#include <cstddef>
#include <optional>
#include <stop_token>

#include "rules/bot/lines.h"
#include "rules/game/game.h"
#include "rules/game/random.h"

namespace quennath::rules {

/// When thinking has to end: at a stop request, or at a deadline.
class Patience {
 public:
  using Instant = std::chrono::steady_clock::time_point;

  Patience(std::stop_token stop, Instant deadline) : stop_(std::move(stop)), deadline_(deadline) {}

  /// True from the first time that a stop was requested or the deadline passed.
  bool Exhausted();
  bool WasCut() const { return cut_; }

 private:
  std::stop_token stop_;
  Instant deadline_;
  bool cut_ = false;
};

/// How a seat picks while looking ahead. Every pick is the best line by `Judge`, among `Leaves`
/// lines of each action; with the chance `Whim` it is a line of an action drawn at random instead.
struct Habit {
  std::size_t Leaves = 1;
  double Whim = 0;
};

/// The seat's pick in `game`, in which it is to act. None once the duel is decided.
std::optional<Line> Pick(const Game& game, const Habit& habit, Random& random);

/// Plays on with `habit` for both seats until `seat` has a free decision in its own Action phase,
/// the duel is past turn `turn` or has ended, or `steps` moves were taken.
void Settle(Game& game, wire::PlayerId seat, int turn, const Habit& habit, int steps,
            Random& random, Patience& patience);

/// Plays on with `habit` for both seats until turn `turn` begins, the duel ends or `steps` moves
/// were taken.
void PlayOn(Game& game, int turn, const Habit& habit, int steps, Random& random,
            Patience& patience);

}  // namespace quennath::rules
