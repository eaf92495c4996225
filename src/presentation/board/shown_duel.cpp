/*
 * Brings three kinds of view down to one value that a board can read without knowing which kind it
 * was shown. The Of overloads pick out what differs, the seat and where the two boards lie, and
 * the shared constructor copies the rest by field names common to all three.
 */
#include "presentation/board/shown_duel.h"

#include <utility>

namespace quennath::presentation {

template <class View>
ShownDuel::ShownDuel(const View& view, wire::PlayerId seat, BoardSight sight, wire::BoardView near,
                     wire::BoardView far)
    : seat_(seat),
      sight_(sight),
      turnNumber_(view.TurnNumber),
      phase_(view.Phase),
      activePlayer_(view.ActivePlayer),
      result_(view.Result),
      toAct_(view.ToAct),
      prompt_(view.Prompt),
      window_(view.Window),
      battle_(view.Battle),
      stack_(view.Stack),
      near_(std::move(near)),
      far_(std::move(far)) {}

ShownDuel ShownDuel::Of(const wire::PlayerView& view) {
  // The boards are copied into by-value parameters here and moved into the members from there.
  return {view, view.Viewer, BoardSight::Seat, view.Own.Board, view.Opponent.Board};
}

ShownDuel ShownDuel::Of(const wire::SpectatorView& view) {
  return {view, view.Seat, BoardSight::Spectator, view.Near.Board, view.Far.Board};
}

ShownDuel ShownDuel::Of(const wire::OmniscientView& view) {
  // Each side here wraps a whole own side, so its board lies one level deeper.
  return {view, view.Seat, BoardSight::Replay, view.Near.Own.Board, view.Far.Own.Board};
}

const char* KindOfBoard(BoardSight sight) {
  switch (sight) {
    case BoardSight::Seat: return "player";
    case BoardSight::Spectator: return "spectator";
    case BoardSight::Replay: return "replay";
  }
  // Reached only by a value outside the three enumerators, such as one cast from a number.
  return "unknown";
}

}  // namespace quennath::presentation
