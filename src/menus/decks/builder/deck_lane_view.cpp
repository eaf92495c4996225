/*
 * Stands one lane of a deck as rows of tiles, and makes card faces just for the rows near the
 * viewport. A redraw runs in a fixed order: `Fill` rebuilds the tiles without faces and sets the
 * old faces aside in `carrying_`, `Reveal` makes the faces the window asks for and passes them
 * carried ones, and `EndDrawing` drops the rest. After a fill, `slots_` and `faces_` run parallel
 * over the standing tiles, and `cards_` covers the first `held_` of them.
 */
#include "menus/decks/builder/deck_lane_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "core/errors.h"
#include "platform/ui/text_element.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {
namespace {

using presentation::MenuCardFace;

// A lane's name must equal one of these for its header bar to get a colour class; with another
// name the bar loses all three.
constexpr std::array<std::string_view, 3> kLaneWords{"main", "legend", "wish"};

// Rounds down where a plain cast would round towards zero: −0.5 becomes row −1, not row 0.
long Floor(double value) { return static_cast<long>(std::floor(value)); }

}  // namespace

RowWindow RowWindow::Of(double offset, double height, double pitch) {
  // Written as negations so that NaN, which fails every comparison, is caught along with zero and
  // negative sizes before it reaches the division.
  if (!(height > 0) || !(pitch > 0)) return Everything();
  // At offset 600, height 800 and pitch 200, rows 1 to 9 are made, −3 to 13 kept and 3 to 7 seen.
  // Bounds may lie outside the grid, since they are only compared with real rows.
  return {.MadeFrom = Floor((offset - RevealAhead * height) / pitch),
          .MadeTo = Floor((offset + (1 + RevealAhead) * height) / pitch),
          .KeptFrom = Floor((offset - RevealKept * height) / pitch),
          .KeptTo = Floor((offset + (1 + RevealKept) * height) / pitch),
          .SeenFrom = Floor(offset / pitch),
          .SeenTo = Floor((offset + height) / pitch)};
}

RowWindow RowWindow::Everything() {
  constexpr long most = std::numeric_limits<long>::max();
  return {
      .MadeFrom = 0, .MadeTo = most, .KeptFrom = 0, .KeptTo = most, .SeenFrom = 0, .SeenTo = most};
}

DeckLaneView::DeckLaneView(DeckLane which, ui::Ref<> header, ui::Ref<> grid, std::string_view title,
                           std::string name, std::string_view rule)
    : which_(which), name_(std::move(name)), grid_(std::move(grid)), head_(std::move(header)) {
  if (!head_ || !grid_)
    throw InvalidOperationError("screens/DeckBuilder is missing the " + std::string(title) +
                                " lane; the handoff names head-main, head-legend, head-wish and a "
                                "grid for each");
  // The count, title, rule and bar are optional, unlike the header and the grid: a lane without
  // one of them still works.
  count_ = head_->Find<ui::Label>("count");
  if (const auto label = head_->Find<ui::Label>("title")) words::MenuWords::Put(*label, title);
  if (const auto label = head_->Find<ui::Label>("rule")) words::MenuWords::Put(*label, rule);
  if (const ui::Ref<> bar = head_->Find("bar"))
    for (const std::string_view word : kLaneWords)
      bar->SetClass("section-head__bar--" + std::string(word), word == name_);
  head_->Style().Set(ui::style::MarginTop, 14);
  head_->Style().Set(ui::style::MarginBottom, 9);
  grid_->Style().Set(ui::style::FlexDirection, ui::FlexDirection::Column);
  grid_->Style().Set(ui::style::FlexWrap, ui::FlexWrap::NoWrap);
}

// Judged by fixed numbers, not by `cap_`: a main lane of 29 or 51 copies fails.
bool DeckLaneView::Met() const {
  switch (which_) {
    case DeckLane::Main: return held_ >= 30 && held_ <= 50;
    case DeckLane::Wishes: return held_ == 3;
    case DeckLane::Legends: break;
  }
  return false;
}

void DeckLaneView::Fill(std::vector<decks::DeckCopy> held, int cap, const Layout& layout,
                        const TileDrawing& drawing) {
  const int heldCount = static_cast<int>(held.size());
  const int columns = layout.Columns;
  // The maximum gives each held copy a tile even when the grid's own tile count comes out lower.
  const int drawn = std::max(heldCount, DeckGrid::Tiles(heldCount, cap, columns));
  // Must run before the members below are overwritten, as it compares the new count with
  // `standing_` and animates the tiles still in `slots_`.
  Vanish(drawn, columns, drawing);
  const int oldStanding = standing_;
  const bool wasDrawn = drawn_;
  standing_ = drawn;
  held_ = heldCount;
  cap_ = cap;
  columns_ = columns;
  pitch_ = MenuCardFace::Height(layout.TileWidth) + layout.Margin;

  // Only faces whose tiles still stand in the grid are offered again.
  for (std::size_t at = 0; at < faces_.size(); ++at)
    if (faces_[at] && !grid_->Contains(*slots_[at])) faces_[at].reset();
  // Pairs the old cards with the old faces by index, so it has to come before either list is
  // replaced.
  carrying_ = DeckTiles::Carry(cards_, faces_);
  faces_.clear();
  slots_.clear();
  cards_ = std::move(held);

  std::vector<ui::Ref<>> rows;
  for (int at = 0; at < drawn; ++at) {
    // Opens a row at each multiple of the column count: with 3 columns, tiles 0, 3 and 6 start
    // rows 0, 1 and 2.
    if (columns >= 1 && at % columns == 0)
      rows.push_back(DeckTiles::Row(name_ + "-row-" + std::to_string(at / columns)));
    // With fewer than one column the test above never opens a row, so a single row takes all the
    // tiles.
    if (rows.empty()) rows.push_back(DeckTiles::Row(name_ + "-row-0"));
    ui::Ref<> tile =
        DeckTiles::Slot(name_ + "-" + std::to_string(at), layout.TileWidth, layout.Margin, false);
    if (at < heldCount) {
      const decks::DeckCopy& copy = cards_[static_cast<std::size_t>(at)];
      if (drawing.Handle) drawing.Handle(*tile, copy.Card, which_, at, copy.Finish);
    } else {
      tile->Children().front()->AddClass(MenuCardFace::EmptyClass);
      // Only free tiles beyond the last fill's count animate in; on a first fill nothing does, as
      // there is no earlier state to grow from.
      if (wasDrawn && at >= oldStanding && drawing.Animate)
        DeckTiles::Appear(*tile, columns >= 1 ? at % columns : 0);
    }
    rows.back()->Add(tile);
    slots_.push_back(std::move(tile));
    // An empty entry keeps `faces_` in step with `slots_` until `Reveal` fills it.
    faces_.emplace_back();
  }
  grid_->Clear();
  for (ui::Ref<>& row : rows) grid_->Add(std::move(row));
  Tally();
  // Division rounded up: 7 tiles in 3 columns give 9 / 3 = 3 rows.
  rows_ = columns < 1 ? 0 : (drawn + columns - 1) / columns;
  drawn_ = true;
}

// A row between the made and the kept bounds is left as it is, so that small scrolls back and
// forth do not make and release the same faces over and over.
void DeckLaneView::Reveal(const RowWindow& window, const TileDrawing& drawing) {
  const int columns = std::max(1, columns_);
  for (int at = 0; at < static_cast<int>(slots_.size()); ++at) {
    const long row = at / columns;
    TileFace& face = faces_[static_cast<std::size_t>(at)];
    if (at < held_ && window.Made(row) && !face) {
      const decks::DeckCopy& copy = cards_[static_cast<std::size_t>(at)];
      face = drawing.MakeFace(slots_[static_cast<std::size_t>(at)]);
      const TileFace carried =
          DeckTiles::Take(carrying_ ? &*carrying_ : nullptr, copy.Card, copy.Finish);
      DeckTiles::Show(*face, carried.get(),
                      drawing.Guidance ? drawing.Guidance->Printing(copy.Card) : nullptr, 0,
                      copy.Finish);
    } else if (face && !window.Kept(row)) {
      face->ShowNothing();
      face.reset();
    }
  }
}

void DeckLaneView::Vanish(int drawn, int laneColumns, const TileDrawing& drawing) {
  if (!drawn_ || drawn >= standing_) return;
  // Staggered by the columns of the fill that takes them away, not of the one that stood them.
  const int columns = std::max(1, laneColumns);
  // Going from 9 tiles to 6 in 3 columns takes tiles 6, 7 and 8 away, staggered as columns 0, 1
  // and 2.
  for (int at = drawn; at < standing_ && at < static_cast<int>(slots_.size()); ++at) {
    const ui::Ref<>& tile = slots_[static_cast<std::size_t>(at)];
    if (!drawing.Animate || !drawing.Carried) continue;
    DeckTiles::Vanish(tile, *drawing.Carried, at % columns);
  }
}

void DeckLaneView::Slide(float by) {
  DeckTiles::Slide(*head_, by);
  DeckTiles::Slide(*grid_, by);
}

void DeckLaneView::Tally() {
  if (!count_) return;
  std::string text = std::to_string(held_);
  // The main lane reads like "32 / 50", while the legends show the bare count.
  if (Bounded()) text += " / " + std::to_string(cap_);
  count_->SetText(std::move(text));
  count_->SetClass("section-head__count--met", Met());
}

}  // namespace quennath::menus
