/*
 * Carries the pointer's state through the overlay and the table in each frame, and decides what a
 * press, a drag and a release do. `Point` first updates the hover and the tip, then runs
 * `BoardPointer::Frame`, which calls back into `DuelUi::Press` and `DuelUi::Carry` defined here.
 * The interface is asked before the table throughout, so a control hides the cards behind it.
 * `Nowhere` stands for a pointer that points at nothing and is passed along as a value, so that
 * hovers and tips are cleared by the same calls that set them.
 */
#include "presentation/scene/board_routing.h"

#include <limits>
#include <utility>

#include "platform/scene/camera.h"
#include "platform/ui/element.h"
#include "platform/ui/panel.h"
#include "platform/ui/panel_input.h"
#include "presentation/board/card_entity.h"
#include "presentation/board/card_readout.h"
#include "presentation/board/card_zone.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/scene/board_hits.h"
#include "presentation/scene/board_pointer.h"
#include "presentation/scene/card_drag.h"
#include "presentation/scene/duel_overlay.h"
#include "presentation/scene/duel_ui.h"

namespace quennath::presentation {
namespace {

/// The nearest status sticker on the ray among every card of the board, with its card.
std::pair<CardEntity*, int> StickerOn(const DuelPresenter& board, const Ray& ray) {
  float nearest = std::numeric_limits<float>::max();
  // A place of -1 means no sticker, and `Told` hands it on as it is.
  std::pair<CardEntity*, int> found{nullptr, -1};
  for (const auto& zone : board.Zones()) {
    if (!zone) continue;
    for (const auto& handle : zone->Cards()) {
      CardEntity* card = handle.Get();
      const auto* readout = card ? dynamic_cast<const CardReadout*>(card->Readout()) : nullptr;
      if (!readout || readout->Stickers().empty()) continue;
      float along = 0;
      const int place = readout->StickerAt(ray, along);
      if (place >= 0 && along < nearest) {
        nearest = along;
        found = {card, place};
      }
    }
  }
  return found;
}

}  // namespace

std::optional<Vec2> BoardRouting::PanelPoint(const ui::Element* root, Vec2 at) {
  const ui::Panel* panel = root ? root->Panel() : nullptr;
  if (!panel) return std::nullopt;
  // The marker must pass unconverted, or it would turn into an ordinary panel point that no longer
  // equals `Nowhere`.
  if (at == Nowhere) return Nowhere;
  return panel->FromScreen(at);
}

bool BoardRouting::Picks(const ui::Element* root, Vec2 at) {
  ui::Panel* panel = root ? root->Panel() : nullptr;
  if (!panel || at == Nowhere) return false;
  return panel->Input().Pick(panel->FromScreen(at)) != nullptr;
}

Vec2 BoardRouting::Pointed(const host::PointerState& pointer, bool focused, Vec2 screenSize) {
  if (!focused || !pointer.InWindow) return Nowhere;
  // A lifted finger hovers over nothing, though its last position is still known.
  if (pointer.Type == host::PointerType::Touch && !pointer.IsDown) return Nowhere;
  const Vec2 at = pointer.Position;
  // The far edges count as inside: on a 1920 by 1080 screen (1920, 1080) is kept, while x = 1921
  // gives `Nowhere`.
  if (at.x < 0 || at.y < 0 || at.x > screenSize.x || at.y > screenSize.y) return Nowhere;
  return at;
}

void BoardRouting::Point(const Frame& frame) {
  IDuelOverlay* shown = frame.Shown;
  if (!shown || !frame.Pointing) return;
  // Tested before the pointer, so that `Covered` also hears of a missing one and records the
  // button as up.
  if (frame.Covered) {
    frame.Pointing->Covered(frame.Pointer);
    return;
  }
  if (!frame.Pointer) {
    if (DuelPresenter* board = shown->Board()) board->Hover(nullptr);
    shown->Pointing(Nowhere);
    shown->Untip();
    return;
  }
  const Vec2 at = Pointed(*frame.Pointer, frame.Focused, frame.ScreenSize);
  // The hover is set before the press is handled, because `DuelUi::Press` compares the resting
  // card with the one the board holds uppermost.
  DuelUi::Hover(shown, frame.Root, frame.Eye, at);
  if (const auto panel = PanelPoint(frame.Root, at)) shown->Pointing(*panel);
  if (frame.Pointing->Gripped() || at == Nowhere)
    shown->Untip();
  else
    DuelUi::Told(shown, frame.Root, frame.Eye, at);
  // Gets the raw pointer rather than `at`: on the frame a finger lifts `at` is already `Nowhere`,
  // yet the drop needs the place where it lifted.
  frame.Pointing->Frame(shown, frame.Root, frame.Eye, frame.Pointer, frame.TakenByAControl,
                        frame.Now, frame.Focused, frame.Seconds, frame.Dpi);
}

void DuelUi::Hover(IDuelOverlay* shown, ui::Element* root, const scene::Camera* camera, Vec2 at) {
  DuelPresenter* board = shown ? shown->Board() : nullptr;
  if (!board) return;
  const bool overTheTable = at != Nowhere && camera && !BoardRouting::Picks(root, at);
  board->Hover(overTheTable ? BoardHits::Resting(*board, *camera, at) : nullptr);
}

void DuelUi::Told(IDuelOverlay* shown, ui::Element* root, const scene::Camera* camera, Vec2 at) {
  if (!shown) return;
  const Vec2 panel = BoardRouting::PanelPoint(root, at).value_or(Nowhere);
  const DuelPresenter* board = shown->Board();
  if (BoardRouting::Picks(root, at) || !camera || !board) {
    shown->Tell(panel, nullptr, -1);
    return;
  }
  // A sticker wins over any card collider and brings its own card. Without one, the nearest card
  // is told with a sticker of -1.
  auto [card, sticker] = StickerOn(*board, camera->ScreenRay(at));
  if (!card) card = BoardHits::Under(*camera, at);
  shown->Tell(panel, card, sticker);
}

DuelSide* DuelUi::Duelist(IDuelOverlay* shown, ui::Element* root, Vec2 at) {
  if (!shown) return nullptr;
  return shown->DuelistAt(BoardRouting::PanelPoint(root, at).value_or(Nowhere));
}

std::unique_ptr<CardDrag> DuelUi::Press(IDuelOverlay* shown, ui::Element* root,
                                        const scene::Camera* camera, Vec2 at,
                                        bool takenByAControl) {
  CardEntity* waiting = nullptr;
  bool arena = false;
  // `waiting` and `arena` are set only for a finger, so passing false here lets both be dropped.
  return Press(shown, root, camera, at, takenByAControl, false, CardDrag::Threshold, waiting,
               arena);
}

std::unique_ptr<CardDrag> DuelUi::Press(IDuelOverlay* shown, ui::Element* root,
                                        const scene::Camera* camera, Vec2 at, bool takenByAControl,
                                        bool finger, float threshold, CardEntity*& waiting,
                                        bool& arena) {
  // Cleared first, so that each early return below leaves the caller with no waiting card and no
  // hold on the table.
  waiting = nullptr;
  arena = false;
  if (!shown) return nullptr;
  DuelPresenter* board = shown->Board();
  if (takenByAControl || BoardRouting::Picks(root, at)) {
    // A card pressed in the overlay, such as a pile viewer's tile, may be dragged onto the table.
    CardEntity* gripped = shown->TakeGrip();
    if (gripped && board) return std::make_unique<CardDrag>(*board, *gripped, at, threshold);
    return nullptr;
  }
  const Vec2 panel = BoardRouting::PanelPoint(root, at).value_or(Nowhere);
  if (finger && shown->RaiseTransport(panel)) return nullptr;
  // Any press that gets past the interface closes the open view; a press on a pile may open one
  // again further down.
  shown->CloseView();
  if (DuelSide* side = shown->DuelistAt(panel); side && shown->AnswerWith(*side)) return nullptr;

  CardEntity* card = camera ? BoardHits::Under(*camera, at) : nullptr;
  // The Reserve card the pointer rests on is drawn raised out of its row, which can carry it out
  // from under the point: the press takes the card the board shows raised there.
  if (CardEntity* resting = board && camera ? BoardHits::Resting(*board, *camera, at) : nullptr;
      resting && resting == board->Uppermost())
    card = resting;
  if (!card) {
    // An empty slot that a placement question offers answers it when pressed: a stolen creature
    // going home leaves the player no card of theirs to carry there.
    if (CardZone* slot = board && camera ? BoardHits::AnsweringAt(*board, *camera, at) : nullptr;
        slot && shown->AnswerWith(*slot))
      return nullptr;
    CardZone* pile = board && camera ? BoardHits::PileAt(*board, *camera, at) : nullptr;
    if (pile)
      shown->View(*pile);
    else if (finger)
      arena = true;
    return nullptr;
  }
  // Comes before the test for blank and concealed cards, so that a pile opens even when the card
  // pressed on it is one of those.
  if (CardZone* pile = shown->PileOf(*card)) {
    shown->View(*pile);
    return nullptr;
  }
  if (card->IsBlank() || (board && board->Conceals(*card))) return nullptr;
  // A finger's answer is put off: `BoardPointer::Held` later tells a tap, which answers, from a
  // long press, which inspects. Other pointers answer on the press itself, just below.
  if (finger && shown->Choice(*card)) {
    waiting = card;
    return nullptr;
  }
  if (shown->AnswerWith(card)) return nullptr;
  // A card that can be dragged is not inspected yet, since the press may become a drag; `Release`
  // calls `Opened` if it never lifted.
  if (board && (BoardHits::Gestured(*card) || shown->Placeable(*card)))
    return std::make_unique<CardDrag>(*board, *card, at, threshold);
  shown->Inspect(card);
  return nullptr;
}

// Takes the drag over and gives it back while it goes on; a null result means it has ended. Losing
// the focus ends it without a drop, even if the button comes up in the same frame.
std::unique_ptr<CardDrag> DuelUi::Carry(IDuelOverlay* shown, std::unique_ptr<CardDrag> held,
                                        const scene::Camera* camera, Vec2 at, bool down,
                                        bool focused, float seconds) {
  if (!held) return nullptr;
  if (!focused) {
    held->LetGo();
    return nullptr;
  }
  if (down) {
    Drag(*held, camera, at);
    held->Advance(seconds);
    return held;
  }
  Release(shown, *held, camera, at);
  return nullptr;
}

void DuelUi::Drag(CardDrag& held, const scene::Camera* camera, Vec2 at) { held.Follow(camera, at); }

void DuelUi::Release(IDuelOverlay* shown, CardDrag& held, const scene::Camera* camera, Vec2 at) {
  // Followed once more before `Lifted` is read, so that movement in the last frame still counts.
  held.Follow(camera, at);
  CardEntity* card = held.Card();
  if (held.Lifted()) {
    // The meaning is worked out before the card is let go. An action is preferred, a bare landing
    // comes second, and with neither the card is simply let go.
    const BoardHits::Drop drop = BoardHits::Meant(held.Board(), card, camera, at);
    if (shown && drop.Affordance)
      shown->Take(drop.Affordance, drop.Landing);
    else if (shown && drop.Landing && card)
      shown->Placed(*card, *drop.Landing);
    held.LetGo();
    return;
  }
  held.LetGo();
  if (shown && card) shown->Opened(*card);
}

}  // namespace quennath::presentation
