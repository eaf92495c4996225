#pragma once

#include <optional>
#include <string>

#include "wire/actions.h"
#include "wire/duel_basics.h"
#include "wire/enumerations.h"
#include "wire/events.h"
#include "wire/questions.h"
#include "wire/record/declare.h"
#include "wire/views.h"

namespace quennath::wire {

/// An offered action being taken, with the answers given so far.
QUENNATH_RECORD(ProtocolRequest,
    (int, Version),
    (int, Revision),  // of the offer
    (PlayerId, Player),
    (int, Action),  // its position in the offer
    // The options chosen, one list for each question.
    (List<List<int>>, Answers));

/// A question put to a running duel.
QUENNATH_UNION(SessionCall,
    (ToAct),
    (Clock),
    (View, (PlayerId, Player)),
    (Revealed, (PlayerId, Player)),
    (Spectate, (PlayerId, Player)),
    (Actions, (PlayerId, Player)),
    (EventsSince, (PlayerId, Player), (int, Revision)),
    (SpectatorEventsSince, (int, Revision)),
    (Submit, (ProtocolRequest, Request)));

/// The whole text of every call.
QUENNATH_RECORD(SessionRequest,
    (int, Version),
    (SessionCall, Call));

/// A running duel's answer, with its revision at that moment.
QUENNATH_UNION_SHARING(SessionResponse, ((int, Revision)),
    (Acting, (std::optional<PlayerId>, ToAct), (GameResult, Result)),
    (Clocked, (DuelClock, Clock)),
    (Viewed, (PlayerView, View)),
    (Shown, (std::optional<ControllerReveal>, Reveal)),
    (Spectated, (SpectatorView, View)),
    (Offered, (List<DuelAction>, Actions)),
    ((Recounted, "Events"), (List<EventView>, Events)),
    (Asked, (OfferedQuestion, Question)),
    (Accepted),
    (Refused, (ProtocolRule, Rule), (std::string, Detail)),  // by a rule of the protocol
    (Illegal, (std::string, Rule), (std::string, Detail)),  // by a rule of the game
    (Unreadable, (std::string, Detail)));

}  // namespace quennath::wire
