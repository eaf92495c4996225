#pragma once

#include <optional>
#include <string>

/// The ranked ladder: which rank a rating stands at, how far it is to the next, and how a rated
/// duel moves two ratings. Plain functions over values.
namespace quennath::sandbox::ladder {

inline constexpr int kStartingRating = 1000;
/// The sparring bot's rating, which its duels never move.
inline constexpr int kBotRating = 1000;

struct Rank {
  std::string Tier;
  int Division = 0;
};

struct Standing {
  Rank Now;
  /// None at the top of the ladder.
  std::optional<Rank> Next;
  /// The rating at which this rung begins and the one that reaches the next.
  int From = 0;
  std::optional<int> To;
};

Standing StandingAt(int rating);

enum class Result { Win, Loss, Draw };

/// The new rating of a player rated `mine`, with `ratedDuels` rated duels behind them, after
/// `result` against one rated `theirs`. The step is 40 over the first twenty rated duels, then 20
/// up to a rating of 2400 and 10 above it: the rule the client's outcome panel foretells a change
/// by, so that the two agree.
int Rated(int mine, int ratedDuels, int theirs, Result result);

}  // namespace quennath::sandbox::ladder
