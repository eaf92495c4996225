/*
 * Geometry on convex polygons and rectangles for the tessellators. Cutting by a rectangle is four
 * cuts by a half-plane, and each cut walks the edges, keeps the corners inside and adds
 * interpolated ones where an edge crosses. Cuts and rectangle tests share one small tolerance, so
 * that rounding errors neither make slivers nor add a pixel.
 */
#include "platform/ui/detail/paint/polygon.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace quennath::ui::detail {
namespace {

/// A point this near to a line is on it, which spares slivers of rounding error.
constexpr float kOnTheLine = 1e-3f;

// Every value is interpolated along with the position, so a cut does not change how the rest of
// the polygon looks.
Vertex Between(const Vertex& from, const Vertex& to, float amount) {
  return {from.At + (to.At - from.At) * amount, from.Tint + (to.Tint - from.Tint) * amount,
          from.Uv + (to.Uv - from.Uv) * amount, std::lerp(from.Coverage, to.Coverage, amount)};
}

}  // namespace

Polygon Quad(const Rect& box, Vec4 tint) {
  const Vec2 min = box.Min();
  const Vec2 max = box.Max();
  return {{min, tint}, {{max.x, min.y}, tint}, {max, tint}, {{min.x, max.y}, tint}};
}

Rect BoundsOf(std::span<const Vertex> polygon) {
  if (polygon.empty()) return {};
  Vec2 min = polygon.front().At;
  Vec2 max = min;
  for (const Vertex& vertex : polygon) {
    min = glm::min(min, vertex.At);
    max = glm::max(max, vertex.At);
  }
  return Rect::Between(min, max);
}

// Sums cross products over a fan from the first corner. A box of 2 by 3 gives 6 twice, so 12,
// halved to 6. The winding does not matter, and fewer than three corners give 0.
float AreaOf(std::span<const Vertex> polygon) {
  float twice = 0;
  for (std::size_t index = 2; index < polygon.size(); ++index) {
    const Vec2 first = polygon[index - 1].At - polygon[0].At;
    const Vec2 second = polygon[index].At - polygon[0].At;
    twice += first.x * second.y - first.y * second.x;
  }
  return std::abs(twice) / 2;
}

void Transform(std::span<Vertex> polygon, const Affine& transform) {
  for (Vertex& vertex : polygon) vertex.At = transform(vertex.At);
}

bool Leaves(std::span<const Vertex> polygon, const HalfPlane& plane) {
  return std::ranges::any_of(
      polygon, [&](const Vertex& vertex) { return plane.Distance(vertex.At) > kOnTheLine; });
}

void Keep(Polygon& polygon, const HalfPlane& plane) {
  // An empty polygon also returns here, before its last vertex is asked for.
  if (!Leaves(polygon, plane)) return;
  Polygon kept;
  kept.reserve(polygon.size() + 1);
  // Starting at the last vertex makes the closing edge the first one tested.
  const Vertex* from = &polygon.back();
  float before = plane.Distance(from->At);
  for (const Vertex& to : polygon) {
    const float after = plane.Distance(to.At);
    // A new corner is made only if the ends lie clearly on opposite sides; an end within the
    // tolerance is itself kept instead. Distances of -1 and 3 put the cut at -1 / -4, a quarter of
    // the way.
    if (std::min(before, after) < -kOnTheLine && std::max(before, after) > kOnTheLine)
      kept.push_back(Between(*from, to, before / (before - after)));
    if (after <= kOnTheLine) kept.push_back(to);
    from = &to;
    before = after;
  }
  // One or two corners left over enclose nothing.
  if (kept.size() < 3) kept.clear();
  polygon = std::move(kept);
}

void Keep(Polygon& polygon, const Rect& box) {
  Keep(polygon, HalfPlane::Through(box.Min(), {-1, 0}));
  Keep(polygon, HalfPlane::Through(box.Min(), {0, -1}));
  Keep(polygon, HalfPlane::Through(box.Max(), {1, 0}));
  Keep(polygon, HalfPlane::Through(box.Max(), {0, 1}));
}

bool Encloses(const Rect& outer, const Rect& inner) {
  const Rect room = outer.Grown(kOnTheLine);
  return inner.X >= room.X && inner.Y >= room.Y && inner.Max().x <= room.Max().x &&
         inner.Max().y <= room.Max().y;
}

Rect Joined(const Rect& first, const Rect& second) {
  if (!first.HasArea()) return second;
  return second.HasArea() ? first.Union(second) : first;
}

Rect RoundedOut(const Rect& box) {
  // Both edges move inwards by the tolerance first, so 2.9995 rounds down to 3 rather than 2, and
  // 5.0005 rounds up to 5 rather than 6.
  return Rect::Between(glm::floor(box.Min() + kOnTheLine), glm::ceil(box.Max() - kOnTheLine));
}

Rect Rounded(const Rect& box) {
  return Rect::Between(glm::round(box.Min()), glm::round(box.Max()));
}

}  // namespace quennath::ui::detail
