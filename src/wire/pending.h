#pragma once

#include <optional>
#include <string>

#include "wire/duel_basics.h"
#include "wire/effect_text.h"
#include "wire/enumerations.h"
#include "wire/identities.h"
#include "wire/record/declare.h"

namespace quennath::wire {

/// The English wording of an optional step: the question and its two answers.
QUENNATH_RECORD(OptionalWords,
    (std::string, Ask),
    (std::string, Take),
    (std::string, Decline));

/// An effect that has triggered and waits to be fired, declined or used.
QUENNATH_RECORD(PendingTrigger,
    (PlayerId, Controller),
    (CardInstanceId, Card),
    (std::string, CardName),
    (int, EffectId),
    (wire::Trigger, Trigger),
    (bool, Mandatory),
    (std::optional<int>, Component),
    (std::optional<DeathCauseKind>, DeathCause),
    (bool, Negated, Optional));

/// An action in progress, as the option of a question names it.
QUENNATH_UNION(PendingAction,
    ((Effect, "PendingEffectAction"), (Resolvable::PendingEffect, Entry)),
    ((Attack, "PendingAttack"), (CardInstanceId, Attacker)),
    ((Play, "PendingPlay"), (CardInstanceId, Card)));

/// The slot that a payload question asks to fill.
QUENNATH_UNION_SHARING(OfferedChoice, ((bool, Constrains)),
    ((Target, "OfferedTargetChoice"), (TargetSpec::ChosenWithFilter, Spec), (Zone, From)),
    ((DiscardedCard, "OfferedDiscardChoice"), (PlayerId, Player)));

}  // namespace quennath::wire
