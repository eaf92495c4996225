#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/signal.h"
#include "menus/decks/builder/deck_grid.h"
#include "menus/decks/builder/deck_tiles.h"
#include "platform/math/geometry.h"
#include "platform/ui/element.h"
#include "platform/ui/events.h"
#include "wire/catalogue.h"

namespace quennath::ui {
class ScrollView;
}

namespace quennath::menus {

class DeckBuilderScreen;

/// A press on a deck builder tile that is being followed: where it began, on which tile, and the
/// scroll view around that tile as it stood.
struct TilePress {
  /// The pointer's id.
  int Id = -1;
  /// Where it went down, in panel units.
  Vec2 At{0};
  std::string Card;
  wire::Finish Finish = wire::Finish::NonFoil;
  /// None for a vault tile.
  std::optional<DeckLane> Lane;
  /// The copy's index in its lane; −1 for a vault tile.
  int Index = -1;
  bool Touch = false;
  /// The nearest scroll view around the tile, and its offset at the press (zero without one).
  std::weak_ptr<ui::ScrollView> Scroll;
  Vec2 Offset{0};
};

/// What a press becomes once it travels past the threshold: a drag that lifts the card and carries
/// it under the pointer, or, on the touch layout, a scroll of the view around the tile. The
/// presses follow the pointer and hand a travelling press over to it; without one, a press that
/// travels is forgotten, so that its release chooses nothing. Main thread.
class TileTravel {
 public:
  virtual ~TileTravel() = default;
  /// The press has travelled past the threshold to `at` (panel units). True when it now carries a
  /// card or scrolls; false refuses it, and the press is forgotten.
  virtual bool Begin(const TilePress& press, Vec2 at) = 0;
  /// A further move of a press that `Begin` took.
  virtual void Move(const TilePress& press, Vec2 at) = 0;
  /// The release of a press that `Begin` took, at `at`.
  virtual void End(const TilePress& press, Vec2 at) = 0;
  /// Every press ends here, after its release or when the capture is lost: whatever is still
  /// carried goes back where it came from. Harmless when nothing is carried.
  virtual void Cancel() = 0;
};

/// The pointer on the deck builder's lane and vault tiles. A primary press is followed from the
/// screen's root, which captures the pointer; released before it travels `Threshold`, it is a
/// click: a vault tile makes its printing the hero in its finish, a lane tile chooses its copy. A
/// secondary press adds a copy of a vault tile's card in its finish, or removes a lane tile's
/// copy, at once. A press that travels further is handed to the `TileTravel`.
///
/// Main thread. The screen owns it and outlives the handlers it gives its tiles; a handler that
/// outlives it does nothing.
class DeckTilePresses {
 public:
  /// How far a mouse press travels, in interface units, before it is no longer a click.
  static constexpr float DragThreshold = 4;

  DeckTilePresses(DeckBuilderScreen& screen, ui::Element& root);
  DeckTilePresses(const DeckTilePresses&) = delete;
  DeckTilePresses& operator=(const DeckTilePresses&) = delete;
  ~DeckTilePresses();

  /// What the lane and vault drawings give each tile they make.
  TileHandler Handler();
  /// Marks the tile pressable and follows its presses.
  void Handle(ui::Element& tile, const std::string& card, std::optional<DeckLane> lane, int index,
              wire::Finish finish);

  /// The travel before a press is no longer a click: for a finger `TouchSlop` when set, else the
  /// platform's touch slop in the panel's units; for a mouse `DragThreshold`.
  float Threshold(bool finger) const;
  /// Overrides the platform's touch slop.
  std::optional<float> TouchSlop;

  /// Whom a travelling press is handed to; none forgets it.
  void SetTravel(std::shared_ptr<TileTravel> travel) { travel_ = std::move(travel); }
  /// The press being followed; none while idle.
  const std::optional<TilePress>& Pressing() const { return press_; }
  /// The press has been handed to the traveller.
  bool Travelling() const { return travelling_; }
  /// Forgets the press: releases the capture, and lets the traveller put back what it carries.
  void Let();

 private:
  void Pressed(ui::Element& tile, ui::PointerDownEvent& down, TilePress press);
  void Moved(ui::PointerMoveEvent& move);
  void Lifted(ui::PointerUpEvent& up);
  void Lost();

  DeckBuilderScreen& screen_;
  ui::Element& root_;
  /// What the tiles' handlers reach the presses through; emptied when they go.
  std::shared_ptr<DeckTilePresses*> self_;
  std::shared_ptr<TileTravel> travel_;
  std::optional<TilePress> press_;
  bool travelling_ = false;
  Connections connections_;
};

}  // namespace quennath::menus
