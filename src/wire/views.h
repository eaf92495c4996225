#pragma once

#include <optional>

#include "wire/card_views.h"
#include "wire/duel_basics.h"
#include "wire/enumerations.h"
#include "wire/identities.h"
#include "wire/record/declare.h"

namespace quennath::wire {

QUENNATH_RECORD(QuestView,
    (CardDefinitionId, DefinitionId),
    // One count for each objective.
    (List<int>, Progress));

/// The public board of one side, the same in every view.
QUENNATH_RECORD(BoardView,
    (int, Hp),
    (List<std::optional<CardView>>, Army),  // by slot; a short list leaves the rest empty
    (std::optional<CardView>, LegendZone),
    (List<CardView>, Discard),
    (List<CardView>, Exile),
    (int, MainDeckSize),
    (CountersView, Counters),
    (List<StatusInstance>, Statuses),
    (List<StatusInstance>, HeldStatuses),
    (int, MaxHp, Optional, 20),
    (std::optional<QuestView>, Quest, Optional));

/// A side as its own seat sees it.
QUENNATH_RECORD(OwnSideView,
    (BoardView, Board),
    (List<CardView>, Hand),
    (List<std::optional<CardView>>, TrapZones),
    (List<ReserveCardView>, Reserve),
    (List<CardView>, NexusDeck));

/// A side as anyone else sees it.
QUENNATH_RECORD(OpponentSideView,
    (BoardView, Board),
    (int, HandCount),
    (List<std::optional<TrapSlotView>>, TrapZones),
    (int, ReserveCount),
    (List<CardView>, FaceUpReserve),
    (int, NexusDeckCount),
    (List<CardView>, Revealed));

/// A side in a replay. Revealed and shown cards may also stand elsewhere in the view.
QUENNATH_RECORD(OmniscientSideView,
    (OwnSideView, Own),
    (List<CardView>, Revealed),
    // To this side's seat alone.
    (List<CardView>, Shown));

QUENNATH_RECORD(ResponseWindowView,
    (WindowStep, Step),
    (PlayerId, Priority),
    (int, Passes));

QUENNATH_RECORD(BattleView,
    (PlayerId, AttackingPlayer),
    (CardInstanceId, Attacker),
    (std::optional<CardInstanceId>, Blocker),
    (BattleStep, Step),
    (List<PlayerId>, FinishedEquipping),
    (List<CardInstanceId>, Eligible),
    (List<BattleMoment>, Delayed),
    // The card that the attack is aimed at.
    (std::optional<CardInstanceId>, Target));

/// A result that was declared for a seat and has not taken effect yet.
QUENNATH_RECORD(PendingDuelResult,
    (PlayerId, Player),
    (DuelResult, Result));

/// The cards shown to one seat alone.
QUENNATH_RECORD(ControllerReveal,
    (PlayerId, Controller),
    (List<CardView>, Cards));

/// The duel as a seated player sees it. Nobody is to act once it is over.
QUENNATH_RECORD(PlayerView,
    (PlayerId, Viewer),
    (int, TurnNumber),
    (TurnPhase, Phase),
    (PlayerId, ActivePlayer),
    (GameResult, Result),
    (std::optional<PlayerId>, ToAct),
    (std::optional<PromptSort>, Prompt),
    (std::optional<ResponseWindowView>, Window),
    (std::optional<CardView>, Arena),
    (List<Resolvable>, Stack),
    (std::optional<BattleView>, Battle),
    (List<PendingDuelResult>, PendingDuelResults),
    (OwnSideView, Own),
    (OpponentSideView, Opponent));

/// The duel as a spectator sees it. The seat only decides which side is near.
QUENNATH_RECORD(SpectatorView,
    (PlayerId, Seat),
    (int, TurnNumber),
    (TurnPhase, Phase),
    (PlayerId, ActivePlayer),
    (GameResult, Result),
    (std::optional<PlayerId>, ToAct),
    (std::optional<PromptSort>, Prompt),
    (std::optional<ResponseWindowView>, Window),
    (std::optional<CardView>, Arena),
    (List<Resolvable>, Stack),
    (std::optional<BattleView>, Battle),
    (List<PendingDuelResult>, PendingDuelResults),
    (OpponentSideView, Near),
    (OpponentSideView, Far));

/// The duel as a replay shows it, with both hands.
QUENNATH_RECORD(OmniscientView,
    (PlayerId, Seat),
    (int, TurnNumber),
    (TurnPhase, Phase),
    (PlayerId, ActivePlayer),
    (GameResult, Result),
    (std::optional<PlayerId>, ToAct),
    (std::optional<PromptSort>, Prompt),
    (std::optional<ResponseWindowView>, Window),
    (std::optional<CardView>, Arena),
    (List<Resolvable>, Stack),
    (std::optional<BattleView>, Battle),
    (List<PendingDuelResult>, PendingDuelResults),
    (OmniscientSideView, Near),
    (OmniscientSideView, Far));

}  // namespace quennath::wire
