#pragma once

#include <optional>

#include "session/offers.h"
#include "wire/actions.h"
#include "wire/identities.h"

namespace quennath::presentation {

class DuelPresenter;

/// Turns what the rules engine offers the board's viewer into things to touch. Each distribution
/// empties every affordance list of the board (its own, the sides', the zones' and the cards',
/// equipment included), words each entry the board admits, hangs it on the card, side or zone
/// slot it concerns, or on the board itself, in the order of the offer, and repaints every card
/// so that the glows follow. Nothing else writes those lists. Static and stateless; main thread,
/// like the board.
///
/// A failure while wording or placing an entry ends the distribution where it stands and reaches
/// the caller; the cards are then not repainted.
class PlayPlacement {
 public:
  static void Distribute(DuelPresenter& board, const session::ActionOffer& offered);
  static void Distribute(DuelPresenter& board, const session::QuestionOffer& offered);
  /// Empties every list and repaints, so that every glow drops at once.
  static void Clear(DuelPresenter& board);

  /// The card an action is about: the card played, set or equipped, the attacker (never the
  /// target), the blocker, a pending trigger's card. None for the other kinds, a set of hand plays
  /// included.
  static std::optional<wire::CardInstanceId> Names(const wire::DuelAction& action);
};

}  // namespace quennath::presentation
