#pragma once

#include <memory>

#include "platform/math/geometry.h"
#include "presentation/board/affordance.h"

namespace quennath::presentation {

class CardEntity;
class CardZone;
class DuelPresenter;
class DuelSide;

/// The duel overlay as the board's pointer sees it: what the pointer asks of the duel screen when
/// it presses, taps, long-presses, drags and drops on the table, and what it tells it of where it
/// points. Points are panel points, with y down. The duel scene's host hands its screen to the
/// pointer through this. Main thread.
class IDuelOverlay {
 public:
  virtual ~IDuelOverlay() = default;

  /// The board the overlay shows; null without one.
  virtual DuelPresenter* Board() const = 0;

  // Presses that fell on the overlay.

  /// The card of the tile that the pointer pressed since the last call, or null; a card it gives
  /// becomes the held tile's.
  virtual CardEntity* TakePressedChoice() = 0;
  /// The card last pressed in the overlay, once, for dragging; null when there is none.
  virtual CardEntity* TakeGrip() = 0;
  /// Whether a touch at the point raised the hidden replay transport band.
  virtual bool RaiseTransport(Vec2 at) = 0;
  /// The side of the player block at the point, the opponent's far and the viewer's near, or null.
  virtual DuelSide* DuelistAt(Vec2 at) = 0;

  // Piles.

  /// The pile zone that holds the card, or null.
  virtual CardZone* PileOf(const CardEntity& card) = 0;
  /// Opens the pile viewer; false for a pile it cannot show.
  virtual bool View(CardZone& pile) = 0;
  virtual void CloseView() = 0;

  // Choosing.

  /// The card is not blank, a question is open and the card carries answers to it.
  virtual bool Choice(const CardEntity& card) = 0;
  /// Answers the open question with the card, or with the side; false, doing nothing, when it
  /// cannot.
  virtual bool AnswerWith(CardEntity* card) = 0;
  virtual bool AnswerWith(DuelSide& side) = 0;
  /// Answers the open question with the army or trap slot pressed; false when it carries no answer.
  virtual bool AnswerWith(CardZone& slot) = 0;
  /// The card is the one walking for the open placement question, and no zone is chosen yet.
  virtual bool Placeable(const CardEntity& card) = 0;
  /// Plays a dropped card's offered action, remembering the zone it was dropped into, if any.
  virtual void Take(const std::shared_ptr<const PlayAffordance>& affordance, CardZone* zone) = 0;
  /// Uses a card dropped into a zone with no action of its own meant; whether it was used.
  virtual bool Placed(CardEntity& card, CardZone& zone) = 0;
  /// A card clicked without being dragged: chosen when it can be, else inspected.
  virtual void Opened(CardEntity& card) = 0;
  /// Opens the inspection of the card; null closes it.
  virtual void Inspect(CardEntity* card) = 0;
  /// A long press on a card: the held tile's click is swallowed and the card inspected.
  virtual void InspectChoice(CardEntity& card) = 0;

  // Where the pointer is.

  /// Each frame, with the pointer's point, or a point far away when it points nowhere.
  virtual void Pointing(Vec2 at) = 0;
  /// The tip for the sticker at `sticker` of the card (−1 for the card itself), or for whatever
  /// the overlay shows at the point; null and −1 for nothing.
  virtual void Tell(Vec2 at, CardEntity* card, int sticker) = 0;
  virtual void Untip() = 0;
};

}  // namespace quennath::presentation
