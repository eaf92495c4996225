/*
 * Draws a group of items into a texture and answers a piece that shows it in their place. The
 * piece covers only the cells that the items touch, so empty stretches between them cost no
 * blending. As long as the items stay equal, the same piece is handed out and nothing is drawn.
 */
#include "platform/ui/detail/paint/layer.h"

#include <algorithm>

#include "platform/math/color.h"
#include "platform/render/pass.h"
#include "platform/ui/detail/paint/cell_grid.h"

namespace quennath::ui::detail {
namespace {

constexpr int kCellSide = 16;
/// Sizes go up in steps, so that something that grows or scrolls keeps its texture.
constexpr float kSizeStep = 64;

// One item has to cover the area alone; several that do so only together are not noticed.
bool FillsOpaquely(std::span<const Item> items, const Rect& area) {
  return std::ranges::any_of(items, [&](const Item& item) {
    return item.Opacity >= 1 && Encloses(item.Piece->Hides, area);
  });
}

}  // namespace

std::vector<Rect> Layer::Footprint(std::span<const Item> items) {
  CellGrid touched(RoundedOut(BoundsOf(items)), kCellSide);
  for (const Item& item : items) touched.Set(item.Piece->Bounds, 1);
  return touched.Occupied();
}

const std::shared_ptr<Piece>& Layer::Flatten(std::span<const Item> items) {
  if (std::ranges::equal(items, items_)) return piece_;
  items_.assign(items.begin(), items.end());

  const Rect bounds = RoundedOut(BoundsOf(items));
  // Bounds of 130 by 50 get a texture of 192 by 64.
  const Vec2 size = glm::max(glm::ceil(bounds.Size() / kSizeStep), 1.f) * kSizeStep;
  if (!texture_ || texture_->Size() != Int2(size))
    texture_ = render::TemporaryTarget({.Name = "Interface layer",
                                        .Size = Int2(size),
                                        .Srgb = false,
                                        .Premultiplied = true,
                                        .Filter = render::Filter::Nearest});
  batches_.Set(items);
  // The area drawn is as large as the texture, not the bounds, so that one unit stays one pixel.
  batches_.Draw({.Targets = {texture_}, .Clear = Color::Transparent()},
                Rect::Between(bounds.Min(), bounds.Min() + size));

  const bool opaque = FillsOpaquely(items, bounds);
  // A new piece each time, since an earlier list may still hold the last one.
  piece_ = std::make_shared<Piece>(
      Piece{.Ink = {.Shading = Shading::Premultiplied, .Texture = texture_, .Opaque = opaque},
            .Hides = opaque ? bounds : Rect{}});
  for (const Rect& box : Footprint(items)) {
    Polygon quad = Quad(box);
    for (Vertex& vertex : quad) {
      // A share of the texture, not of the bounds: 130 of 192 is about 0.68. The smallest y gets
      // the v of 1.
      const Vec2 share = (vertex.At - bounds.Min()) / size;
      vertex.Uv = {share.x, 1 - share.y, 0, 0};
    }
    piece_->Add(quad);
  }
  return piece_;
}

}  // namespace quennath::ui::detail
