#pragma once

#include <span>
#include <vector>

#include "platform/math/geometry.h"

namespace quennath::ui::detail {

struct Vertex {
  Vec2 At{0};
  /// Multiplied by its alpha.
  Vec4 Tint{1};
  Vec4 Uv{0};
  /// What antialiasing and clipping leave of it.
  float Coverage = 1;
};

/// Convex, with values that vary linearly across it.
using Polygon = std::vector<Vertex>;

struct HalfPlane {
  /// Of unit length, pointing out.
  Vec2 Normal{0};
  float Offset = 0;

  static HalfPlane Through(Vec2 point, Vec2 normal) { return {normal, glm::dot(normal, point)}; }

  /// Negative inside.
  float Distance(Vec2 point) const { return glm::dot(Normal, point) - Offset; }
  HalfPlane Opposite() const { return {-Normal, -Offset}; }
};

/// Clockwise from the top-left corner.
Polygon Quad(const Rect& box, Vec4 tint = Vec4{1});
Rect BoundsOf(std::span<const Vertex> polygon);
float AreaOf(std::span<const Vertex> polygon);
void Transform(std::span<Vertex> polygon, const Affine& transform);

bool Leaves(std::span<const Vertex> polygon, const HalfPlane& plane);
/// Cuts off what lies outside; it may end up empty.
void Keep(Polygon& polygon, const HalfPlane& plane);
void Keep(Polygon& polygon, const Rect& box);

bool Encloses(const Rect& outer, const Rect& inner);
/// As `Rect::Union`, but a rectangle without area counts for nothing.
Rect Joined(const Rect& first, const Rect& second);
/// Out to, or to the nearest, whole pixels.
Rect RoundedOut(const Rect& box);
Rect Rounded(const Rect& box);

}  // namespace quennath::ui::detail
