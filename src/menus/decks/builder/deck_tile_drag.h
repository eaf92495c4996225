#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "decks/deck_document.h"
#include "menus/decks/builder/deck_grid.h"
#include "menus/decks/builder/deck_tile_presses.h"
#include "menus/decks/builder/deck_tiles.h"
#include "platform/math/geometry.h"
#include "platform/ui/element.h"
#include "platform/ui/scroll_view.h"
#include "wire/catalogue.h"

namespace quennath::menus {

class DeckBuilderScreen;

/// Where a carried card goes when it is let go over a lane position: always into the lane of its
/// own kind, at the pointed tile when that is its own lane and otherwise at the end. Plain values,
/// so that what a drop means is decided apart from the tree.
struct DeckDrop {
  /// The index `card` joins `into` at, for a drop on `on` at `onIndex` (−1 for no tile) in a lane
  /// that holds `count` copies.
  static int Position(DeckLane into, std::optional<DeckLane> on, int onIndex, int count);
  /// Whether a finger's travel of `moved` scrolls a view of that mode rather than lifting the card
  /// beneath it: a view that scrolls both ways always does, else the travel must run mostly along
  /// the view's axis.
  static bool ScrollsInstead(Vec2 moved, ui::ScrollMode mode);
};

/// The deck builder's drag and drop, behind the presses' `TileTravel`: a press that travels lifts
/// the pressed card, a vault printing or a lane copy, into a ghost tile that follows the pointer,
/// and lets it go over a lane (which joins the card's own lane), over the rest of the deck column
/// (the end of its lane) or beside the deck (a lifted copy stays out of the deck; a vault card is
/// not added). A lane copy is out of the deck from its lift until it is dropped or put back. On
/// the touch layout a finger that travels along a scroll view scrolls it instead.
///
/// The rules are the editor's: a vault card the rules refuse is not lifted, and `Refusal` says
/// why. Main thread; owned by `DeckBuilderScreen`, whose lanes, vault and carried layer it reads.
class DeckTileDrag final : public TileTravel {
 public:
  static constexpr std::string_view GhostName = "drag-ghost";

  explicit DeckTileDrag(DeckBuilderScreen& screen);
  ~DeckTileDrag() override;

  // The presses' hand-over.
  bool Begin(const TilePress& press, Vec2 at) override;
  void Move(const TilePress& press, Vec2 at) override;
  void End(const TilePress& press, Vec2 at) override;
  void Cancel() override;

  // Lifting. Each first puts back whatever is carried.

  /// Lifts a vault card; false, with the sentence in `Refusal`, when the rules refuse the copy.
  bool StartDrag(std::string_view definitionId, wire::Finish finish = wire::Finish::NonFoil);
  /// Lifts a copy out of its lane, and so out of the deck; false for an index outside the lane.
  bool StartDrag(DeckLane lane, int index);

  // Dropping, in panel coordinates.

  /// Over a lane, over the rest of the deck column, or beside it.
  bool DropAt(Vec2 at);
  /// Into the carried card's own lane; false, putting a lifted copy back, for a card of no lane
  /// or a vault card the rules now refuse.
  bool Drop(std::optional<DeckLane> onLane, int onIndex);
  /// Beside the deck column: a lifted copy stays out of the deck; a vault card is not added.
  bool DropAway();
  /// Puts a lifted copy back where it was and ends the drag.
  void CancelDrag();
  /// Ends the drag without putting anything back.
  void Release();

  // Hit tests, in panel coordinates: left and top edges in, right and bottom out.

  /// Never while the vault is expanded over the deck column.
  bool OverDeck(Vec2 at) const;
  std::optional<DeckLane> LaneAt(Vec2 at) const;
  /// The lane's tile, filled or free, under the point; −1 for none.
  int SlotAt(DeckLane lane, Vec2 at) const;

  // What is carried.

  /// The card in hand; none while nothing is carried.
  const std::optional<std::string>& Dragging() const { return dragging_; }
  wire::Finish DraggingFinish() const { return finish_; }
  /// The lane the copy was lifted out of; none for a vault card.
  std::optional<DeckLane> DraggingFrom() const { return from_; }
  int FromIndex() const { return fromIndex_; }
  /// The tile that follows the pointer; none while nothing is carried.
  ui::Element* DragGhost() const { return ghost_.get(); }
  /// The press has turned into a scroll.
  bool Scrolling() const { return scrolling_; }
  /// Why the last lift or drop was refused, as the player reads it; empty after one that went.
  const std::string& Refusal() const { return refusal_; }

 private:
  void RaiseGhost(const wire::CatalogueEntry* printing, wire::Finish finish);
  void MoveGhost(Vec2 at);
  void DropGhost();
  void Clear();
  /// The lane the card in hand joins by its kind; none for an unknown card or one of no lane.
  std::optional<DeckLane> Joins() const;
  void ScrollTo(const TilePress& press, Vec2 at);

  DeckBuilderScreen& screen_;
  std::optional<std::string> dragging_;
  wire::Finish finish_ = wire::Finish::NonFoil;
  std::optional<DeckLane> from_;
  int fromIndex_ = -1;
  /// Where the pointer was last seen, where a new ghost stands.
  Vec2 at_{0};
  ui::Ref<> ghost_;
  TileFace ghostFace_;
  bool scrolling_ = false;
  std::string refusal_;
};

}  // namespace quennath::menus
