#include "menus/decks/builder/deck_vault_view.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/ui/scroll_view.h"
#include "platform/ui/text_element.h"

namespace quennath::menus {

DeckVaultView::DeckVaultView(ui::Ref<ui::ScrollView> vault, ui::Ref<ui::Label> count)
    : vault_(std::move(vault)), count_(std::move(count)) {}

void DeckVaultView::Draw(std::vector<wire::CatalogueEntry> shown,
                         std::vector<decks::DeckCopy> tiles, int columns, float tileWidth,
                         const TileDrawing& drawing, const CountOf& count) {
  carrying_ = DeckTiles::Carry(copies_, faces_);
  tiles_.clear();
  faces_.clear();
  shown_ = std::move(shown);
  copies_ = std::move(tiles);
  columns_ = std::max(1, columns);
  tileWidth_ = tileWidth;
  if (count_) count_->SetText(std::to_string(shown_.size()));

  ui::Ref<> shelf = DeckTiles::Shelf();
  ui::Ref<> row;
  tiles_.reserve(copies_.size());
  for (std::size_t at = 0; at < copies_.size(); ++at) {
    if (at % static_cast<std::size_t>(columns_) == 0) {
      row = DeckTiles::Row("vault-row-" + std::to_string(at / static_cast<std::size_t>(columns_)));
      shelf->Add(row);
    }
    const decks::DeckCopy& copy = copies_[at];
    ui::Ref<> tile = DeckTiles::Slot(
        "vault-" + copy.Card + "-" + std::string(decks::DeckDocument::Word(copy.Finish)),
        tileWidth_, true);
    if (drawing.Handle) drawing.Handle(*tile, copy.Card, std::nullopt, -1, copy.Finish);
    row->Add(tile);
    tiles_.push_back(std::move(tile));
    faces_.emplace_back();
  }
  Reveal(drawing, count);
  carrying_.reset();
  vault_->Content().Clear();
  vault_->Content().Add(std::move(shelf));
}

RowWindow DeckVaultView::Window() const {
  if (!vault_->Panel()) return RowWindow::Everything();
  const double height = vault_->Viewport().Layout().Height;
  if (!(height > 0)) return {};
  return RowWindow::Of(vault_->Offset().y, height,
                       presentation::MenuCardFace::Height(tileWidth_) + DeckGrid::TileMargin);
}

void DeckVaultView::Reveal(const TileDrawing& drawing, const CountOf& count) {
  const RowWindow window = Window();
  for (std::size_t at = 0; at < tiles_.size(); ++at) {
    const long row = static_cast<long>(at / static_cast<std::size_t>(columns_));
    TileFace& face = faces_[at];
    if (window.Made(row) && !face) {
      const decks::DeckCopy& copy = copies_[at];
      face = drawing.MakeFace(tiles_[at]);
      const TileFace carried =
          DeckTiles::Take(carrying_ ? &*carrying_ : nullptr, copy.Card, copy.Finish);
      DeckTiles::Show(*face, carried.get(),
                      drawing.Guidance ? drawing.Guidance->Printing(copy.Card) : nullptr,
                      count ? count(copy.Card, copy.Finish) : 0, copy.Finish);
    } else if (face && !window.Kept(row)) {
      face->ShowNothing();
      face.reset();
    }
  }
}

}  // namespace quennath::menus
