#pragma once

#include <optional>
#include <string>

#include "wire/duel_basics.h"
#include "wire/enumerations.h"
#include "wire/identities.h"
#include "wire/record/declare.h"

namespace quennath::wire {

/// One happening of a duel, told in full. The next view already shows what it changed.
QUENNATH_UNION(DisclosedEvent,
    // Cards. A trap being set and a sacrifice each come directly after the card's move.
    (CardMoved,
        (CardInstanceId, Card),
        (ZoneRef, From),
        (ZoneRef, To),
        (std::optional<int>, Position),
        (bool, Cast)),  // this move is the card being played
    (Shuffled, (ZoneRef, Zone)),
    (CardRevealed, (CardInstanceId, Card)),
    (ReserveCardFlipped,
        (CardInstanceId, Card),
        (FlipDirection, Direction),
        (std::optional<CardInstanceId>, PaidFor)),
    (TrapSet, (CardInstanceId, Card)),
    (EquipmentAttached, (CardInstanceId, Equipment), (CardInstanceId, Creature)),
    (CreatureSacrificed, (CardInstanceId, Card)),
    (CreatureStolen,
        (CardInstanceId, Card),
        (PlayerId, Victim),
        (PlayerId, Thief),
        (bool, UntilEndOfTurn)),

    // Damage and statuses. `Order` is that of the unit's `StatusInstance`.
    (DamageMarked,
        (CardInstanceId, Creature),
        (int, Amount),
        (CardInstanceId, Source),
        (wire::DamageType, DamageType),
        (std::optional<StatusDamageType>, StatusType)),
    (DamageHealed, (CardInstanceId, Creature), (int, Amount)),
    (DamageSet, (CardInstanceId, Creature), (int, Damage)),
    (StatusApplied,
        (UnitRef, Unit),
        (StatusName, Name),
        (int, Value),
        (CardInstanceId, Source),
        (bool, Permanent)),
    (StatusAdjusted, (UnitRef, Unit), (int, Order), (int, Value)),
    (StatusRemoved, (UnitRef, Unit), (int, Order)),
    (HeldPoisonRose, (UnitRef, Unit), (int, Rise)),
    (CardStood,  // the state in which the card stood, and who killed it if anyone did
        (CardInstanceId, Card),
        (std::string, Name),
        (List<Subtype>, Subtypes),
        (PlayerId, Controller),
        (List<StatusName>, Statuses),
        (std::optional<PlayerId>, KillerSide, Optional),
        (bool, KilledInBattle, Optional)),

    // A seat's hit points and counters.
    (PlayerHpChanged,
        (PlayerId, Player),
        (int, Delta),
        (HpChangeCause, Cause),
        (std::optional<CardInstanceId>, Source),
        (std::optional<wire::DamageType>, DamageType),
        (std::optional<StatusDamageType>, StatusType)),
    (PlayerHpSet, (PlayerId, Player), (int, Hp)),
    (PlayerMaxHpSet, (PlayerId, Player), (int, MaxHp)),
    (DeckOutDamageDealt, (PlayerId, Player)),
    (WishesUsedChanged, (PlayerId, Player), (int, Value)),
    (AttacksDeclaredChanged, (PlayerId, Player), (CardInstanceId, Creature), (int, Value)),
    (CreatureBlocked, (PlayerId, Player), (CardInstanceId, Blocker), (CardInstanceId, Attacker)),
    (EffectUsageMarked, (PlayerId, Player), (std::string, CardName), (int, EffectId)),
    (EffectUsageCleared, (PlayerId, Player)),
    (PaymentSubstitutionGranted,
        (PlayerId, Player),
        (int, HpPerIncrement),
        (int, MaxIncrements),
        (bool, Henceforth, Optional)),
    (PaymentSubstitutionSpent, (PlayerId, Player), (int, Order)),
    (PaymentSubstitutionsCleared, (PlayerId, Player)),

    // Turns.
    (DuelResultDeclared, (PlayerId, Player), (DuelResult, Result)),
    (TurnEndDeclared),
    (PhaseChanged, (TurnPhase, Phase)),
    (TurnAdvanced, (PlayerId, ActivePlayer)),
    (CoinFlipped, (CoinFace, Result)),

    // The stack, whose positions count from 0 at the bottom, and response windows.
    (StackPushed, (Resolvable, Entry), (std::optional<wire::Trigger>, Trigger)),
    (StackPopped),
    (StackTargetSubstituted, (int, Entry), (int, Target), (UnitRef, To)),
    (StackEntryRemoved, (int, Entry)),
    (ActionCountered, (CardInstanceId, Card)),
    (CardTargeted, (CardInstanceId, Card), (CardInstanceId, By), (int, EffectId)),
    (WindowOpened, (PlayerId, Priority)),
    (WindowPassed),
    (WindowClosed),
    (RestrictionFactRecorded, (PlayerId, Player), (std::string, Fact)),

    // Why a duel was lost.
    (Conceded, (PlayerId, Player)),
    (TimedOut, (PlayerId, Player)),
    (Abandoned, (PlayerId, Player)),

    // Decisions, and what came of them.
    (MulliganDecided, (PlayerId, Player), (bool, Mulligan)),
    (AttackLetThrough, (PlayerId, Player)),
    (BattleEnded),
    (TrapSettingFinished, (PlayerId, Player)),
    (EquippingFinished, (PlayerId, Player)),
    (RevealedCardsReordered, (PlayerId, Player), (int, Cards)),  // how many, never their order
    (BranchChosen,
        (PlayerId, Player),
        (CardInstanceId, Card),
        (int, EffectId),
        (int, Branch),  // counted from 0
        (std::optional<std::string>, Words)),
    (GameEnded, (GameResult, Result)),
    (CurseFired, (CardInstanceId, Card)),

    // Quests.
    (QuestStarted,
        (PlayerId, Player),
        (CardInstanceId, Card),
        (CardDefinitionId, DefinitionId),
        (int, Objectives)),
    (QuestProgressed, (PlayerId, Player), (List<int>, Progress)),
    (QuestCompleted, (PlayerId, Player)));

}  // namespace quennath::wire
