/*
 * Plays a game forward by letting whichever seat is to act take its greedy best line. `Pick`
 * judges the position right after each line, `Take` puts the chosen outcome in place of the game,
 * and `Settle` and `PlayOn` repeat that up to their own stopping points. The caller's `Random` and
 * `Patience` run through all of it, so one cut ends every later loop too.
 */
#include "rules/bot/foresight.h"

#include <utility>

#include "rules/bot/judgement.h"

namespace quennath::rules {
namespace {

using wire::PlayerId;

bool IsFree(const State& state, PlayerId seat) {
  return state.ToAct == seat && state.Active == seat && state.Now == Moment::Action &&
         state.Deciding == Decision::OfTheMoment && !state.Fight && state.Stack.empty();
}

// Without a line the game stays as it is; the callers' step count still ends their loops.
void Take(Game& game, const Habit& habit, Random& random) {
  std::optional<Line> line = Pick(game, habit, random);
  if (line) game = std::move(line->After);
}

}  // namespace

bool Patience::Exhausted() {
  if (!cut_) cut_ = stop_.stop_requested() || std::chrono::steady_clock::now() >= deadline_;
  return cut_;
}

std::optional<Line> Pick(const Game& game, const Habit& habit, Random& random) {
  const auto seat = game.ToAct();
  if (!seat) return std::nullopt;
  const int plays = PlaysOffered(game);
  // Conceding is the only offer left, so its ordinal is 0.
  if (plays == 0) return LineOf(game, 0);
  // A `Whim` of 0.05 takes the draws 0 to 49 of 1000; a `Whim` of 0 uses up no draw.
  if (habit.Whim > 0 && static_cast<double>(random.Below(1000)) < habit.Whim * 1000) {
    return LineOf(game, static_cast<int>(random.Below(plays)), Answering::AtRandom, &random);
  }
  std::optional<Line> best;
  double bestWorth = 0;
  for (int action = 0; action < plays; ++action) {
    for (Line& line : LinesOf(game, action, habit.Leaves)) {
      const double worth = Judge(line.After.Position(), *seat);
      // Strictly greater, so the earliest of equal lines wins.
      if (!best || worth > bestWorth) {
        bestWorth = worth;
        best = std::move(line);
      }
    }
  }
  return best;
}

void Settle(Game& game, PlayerId seat, int turn, const Habit& habit, int steps, Random& random,
            Patience& patience) {
  for (int step = 0; step < steps && game.ToAct() && game.Position().Turn == turn; ++step) {
    if (IsFree(game.Position(), seat) || patience.Exhausted()) return;
    Take(game, habit, random);
  }
}

void PlayOn(Game& game, int turn, const Habit& habit, int steps, Random& random,
            Patience& patience) {
  for (int step = 0; step < steps && game.ToAct() && game.Position().Turn < turn; ++step) {
    if (patience.Exhausted()) return;
    Take(game, habit, random);
  }
}

}  // namespace quennath::rules
