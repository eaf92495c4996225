#pragma once

#include <array>
#include <optional>

#include "platform/math/geometry.h"

namespace quennath {

/// Of length 1, or zero for a vector too short to have a direction.
Vec3 Normalized(Vec3 vector);
/// Axis by axis, with 0 where the divisor is 0.
Vec3 DividedOrZero(Vec3 vector, Vec3 divisor);
/// `vector` without its part along `normal`, which may have any length.
Vec3 ProjectOnPlane(Vec3 vector, Vec3 normal);
/// Degrees from 0 to 180; 0 when either has no length.
float AngleBetween(Vec3 a, Vec3 b);
/// As `AngleBetween`, negative when the turn about `axis` is.
float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);

inline Vec3 TransformPoint(const Mat4& matrix, Vec3 point) { return matrix * Vec4{point, 1}; }
inline Vec3 TransformVector(const Mat4& matrix, Vec3 vector) { return matrix * Vec4{vector, 0}; }
/// The smallest upright box around the image of `box`.
Bounds TransformBounds(const Mat4& matrix, const Bounds& box);
std::array<Vec3, 8> Corners(const Bounds& box);

/// Distances along a ray count in lengths of its direction.
struct Ray {
  Vec3 Origin{0};
  Vec3 Direction{0, 0, 1};

  Vec3 At(float distance) const { return Origin + Direction * distance; }
};

struct Plane {
  Vec3 Normal{0, 1, 0};
  /// How far the origin lies in front of it.
  float Offset = 0;

  static Plane Through(Vec3 point, Vec3 normal);

  /// Negative behind it.
  float DistanceTo(Vec3 point) const { return glm::dot(Normal, point) + Offset; }
};

/// None when the ray runs along the plane or away from it.
std::optional<float> Intersect(const Ray& ray, const Plane& plane);
/// Where the ray enters the box; none when it starts inside.
std::optional<float> Intersect(const Ray& ray, const Bounds& box);

struct TriangleHit {
  float Distance = 0;
  /// The share of each corner in the point that was hit.
  Vec3 Weights{0};
};

/// Only from the front, where the corners run clockwise.
std::optional<TriangleHit> Intersect(const Ray& ray, const std::array<Vec3, 3>& triangle);

/// What a camera can see.
class Frustum {
 public:
  explicit Frustum(const Mat4& viewProjection);

  /// May also hold for a box that passes just outside a corner.
  bool Touches(const Bounds& box) const;

 private:
  std::array<Plane, 6> planes_;
};

}  // namespace quennath
