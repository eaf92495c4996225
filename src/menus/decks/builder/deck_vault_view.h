#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "decks/deck_document.h"
#include "menus/decks/builder/deck_lane_view.h"
#include "menus/decks/builder/deck_tiles.h"
#include "platform/ui/element.h"
#include "wire/catalogue.h"

namespace quennath::ui {
class Label;
class ScrollView;
}  // namespace quennath::ui

namespace quennath::menus {

/// The collection column's scrolling grid: one tile for each printing and finish that the vault
/// lists, each with a badge of the copies the deck holds. Faces are made only for the rows near
/// the viewport and released far from it, and a redraw hands the faces of unchanged tiles to their
/// new tiles, so card art is not painted again. Main thread; owned by `DeckBuilderScreen`.
class DeckVaultView {
 public:
  /// How many copies of a printing in a finish the deck holds.
  using CountOf = std::function<int(std::string_view card, wire::Finish finish)>;

  /// `vault` and `count` are the screen's; `count` may be none.
  DeckVaultView(ui::Ref<ui::ScrollView> vault, ui::Ref<ui::Label> count);

  /// Lays out a tile for each of `tiles`, `columns` to a row.
  void Draw(std::vector<wire::CatalogueEntry> shown, std::vector<decks::DeckCopy> tiles,
            int columns, float tileWidth, const TileDrawing& drawing, const CountOf& count);
  /// Makes and releases faces for the current scroll position.
  void Reveal(const TileDrawing& drawing, const CountOf& count);
  /// The rows whose faces the current scroll position makes and keeps.
  RowWindow Window() const;

  ui::ScrollView& Vault() const { return *vault_; }
  const std::vector<wire::CatalogueEntry>& Shown() const { return shown_; }
  const std::vector<decks::DeckCopy>& Copies() const { return copies_; }
  const std::vector<ui::Ref<>>& Tiles() const { return tiles_; }
  const std::vector<TileFace>& Faces() const { return faces_; }

 private:
  ui::Ref<ui::ScrollView> vault_;
  ui::Ref<ui::Label> count_;
  std::vector<wire::CatalogueEntry> shown_;
  std::vector<decks::DeckCopy> copies_;
  std::vector<ui::Ref<>> tiles_;
  std::vector<TileFace> faces_;
  std::optional<CarriedFaces> carrying_;
  int columns_ = 3;
  float tileWidth_ = DeckGrid::VaultTileWidth;
};

}  // namespace quennath::menus
