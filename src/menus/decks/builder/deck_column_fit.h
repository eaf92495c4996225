#pragma once

#include "menus/decks/builder/deck_grid.h"
#include "platform/ui/element.h"

namespace quennath::menus {

/// How the deck builder's columns stand in its window: the lane columns and the gap after each
/// lane tile, the vault's shelves and, on touch, its tile width, whether the window counts as
/// wide, and whether the vault is expanded over the deck column. It sets the two columns' flex and
/// widths itself; the screen draws again whenever a fit reports a change. Main thread.
class DeckColumnFit {
 public:
  DeckColumnFit(ui::Ref<> deckColumn, ui::Ref<> collectionColumn);

  /// A desktop window of that size; true when the lanes and the vault must be drawn again.
  bool Fit(float width, float height);
  /// A touch layout, from the columns' own widths; `scaled` is whether the panel is scaled up.
  bool FitTouch(bool scaled);
  /// Expands the vault over the deck column, or gives the column back; true when it changed.
  /// On a desktop window of `width` by `height` it also fits the shelves (none while unresolved).
  bool Widen(bool expanded, bool touch, float width, float height);

  int Columns() const { return columns_; }
  float LaneGutter() const { return laneMargin_; }
  int Shelves() const { return vaultColumns_; }
  float VaultTileDrawn() const { return vaultTileDrawn_; }
  bool Roomy() const { return roomy_; }
  bool Expanded() const { return expanded_; }

 private:
  /// The columns' flex for a window that turned wide or narrow.
  void Stretch();

  ui::Ref<> deckColumn_;
  ui::Ref<> collectionColumn_;
  int columns_ = DeckGrid::WideColumns;
  float laneMargin_ = DeckGrid::TileMargin;
  int vaultColumns_ = DeckGrid::VaultColumns;
  float vaultTileDrawn_ = DeckGrid::VaultTileWidth;
  bool roomy_ = false;
  bool expanded_ = false;
};

}  // namespace quennath::menus
