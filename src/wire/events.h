#pragma once

#include <optional>
#include <string>

#include "wire/disclosed_events.h"
#include "wire/duel_basics.h"
#include "wire/enumerations.h"
#include "wire/identities.h"
#include "wire/record/declare.h"

namespace quennath::wire {

/// One modifier on a card, as a viewer is shown it.
QUENNATH_RECORD(GrantView,
    (std::string, Name),
    (CardInstanceId, Target),
    (PlayerId, Controller),
    (int, ExpiresAfterTurn),
    (bool, EndsWithBattle));

/// One entry of a viewer's event log: a happening, told as far as this viewer may know it.
QUENNATH_UNION(EventView,
    (Disclosed, (DisclosedEvent, Event)),
    (HiddenCardMoved, (ZoneRef, From), (ZoneRef, To)),
    (HiddenTrapSet),
    (HiddenModifierGranted),
    (HiddenModifierExpired),
    (ShownModifierGranted, (GrantView, Grant)),
    (ShownModifierExpired, (GrantView, Grant)),
    (HiddenCardTargeted, (CardInstanceId, By), (int, EffectId)),
    (ShownCardFound,
        (PlayerId, Player),
        (PileKeyword, Keyword),
        (std::optional<CardInstanceId>, Card)),  // null when nothing was found
    (HiddenCardFound, (PlayerId, Player), (PileKeyword, Keyword)),
    (HiddenCardStood),
    (HiddenCurseFired),
    (ShownCardsLookedAt, (PlayerId, Player), (List<CardInstanceId>, Cards)),
    (HiddenCardsLookedAt, (PlayerId, Player), (int, Count)));

}  // namespace quennath::wire
