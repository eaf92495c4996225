#pragma once

#include <memory>
#include <optional>

#include "session/offers.h"
#include "wire/events.h"
#include "wire/record/list.h"
#include "wire/views.h"

namespace quennath::hosting {

/// One drawing of a seat's duel, as its thread publishes it for the scene.
///
/// A drawing the scene did not pick up in time is folded into the next: the newest view wins, the
/// events of both are joined in order, and the older drawing's `Since` and `Earlier` are kept, so
/// nothing the seat heard is lost or told twice.
struct SeatedBoard {
  SeatedBoard() = default;
  SeatedBoard(int revision, wire::PlayerView view, std::optional<wire::ControllerReveal> reveal,
              std::optional<wire::List<wire::EventView>> events,
              std::shared_ptr<const session::ActionOffer> idle,
              std::optional<wire::List<wire::EventView>> earlier, std::optional<int> since);

  /// The revision drawn before this one; none on the first drawing.
  std::optional<int> Since;
  /// On the first drawing only: the seat's whole event log from revision 0.
  std::optional<wire::List<wire::EventView>> Earlier;
  /// While it is not this seat's turn, its own offer when every action in it is a concession.
  std::shared_ptr<const session::ActionOffer> Idle;
  int Revision = 0;
  wire::PlayerView View;
  std::optional<wire::ControllerReveal> Reveal;
  /// The seat's events since `Since`; none on the first drawing.
  std::optional<wire::List<wire::EventView>> Events;

  /// `newer` with `older`, which the scene never picked up, folded in: the newer view and offer,
  /// the older `Since`, and the events of both in order, still as a first drawing's `Earlier`
  /// when the older one was the first.
  static SeatedBoard Folded(SeatedBoard older, SeatedBoard newer);
};

/// A chooser that holds something to let go of when its seat leaves, such as a computer opponent
/// or a tutorial script. `SeatedPlay::Dispose` disposes the chooser it was handed when it is one of
/// these, or the person's `HandedChoices`.
class DisposableChoices {
 public:
  virtual ~DisposableChoices() = default;
  /// Any thread; releases an ask in progress. Twice is harmless.
  virtual void Dispose() = 0;
};

}  // namespace quennath::hosting
