/*
 * Works out how many lane columns and vault shelves fit, from the window size on desktop or from
 * the two columns' laid-out widths on touch, and writes the flex styles that divide the space.
 * Each fit compares its result with the stored one and returns false when nothing moved, so the
 * caller can skip a redraw. The expanded flag set by Widen steers later fits, which then size the
 * shelves for the expanded vault.
 */
#include "menus/decks/builder/deck_column_fit.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/ui/inline_style.h"

namespace quennath::menus {
namespace {

// False for zero, negative and NaN alike, since NaN compares false with everything.
bool Resolved(float value) { return value > 0; }

// Relative tolerance with a tiny floor for values near zero: 100 and 100.00005 count as equal, so
// rounding noise doesn't report a change.
bool Near(float a, float b) {
  const float larger = std::max(std::fabs(a), std::fabs(b));
  return std::fabs(a - b) <= std::max(1e-6f * larger, 1e-12f);
}

}  // namespace

DeckColumnFit::DeckColumnFit(ui::Ref<> deckColumn, ui::Ref<> collectionColumn)
    : deckColumn_(std::move(deckColumn)), collectionColumn_(std::move(collectionColumn)) {}

bool DeckColumnFit::Fit(float width, float height) {
  if (!Resolved(width) || !Resolved(height)) return false;
  const int columns = DeckGrid::Columns(width, height);
  const float margin = DeckGrid::LaneMargin(width, height);
  const int shelves =
      expanded_ ? DeckGrid::ShelvesExpanded(width) : DeckGrid::ShelvesAt(width, height);
  const bool wide = DeckGrid::Wider(width, height);
  if (columns == columns_ && wide == roomy_ && shelves == vaultColumns_ &&
      Near(margin, laneMargin_))
    return false;
  columns_ = columns;
  laneMargin_ = margin;
  vaultColumns_ = shelves;
  // Stretch reads roomy_ and columns_, so both must be stored before it runs.
  if (wide != roomy_) {
    roomy_ = wide;
    Stretch();
  }
  return true;
}

bool DeckColumnFit::FitTouch(bool scaled) {
  const float deck = deckColumn_->Layout().Width - 10;
  const float room = collectionColumn_->Layout().Width - 10;
  if (!Resolved(room)) return false;
  if (!expanded_ && !Resolved(deck)) return false;
  const float tile = DeckGrid::VaultTileIn(room, scaled);
  // An expanded vault hides the deck column, leaving no width to measure, so the last count stays.
  // Otherwise a 220 wide column gives 210 / 67, cut to 3, and never less than 1.
  const int columns = expanded_ ? columns_ : std::max(1, static_cast<int>(std::trunc(deck / 67)));
  const int shelves = std::max(1, static_cast<int>(std::trunc(room / (tile + 2))));
  if (columns == columns_ && shelves == vaultColumns_ && Near(laneMargin_, 2) &&
      Near(tile, vaultTileDrawn_))
    return false;
  columns_ = columns;
  laneMargin_ = DeckGrid::TileMargin;
  vaultColumns_ = shelves;
  vaultTileDrawn_ = tile;
  return true;
}

bool DeckColumnFit::Widen(bool expanded, bool touch, float width, float height) {
  if (expanded_ == expanded) return false;
  expanded_ = expanded;
  deckColumn_->Style().Set(ui::style::Display, expanded_ ? ui::Display::None : ui::Display::Flex);
  collectionColumn_->Style().Set(ui::style::FlexGrow, expanded_ || roomy_ ? 1.f : 0.f);
  // On touch the shelves stay as they were until FitTouch measures the columns again.
  if (!touch && Resolved(width) && Resolved(height))
    vaultColumns_ =
        expanded_ ? DeckGrid::ShelvesExpanded(width) : DeckGrid::ShelvesAt(width, height);
  return true;
}

void DeckColumnFit::Stretch() {
  ui::InlineStyle& deck = deckColumn_->Style();
  ui::InlineStyle& collection = collectionColumn_->Style();
  if (roomy_) {
    const float width = DeckGrid::DeckWidth(columns_);
    deck.Set(ui::style::FlexGrow, 0.f);
    deck.Set(ui::style::FlexShrink, 0.f);
    deck.Set(ui::style::FlexBasis, width);
    deck.Set(ui::style::Width, width);
    collection.Set(ui::style::FlexGrow, 1.f);
    collection.Set(ui::style::FlexShrink, 0.f);
    collection.Set(ui::style::FlexBasis, DeckGrid::CollectionWidth);
    collection.Set(ui::style::MinWidth, DeckGrid::CollectionWidth);
  } else {
    deck.Set(ui::style::FlexGrow, 1.f);
    deck.Set(ui::style::FlexShrink, 1.f);
    deck.Set(ui::style::FlexBasis, 0);
    // Clears the fixed width that the wide branch set, letting the deck column flex again.
    deck.Set(ui::style::Width, ui::Length::Auto());
    collection.Set(ui::style::FlexGrow, expanded_ ? 1.f : 0.f);
    collection.Set(ui::style::FlexShrink, 0.f);
    collection.Set(ui::style::FlexBasis, ui::Length::Auto());
    collection.Set(ui::style::MinWidth, DeckGrid::CollectionWidth);
  }
}

}  // namespace quennath::menus
