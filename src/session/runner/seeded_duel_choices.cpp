/*
 * Answers an offer with a pseudo-random index into it. Both public methods end in Draw, which
 * takes the asking seat's generator, draws one number below the candidate count and stores the
 * advanced generator back. The two generators are separate, so how often one seat is asked does
 * not shift the other seat's draws.
 */
#include "session/runner/seeded_duel_choices.h"

#include <vector>

#include <fmt/format.h>

#include "core/errors.h"
#include "wire/actions.h"

namespace quennath::session {

int SeededDuelChoices::Choose(wire::PlayerId player, std::span<const OfferedAnswer> options) {
  return Draw(player, options.size());
}

int SeededDuelChoices::ChooseAction(wire::PlayerId player, std::span<const OfferedAction> offered) {
  std::vector<int> plays;
  for (std::size_t index = 0; index < offered.size(); ++index) {
    if (!offered[index].Action().Is<wire::DuelAction::Concede>())
      plays.push_back(static_cast<int>(index));
  }
  if (plays.empty()) {
    throw InvalidOperationError(fmt::format(
        "an agent is asked to choose only where there is a play to make; {} was offered {} "
        "action(s) and none of them is one — either nothing at all, or nothing but the concede "
        "ruling R135 offers at every moment, which this agent does not take",
        player, offered.size()));
  }
  // The draw is an index into plays, not into the offer: with a concede at 0 and plays at 1 and 2,
  // a draw of 0 returns 1.
  return plays[Draw(player, plays.size())];
}

// A single candidate is drawn for too: skipping that draw would shift all that follow it.
int SeededDuelChoices::Draw(wire::PlayerId player, std::size_t candidates) {
  SplitMix64& generator = GeneratorOf(player);
  const auto [next, value] = generator.NextInt(static_cast<int>(candidates));
  // NextInt is const, so without this store the seat would draw from the same state again.
  generator = next;
  return value;
}

SplitMix64& SeededDuelChoices::GeneratorOf(wire::PlayerId player) {
  switch (player) {
    case wire::PlayerId::One: return one_;
    case wire::PlayerId::Two: return two_;
  }
  throw ArgumentOutOfRangeError("player", wire::Name(player),
                                "a duel has two players and each keeps its own draws");
}

}  // namespace quennath::session
