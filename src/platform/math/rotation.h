#pragma once

#include "platform/math/geometry.h"

namespace quennath {

// Space is left-handed.
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};

/// A turn in space, as a unit quaternion; by default none. Angles are degrees, clockwise for
/// someone looking back along the axis. A rotation and its negation turn alike but are not equal,
/// and no operation here swaps one for the other.
struct Rotation {
  float X = 0;
  float Y = 0;
  float Z = 0;
  float W = 1;

  /// About z, then x, then y.
  static Rotation Euler(float x, float y, float z);
  /// None for an axis without length.
  static Rotation About(Vec3 axis, float degrees);
  /// Takes `kForward` to `forward`, and `kUp` as near to `up` as that allows.
  static Rotation Looking(Vec3 forward, Vec3 up = kUp);

  Rotation Inverse() const { return {-X, -Y, -Z, W}; }
  Rotation Normalized() const;
  Mat4 Matrix() const;

  /// `first`, then this.
  Rotation operator*(const Rotation& first) const;
  Vec3 operator*(Vec3 vector) const;

  bool operator==(const Rotation&) const = default;
};

float Dot(const Rotation& a, const Rotation& b);
/// From 0 to 180 degrees, and exactly 0 for rotations that are nearly equal.
float AngleBetween(const Rotation& a, const Rotation& b);
/// At an even pace along the shorter way. `amount` is clamped to 0..1.
Rotation Slerp(const Rotation& from, const Rotation& to, float amount);

/// A place and a way of facing.
struct Pose {
  Vec3 Position{0};
  quennath::Rotation Rotation;

  /// Scales, then turns, then moves.
  Mat4 Matrix(Vec3 scale = Vec3{1}) const;
};

}  // namespace quennath
