/*
 * Finds the full moves behind one offered action by trying them out. `Brancher` plays the move so
 * far on a scratch game; each question that comes back adds an answer and another try, until the
 * move is taken and becomes a line. `LinesOf` sets the number of leaves, and `LineOf` is the same
 * search with a single leaf.
 */
#include "rules/bot/lines.h"

#include <utility>
#include <variant>

#include "rules/game/offers.h"

namespace quennath::rules {
namespace {

class Brancher {
 public:
  Brancher(const Game& game, Answering answering, Random* random, std::vector<Line>& lines)
      : game_(game), answering_(answering), random_(random), lines_(lines), scratch_(game) {}

  void Grow(Move move, std::size_t leaves) {
    Verdict verdict = scratch_.Play(move, nullptr);
    if (std::holds_alternative<Taken>(verdict)) {
      // The played game moves into the line, and a fresh copy of the first game takes its place
      // for the next branch.
      lines_.push_back({std::move(move), std::exchange(scratch_, game_)});
      return;
    }
    // Playing asked a question and changed nothing, so the scratch game is still the first one.
    const auto* question = std::get_if<wire::OfferedQuestion>(&verdict);
    // A refused move or a question without options ends the branch with no line, so fewer than
    // `leaves` may come back.
    if (!question || question->Options.empty()) return;
    const std::size_t options = question->Options.size();
    if (leaves <= 1) {
      move.Answers.push_back({Default(options)});
      return Grow(std::move(move), 1);
    }
    const std::size_t branches = std::min(options, leaves);
    for (std::size_t branch = 0; branch < branches; ++branch) {
      Move longer = move;
      // Spreads the picks: 10 options over 4 branches try 0, 2, 5 and 7.
      longer.Answers.push_back({static_cast<int>(branch * options / branches)});
      // The shares add up to `leaves`: 8 over 3 branches gives 3, 3 and 2.
      const std::size_t share = leaves / branches + (branch < leaves % branches ? 1 : 0);
      Grow(std::move(longer), share);
    }
  }

 private:
  int Default(std::size_t options) {
    if (answering_ == Answering::AtRandom && random_)
      return static_cast<int>(random_->Below(options));
    return 0;
  }

  const Game& game_;
  Answering answering_;
  Random* random_;
  std::vector<Line>& lines_;
  Game scratch_;
};

}  // namespace

std::vector<Line> LinesOf(const Game& game, int action, std::size_t leaves, Answering answering,
                          Random* random) {
  std::vector<Line> lines;
  const auto seat = game.ToAct();
  if (!seat) return lines;
  Brancher(game, answering, random, lines).Grow({.Player = *seat, .Action = action}, leaves);
  return lines;
}

std::optional<Line> LineOf(const Game& game, int action, Answering answering, Random* random) {
  std::vector<Line> lines = LinesOf(game, action, 1, answering, random);
  if (lines.empty()) return std::nullopt;
  return std::move(lines.front());
}

int PlaysOffered(const Game& game) {
  const auto seat = game.ToAct();
  if (!seat) return 0;
  // Leaves out conceding, which is expected among the offers of a seat to act.
  return static_cast<int>(OffersTo(game.Position(), *seat).size()) - 1;
}

}  // namespace quennath::rules
