#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "decks/deck_document.h"
#include "menus/decks/builder/deck_lane_view.h"
#include "menus/decks/builder/deck_tiles.h"
#include "platform/ui/element.h"
#include "platform/ui/scheduler.h"
#include "wire/catalogue.h"

namespace quennath::ui {
class Label;
class ScrollView;
}  // namespace quennath::ui

namespace quennath::menus {

/// The collection column's scrolling grid: one tile for each printing and finish that the vault
/// lists, each with a badge of the copies the deck holds. Faces are made only for the rows near
/// the viewport and released far from it. A redraw keeps the tile, and its face, of every printing
/// and finish that stays listed, and only moves it to its new place, so that a keystroke in the
/// search neither builds nor styles nor paints again what it keeps. Main thread; owned by
/// `DeckBuilderScreen`.
class DeckVaultView {
 public:
  /// How many copies of a printing in a finish the deck holds.
  using CountOf = std::function<int(std::string_view card, wire::Finish finish)>;

  /// `vault` and `count` are the screen's; `count` may be none.
  DeckVaultView(ui::Ref<ui::ScrollView> vault, ui::Ref<ui::Label> count);
  ~DeckVaultView();
  DeckVaultView(const DeckVaultView&) = delete;
  DeckVaultView& operator=(const DeckVaultView&) = delete;

  /// Lays out a tile for each of `tiles`, `columns` to a row. A tile made anew gets its pointer
  /// handling from `drawing`; a kept one already has it.
  void Draw(std::vector<wire::CatalogueEntry> shown, std::vector<decks::DeckCopy> tiles,
            int columns, float tileWidth, const TileDrawing& drawing, const CountOf& count);
  /// Releases the faces far from the current scroll position and makes every one near it. In a
  /// panel whose viewport has no height yet it neither makes nor releases any.
  void Reveal(const TileDrawing& drawing, const CountOf& count);
  /// The rows whose faces the current scroll position makes and keeps.
  RowWindow Window() const;

  ui::ScrollView& Vault() const { return *vault_; }
  const std::vector<wire::CatalogueEntry>& Shown() const { return shown_; }
  const std::vector<decks::DeckCopy>& Copies() const { return copies_; }
  const std::vector<ui::Ref<>>& Tiles() const { return tiles_; }
  const std::vector<TileFace>& Faces() const { return faces_; }

 private:
  /// Puts the tiles in their rows, keeping the shelf and the rows that are already there, and
  /// takes out of the shelf whatever `dropped` holds.
  void Place(const std::vector<ui::Ref<>>& dropped);
  ui::Element& ShelfIn();
  /// The tile kept for that printing and finish while it was not listed, or a new one.
  ui::Ref<> Spare(std::string key, const decks::DeckCopy& copy, const TileDrawing& drawing);

  ui::Ref<ui::ScrollView> vault_;
  ui::Ref<ui::Label> count_;
  std::vector<wire::CatalogueEntry> shown_;
  std::vector<decks::DeckCopy> copies_;
  std::vector<ui::Ref<>> tiles_;
  std::vector<TileFace> faces_;
  /// The tiles of printings and finishes that the vault listed before and does not now, by
  /// `DeckTiles::CarryKey`: bringing one back costs no new tile and no second pointer handler.
  std::unordered_map<std::string, ui::Ref<>> spare_;
  ui::Ref<> shelf_;
  std::vector<ui::Ref<>> rows_;
  int columns_ = 3;
  float tileWidth_ = DeckGrid::VaultTileWidth;
};

}  // namespace quennath::menus
