#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/math/geometry.h"
#include "platform/ui/detail/paint/box_drawing.h"
#include "platform/ui/detail/paint/drawing.h"
#include "platform/ui/detail/paint/mask.h"
#include "platform/ui/detail/paint/piece.h"
#include "platform/ui/detail/paint/shape.h"

namespace quennath::ui {

class Element;

/// What the renderer keeps of one element between frames: its marks until it repaints, and their
/// triangles until it moves as well.
struct PaintCache {
  /// Has the element paint again if it must.
  void Record(Element& element, float pixelsPerUnit);
  /// Brings `Pieces` and `ChildClip` up to date.
  void Place(const Affine& toPixels, const std::shared_ptr<const detail::Clip>& within);
  /// All that it paints itself, in its own units.
  Rect Bounds() const;
  /// Whether it is drawn as well as it can be; while it zooms, speed comes first.
  bool IsResting() const { return setting_ && setting_->Place.Resting; }
  bool ClipsChildren() const { return clipShape_.has_value(); }

  std::vector<std::shared_ptr<detail::Piece>> Pieces;
  std::shared_ptr<const detail::Clip> ChildClip;
  /// All that it and its descendants paint, as of the subtree revision `ExtentRevision`.
  Rect Extent;
  unsigned ExtentRevision = 0;

 private:
  /// Everything beside its marks that its triangles depend on.
  struct Setting {
    detail::Placement Place;
    std::shared_ptr<const detail::Clip> Within;
    unsigned GlyphGeneration = 0;
  };

  detail::Placement PlacementAt(const Affine& toPixels) const;

  unsigned revision_ = 0;
  Vec2 size_{0};
  float pixelsPerUnit_ = 0;
  detail::BoxDrawing box_;
  detail::Drawing content_;
  std::optional<detail::Shape> clipShape_;

  std::optional<Setting> setting_;
  Vec2 placedSize_{0};
  std::optional<detail::Shape> placedClipShape_;
  bool marksChanged_ = true;
};

}  // namespace quennath::ui
