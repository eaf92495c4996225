#pragma once

// Completed moves: an offered action with an answer to every question it asks, and the game it
// leads to. The search only ever plays them in guessed games.

#include <cstddef>
#include <optional>
#include <vector>

#include "rules/game/game.h"
#include "rules/game/random.h"

namespace quennath::rules {

/// A move that was `Taken`, and the game after it.
struct Line {
  Move Taken;
  Game After;
};

/// How a question is answered once no more lines may branch from it.
enum class Answering { First, AtRandom };

/// The lines that begin with the offered action `action` of the seat to act: at most `leaves` of
/// them. A question branches into as many of its options as the leaves allow, spread across them;
/// past that every question is answered by `answering`, drawing from `random`.
std::vector<Line> LinesOf(const Game& game, int action, std::size_t leaves,
                          Answering answering = Answering::First, Random* random = nullptr);

/// The one line of `action` that answers by `answering`; none for an action that is not offered.
std::optional<Line> LineOf(const Game& game, int action, Answering answering = Answering::First,
                           Random* random = nullptr);

/// How many actions the seat to act is offered besides conceding, which always comes last; so
/// these are the ordinals from 0. None once the duel is decided.
int PlaysOffered(const Game& game);

}  // namespace quennath::rules
