#pragma once

#include "wire/effect_text.h"
#include "wire/enumerations.h"
#include "wire/identities.h"
#include "wire/pending.h"
#include "wire/record/declare.h"

namespace quennath::wire {

/// What a follow-up question asks. `ResourcePayment` and `RefundedCard` are answered with a set of
/// options, every other kind with exactly one.
QUENNATH_UNION(Asking,
    ((PayloadChoice, "AskPayloadChoice"), (OfferedChoice, Slot)),
    ((ResourcePayment, "AskResourcePayment"), (ResourceType, Resource), (int, Owed)),
    ((PaymentSubstitution, "AskPaymentSubstitution")),  // how much of the cost to pay in HP
    ((CostArm, "AskCostArm"), (wire::Requirement::AlternativeCosts, Requirement)),
    ((VariableValue, "AskVariableValue"), (VariableName, Variable)),
    ((CostCard, "AskCostCard"), (wire::Cost, Cost)),
    ((ArmySlot, "AskArmySlot")),
    ((EquipmentWearer, "AskEquipmentWearer")),
    ((TrapZone, "AskTrapZone")),
    ((FoundCard, "AskFoundCard")),
    ((RevealedCard, "AskRevealedCard")),
    ((PickedCard, "AskPickedCard"), (int, Position), (int, Of)),  // counted from 1, the top
    ((InterruptedAction, "AskInterruptedAction")),
    ((RedirectedTarget, "AskRedirectedTarget")),
    ((Substitute, "AskSubstitute")),  // what the redirected target is changed to
    ((RefundedCard, "AskRefundedCard"), (int, Count)),
    ((CompensationDraws, "AskCompensationDraws")));

/// One possible answer.
QUENNATH_UNION(OfferedOption,
    ((NamedCard, "OfferedCard"), (CardInstanceId, Card)),
    ((NamedPlayer, "OfferedPlayer"), (PlayerId, Player)),
    ((NamedPosition, "OfferedPosition"), (int, Position)),  // among a redirected effect's targets
    ((NamedAction, "OfferedPendingAction"), (PendingAction, Action)),
    ((Counted, "OfferedCount"), (int, Value)),  // a slot, a position or a number, by the question
    // A reserve card to pay with. It also answers as a `NamedCard`, and is made `Flip{{card}, 2}`.
    ((Flip, "OfferedFlip", NamedCard), (CardInstanceId, Card, Inherited), (int, Worth)));

/// An answer names options by their positions in `Options`, counted from 0.
QUENNATH_RECORD(OfferedQuestion,
    (wire::Stage, Stage),
    (Asking, Asks),
    (List<OfferedOption>, Options));

}  // namespace quennath::wire
