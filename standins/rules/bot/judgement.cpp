/*
 * Scores a position as one seat's worth less the other's, each a weighted sum over health,
 * statuses, creatures, cards and resources. Both seats go through the same `Worth`, so a weight
 * changed here shifts both sides and swapping the seats only flips the sign. The state is read and
 * nothing is kept between calls.
 */
#include "rules/bot/judgement.h"

#include <algorithm>

#include "rules/game/queries.h"

namespace quennath::rules {
namespace {

using wire::AbilityFlag;
using wire::PlayerId;
using wire::StatusName;

/// A point of HP counts for more once few are left.
double HpWorth(int hp) { return hp + 0.7 * std::max(0, 10 - hp); }

// An absent status counts as 0, so callers can add values up without checking.
int StatusValue(const State& state, Unit unit, StatusName name) {
  const Status* status = StatusOf(state, unit, name);
  return status ? status->Value : 0;
}

// Traits that act through attack scale with it: Lifesteal adds 2 at 5 attack and nothing at 0.
double AbilityWorth(const Stats& stats) {
  double worth = 0;
  const double atk = stats.Atk;
  if (stats.Has(AbilityFlag::Overrun)) worth += 0.2 * atk;
  if (stats.Has(AbilityFlag::Lifesteal)) worth += 0.4 * atk;
  if (stats.Has(AbilityFlag::Cleave)) worth += 0.4 * atk;
  if (stats.Has(AbilityFlag::ExtraAttackPerTurn)) worth += 0.5 * atk;
  if (stats.Has(AbilityFlag::ChoosesItsBlocker)) worth += 0.3 * atk;
  if (stats.Has(AbilityFlag::Gilding)) worth += 1;
  if (stats.Has(AbilityFlag::Immortal)) worth += 4;
  if (stats.Has(AbilityFlag::Overheal)) worth += 0.5;
  if (stats.Has(AbilityFlag::CantAttack)) worth -= 0.6 * atk;
  if (stats.Has(AbilityFlag::CantDamagePlayers)) worth -= 0.3 * atk;
  if (stats.Has(AbilityFlag::HalfDamageToPlayers)) worth -= 0.2 * atk;
  if (stats.Has(AbilityFlag::CantBlock)) worth -= 0.5;
  return worth;
}

/// A status is worth about the damage it will deal or the blows it will keep off.
double StatusWorth(const State& state, CardId creature, const Stats& stats) {
  const Unit unit = Unit::Of(creature);
  const int poison = StatusValue(state, unit, StatusName::Poison) + stats.HeldPoison;
  const int ignite = StatusValue(state, unit, StatusName::Ignite);
  const int frozen = StatusValue(state, unit, StatusName::Frozen);
  const int frostbite = StatusValue(state, unit, StatusName::Frostbite);
  const int golden = StatusValue(state, unit, StatusName::Golden);
  // Ignite counts as a falling series: 3 is 3 + 2 + 1 = 6. With 1 poison and 1 frostbite the harm
  // is 2 + 6 + 1 = 9.
  const int harm = 2 * poison + ignite * (ignite + 1) / 2 + frostbite;
  // Harm beyond the creature's HP costs nothing more: 9 harm on 4 HP takes off 3.6, not 8.1.
  double worth = 1.5 * golden - std::min(harm, stats.Hp) * 0.9;
  // At 5 attack each point of frozen costs 2.5, and points past the second cost nothing.
  if (frozen > 0) worth -= (0.4 * stats.Atk + 0.5) * std::min(frozen, 2);
  return worth;
}

double CreatureWorth(const State& state, CardId creature) {
  const Stats stats = StatsOf(state, creature);
  // Must come before the floor at the end, which would give a creature without HP 0.5.
  if (stats.Hp <= 0) return 0;
  // A plain 3 attack creature with 4 of 4 HP and no shield comes to 1 + 3 + 2.8 + 0.8 = 7.6.
  double worth = 1 + stats.Atk + 0.7 * stats.Hp + 0.2 * stats.MaxHp + 0.5 * stats.Shield;
  worth += AbilityWorth(stats) + StatusWorth(state, creature, stats);
  if (state[creature].Definition->IsLegend()) worth += 2;
  // Comes after every addition, so the legend bonus is quartered too.
  if (stats.Has(AbilityFlag::KilledAtEndOfTurn)) worth *= 0.25;
  // The floor keeps a living creature worth something whatever its drawbacks, so losing one never
  // looks like a gain.
  return std::max(worth, 0.5);
}

double DuelistStatusWorth(const State& state, PlayerId seat) {
  const Unit unit = Unit::Of(seat);
  const int poison = StatusValue(state, unit, StatusName::Poison);
  const int ignite = StatusValue(state, unit, StatusName::Ignite);
  // Unlike a creature's harm, this is not capped by HP: 2 poison and 3 ignite cost 6 + 6 = 12.
  return -3.0 * poison - ignite * (ignite + 1) / 2.0 -
         StatusValue(state, unit, StatusName::Frostbite);
}

double BoardWorth(const State& state, PlayerId seat) {
  double worth = 0;
  // Both armies are searched and the controller decides, not the side it stands on. A creature
  // worth 10 that has been stolen gives its controller 3 and still leaves its owner 7.
  for (const Side& side : state.Sides) {
    for (CardId creature : side.Army) {
      if (creature == kNoCard) continue;
      const Card& card = state[creature];
      // A stolen creature goes home at the end of the turn.
      if (card.Controller == seat)
        worth += CreatureWorth(state, creature) * (card.Owner == seat ? 1 : 0.3);
      else if (card.Owner == seat)
        worth += 0.7 * CreatureWorth(state, creature);
    }
  }
  if (state[seat].Legend != kNoCard) worth += CreatureWorth(state, state[seat].Legend);
  return worth;
}

double CardsWorth(const State& state, PlayerId seat) {
  const Side& side = state[seat];
  const int reserve = side.Reserve.Count();
  // Reserve past the full mark adds 0.3 a card instead of 1.3.
  double worth = 1.3 * std::min(reserve, kFullReserve) + 0.3 * std::max(0, reserve - kFullReserve);
  worth += 1.1 * std::min(side.Hand.Count(), kHandLimit);
  worth += 0.4 * side.NexusDeck.Count();
  worth += 1.5 * static_cast<int>(std::ranges::count_if(
                     side.Traps, [](CardId trap) { return trap != kNoCard; }));
  // Running low on cards costs more with each one gone: a deck of 2 loses 4.5, one of 5 or more
  // nothing.
  if (const int deck = side.MainDeck.Count(); deck < 5) worth -= 1.5 * (5 - deck);
  worth += 0.8 * side.Bounty;
  if (state.Arena != kNoCard && state[state.Arena].Controller == seat) worth += 1;
  if (side.RunningQuest) {
    worth += side.RunningQuest->Progress[0] + side.RunningQuest->Progress[1];
  }
  return worth;
}

double Worth(const State& state, PlayerId seat) {
  const Side& side = state[seat];
  double worth = HpWorth(side.Hp) + DuelistStatusWorth(state, seat);
  worth += BoardWorth(state, seat) + CardsWorth(state, seat);
  // Large beside the other weights, yet far below `kWon`, since the duel is not decided yet.
  if (side.WinsAtEndOfTurn) worth += 60;
  return worth;
}

}  // namespace

double Judge(const State& state, PlayerId seat) {
  if (state.IsOver()) {
    // A duel that ended without a winner is worth the same as an even position.
    if (!state.Winner) return 0;
    return *state.Winner == seat ? kWon : -kWon;
  }
  return Worth(state, seat) - Worth(state, wire::Other(seat));
}

}  // namespace quennath::rules
