/*
 * Builds the slots, rows and shelf that the deck lists are made of, passes drawn card faces from
 * one drawing to the next, and animates tiles in and out. Reuse runs from Carry, which queues the
 * old faces by card and finish, through Take, which hands them out in order, to Show, which trades
 * the picture across. The tweens share one measure, t, that drives opacity and scale together. The
 * functions hold no state of their own; what they need lives in the elements and containers passed
 * in.
 */
#include "menus/decks/builder/deck_tiles.h"

#include <chrono>
#include <utility>

#include "platform/ui/scheduler.h"
#include "platform/ui/text_element.h"

namespace quennath::menus {
namespace {

using presentation::MenuCardFace;

Seconds Milliseconds(double ms) { return Seconds{ms / 1000}; }

// Quadratic, fast at first and slow at the end: halfway through the time, 0.5 gives 0.75.
float EaseOut(float t) { return 1 - (1 - t) * (1 - t); }

void Grown(ui::Element& tile, float t) {
  tile.Style().Set(ui::style::Opacity, t);
  const float scale = DeckTiles::SlotRise + (1 - DeckTiles::SlotRise) * t;
  tile.Style().Set(ui::style::Scale, Vec2{scale});
}

}  // namespace

TileFace TileDrawing::MakeFace(const ui::Ref<>& tile) const {
  const std::span<const std::string> keywords =
      Guidance ? Guidance->Keywords() : std::span<const std::string>();
  TileFace face =
      Pictures ? std::make_unique<MenuCardFace>(tile, presentation::CardFaceMode::Tile, keywords,
                                                Pictures)
               : std::make_unique<MenuCardFace>(tile, presentation::CardFaceMode::Tile, keywords);
  face->SetVision(Vision);
  return face;
}

ui::Ref<> DeckTiles::Slot(std::string name, float width, float gutter, bool withBadge) {
  ui::Ref<> tile = ui::Make();
  tile->SetName(std::move(name));
  tile->AddClass(MenuCardFace::SlotClass);
  MenuCardFace::Size(*tile, width);
  tile->Style().Set(ui::style::MarginRight, gutter);
  tile->Style().Set(ui::style::MarginBottom, gutter);
  ui::Ref<> art = ui::Make();
  art->SetName("art");
  art->AddClass("card-slot__art");
  // The art lets the pointer through, so a press lands on the tile itself, which carries the
  // listener; the badge does the same.
  art->SetPicking(ui::Picking::Ignore);
  tile->Add(art);
  if (withBadge) {
    const auto badge = ui::Make<ui::Label>();
    badge->SetName("count-badge");
    badge->AddClass("t-display");
    badge->SetPicking(ui::Picking::Ignore);
    ui::InlineStyle& style = badge->Style();
    style.Set(ui::style::Position, ui::Position::Absolute);
    style.Set(ui::style::Bottom, 3);
    style.Set(ui::style::Right, 3);
    style.Set(ui::style::MinWidth, 16);
    style.Set(ui::style::Height, 16);
    style.Set(ui::style::PaddingLeft, 3);
    style.Set(ui::style::PaddingRight, 3);
    style.SetBorderRadius(3);
    style.Set(ui::style::BackgroundColor, Color::FromBytes(6, 3, 1, 230));
    style.Set(ui::style::Color, Gold);
    style.Set(ui::style::FontSize, 10.f);
    style.Set(ui::style::TextAlign, ui::TextAlign::Center);
    badge->SetShown(false);
    tile->Add(badge);
  }
  return tile;
}

ui::Ref<> DeckTiles::Row(std::string name) {
  ui::Ref<> row = ui::Make();
  row->SetName(std::move(name));
  row->Style().Set(ui::style::FlexDirection, ui::FlexDirection::Row);
  // Without this a column taller than its container would squeeze its rows instead of overflowing.
  row->Style().Set(ui::style::FlexShrink, 0.f);
  return row;
}

ui::Ref<> DeckTiles::Shelf() {
  ui::Ref<> shelf = ui::Make();
  shelf->SetName("shelf");
  shelf->Style().Set(ui::style::FlexDirection, ui::FlexDirection::Column);
  shelf->Style().Set(ui::style::FlexWrap, ui::FlexWrap::NoWrap);
  shelf->Style().Set(ui::style::FlexShrink, 0.f);
  return shelf;
}

std::string DeckTiles::CarryKey(std::string_view card, wire::Finish finish) {
  std::string key(card);
  key += '|';
  key += decks::DeckDocument::Word(finish);
  return key;
}

std::optional<CarriedFaces> DeckTiles::Carry(std::span<const decks::DeckCopy> copies,
                                             std::vector<TileFace>& faces) {
  std::optional<CarriedFaces> carried;
  const std::size_t count = std::min(copies.size(), faces.size());
  for (std::size_t at = 0; at < count; ++at) {
    // Faces left behind stay with the caller, and taken ones leave a null at their index, so the
    // vector keeps its length.
    if (!faces[at] || !faces[at]->Printed()) continue;
    if (!carried) carried.emplace();
    (*carried)[CarryKey(copies[at].Card, copies[at].Finish)].push_back(std::move(faces[at]));
  }
  return carried;
}

TileFace DeckTiles::Take(CarriedFaces* carried, std::string_view card, wire::Finish finish) {
  if (!carried) return nullptr;
  const auto queued = carried->find(CarryKey(card, finish));
  // A queue that has been emptied stays in the map, so finding the key does not yet mean a face is
  // left.
  if (queued == carried->end() || queued->second.empty()) return nullptr;
  TileFace face = std::move(queued->second.front());
  queued->second.pop_front();
  return face;
}

void DeckTiles::Show(MenuCardFace& face, MenuCardFace* carried,
                     const wire::CatalogueEntry* printing, int count, wire::Finish finish) {
  if (!printing) {
    face.ShowNothing();
    return;
  }
  // The trade comes before Show, which still runs afterwards to set the count and finish for this
  // tile.
  if (carried && carried->Shows(*printing, finish)) face.Trade(*carried);
  face.Show(*printing, count, finish);
}

void DeckTiles::Grow(ui::Element& tile, float from, float to) {
  // The start state is set at once, so the tile is not seen at its old size before the first
  // animation step.
  Grown(tile, from);
  ui::Animate(tile, Milliseconds(SlotFade),
              [&tile, from, to](float share) { Grown(tile, from + (to - from) * EaseOut(share)); });
}

void DeckTiles::Appear(ui::Element& tile, int column) {
  // Hidden straight away, or the tile would stand fully drawn while it waits; column 3 waits 60
  // ms.
  Grown(tile, 0);
  ui::After(tile, Milliseconds(column * SlotStagger), [&tile] { Grow(tile, 0, 1); });
}

void DeckTiles::Vanish(const ui::Ref<>& tile, ui::Element& carried, int column) {
  const Rect at = tile->WorldRect();
  // Written as a negation so that a NaN width also counts as not laid out.
  if (!(at.Width > 0)) {
    tile->RemoveFromParent();
    return;
  }
  // Both rectangles are read before the tile leaves its parent, while its place on screen still
  // holds.
  const Rect layer = carried.WorldRect();
  tile->RemoveFromParent();
  ui::InlineStyle& style = tile->Style();
  style.Set(ui::style::Position, ui::Position::Absolute);
  // World position turned into the layer's own: a tile at X 300 over a layer at X 100 gets Left
  // 200.
  style.Set(ui::style::Left, at.X - layer.X);
  style.Set(ui::style::Top, at.Y - layer.Y);
  style.Set(ui::style::MarginRight, 0);
  style.Set(ui::style::MarginBottom, 0);
  // A tile on its way out must not take presses meant for what lies beneath it.
  tile->SetPicking(ui::Picking::Ignore);
  carried.Add(tile);
  const double delay = column * SlotStagger;
  ui::Element* held = tile.get();
  ui::After(*tile, Milliseconds(delay), [held] { Grow(*held, 1, 0); });
  // The layer removes it, since a tile's own work must not end the tile it runs on.
  ui::After(carried, Milliseconds(delay + SlotGoneMs), [gone = std::weak_ptr<ui::Element>(tile)] {
    // The weak pointer keeps this timer from holding the tile alive if it has already gone.
    if (const ui::Ref<> tile = gone.lock()) tile->RemoveFromParent();
  });
}

// Translation moves only the drawing, so neighbours keep their layout. With `by` at 20, half the
// time leaves 20 × (1 − 0.75) = 5 units to go; a negative `by` comes from above.
void DeckTiles::Slide(ui::Element& element, float by) {
  element.Style().Set(ui::style::Translate, ui::LengthPair{0, by});
  ui::Animate(element, Milliseconds(SlotFade), [&element, by](float share) {
    element.Style().Set(ui::style::Translate, ui::LengthPair{0, by * (1 - EaseOut(share))});
  });
}

}  // namespace quennath::menus
