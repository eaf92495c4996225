#pragma once

#include <optional>
#include <string>

#include "wire/duel_basics.h"
#include "wire/enumerations.h"
#include "wire/identities.h"
#include "wire/record/declare.h"
#include "wire/record/map.h"

namespace quennath::wire {

/// One source's share of a card's stats.
QUENNATH_RECORD(StatContribution,
    (ContributionSource, Source),
    (int, AtkDelta),
    (int, MaxHpDelta),
    (List<AbilityFlag>, Abilities));

QUENNATH_RECORD(CardStatsView,
    (int, Atk),
    (int, MaxHp),
    (int, CurrentHp),
    (List<AbilityFlag>, Abilities),
    (List<StatContribution>, Contributions));

/// A card as it is now, after everything that modifies it.
QUENNATH_RECORD(EffectiveView,
    (std::string, Name),
    (List<Subtype>, Subtypes),
    (std::optional<CardStatsView>, Stats),
    // Held on it by a Passive.
    (List<StatusInstance>, HeldStatuses));

/// A card that the viewer may identify.
QUENNATH_RECORD(CardView,
    (CardInstanceId, Id),
    (CardDefinitionId, DefinitionId),
    (wire::Finish, Finish),
    (PlayerId, Owner),
    (int, Damage),
    (List<CardView>, AttachedEquipment),  // these stand nowhere else in a view
    (bool, FaceDown),
    (std::optional<int>, TurnSet),
    (List<StatusInstance>, Statuses),
    // The engine always fills it.
    (std::optional<EffectiveView>, Effective));

/// An occupied trap zone, as anyone but its own seat sees it.
QUENNATH_UNION(TrapSlotView,
    ((Known, "KnownTrap"), (CardView, Card)),
    ((Hidden, "HiddenTrap")));

/// A reserve card as its own seat sees it. A spent one lies face up.
QUENNATH_RECORD(ReserveCardView,
    (CardView, Card),
    (bool, Spent));

QUENNATH_RECORD(EffectUsageView,
    (std::string, CardName),
    (int, EffectId));

/// A right to pay part of a cost in hit points instead of flipping reserve cards.
QUENNATH_RECORD(PaymentSubstitution,
    (int, HpPerIncrement),
    (int, MaxIncrements),
    (int, Order),  // names it among the side's substitutions
    (bool, Spent),
    (bool, Henceforth, Optional));

using CountsByCard = Map<CardInstanceId, int>;

QUENNATH_RECORD(CountersView,
    (int, DeckOutDamage),
    (int, WishesUsedThisTurn),
    (CountsByCard, AttacksDeclaredThisTurn),
    (List<EffectUsageView>, EffectUsagesThisTurn),
    (List<PaymentSubstitution>, PaymentSubstitutions),
    // In the engine's own vocabulary.
    (List<std::string>, RestrictionFacts));

}  // namespace quennath::wire
