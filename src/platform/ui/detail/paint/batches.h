#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/math/geometry.h"
#include "platform/render/mesh.h"
#include "platform/render/pass.h"
#include "platform/ui/detail/paint/piece.h"

namespace quennath::ui::detail {

Rect BoundsOf(std::span<const Item> items);

/// A list of items as few draws. An item joins an earlier draw of its ink unless something between
/// overlaps it, and a draw whose items stay the same keeps its mesh.
class Batches {
 public:
  void Set(std::span<const Item> items);
  /// Draws the pixels `area` of the panel over the whole of the targets, as `options` begins them.
  void Draw(render::PassOptions options, const Rect& area) const;

 private:
  struct Batch {
    detail::Ink Ink;
    std::vector<Item> Items;
    std::shared_ptr<render::Mesh> Mesh;
  };

  static std::vector<Batch> Gather(std::span<const Item> items);

  std::vector<Batch> batches_;
};

}  // namespace quennath::ui::detail
