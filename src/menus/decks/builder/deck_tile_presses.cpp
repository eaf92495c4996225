/*
 * Turns pointer events on deck tiles into selections, copy changes or a handed-over drag,
 * following at most one primary press at a time. A listener on the tile takes the pointer going
 * down and captures it at the root, whose own listeners then follow the moves, the release and the
 * loss. The followed press and the travelling flag are the state they share: a move past the
 * threshold offers the press to the traveller, and the release either ends that travel or selects.
 */
#include "menus/decks/builder/deck_tile_presses.h"

#include <glm/geometric.hpp>

#include <utility>

#include "menus/decks/builder/deck_builder_screen.h"
#include "menus/kit/touch_targets.h"
#include "platform/ui/scroll_view.h"
#include "presentation/services/touch_layout.h"

namespace quennath::menus {

DeckTilePresses::DeckTilePresses(DeckBuilderScreen& screen, ui::Element& root)
    : screen_(screen), root_(root), self_(std::make_shared<DeckTilePresses*>(this)) {
  connections_ += root_.On<ui::PointerMoveEvent>([this](ui::PointerMoveEvent& e) { Moved(e); });
  connections_ += root_.On<ui::PointerUpEvent>([this](ui::PointerUpEvent& e) { Lifted(e); });
  connections_ += root_.On<ui::CaptureLostEvent>([this](ui::CaptureLostEvent& lost) {
    if (press_ && lost.Id == press_->Id) Lost();
  });
  connections_ += root_.On<ui::PointerCancelEvent>([this](ui::PointerCancelEvent& cancel) {
    if (press_ && cancel.Id == press_->Id) Let();
  });
}

DeckTilePresses::~DeckTilePresses() {
  *self_ = nullptr;
  if (press_ && root_.HasCapture(press_->Id)) root_.ReleasePointer(press_->Id);
}

TileHandler DeckTilePresses::Handler() {
  return [self = std::weak_ptr<DeckTilePresses*>(self_)](ui::Element& tile, const std::string& card,
                                                         std::optional<DeckLane> lane, int index,
                                                         wire::Finish finish) {
    // Two checks: the lock fails once the owner's cell is gone, and the pointer inside is null if
    // a caller still holds the cell during destruction.
    if (const auto presses = self.lock(); presses && *presses)
      (*presses)->Handle(tile, card, lane, index, finish);
  };
}

void DeckTilePresses::Handle(ui::Element& tile, const std::string& card,
                             std::optional<DeckLane> lane, int index, wire::Finish finish) {
  TouchTargets::Pressable(tile);
  TilePress pressed{.Card = card, .Finish = finish, .Lane = lane, .Index = lane ? index : -1};
  ui::Element* self = &tile;
  // Each call adds another listener, so a tile should pass through here once; twice would make one
  // secondary press act twice.
  tile.On<ui::PointerDownEvent>([weak = std::weak_ptr<DeckTilePresses*>(self_), self,
                                 pressed = std::move(pressed)](ui::PointerDownEvent& down) {
    // The handler's own copy may go with the tile when the press draws the lists again.
    if (const auto presses = weak.lock(); presses && *presses)
      (*presses)->Pressed(*self, down, pressed);
  });
}

float DeckTilePresses::Threshold(bool finger) const {
  if (!finger) return DragThreshold;
  // An override of 0 makes the first move a travel, since no distance is below it.
  if (TouchSlop) return *TouchSlop;
  return presentation::TouchLayout::SlopUnitsHere(root_.Panel());
}

void DeckTilePresses::Pressed(ui::Element& tile, ui::PointerDownEvent& down, TilePress press) {
  switch (down.Button) {
    case host::PointerButton::Primary: {
      // While one pointer is followed, another's press is not heard.
      if (press_ && press_->Id != down.Id) return;
      // The same pointer going down again ends its earlier press first, so a leftover travel is
      // cancelled.
      if (press_) Let();
      press.Id = down.Id;
      press.At = down.Position;
      press.Touch = down.IsTouch();
      if (auto* view = tile.Ancestor<ui::ScrollView>()) {
        press.Scroll = std::static_pointer_cast<ui::ScrollView>(view->shared_from_this());
        press.Offset = view->Offset();
      }
      press_ = std::move(press);
      travelling_ = false;
      root_.CapturePointer(down.Id);
      return;
    }
    case host::PointerButton::Secondary:
      down.Stop();
      if (press.Lane)
        (void)screen_.RemoveAt(*press.Lane, press.Index);
      else
        (void)screen_.AddCopy(press.Card, press.Finish);
      return;
    default: return;
  }
}

void DeckTilePresses::Moved(ui::PointerMoveEvent& move) {
  if (!press_ || move.Id != press_->Id) return;
  if (travelling_) {
    if (travel_) travel_->Move(*press_, move.Position);
    return;
  }
  // Straight-line distance from the press point, not path length: for a mouse, 3 across and 2 down
  // is about 3.6 and still a click, while exactly 4 travels.
  if (glm::distance(move.Position, press_->At) < Threshold(press_->Touch)) return;
  // Past the threshold it is no longer a click: a drag or a scroll, when there is one to take it.
  const TilePress press = *press_;
  if (travel_ && travel_->Begin(press, move.Position))
    travelling_ = true;
  else
    Let();
}

void DeckTilePresses::Lifted(ui::PointerUpEvent& up) {
  if (!press_ || up.Id != press_->Id) return;
  const TilePress press = *press_;
  if (travelling_) {
    if (travel_) travel_->End(press, up.Position);
  } else if (press.Lane) {
    (void)screen_.SelectCopy(*press.Lane, press.Index);
  } else {
    screen_.Select(press.Card, press.Finish);
  }
  Let();
}

void DeckTilePresses::Lost() {
  if (travel_) travel_->Cancel();
  press_.reset();
  travelling_ = false;
}

void DeckTilePresses::Let() {
  // Emptied before the release, so a capture-lost event raised by our own ReleasePointer finds no
  // press and does not run Lost as well.
  const std::optional<TilePress> press = std::exchange(press_, std::nullopt);
  travelling_ = false;
  if (press && root_.HasCapture(press->Id)) root_.ReleasePointer(press->Id);
  if (travel_) travel_->Cancel();
}

}  // namespace quennath::menus
