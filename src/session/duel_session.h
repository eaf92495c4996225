#pragma once

#include <memory>
#include <optional>
#include <string>

#include "session/offers.h"
#include "wire/duel_basics.h"
#include "wire/enumerations.h"
#include "wire/events.h"
#include "wire/record/declare.h"
#include "wire/record/list.h"
#include "wire/views.h"

namespace quennath::session {

/// Who is to act, and how the duel stands, at one revision.
QUENNATH_RECORD(Acting,
    (int, Revision),
    (std::optional<wire::PlayerId>, ToAct),
    (wire::GameResult, Result));

/// What came of asking for the events after a revision.
QUENNATH_UNION(Recount,
    (Since,
        (int, Revision),  // the duel's, when the engine answered
        (wire::List<wire::EventView>, Events)),
    (Refused, (wire::ProtocolRule, Rule), (std::string, Detail)));

/// What came of a submission, with the duel's revision when the engine answered.
QUENNATH_UNION_SHARING(Submitted, ((int, Revision)),
    (Asks, (std::shared_ptr<const QuestionOffer>, Question)),  // answer it and submit again
    (Accepted),
    (Refused, (wire::ProtocolRule, Rule), (std::string, Detail)),  // as when the offer went stale
    (Illegal, (std::string, Rule), (std::string, Detail)));  // by a rule of the game

inline bool IsOngoing(const Acting& acting) {
  return acting.Result.Is<wire::GameResult::Ongoing>();
}

/// Whether the duel goes on, and with a move of `seat`.
inline bool WaitsOn(const Acting& acting, wire::PlayerId seat) {
  return IsOngoing(acting) && acting.ToAct == seat;
}

/// A running duel, wherever its engine is. Each operation blocks for one exchange.
///
/// A refusal of a recount or of a submission is a value. An answer that does not fit its call
/// throws `QuennathProtocolException`, a failure of the engine's embedding layer throws
/// `QuennathBoundaryException`, and the failures of the channel pass through.
class IDuelSession {
 public:
  IDuelSession() = default;
  IDuelSession(const IDuelSession&) = delete;
  IDuelSession& operator=(const IDuelSession&) = delete;
  virtual ~IDuelSession() = default;

  virtual Acting ToAct() = 0;
  virtual wire::DuelClock Clock() = 0;
  virtual wire::PlayerView View(wire::PlayerId viewer) = 0;
  /// The cards shown to `viewer` alone.
  virtual std::optional<wire::ControllerReveal> Revealed(wire::PlayerId viewer) = 0;
  virtual wire::SpectatorView Spectate(wire::PlayerId seat) = 0;
  /// Never null.
  virtual std::shared_ptr<const ActionOffer> Actions(wire::PlayerId player) = 0;
  /// From revision 0, the viewer's whole log.
  virtual Recount EventsSince(int revision, wire::PlayerId viewer) = 0;
  virtual Recount SpectatorEventsSince(int revision) = 0;
  virtual Submitted Submit(const Submission& submission) = 0;

  /// Lets go of the duel, after which the operations fail as its channel does. May be repeated.
  virtual void Dispose() = 0;
};

}  // namespace quennath::session
