#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <string_view>
#include <vector>

#include "rules/game/game.h"
#include "wire/enumerations.h"

namespace quennath::rules {

/// Easy picks the move that looks best at once, and often a careless one. Medium looks at what
/// each move leads to when both seats answer as anyone would. Hard weighs Medium's best few by
/// playing each on to its next turn, in several guesses at what it cannot see.
enum class Tier { Easy, Medium, Hard };

/// Reads "EASY", "MEDIUM" or "HARD"; none for anything else.
std::optional<Tier> TierNamed(std::string_view name);

/// A decision: the ordinal of an offered action and the answers to every question it asks.
struct BotChoice {
  int Ordinal = 0;
  /// One option for each question, in the order in which they are asked.
  std::vector<std::vector<int>> Answers;
  /// Nothing better was found than the first action that does not concede: thinking stopped
  /// before it had weighed any.
  bool Fallback = false;
  /// Thinking stopped at the deadline or at a cancel, before the search was done.
  bool Deadline = false;
};

/// How long and how widely a bot thinks. A duel takes the defaults; tests and figures change them.
struct Effort {
  /// Thinking stops here however much is left to do, and the choice says `Deadline`.
  std::chrono::milliseconds Deadline{3000};
  /// Scales the number of guesses and playouts of the search. The time it takes is no part of
  /// a choice unless the deadline cuts it short.
  double Scale = 1;
};

/// The computer's player for one seat. It reads only what its seat may see: every search runs in
/// a game guessed from that seat's view. Seeded, so the same game and seed give the same choice.
/// Any thread, one call at a time; `Move` returns soon once `stop` is requested.
class Bot {
 public:
  Bot(Tier tier, wire::PlayerId seat, std::int64_t seed, Effort effort = {});

  /// What the seat plays now in `game`, in which it must be the seat to act. It concedes only
  /// when that is all it is offered.
  BotChoice Move(const Game& game, std::stop_token stop);

  wire::PlayerId Seat() const { return seat_; }
  Tier Strength() const { return tier_; }

 private:
  Tier tier_;
  wire::PlayerId seat_;
  std::uint64_t seed_;
  Effort effort_;
};

}  // namespace quennath::rules
