/*
 * Cuts polygons by a shape with soft edges, by splitting them and lowering the coverage of their
 * vertices. A mask holds two outlines, half a pixel outside and inside the true edge, and the rim
 * between them is divided into facets. What lies within the inner outline is passed on whole, and
 * what lies in the rim fades. A clip chains such masks, each one cutting what the one before lets
 * through, so their coverages multiply.
 */
#include "platform/ui/detail/paint/mask.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace quennath::ui::detail {
namespace {

constexpr float kShortestEdge = 0.01f;

/// What lies to the right of one who walks from `from` to `to`; to the left for a winding of -1.
HalfPlane Along(Vec2 from, Vec2 to, float winding) {
  // The normal points out of the side that is kept: a heading of (1, 0) gives (0, -1), which keeps
  // larger y. The two points must differ, or there is no heading.
  const Vec2 heading = glm::normalize(to - from);
  return HalfPlane::Through(from, Vec2{heading.y, -heading.x} * winding);
}

// For a radius of 8 this goes in by 4. That point is about 5.7 from the centre of a round corner,
// well within 8, and just on the line of a cut one. When turned, the bounds would reach outside
// the shape, so there is no core.
Rect CoreOf(const Shape& shape, const Placement& placement) {
  if (!placement.ToPixels.IsUpright()) return {};
  Vec2 radius{0};
  for (const Vec2 corner : shape.Radii) radius = glm::max(radius, corner);
  // Half its radius in from both sides clears a corner, round or cut.
  return placement.ToPixels.Bounds(shape.Inset(radius / 2.f).Box);
}

}  // namespace

Mask::Mask(const Shape& shape, const Placement& placement) {
  if (!shape.Box.HasArea()) return;
  if (IsOnPixels(shape, placement)) {
    // Without facets the cuts are plain rectangles with hard edges.
    bounds_ = core_ = Rounded(placement.ToPixels.Bounds(shape.Box));
    return;
  }
  const Vec2 thickness = glm::min(shape.Box.Size() * placement.Scale, Vec2{1});
  strength_ = thickness.x * thickness.y;
  const Shape thick = shape.Inset((thickness - 1.f) * placement.Pixel() / 2.f);
  const Shape outer = thick.Inset(-placement.Pixel() / 2.f);
  const Shape inner = thick.Inset(placement.Pixel() / 2.f);
  bounds_ = placement.ToPixels.Bounds(outer.Box);
  // A fainter shape changes all that it lets through, so it has no core.
  if (strength_ == 1) core_ = CoreOf(inner, placement);

  const Affine& map = placement.ToPixels;
  // A transform that mirrors turns the outline round, and with it the side that is outside.
  const float winding = map.XAxis.x * map.YAxis.y > map.XAxis.y * map.YAxis.x ? 1 : -1;
  // Both outlines take the same steps, so that points with the same index face each other across
  // the rim.
  const CornerSteps steps = StepsFor(outer, placement);
  AddFacets(Trace(outer, steps, placement), Trace(inner, steps, placement), winding);
}

void Mask::AddFacets(std::span<const Vec2> outer, std::span<const Vec2> inner, float winding) {
  facets_.reserve(outer.size());
  for (std::size_t from = 0; from < outer.size(); ++from) {
    const std::size_t to = (from + 1) % outer.size();
    if (glm::distance(outer[from], outer[to]) < kShortestEdge) continue;
    const HalfPlane outside = Along(outer[from], outer[to], winding);
    // The direction of a very short edge is mostly rounding error.
    const bool hasInnerEdge = glm::distance(inner[from], inner[to]) > 0.5f;
    // The end of one facet and the start of the next lie on the same line but keep opposite sides,
    // so that neighbours meet without being blended twice.
    facets_.push_back({outside,
                       hasInnerEdge ? Along(inner[from], inner[to], winding)
                                    : HalfPlane::Through(inner[from], outside.Normal),
                       Along(inner[from], outer[from], winding),
                       Along(outer[to], inner[to], winding)});
  }
}

Polygon Mask::Facet::Cut(std::span<const Vertex> polygon) const {
  Polygon part(polygon.begin(), polygon.end());
  for (const HalfPlane& plane : {Inner.Opposite(), Start, End, Outer}) Keep(part, plane);
  return part;
}

float Mask::Facet::CoverageAt(Vec2 point) const {
  // Runs from 0 at the outer edge to 1 at the inner one: a point 0.25 in from the first and 0.75
  // short of the second gets 0.25. The lower limit avoids a division by zero where the edges meet.
  const float depth = -Outer.Distance(point);
  return std::clamp(depth / std::max(depth + Inner.Distance(point), kShortestEdge), 0.f, 1.f);
}

void Mask::Inside(std::span<const Vertex> polygon, const Sink& sink) const {
  const Rect extent = BoundsOf(polygon);
  if (!extent.Overlaps(bounds_)) return;
  if (Encloses(core_, extent)) return sink(polygon);

  Polygon interior(polygon.begin(), polygon.end());
  if (facets_.empty()) Keep(interior, bounds_);
  // The interior is what lies behind all inner edges, so this relies on an outline without dents.
  for (const Facet& facet : facets_) {
    if (!Leaves(polygon, facet.Inner)) continue;
    Keep(interior, facet.Inner);
    // Cut from the whole polygon, since the interior has already lost this part.
    Polygon rim = facet.Cut(polygon);
    for (Vertex& vertex : rim) vertex.Coverage *= facet.CoverageAt(vertex.At) * strength_;
    sink(rim);
  }
  for (Vertex& vertex : interior) vertex.Coverage *= strength_;
  sink(interior);
}

void Mask::Outside(std::span<const Vertex> polygon, const Sink& sink) const {
  const Rect extent = BoundsOf(polygon);
  if (!extent.Overlaps(bounds_)) return sink(polygon);
  if (Encloses(core_, extent)) return;

  Polygon rest(polygon.begin(), polygon.end());
  // What lies outside has no single convex form, so it is peeled off one plane at a time. Each
  // piece comes from what the earlier planes left over, and thus none overlap.
  const auto splitOff = [&](const HalfPlane& plane) {
    if (!Leaves(rest, plane)) return;
    Polygon beyond = rest;
    Keep(beyond, plane.Opposite());
    sink(beyond);
    Keep(rest, plane);
  };
  // The sides of the bounds come first. Without facets they are all there is, and what is left
  // then lies inside and is dropped.
  for (const Vec2 axis : {Vec2{1, 0}, Vec2{0, 1}}) {
    splitOff(HalfPlane::Through(bounds_.Min(), -axis));
    splitOff(HalfPlane::Through(bounds_.Max(), axis));
  }
  for (const Facet& facet : facets_) splitOff(facet.Outer);
  for (const Facet& facet : facets_) {
    if (!Leaves(rest, facet.Inner)) continue;
    Polygon rim = facet.Cut(rest);
    // The complement of the fade inside: where that is 0.25, 0.75 remains.
    for (Vertex& vertex : rim) vertex.Coverage *= 1 - facet.CoverageAt(vertex.At);
    sink(rim);
  }
}

// The bounds and core take in the whole chain, so one test can settle it for all ancestors. They
// are worked out from the members, which must therefore be declared before them.
Clip::Clip(Mask mask, std::shared_ptr<const Clip> above)
    : Own(std::move(mask)),
      Above(std::move(above)),
      Bounds(Above ? Own.Bounds().Intersection(Above->Bounds) : Own.Bounds()),
      Core(Above ? Own.Core().Intersection(Above->Core) : Own.Core()) {}

void Clip::Inside(std::span<const Vertex> polygon, const Mask::Sink& sink) const {
  const Rect extent = BoundsOf(polygon);
  if (!extent.Overlaps(Bounds)) return;
  if (Encloses(Core, extent)) return sink(polygon);
  if (!Above) return Own.Inside(polygon, sink);
  // Each part goes on up the chain with the coverage it has by then, and reaches the sink from the
  // last mask.
  Own.Inside(polygon, [&](std::span<const Vertex> part) { Above->Inside(part, sink); });
}

}  // namespace quennath::ui::detail
