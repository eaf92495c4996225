#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/math/geometry.h"
#include "platform/render/texture.h"
#include "platform/ui/detail/paint/batches.h"
#include "platform/ui/detail/paint/piece.h"

namespace quennath::ui::detail {

/// Items flattened into a texture, to be faded as one or to be drawn again cheaply.
class Layer {
 public:
  /// The rectangles that a layer of `items` would be shown in.
  static std::vector<Rect> Footprint(std::span<const Item> items);

  /// A piece that looks like `items`, of which there is at least one. They are drawn only when
  /// they differ from those of the last call.
  const std::shared_ptr<Piece>& Flatten(std::span<const Item> items);

 private:
  std::vector<Item> items_;
  Batches batches_;
  std::shared_ptr<render::Texture> texture_;
  std::shared_ptr<Piece> piece_;
};

}  // namespace quennath::ui::detail
