/*
 * Works out where an element lies from the box that layout gave it and the transform in its
 * resolved style. LocalTransform carries the element's own coordinates into its parent's, and
 * WorldTransform chains these up to the root afresh on each call. The rectangles and point
 * conversions for the panel are built on that chain.
 */
#include <cmath>

#include "platform/ui/detail/layout_box.h"
#include "platform/ui/element.h"
#include "platform/ui/panel.h"

namespace quennath::ui {
namespace {

Vec2 Within(const LengthPair& place, Vec2 size) { return {place.X.Of(size.x), place.Y.Of(size.y)}; }

// In the element's own coordinates: a 100 by 50 box with borders of 2 gives (2, 2) to (98, 48).
Rect InsideBorder(const Element& element) {
  const ComputedStyle& style = element.Resolved();
  return Rect::Between(
      {style.BorderLeftWidth, style.BorderTopWidth},
      element.Layout().Size() - Vec2{style.BorderRightWidth, style.BorderBottomWidth});
}

}  // namespace

const Rect& Element::Layout() const { return box_->Bounds(); }

Rect Element::ContentRect() const { return box_->ContentRect(); }

Edges Element::ResolvedPadding() const { return box_->Padding(); }

Edges Element::ResolvedMargin() const { return box_->Margin(); }

Affine Element::LocalTransform() const {
  const ComputedStyle& style = Resolved();
  const Rect& layout = Layout();
  Affine transform{.Origin = layout.Min() + Within(style.Translate, layout.Size())};
  if (style.Rotate == 0 && style.Scale == Vec2{1}) return transform;

  const float angle = glm::radians(style.Rotate);
  transform.XAxis = Vec2{std::cos(angle), std::sin(angle)} * style.Scale.x;
  transform.YAxis = Vec2{-std::sin(angle), std::cos(angle)} * style.Scale.y;
  const Vec2 pivot = Within(style.TransformOrigin, layout.Size());
  // Shifts the origin so that the pivot stays put. With the pivot at (50, 20) and a quarter turn,
  // the axes are (0, 1) and (-1, 0), the shift is (70, -30), and the pivot maps to (50, 20) again.
  transform.Origin += pivot - pivot.x * transform.XAxis - pivot.y * transform.YAxis;
  return transform;
}

Affine Element::WorldTransform() const {
  return parent_ ? parent_->WorldTransform() * LocalTransform() : LocalTransform();
}

Rect Element::WorldRect() const {
  if (std::isnan(Layout().Width)) return Layout();
  return WorldTransform().Bounds({0, 0, Layout().Width, Layout().Height});
}

Rect Element::WorldClip() const {
  if (!panel_) return {};
  Rect clip = Rect::Between(Vec2{0}, panel_->Size());
  // Starts at the parent, so an element's own overflow does not clip the element itself.
  for (const Element* above = parent_; above; above = above->parent_) {
    if (above->Resolved().Overflow != Overflow::Visible)
      clip = clip.Intersection(above->WorldTransform().Bounds(InsideBorder(*above)));
  }
  return clip;
}

Vec2 Element::ToLocal(Vec2 panelPoint) const { return WorldTransform().Inverse()(panelPoint); }

Vec2 Element::ToWorld(Vec2 localPoint) const { return WorldTransform()(localPoint); }

}  // namespace quennath::ui
