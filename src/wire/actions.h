#pragma once

#include <optional>
#include <string>

#include "wire/enumerations.h"
#include "wire/identities.h"
#include "wire/pending.h"
#include "wire/record/declare.h"

namespace quennath::wire {

/// A move that the engine offers a seat. Whatever more it needs is asked as follow-up questions.
QUENNATH_UNION_SHARING(DuelAction, ((PlayerId, Player)),
    (EndPhase),
    (Pass),
    (PlayCard, (CardInstanceId, Card)),
    (Attack,
        (CardInstanceId, Attacker),
        (std::optional<CardInstanceId>, Target)),  // only a Frozen creature can be aimed at
    (FireTrigger, (PendingTrigger, Trigger)),
    (DeclineTrigger, (PendingTrigger, Trigger)),
    (UseQuickEffect, (PendingTrigger, Effect)),
    (TakeOptionalStep, (std::optional<OptionalWords>, Words)),
    (DeclineOptionalStep, (std::optional<OptionalWords>, Words)),
    (TakeFoundCard),
    (DeclineFoundCard, (bool, UpTo, Optional)),  // declining an up-to search cancels it
    (TakeScriedCard),
    (ReorderRevealedCards, (List<CardInstanceId>, Revealed)),
    (PickCardsInOrder, (List<CardInstanceId>, Revealed), (int, Picks)),
    (Interrupt),  // counter or redirect a waiting action
    (ChooseBranch, (int, Branch), (std::optional<std::string>, Words)),
    (ChooseDiscard),
    (ChoosePassOn),
    (ChooseHandPlays, (List<CardInstanceId>, Cards)),  // one action for each set allowed
    (ChooseRefund),  // accept a Bounty
    (ReturnStolenCreature),
    (ChooseTurnOrder, (bool, GoFirst)),
    (MulliganHand),
    (KeepHand),
    (DrawCompensation),
    (SetTrap, (CardInstanceId, Card)),
    (FinishSettingTraps),
    (Block, (CardInstanceId, Blocker)),
    (LetAttackThrough),
    (Equip, (CardInstanceId, Equipment)),
    (FinishEquipping),
    // In every offer, even to the seat that is not to act.
    (Concede));

/// The card on which the board places an action; none for one that stands on the whole board.
std::optional<CardInstanceId> CardOf(const DuelAction& action);

}  // namespace quennath::wire
