#pragma once

// How good a position looks to one seat, without looking ahead. Every search of the computer's
// player ends in it, so it is cheap, and it reads what a guessed game made up as if it were true.

#include "rules/game/state.h"

namespace quennath::rules {

/// What a decided duel is worth: far beyond any position still in play.
inline constexpr double kWon = 1000;

/// Positive when `seat` stands better than its opponent, and the opposite of what the opponent
/// would make of it.
double Judge(const State& state, wire::PlayerId seat);

}  // namespace quennath::rules
