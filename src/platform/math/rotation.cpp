/*
 * Implements rotations and poses by converting to glm quaternions, working there and converting
 * back. Looking builds a basis from cross products, and the other factories reduce to About.
 * Directions are normalised first, and one that is too short gives no rotation instead of NaN.
 */
#include "platform/math/rotation.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/math/interpolation.h"
#include "platform/math/space.h"

namespace quennath {
namespace {

// Above this, rounding could push the cosine past 1, where acos is NaN. It makes turns less than
// about 0.16 degrees apart count as equal.
constexpr float kNearlyOne = 0.999999f;

// The constructor is given W first, whereas Rotation keeps it last.
glm::quat ToQuaternion(const Rotation& turn) { return {turn.W, turn.X, turn.Y, turn.Z}; }
Rotation ToRotation(const glm::quat& turn) { return {turn.x, turn.y, turn.z, turn.w}; }

}  // namespace

Rotation Rotation::Euler(float x, float y, float z) {
  return About(kUp, y) * About(kRight, x) * About(kForward, z);
}

Rotation Rotation::About(Vec3 axis, float degrees) {
  const Vec3 direction = quennath::Normalized(axis);
  if (direction == Vec3{0}) return {};
  return ToRotation(glm::angleAxis(Radians(degrees), direction));
}

Rotation Rotation::Looking(Vec3 forward, Vec3 up) {
  const Vec3 ahead = quennath::Normalized(forward);
  if (ahead == Vec3{0}) return {};
  Vec3 right = quennath::Normalized(glm::cross(up, ahead));
  // Looking straight along `up` leaves the roll open.
  if (right == Vec3{0}) right = quennath::Normalized(ProjectOnPlane(kRight, ahead));
  // Reached when `ahead` runs along `kRight` as well. It is then at right angles to `kUp`, so the
  // product already has unit length.
  if (right == Vec3{0}) right = glm::cross(kUp, ahead);
  // The columns are where right, up and forward end up.
  return ToRotation(glm::quat_cast(glm::mat3(right, glm::cross(ahead, right), ahead)));
}

Rotation Rotation::Normalized() const { return ToRotation(glm::normalize(ToQuaternion(*this))); }

Mat4 Rotation::Matrix() const { return glm::mat4_cast(ToQuaternion(*this)); }

Rotation Rotation::operator*(const Rotation& first) const {
  return ToRotation(ToQuaternion(*this) * ToQuaternion(first));
}

Vec3 Rotation::operator*(Vec3 vector) const { return ToQuaternion(*this) * vector; }

float Dot(const Rotation& a, const Rotation& b) {
  return glm::dot(ToQuaternion(a), ToQuaternion(b));
}

float AngleBetween(const Rotation& a, const Rotation& b) {
  // A quaternion and its negation are the same turn, so the sign is dropped.
  const float likeness = std::abs(Dot(a, b));
  return likeness > kNearlyOne ? 0 : Degrees(2 * std::acos(likeness));
}

Rotation Slerp(const Rotation& from, const Rotation& to, float amount) {
  return ToRotation(glm::slerp(ToQuaternion(from), ToQuaternion(to), Clamp01(amount))).Normalized();
}

Mat4 Pose::Matrix(Vec3 scale) const {
  const Mat4 turn = Rotation.Matrix();
  // Scaling the columns stretches along the object's own axes, before the turn.
  return {turn[0] * scale.x, turn[1] * scale.y, turn[2] * scale.z, Vec4{Position, 1}};
}

}  // namespace quennath
