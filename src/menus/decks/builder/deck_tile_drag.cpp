/*
 * Turns a travelling press into either a scroll or a carried card, and settles where that card
 * ends up. `Begin` decides which, `Move` follows the pointer, and `End` or `Cancel` finishes. A
 * lane copy leaves the editor's deck when lifted, so `dragging_`, `from_` and `fromIndex_` hold
 * what is needed to put it back; a vault card has no `from_` and changes the deck only when
 * dropped. Changes go through the screen's editor, followed by a redraw.
 */
#include "menus/decks/builder/deck_tile_drag.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "menus/decks/builder/deck_builder_screen.h"
#include "presentation/cards/menu_card_face.h"

namespace quennath::menus {
namespace {

constexpr DeckLane kLanes[] = {DeckLane::Main, DeckLane::Legends, DeckLane::Wishes};

int CountIn(const decks::DeckLanes& lanes, DeckLane lane) {
  switch (lane) {
    case DeckLane::Legends: return static_cast<int>(lanes.Legends.size());
    case DeckLane::Wishes: return static_cast<int>(lanes.Wishes.size());
    case DeckLane::Main: break;
  }
  return static_cast<int>(lanes.Main.size());
}

}  // namespace

int DeckDrop::Position(DeckLane into, std::optional<DeckLane> on, int onIndex, int count) {
  // In a lane of 3 copies, a drop on tile 1 gives 1, and one on the free tile 5 is held to 3, the
  // end.
  if (on == into && onIndex >= 0) return std::min(onIndex, count);
  return count;
}

bool DeckDrop::ScrollsInstead(Vec2 moved, ui::ScrollMode mode) {
  switch (mode) {
    case ui::ScrollMode::Both: return true;
    // A finger moved by (8, 3) scrolls a horizontal view; an even diagonal such as (5, 5) scrolls
    // neither kind and lifts the card.
    case ui::ScrollMode::Horizontal: return std::fabs(moved.x) > std::fabs(moved.y);
    case ui::ScrollMode::Vertical: break;
  }
  return std::fabs(moved.y) > std::fabs(moved.x);
}

DeckTileDrag::DeckTileDrag(DeckBuilderScreen& screen) : screen_(screen) {}

DeckTileDrag::~DeckTileDrag() {
  // The screen may be going too: only what this holds itself is let go.
  ghostFace_.reset();
  if (ghost_) ghost_->RemoveFromParent();
}

// The presses' hand-over.

bool DeckTileDrag::Begin(const TilePress& press, Vec2 at) {
  scrolling_ = false;
  // The ghost is first placed here at the press, and the `Move` below then brings it to the
  // pointer.
  at_ = press.At;
  if (press.Touch) {
    // The press holds the view weakly: if it is gone, the travel can only lift the card.
    if (const auto view = press.Scroll.lock();
        view && DeckDrop::ScrollsInstead(at - press.At, view->Mode())) {
      scrolling_ = true;
      ScrollTo(press, at);
      return true;
    }
  }
  const bool lifted =
      press.Lane ? StartDrag(*press.Lane, press.Index) : StartDrag(press.Card, press.Finish);
  if (lifted) Move(press, at);
  return lifted;
}

void DeckTileDrag::Move(const TilePress& press, Vec2 at) {
  if (scrolling_) {
    ScrollTo(press, at);
    return;
  }
  if (!dragging_) return;
  MoveGhost(at);
}

void DeckTileDrag::End(const TilePress&, Vec2 at) {
  // A scroll has nothing to drop, and neither has a press whose lift was refused.
  if (!scrolling_ && dragging_) (void)DropAt(at);
}

void DeckTileDrag::Cancel() {
  CancelDrag();
  scrolling_ = false;
}

void DeckTileDrag::ScrollTo(const TilePress& press, Vec2 at) {
  // The content follows the finger from where it stood at the press.
  if (const auto view = press.Scroll.lock()) view->SetOffset(press.Offset - (at - press.At));
}

// Lifting.

bool DeckTileDrag::StartDrag(std::string_view definitionId, wire::Finish finish) {
  // Comes first, so that a copy still in hand is back in the deck before the rules judge the new
  // card.
  CancelDrag();
  refusal_.clear();
  if (!screen_.Editor().HasDeck()) return false;
  const wire::CatalogueEntry* printing = screen_.Guidance().Printing(definitionId);
  if (!printing) return false;
  // A kind of no lane is refused here too, with the sentence that says so.
  refusal_ = screen_.WhyNot(*printing, finish);
  if (!refusal_.empty()) return false;
  dragging_ = printing->Id.Value;
  finish_ = finish;
  from_.reset();
  fromIndex_ = -1;
  RaiseGhost(printing, finish);
  return true;
}

bool DeckTileDrag::StartDrag(DeckLane lane, int index) {
  // Puts back a carried copy before the lift, so `index` is read against the lane with that copy
  // in it.
  CancelDrag();
  refusal_.clear();
  std::optional<decks::DeckCopy> lifted = screen_.Editor().Lift(screen_.Guidance(), lane, index);
  if (!lifted) return false;
  dragging_ = lifted->Card;
  finish_ = lifted->Finish;
  from_ = lane;
  fromIndex_ = index;
  // The lanes are drawn without the copy first, so that the tiles vanishing from them pass
  // beneath the ghost.
  screen_.Redraw();
  RaiseGhost(screen_.Guidance().Printing(lifted->Card), lifted->Finish);
  return true;
}

// Dropping.

bool DeckTileDrag::DropAt(Vec2 at) {
  if (!OverDeck(at)) return DropAway();
  const std::optional<DeckLane> lane = LaneAt(at);
  // A point in the column but on no lane passes no lane and −1, which `Position` turns into the
  // end of the card's own lane.
  return Drop(lane, lane ? SlotAt(*lane, at) : -1);
}

bool DeckTileDrag::Drop(std::optional<DeckLane> onLane, int onIndex) {
  if (!dragging_) return false;
  const decks::DeckGuidance& guidance = screen_.Guidance();
  const wire::CatalogueEntry* printing = guidance.Printing(*dragging_);
  const std::optional<DeckLane> into = Joins();
  if (!printing || !into) {
    // A copy of an unknown card goes back where it was: there is no lane it could join.
    CancelDrag();
    return false;
  }
  if (!from_) {
    // A copy lifted out of a lane was in the deck already; a vault card meets the rules again, as
    // the deck may have changed under it.
    if (std::string why = screen_.WhyNot(*printing, finish_); !why.empty()) {
      CancelDrag();
      refusal_ = std::move(why);
      return false;
    }
  }
  // A lifted copy is already missing from this count: lifting one of 5 leaves 4, so a drop on a
  // free tile inserts at 4.
  const int position =
      DeckDrop::Position(*into, onLane, onIndex, CountIn(screen_.Editor().Lanes(guidance), *into));
  (void)screen_.Editor().Insert(guidance, *into, position, {.Card = *dragging_, .Finish = finish_});
  refusal_.clear();
  // Forgets the card before redrawing; were `from_` still set, a later `CancelDrag` would insert
  // the copy a second time.
  Release();
  screen_.Redraw();
  return true;
}

bool DeckTileDrag::DropAway() {
  // The lift already took the copy out of the deck, so leaving it out just means forgetting it and
  // redrawing.
  if (dragging_ && from_) {
    Release();
    screen_.Redraw();
    return true;
  }
  CancelDrag();
  return false;
}

void DeckTileDrag::CancelDrag() {
  // Only a lane copy has a place to go back to. The insert must precede `Release`, which clears
  // the card, lane and index it uses.
  if (dragging_ && from_) {
    (void)screen_.Editor().Insert(screen_.Guidance(), *from_, fromIndex_,
                                  {.Card = *dragging_, .Finish = finish_});
    Release();
    screen_.Redraw();
    return;
  }
  Release();
}

void DeckTileDrag::Release() {
  // `finish_` keeps its last value, so it means something only while `dragging_` is set.
  dragging_.reset();
  from_.reset();
  fromIndex_ = -1;
  DropGhost();
}

// Hit tests.

bool DeckTileDrag::OverDeck(Vec2 at) const {
  return !screen_.Expanded() && screen_.DeckColumn().WorldRect().Contains(at);
}

std::optional<DeckLane> DeckTileDrag::LaneAt(Vec2 at) const {
  // Tests the grids and not the headers, so a drop on a lane's header counts as the rest of the
  // column.
  for (const DeckLane lane : kLanes)
    if (screen_.Of(lane).Grid().WorldRect().Contains(at)) return lane;
  return std::nullopt;
}

int DeckTileDrag::SlotAt(DeckLane lane, Vec2 at) const {
  const std::vector<ui::Ref<>>& tiles = screen_.Of(lane).Tiles();
  for (std::size_t index = 0; index < tiles.size(); ++index)
    if (tiles[index]->WorldRect().Contains(at)) return static_cast<int>(index);
  return -1;
}

std::optional<DeckLane> DeckTileDrag::Joins() const {
  if (!dragging_) return std::nullopt;
  const wire::CatalogueEntry* printing = screen_.Guidance().Printing(*dragging_);
  // None either for an unknown card or for a kind that no lane takes; `Drop` treats both alike.
  return printing ? DeckGrid::LaneOf(printing->Kind) : std::nullopt;
}

// The ghost.

void DeckTileDrag::RaiseGhost(const wire::CatalogueEntry* printing, wire::Finish finish) {
  DropGhost();
  const float width = screen_.LaneTile();
  ghost_ = DeckTiles::Slot(std::string(GhostName), width, 0, false);
  ui::InlineStyle& style = ghost_->Style();
  style.Set(ui::style::Position, ui::Position::Absolute);
  // The ghost lies under the pointer all the time and must not catch the events meant for what is
  // beneath.
  ghost_->SetPicking(ui::Picking::Ignore);
  ui::Element& carried = screen_.CarriedLayer();
  carried.BringToFront();
  carried.Add(ghost_);
  ghostFace_ = screen_.Drawing().MakeFace(ghost_);
  DeckTiles::Show(*ghostFace_, nullptr, printing, 0, finish);
  MoveGhost(at_);
}

void DeckTileDrag::MoveGhost(Vec2 at) {
  if (!ghost_) return;
  at_ = at;
  const Rect layer = screen_.CarriedLayer().WorldRect();
  const float width = screen_.LaneTile();
  // Centred under the pointer; before the layer is laid out, from the panel's corner.
  const float left = std::isfinite(layer.X) ? layer.X : 0;
  const float top = std::isfinite(layer.Y) ? layer.Y : 0;
  ui::InlineStyle& style = ghost_->Style();
  // Turns panel coordinates into the layer's own: a pointer at x 500, a layer starting at 100 and
  // a tile 80 wide give 500 − 100 − 40 = 360.
  style.Set(ui::style::Left, at.x - left - width / 2);
  style.Set(ui::style::Top, at.y - top - presentation::MenuCardFace::Height(width) / 2);
}

void DeckTileDrag::DropGhost() {
  // The face is emptied and released before its tile leaves the tree. With no ghost standing this
  // does nothing, so `Release` may call it at any time.
  if (ghostFace_) ghostFace_->ShowNothing();
  ghostFace_.reset();
  if (ghost_) ghost_->RemoveFromParent();
  ghost_.reset();
}

}  // namespace quennath::menus
