#pragma once

// What follows from a state: stats, who may see a card, and whom a filter describes.

#include <array>
#include <optional>
#include <vector>

#include "rules/cards/card.h"
#include "rules/game/state.h"

namespace quennath::rules {

inline constexpr std::array kSeats{wire::PlayerId::One, wire::PlayerId::Two};

/// A creature in play, after its equipment, every Passive and every grant.
struct Stats {
  int Atk = 0;
  int MaxHp = 0;
  int Hp = 0;
  int Shield = 0;
  AbilitySet Abilities;
  /// The Poison that Passives hold on it.
  int HeldPoison = 0;
  CardId PoisonSource = kNoCard;
  bool ImmuneToFreeze = false;

  bool Has(wire::AbilityFlag ability) const { return Abilities.Has(ability); }
};

/// One source's share of a creature's stats.
struct Share {
  CardId Source = kNoCard;
  Boost Gives;
  /// Null for what a card in play prints.
  const Grant* Granted = nullptr;
};

/// Appends to `shares`, unless that is null, what makes up the stats.
Stats StatsOf(const State& state, CardId creature, std::vector<Share>* shares = nullptr);

bool IsNegated(const State& state, CardId card);
/// In an Army or a Legend zone.
bool IsFielded(const State& state, CardId card);
/// Null when the unit has no such status.
const Status* StatusOf(const State& state, Unit unit, wire::StatusName name);
bool IsFrozen(const State& state, CardId creature);
wire::PlayerId ControllerOf(const State& state, Unit unit);

/// The Army by slot, then the Legend.
Pile CreaturesOf(const State& state, wire::PlayerId seat);
Pile EquipmentOn(const State& state, CardId creature);
/// The Reserve cards that lie face up (`spent`) or face down.
Pile ReserveOf(const State& state, wire::PlayerId seat, bool spent);
ShortList<int, kArmySlots> FreeArmySlots(const State& state, wire::PlayerId seat);
ShortList<int, kTrapZones> FreeTrapZones(const State& state, wire::PlayerId seat);
/// A creature that has yet to be given back, or no card.
CardId StolenCreature(const State& state);

/// Whether `viewer`, or with none a spectator, may identify the card where it lies.
bool Sees(const State& state, std::optional<wire::PlayerId> viewer, CardId card);

/// Asks only what is printed on the card.
bool Describes(const Filter& filter, const CardDefinition& card);
Pile CardsAmong(const State& state, const Pile& pile, const Filter& filter);
/// The units in play that a filter on the card `source` of the seat `you` describes.
Units UnitsAmong(const State& state, const Filter& filter, CardId source, wire::PlayerId you);

bool Holds(const State& state, const Condition& condition, CardId source, wire::PlayerId you);

const Effect& EffectOf(const State& state, const Entry& entry);
/// The step at which the resolving effect stands.
const Step& CurrentStep(const State& state);

}  // namespace quennath::rules
