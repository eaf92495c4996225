#include "menus/decks/builder/deck_vault_view.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/ui/scroll_view.h"
#include "platform/ui/text_element.h"

namespace quennath::menus {
namespace {

std::string TileName(const decks::DeckCopy& copy) {
  return "vault-" + copy.Card + "-" + std::string(decks::DeckDocument::Word(copy.Finish));
}

}  // namespace

DeckVaultView::DeckVaultView(ui::Ref<ui::ScrollView> vault, ui::Ref<ui::Label> count)
    : vault_(std::move(vault)), count_(std::move(count)) {}

DeckVaultView::~DeckVaultView() = default;

void DeckVaultView::Draw(std::vector<wire::CatalogueEntry> shown,
                         std::vector<decks::DeckCopy> tiles, int columns, float tileWidth,
                         const TileDrawing& drawing, const CountOf& count) {
  struct Kept {
    ui::Ref<> Tile;
    TileFace Face;
  };
  // One tile stands for one printing in one finish, so its key finds it again whatever the order.
  std::unordered_map<std::string, Kept> kept;
  kept.reserve(copies_.size());
  for (std::size_t at = 0; at < copies_.size() && at < tiles_.size(); ++at)
    kept.try_emplace(DeckTiles::CarryKey(copies_[at].Card, copies_[at].Finish),
                     Kept{std::move(tiles_[at]), std::move(faces_[at])});
  tiles_.clear();
  faces_.clear();
  const bool resized = tileWidth != tileWidth_;
  shown_ = std::move(shown);
  copies_ = std::move(tiles);
  columns_ = std::max(1, columns);
  tileWidth_ = tileWidth;
  if (count_) count_->SetText(std::to_string(shown_.size()));

  tiles_.reserve(copies_.size());
  faces_.reserve(copies_.size());
  for (const decks::DeckCopy& copy : copies_) {
    std::string key = DeckTiles::CarryKey(copy.Card, copy.Finish);
    const auto found = kept.find(key);
    if (found == kept.end()) {
      tiles_.push_back(Spare(std::move(key), copy, drawing));
      faces_.emplace_back();
      continue;
    }
    Kept& reused = found->second;
    if (resized) presentation::MenuCardFace::Size(*reused.Tile, tileWidth_);
    if (TileFace& face = reused.Face) {
      // What the tile shows may have changed meanwhile: its copies in the deck, the inks.
      if (face->Vision() != drawing.Vision) face->SetVision(drawing.Vision);
      const int copies = count ? count(copy.Card, copy.Finish) : 0;
      if (face->Count() != copies) face->SetCount(copies);
    }
    tiles_.push_back(std::move(reused.Tile));
    faces_.push_back(std::move(reused.Face));
    kept.erase(found);
  }

  std::vector<ui::Ref<>> dropped;
  dropped.reserve(kept.size());
  for (auto& [key, gone] : kept) dropped.push_back(gone.Tile);
  Place(dropped);
  // A tile that goes out of the list waits, without a face, for its printing to come back.
  for (auto& [key, gone] : kept) {
    if (gone.Face) gone.Face->ShowNothing();
    gone.Face.reset();
    spare_.insert_or_assign(key, std::move(gone.Tile));
  }
  Reveal(drawing, count);
}

ui::Ref<> DeckVaultView::Spare(std::string key, const decks::DeckCopy& copy,
                               const TileDrawing& drawing) {
  if (const auto waiting = spare_.find(key); waiting != spare_.end()) {
    ui::Ref<> tile = std::move(waiting->second);
    spare_.erase(waiting);
    presentation::MenuCardFace::Size(*tile, tileWidth_);
    return tile;
  }
  ui::Ref<> tile = DeckTiles::Slot(TileName(copy), tileWidth_, true);
  if (drawing.Handle) drawing.Handle(*tile, copy.Card, std::nullopt, -1, copy.Finish);
  return tile;
}

ui::Element& DeckVaultView::ShelfIn() {
  ui::Element& content = vault_->Content();
  if (!shelf_ || shelf_->Parent() != &content) {
    content.Clear();
    shelf_ = DeckTiles::Shelf();
    rows_.clear();
    content.Add(shelf_);
  }
  return *shelf_;
}

void DeckVaultView::Place(const std::vector<ui::Ref<>>& dropped) {
  ui::Element& shelf = ShelfIn();
  const auto columns = static_cast<std::size_t>(columns_);
  const std::size_t rowCount = (tiles_.size() + columns - 1) / columns;
  // A kept tile moves straight from its old row to its new one, never leaving the panel, which
  // would have it let go of its drawn card.
  while (rows_.size() < rowCount) {
    ui::Ref<> row = DeckTiles::Row("vault-row-" + std::to_string(rows_.size()));
    shelf.Add(row);
    rows_.push_back(std::move(row));
  }
  for (std::size_t row = 0; row < rowCount; ++row) {
    ui::Element& holder = *rows_[row];
    const std::size_t first = row * columns;
    const std::size_t last = std::min(first + columns, tiles_.size());
    for (std::size_t at = first; at < last; ++at) {
      const std::size_t place = at - first;
      const std::span<const ui::Ref<>> standing = holder.Children();
      if (place >= standing.size() || standing[place] != tiles_[at])
        holder.Insert(place, tiles_[at]);
    }
  }
  for (std::size_t row = rowCount; row < rows_.size(); ++row) rows_[row]->RemoveFromParent();
  rows_.resize(rowCount);
  // What is left in the rows that stay is what the vault no longer lists.
  for (const ui::Ref<>& tile : dropped) {
    const ui::Element* holder = tile->Parent();
    if (holder && holder->Parent() == &shelf) tile->RemoveFromParent();
  }
}

RowWindow DeckVaultView::Window() const {
  if (!vault_->Panel()) return RowWindow::Everything();
  const double height = vault_->Viewport().Layout().Height;
  if (!(height > 0)) return {};
  return RowWindow::Of(vault_->Offset().y, height,
                       presentation::MenuCardFace::Height(tileWidth_) + DeckGrid::TileMargin);
}

void DeckVaultView::Reveal(const TileDrawing& drawing, const CountOf& count) {
  // A viewport with no height yet says nothing of which rows are near it: the faces stay as they
  // are until its size is known, when the screen reveals again.
  if (vault_->Panel() && !(vault_->Viewport().Layout().Height > 0)) return;
  const RowWindow window = Window();
  std::vector<std::size_t> wanted;
  for (std::size_t at = 0; at < tiles_.size(); ++at) {
    const long row = static_cast<long>(at / static_cast<std::size_t>(columns_));
    TileFace& face = faces_[at];
    if (!face && window.Made(row)) {
      wanted.push_back(at);
    } else if (face && !window.Kept(row)) {
      face->ShowNothing();
      face.reset();
    }
  }
  for (const std::size_t at : wanted) {
    const decks::DeckCopy& copy = copies_[at];
    faces_[at] = drawing.MakeFace(tiles_[at]);
    DeckTiles::Show(*faces_[at], nullptr,
                    drawing.Guidance ? drawing.Guidance->Printing(copy.Card) : nullptr,
                    count ? count(copy.Card, copy.Finish) : 0, copy.Finish);
  }
}

}  // namespace quennath::menus
