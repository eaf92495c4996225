/*
 * Vector helpers, box transforms, ray tests and frustum culling. Normalized turns very short
 * vectors into zero, and the projection and plane code build on that. The ray tests return
 * distances in multiples of the ray direction's length, so these are true distances only for a
 * unit direction. A miss is an empty optional.
 */
#include "platform/math/space.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/math/interpolation.h"

namespace quennath {
namespace {

// Both the length below which a vector has no direction and the slack on triangle weights.
constexpr float kShortest = 1e-5f;
constexpr float kParallel = 1e-7f;

}  // namespace

Vec3 Normalized(Vec3 vector) {
  const float length = glm::length(vector);
  return length > kShortest ? vector / length : Vec3{0};
}

Vec3 DividedOrZero(Vec3 vector, Vec3 divisor) {
  for (int axis = 0; axis < 3; ++axis)
    vector[axis] = divisor[axis] == 0 ? 0 : vector[axis] / divisor[axis];
  return vector;
}

Vec3 ProjectOnPlane(Vec3 vector, Vec3 normal) {
  // A normal without length becomes zero, which leaves the vector unchanged.
  const Vec3 direction = Normalized(normal);
  return vector - direction * glm::dot(vector, direction);
}

float AngleBetween(Vec3 a, Vec3 b) {
  const float across = glm::length(glm::cross(a, b));
  const float along = glm::dot(a, b);
  // Unlike acos, atan2 needs no unit vectors and stays accurate near 0 and 180 degrees.
  return across == 0 && along == 0 ? 0 : Degrees(std::atan2(across, along));
}

float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
  const float angle = AngleBetween(from, to);
  return glm::dot(axis, glm::cross(from, to)) < 0 ? -angle : angle;
}

Bounds TransformBounds(const Mat4& matrix, const Bounds& box) {
  Vec3 extents{0};
  // Absolute values add up each axis's reach: a cube of extent 1 turned by 45 degrees reaches
  // about 1.41 on two axes.
  for (int axis = 0; axis < 3; ++axis) extents += glm::abs(Vec3{matrix[axis]} * box.Extents[axis]);
  return {TransformPoint(matrix, box.Center), extents};
}

std::array<Vec3, 8> Corners(const Bounds& box) {
  std::array<Vec3, 8> corners;
  for (int corner = 0; corner < 8; ++corner) {
    // Each bit picks a side: corner 5 is +x, -y, +z.
    const Vec3 side{corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1};
    corners[corner] = box.Center + box.Extents * side;
  }
  return corners;
}

Plane Plane::Through(Vec3 point, Vec3 normal) {
  const Vec3 direction = Normalized(normal);
  return {direction, -glm::dot(direction, point)};
}

std::optional<float> Intersect(const Ray& ray, const Plane& plane) {
  const float approach = glm::dot(ray.Direction, plane.Normal);
  if (std::abs(approach) < kParallel) return std::nullopt;
  const float distance = -plane.DistanceTo(ray.Origin) / approach;
  // A ray that starts on the plane, or has it behind, misses.
  return distance > 0 ? std::optional(distance) : std::nullopt;
}

std::optional<float> Intersect(const Ray& ray, const Bounds& box) {
  float enters = -std::numeric_limits<float>::infinity();
  float leaves = std::numeric_limits<float>::infinity();
  for (int axis = 0; axis < 3; ++axis) {
    const float toCenter = box.Center[axis] - ray.Origin[axis];
    const float extent = std::abs(box.Extents[axis]);
    if (ray.Direction[axis] == 0) {
      // A ray parallel to these two faces either lies between them throughout or misses; dividing
      // by its zero direction is avoided.
      if (std::abs(toCenter) > extent) return std::nullopt;
      continue;
    }
    const float middle = toCenter / ray.Direction[axis];
    // Kept non-negative, so near and far need no swap: a centre 5 away with extent 1 is crossed
    // from 4 to 6.
    const float half = extent / std::abs(ray.Direction[axis]);
    enters = std::max(enters, middle - half);
    leaves = std::min(leaves, middle + half);
  }
  // From inside the box `enters` is negative, so there is no hit.
  return enters >= 0 && enters <= leaves ? std::optional(enters) : std::nullopt;
}

std::optional<TriangleHit> Intersect(const Ray& ray, const std::array<Vec3, 3>& triangle) {
  const Vec3 toSecond = triangle[1] - triangle[0];
  const Vec3 toThird = triangle[2] - triangle[0];
  const Vec3 normal = glm::cross(toSecond, toThird);
  const float facing = -glm::dot(ray.Direction, normal);
  // Turns away back faces, edge-on and flat triangles, and NaN.
  if (!(facing > 0)) return std::nullopt;

  const Vec3 toOrigin = ray.Origin - triangle[0];
  const Vec3 swept = glm::cross(toOrigin, ray.Direction);
  const float second = glm::dot(toThird, swept) / facing;
  const float third = -glm::dot(toSecond, swept) / facing;
  const float distance = glm::dot(toOrigin, normal) / facing;
  // A little slack, so that no ray slips between two triangles that share an edge.
  const Vec3 weights{1 - second - third, second, third};
  if (distance < 0 || glm::any(glm::lessThan(weights, Vec3{-kShortest}))) return std::nullopt;
  return TriangleHit{distance, weights};
}

Frustum::Frustum(const Mat4& viewProjection) {
  // glm stores columns, and the planes are sums and differences of rows.
  const Mat4 rows = glm::transpose(viewProjection);
  for (int side = 0; side < 6; ++side) {
    // Side 0 keeps x >= -w and side 1 keeps x <= w; y and z follow in the same way.
    const Vec4 plane = side % 2 == 0 ? rows[3] + rows[side / 2] : rows[3] - rows[side / 2];
    const float length = glm::length(Vec3{plane});
    planes_[side] = {Vec3{plane} / length, plane.w / length};
  }
}

bool Frustum::Touches(const Bounds& box) const {
  return std::ranges::all_of(planes_, [&box](const Plane& plane) {
    // Tests the corner furthest along the normal. A box outside near an edge of the frustum can
    // still pass.
    return plane.DistanceTo(box.Center) + glm::dot(glm::abs(plane.Normal), box.Extents) >= 0;
  });
}

}  // namespace quennath
