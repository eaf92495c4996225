#pragma once

#include <cstdint>
#include <optional>
#include <stop_token>
#include <string_view>
#include <vector>

#include "rules/game/game.h"
#include "wire/enumerations.h"

namespace quennath::rules {

enum class Tier { Easy, Medium, Hard };

/// Reads "EASY", "MEDIUM" or "HARD"; none for anything else.
std::optional<Tier> TierNamed(std::string_view name);

/// A decision: the ordinal of an offered action and the answers to every question it asks.
struct BotChoice {
  int Ordinal = 0;
  std::vector<std::vector<int>> Answers;
  /// Nothing better was found than the first action that does not concede.
  bool Fallback = false;
  /// Thinking stopped at the deadline or at a cancel, before the search was done.
  bool Deadline = false;
};

/// The computer's player for one seat. It reads only what its seat may see: every search runs in
/// a game guessed from that seat's view. Seeded, so the same game and seed give the same choice.
/// Any thread, one call at a time; `Move` returns soon once `stop` is requested.
class Bot {
 public:
  Bot(Tier tier, wire::PlayerId seat, std::int64_t seed);

  /// What the seat plays now in `game`, in which it must be the seat to act.
  BotChoice Move(const Game& game, std::stop_token stop);

  wire::PlayerId Seat() const { return seat_; }

 private:
  Tier tier_;
  wire::PlayerId seat_;
  std::uint64_t seed_;
  std::uint64_t moves_ = 0;
};

}  // namespace quennath::rules
