#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "wire/enumerations.h"
#include "wire/identities.h"
#include "wire/record/declare.h"

namespace quennath::wire {

/// The `ExpiresAfterTurn` of a grant that never ends.
inline constexpr int kNeverExpires = std::numeric_limits<int>::max();

/// Where a card is.
QUENNATH_UNION(ZoneRef,
    (Hand, (PlayerId, Player)),
    (Army, (PlayerId, Player)),
    (TrapZone, (PlayerId, Player)),
    (Legend, (PlayerId, Player)),
    (Discard, (PlayerId, Player)),
    (Exile, (PlayerId, Player)),
    (Reserve, (PlayerId, Player)),
    (MainDeck, (PlayerId, Player)),
    (NexusDeck, (PlayerId, Player)),
    (Arena),  // shared by both seats
    (AttachedTo, (CardInstanceId, Creature)));

/// What a status or an effect aims at.
QUENNATH_UNION(UnitRef,
    ((OfCard, "CardUnit"), (CardInstanceId, Card)),
    ((OfPlayer, "PlayerUnit"), (PlayerId, Player)));

QUENNATH_UNION(GameResult,
    (Ongoing),
    (Won, (PlayerId, Player)),
    (Draw));

/// One entry of the stack. `EffectId` numbers the effects of a card, here as everywhere.
QUENNATH_UNION(Resolvable,
    (PendingEffect, (CardInstanceId, Card), (int, EffectId), (List<UnitRef>, Targets)));

/// One status on a unit.
QUENNATH_RECORD(StatusInstance,
    (StatusName, Name),
    (int, Value),
    (CardInstanceId, Source),
    (int, Order),  // names it among the unit's statuses, and sorts them
    (bool, Permanent));

/// Where a share of a card's stats comes from.
QUENNATH_UNION(ContributionSource,
    (PrintedOn, (CardInstanceId, Card)),
    (GrantedBy,
        (std::string, Name),
        (int, ExpiresAfterTurn),
        (bool, EndsWithBattle),
        (std::optional<CardInstanceId>, Source, Optional)));

/// Both seats' remaining time, as read at one moment. Kept with the moment it arrived, it runs down
/// for the running seat alone.
QUENNATH_RECORD(DuelClock,
    (std::int64_t, PlayerOneMillis),
    (std::int64_t, PlayerTwoMillis),
    (std::optional<PlayerId>, Running));

}  // namespace quennath::wire
