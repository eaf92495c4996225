#pragma once

#include <algorithm>
#include <limits>

#include <glm/glm.hpp>

namespace quennath {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Mat4 = glm::mat4;
using Int2 = glm::ivec2;

inline constexpr float kNotANumber = std::numeric_limits<float>::quiet_NaN();

/// A rectangle from its smallest corner. Whether y runs up or down is its space's business.
struct Rect {
  float X = 0;
  float Y = 0;
  float Width = 0;
  float Height = 0;

  static Rect Between(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

  Vec2 Min() const { return {X, Y}; }
  Vec2 Max() const { return {X + Width, Y + Height}; }
  Vec2 Size() const { return {Width, Height}; }
  Vec2 Center() const { return {X + Width / 2, Y + Height / 2}; }

  /// False for a rectangle that is not a number, too.
  bool HasArea() const { return Width > 0 && Height > 0; }
  bool Contains(Vec2 point) const {
    return point.x >= X && point.x < X + Width && point.y >= Y && point.y < Y + Height;
  }
  bool Overlaps(const Rect& other) const { return Intersection(other).HasArea(); }

  Rect Intersection(const Rect& other) const {
    const Vec2 min = glm::max(Min(), other.Min());
    return Between(min, glm::max(min, glm::min(Max(), other.Max())));
  }
  Rect Union(const Rect& other) const {
    return Between(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
  }
  Rect Grown(float margin) const {
    return {X - margin, Y - margin, Width + 2 * margin, Height + 2 * margin};
  }

  bool operator==(const Rect&) const = default;
};

/// A two-dimensional affine map: `point.x * XAxis + point.y * YAxis + Origin`.
struct Affine {
  Vec2 XAxis{1, 0};
  Vec2 YAxis{0, 1};
  Vec2 Origin{0, 0};

  Vec2 operator()(Vec2 point) const { return point.x * XAxis + point.y * YAxis + Origin; }
  /// `inner` first, then this.
  Affine operator*(const Affine& inner) const;
  /// Not a number when the map flattens the plane.
  Affine Inverse() const;
  /// The smallest upright rectangle around the image of `rect`.
  Rect Bounds(const Rect& rect) const;
  bool IsUpright() const { return XAxis.y == 0 && YAxis.x == 0; }

  bool operator==(const Affine&) const = default;
};

/// An upright box in space.
struct Bounds {
  Vec3 Center{0};
  Vec3 Extents{0};

  static Bounds Between(Vec3 min, Vec3 max) { return {(min + max) / 2.f, (max - min) / 2.f}; }

  Vec3 Min() const { return Center - Extents; }
  Vec3 Max() const { return Center + Extents; }
  Vec3 Size() const { return Extents * 2.f; }
};

}  // namespace quennath
