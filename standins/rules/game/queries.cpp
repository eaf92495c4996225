/*
 * Answers questions about a `State` without changing it, working each answer out afresh from the
 * cards, grants and statuses. `StatsOf` walks everything that can affect a creature and feeds it
 * to a `Tally`, which asks `Matches` whether an aura reaches the creature and `UnitsAmong` how
 * often it counts. Filters look only at who controls a card and what is printed on it, never at
 * computed stats, so these calls cannot loop back into `StatsOf`. Pointers and references that are
 * returned lead into the state or its card definitions.
 */
#include "rules/game/queries.h"

#include <algorithm>
#include <string_view>

namespace quennath::rules {
namespace {

using wire::PlayerId;

// When the side is not `Anyones`, the two comparisons must agree: `Yours` needs `controller` to be
// `you`, and the other choice needs it not to be.
bool OnSide(Whose side, PlayerId controller, PlayerId you) {
  return side == Whose::Anyones || (side == Whose::Yours) == (controller == you);
}

bool Matches(const State& state, const Filter& filter, CardId creature, CardId source,
             PlayerId you) {
  if (filter.ExcludingSelf && creature == source) return false;
  return OnSide(filter.Side, state[creature].Controller, you) &&
         Describes(filter, *state[creature].Definition);
}

/// Adds up the stats of one creature.
class Tally {
 public:
  // The printed values are the starting point and are not appended to `shares`, which lists only
  // what is added to them.
  Tally(const State& state, CardId creature, std::vector<Share>* shares)
      : state_(state), creature_(creature), shares_(shares) {
    stats_.Atk = state[creature].Definition->Atk;
    stats_.MaxHp = state[creature].Definition->Hp;
  }

  void Add(const Share& share) {
    stats_.Atk += share.Gives.Atk;
    stats_.MaxHp += share.Gives.MaxHp;
    stats_.Abilities.Add(share.Gives.Abilities);
    if (shares_) shares_->push_back(share);
  }

  // An equipment's printed Hp becomes Shield, not MaxHp: one printed with 2 Atk and 3 Hp gives its
  // wearer 2 Atk and 3 Shield. The share records only the Atk.
  void AddEquipment(CardId equipment) {
    const CardDefinition& printed = *state_[equipment].Definition;
    Add({.Source = equipment, .Gives = {.Atk = printed.Atk}});
    stats_.Shield += printed.Hp;
    AddPassives(equipment);
  }

  // Accepts `kNoCard`, so callers can pass empty slots and zones as they are. A negated source
  // gives none of its auras, not even to itself, while the Atk and Shield of an equipment are
  // added before this test.
  void AddPassives(CardId source) {
    if (source == kNoCard) return;
    for (const Effect& effect : state_[source].Definition->Effects) {
      for (const Aura& aura : effect.Auras) {
        if (Reaches(aura, source) && !IsNegated(state_, source)) AddAura(aura, source);
      }
    }
  }

  // Call this once, after everything is added, because the poison rise is added to the running
  // total. Atk is floored only here, so the order of additions does not matter: 2 Atk with -3 and
  // +2 ends at 1, where flooring midway would give 2. Hp has no floor: 3 MaxHp with 4 damage gives
  // -1.
  Stats Total() {
    stats_.Atk = std::max(stats_.Atk, 0);
    stats_.Hp = stats_.MaxHp - state_[creature_].Damage;
    if (stats_.HeldPoison > 0) stats_.HeldPoison += state_[creature_].PoisonRise;
    return stats_;
  }

 private:
  // For `Self`, an aura on an equipment reaches its wearer. Otherwise the filter is judged from
  // the side of the source's controller, not the creature's.
  bool Reaches(const Aura& aura, CardId source) const {
    if (aura.Whom == Who::Self) return source == creature_ || state_[source].Wearer == creature_;
    return Matches(state_, aura.Among, creature_, source, state_[source].Controller);
  }

  void AddAura(const Aura& aura, CardId source) {
    Boost boost = aura.Gives;
    if (aura.ForEach) {
      // Only Atk scales with the count: +1 Atk over three units gives +3, while MaxHp and
      // abilities are given once. A count of zero still leaves a share.
      boost.Atk *= UnitsAmong(state_, *aura.ForEach, source, state_[source].Controller).Count();
    }
    Add({.Source = source, .Gives = boost});
    stats_.ImmuneToFreeze |= aura.ImmuneToFreeze;
    stats_.HeldPoison += aura.Poison;
    // Poison from several auras adds up, but a single source is kept: the last one in the order in
    // which `StatsOf` visits them.
    if (aura.Poison > 0) stats_.PoisonSource = source;
  }

  const State& state_;
  CardId creature_;
  std::vector<Share>* shares_;
  Stats stats_;
};

template <std::size_t Count>
ShortList<int, Count> FreeAmong(const std::array<CardId, Count>& slots) {
  ShortList<int, Count> free;
  for (std::size_t slot = 0; slot < Count; ++slot) {
    if (slots[slot] == kNoCard) free.Add(static_cast<int>(slot));
  }
  return free;
}

// Compares definition pointers, so copies of a card must share one definition object. A card that
// is already among these creatures counts as its own namesake.
bool HasNamesake(const State& state, CardId card, PlayerId you) {
  return std::ranges::any_of(CreaturesOf(state, you), [&](CardId creature) {
    return state[creature].Definition == state[card].Definition;
  });
}

bool EnemyAttacks(const State& state, PlayerId you) {
  // The moment is tested first because `Fight` is dereferenced after it. The attacker may have
  // left play since it attacked, hence the last test.
  return state.Now == Moment::Blocking && state.Active != you && !state.Fight->Countered &&
         IsFielded(state, state.Fight->Attacker);
}

}  // namespace

Stats StatsOf(const State& state, CardId creature, std::vector<Share>* shares) {
  Tally tally(state, creature, shares);
  // Both sides are visited, since an aura may reach creatures of the other seat.
  for (const Side& side : state.Sides) {
    for (CardId source : side.Army) tally.AddPassives(source);
    tally.AddPassives(side.Legend);
  }
  tally.AddPassives(state.Arena);
  for (CardId equipment : state.Equipment) {
    // An equipment is asked for its auras only when this creature wears it, so those auras never
    // reach anyone but the wearer.
    if (state[equipment].Wearer == creature) tally.AddEquipment(equipment);
  }
  for (const Grant& grant : state.Grants) {
    // The share keeps the address of the grant, so `shares` must not be used after `state.Grants`
    // changes.
    if (grant.On == creature) tally.Add({grant.Source, grant.Gives, &grant});
  }
  return tally.Total();
}

// Reads the grants directly. Asking `StatsOf` would recurse without end, as the tally calls this
// for the sources it considers.
bool IsNegated(const State& state, CardId card) {
  return std::ranges::any_of(state.Grants, [card](const Grant& grant) {
    return grant.On == card && grant.Gives.Abilities.Has(wire::AbilityFlag::Negated);
  });
}

bool IsFielded(const State& state, CardId card) {
  return card != kNoCard &&
         (state[card].Where == Place::Army || state[card].Where == Place::Legend);
}

// The pointer leads into `state.Statuses` and must not be kept across a change to that list.
const Status* StatusOf(const State& state, Unit unit, wire::StatusName name) {
  for (const Status& status : state.Statuses) {
    if (status.On == unit && status.Name == name) return &status;
  }
  return nullptr;
}

bool IsFrozen(const State& state, CardId creature) {
  return StatusOf(state, Unit::Of(creature), wire::StatusName::Frozen) != nullptr;
}

PlayerId ControllerOf(const State& state, Unit unit) {
  return unit.IsDuelist() ? unit.Player : state[unit.Card].Controller;
}

Pile CreaturesOf(const State& state, PlayerId seat) {
  Pile creatures;
  for (CardId card : state[seat].Army) {
    if (card != kNoCard) creatures.Add(card);
  }
  if (state[seat].Legend != kNoCard) creatures.Add(state[seat].Legend);
  return creatures;
}

Pile EquipmentOn(const State& state, CardId creature) {
  Pile worn;
  for (CardId equipment : state.Equipment) {
    if (state[equipment].Wearer == creature) worn.Add(equipment);
  }
  return worn;
}

Pile ReserveOf(const State& state, PlayerId seat, bool spent) {
  Pile cards;
  for (CardId card : state[seat].Reserve) {
    if (state[card].Spent == spent) cards.Add(card);
  }
  return cards;
}

ShortList<int, kArmySlots> FreeArmySlots(const State& state, PlayerId seat) {
  return FreeAmong(state[seat].Army);
}

ShortList<int, kTrapZones> FreeTrapZones(const State& state, PlayerId seat) {
  return FreeAmong(state[seat].Traps);
}

// Gives the first match, by seat and then by slot, so several stolen creatures come out one at a
// time as each is moved back. The Legend zones are not searched.
CardId StolenCreature(const State& state) {
  for (PlayerId seat : kSeats) {
    for (CardId card : state[seat].Army) {
      if (card != kNoCard && state[card].Owner != seat) return card;
    }
  }
  return kNoCard;
}

// Ownership counts here, not control. A spectator's empty `viewer` equals no owner, so only the
// `Spent` and `Revealed` flags open a hidden card to them. The main deck stays hidden even from
// its owner.
bool Sees(const State& state, std::optional<PlayerId> viewer, CardId card) {
  const Card& lying = state[card];
  switch (lying.Where) {
    case Place::MainDeck: return false;
    case Place::Reserve: return lying.Spent || viewer == lying.Owner;
    case Place::Hand:
    case Place::NexusDeck:
    case Place::TrapZone: return lying.Revealed || viewer == lying.Owner;
    default: return true;
  }
}

// A part of the filter that is not set bars nothing. The cost limit is inclusive: a `MostCost` of
// 3 lets through 3 but not 4. An empty `NameContains` is found at position 0 of any name, so it
// passes too.
bool Describes(const Filter& filter, const CardDefinition& card) {
  if (filter.Kind && card.Kind != *filter.Kind) return false;
  if (!filter.Tribes.Empty() && !filter.Tribes.Meets(card.Tribes)) return false;
  if (filter.WithoutTribes.Meets(card.Tribes)) return false;
  if (filter.MostCost && card.Cost > *filter.MostCost) return false;
  return card.Name.find(filter.NameContains) != std::string_view::npos;
}

// Keeps the order of the pile. Side, self-exclusion and `Duelists` play no part here, as
// `Describes` does not look at them.
Pile CardsAmong(const State& state, const Pile& pile, const Filter& filter) {
  Pile cards;
  for (CardId card : pile) {
    if (Describes(filter, *state[card].Definition)) cards.Add(card);
  }
  return cards;
}

Units UnitsAmong(const State& state, const Filter& filter, CardId source, PlayerId you) {
  Units units;
  // The other seat's units come first, then your own, and within a seat the duelist follows the
  // creatures.
  for (PlayerId seat : {Other(you), you}) {
    if (!OnSide(filter.Side, seat, you)) continue;
    for (CardId creature : CreaturesOf(state, seat)) {
      if (Matches(state, filter, creature, source, you)) units.Add(Unit::Of(creature));
    }
    // A duelist has no printed card, so only the side is checked: limits on kind, tribe, cost or
    // name do not keep it out.
    if (filter.Duelists) units.Add(Unit::Of(seat));
  }
  return units;
}

bool Holds(const State& state, const Condition& condition, CardId source, PlayerId you) {
  switch (condition.Holds) {
    // Counts the whole Reserve, spent cards included.
    case Fact::ReserveAtLeast: return state[you].Reserve.Count() >= condition.Amount;
    case Fact::HpAtMost: return state[you].Hp <= condition.Amount;
    case Fact::HpAtLeast: return state[you].Hp >= condition.Amount;
    case Fact::KilledAtLeast: return state.CreaturesKilled >= condition.Amount;
    case Fact::NoNamesake: return !HasNamesake(state, source, you);
    case Fact::EnemyAttacks: return EnemyAttacks(state, you);
  }
  // Reached only if `Holds` carries a value outside those listed.
  return false;
}

// `EffectId` is used as a position in the card's printed effects and must be in range.
const Effect& EffectOf(const State& state, const Entry& entry) {
  return state[entry.Card].Definition->Effects[entry.EffectId];
}

// Needs an effect that is resolving and has a step left: neither `Resolving` nor `NextStep` is
// checked here.
const Step& CurrentStep(const State& state) {
  return EffectOf(state, *state.Resolving).Steps[state.Resolving->NextStep];
}

}  // namespace quennath::rules
