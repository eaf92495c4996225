/*
 * Pins down the conventions of the rotation, plane and interpolation functions with cases that can
 * be worked out by hand: handedness, order of angles, sign, and what happens on degenerate input.
 */
#include "platform/math/space.h"

#include <gtest/gtest.h>

#include "platform/math/interpolation.h"
#include "platform/math/rotation.h"
#include "support/vector_matchers.h"

namespace quennath {
namespace {

TEST(Rotation, TurnsAsInALeftHandedSpace) {
  EXPECT_THAT(Rotation::About(kUp, 90) * kForward, IsNear(1, 0, 0));
  EXPECT_THAT(Rotation::About(kRight, 90) * kForward, IsNear(0, -1, 0));
  // The axis need not have unit length, and a zero axis below gives the identity.
  EXPECT_THAT(Rotation::About({0, 0, 5}, 90) * kRight, IsNear(0, 1, 0));
  EXPECT_EQ(Rotation::About(Vec3{0}, 90), Rotation{});
}

TEST(Rotation, EulerAnglesApplyZThenXThenY) {
  // Right goes to up, up to forward and forward to right; no other order brings it home.
  EXPECT_THAT(Rotation::Euler(90, 90, 90) * kRight, IsNear(1, 0, 0));
  // X first takes up to forward, then Y takes forward to right.
  EXPECT_THAT(Rotation::Euler(90, 90, 0) * kUp, IsNear(1, 0, 0));
  EXPECT_THAT(Rotation::Euler(90, 0, 90) * kRight, IsNear(0, 0, 1));
}

TEST(Rotation, ComposingKeepsTheSignAndAnglesIgnoreIt) {
  const Rotation half = Rotation::About(kUp, 180);
  // Two half turns make a full one, whose quaternion is the identity negated. It is the same
  // orientation, so the angle below is 0.
  EXPECT_NEAR(Dot(half * half, Rotation{}), -1, 1e-6);
  EXPECT_EQ(AngleBetween(half * half, Rotation{}), 0);
  // A difference of a hundredth of a degree counts as none.
  EXPECT_EQ(AngleBetween(Rotation::Euler(10, 20, 30), Rotation::Euler(10, 20.01f, 30)), 0);
  EXPECT_NEAR(AngleBetween(Rotation::Euler(0, 20, 0), Rotation::Euler(0, 330, 0)), 50, 1e-3);
}

TEST(Rotation, SlerpTakesTheShortWayAndStopsAtItsEnds) {
  const Rotation to = Rotation::About(kUp, 270);
  // 270 degrees is 90 the other way, so a third of it is -30: x = -sin 30, z = cos 30.
  EXPECT_THAT(Slerp({}, to, 1 / 3.f) * kForward, IsNear(-0.5f, 0, 0.8660254f));
  EXPECT_THAT(Slerp({}, to, 4) * kForward, IsNear(-1, 0, 0));
}

TEST(Rotation, LookingFacesForwardEvenAlongUp) {
  // The up hint leans towards the view direction; the part along it is removed, leaving (0, 0, 1).
  const Rotation tilted = Rotation::Looking({3, 0, 0}, {1, 0, 1});
  EXPECT_THAT(tilted * kForward, IsNear(1, 0, 0));
  EXPECT_THAT(tilted * kUp, IsNear(0, 0, 1));
  EXPECT_THAT(Rotation::Looking(-kUp) * kForward, IsNear(0, -1, 0));
  EXPECT_THAT(Rotation::Looking(kRight, kRight) * kForward, IsNear(1, 0, 0));
}

TEST(Space, SignedAnglesAgreeWithRotations) {
  EXPECT_NEAR(SignedAngle(kForward, {2, 0, 2}, kUp), 45, 1e-4);
  EXPECT_NEAR(SignedAngle(kForward, {-2, 0, -2}, kUp), -135, 1e-4);
  EXPECT_EQ(SignedAngle(Vec3{0}, -Vec3{1}, kUp), 0);
}

TEST(Space, ARayMeetsAPlaneOnlyAhead) {
  // The normal's length of 7 must not scale distances: from y = 4 down to y = 1 is 3.
  const Plane floor = Plane::Through({0, 1, 0}, {0, 7, 0});
  EXPECT_EQ(Intersect(Ray{{0, 4, 0}, -kUp}, floor), 3);
  EXPECT_EQ(Intersect(Ray{{0, -1, 0}, kUp}, floor), 2);
  EXPECT_FALSE(Intersect(Ray{{0, 4, 0}, kUp}, floor));
  EXPECT_FALSE(Intersect(Ray{{0, 4, 0}, kRight}, floor));
}

TEST(Interpolation, FollowsItsCurvesAndClamps) {
  // 3 * 0.0625 - 2 * 0.015625.
  EXPECT_FLOAT_EQ(SmoothStep(0.25f), 0.15625f);
  EXPECT_FLOAT_EQ(EaseOutCubic(0.5f), 0.875f);
  EXPECT_EQ(SmoothStep(3.0), 1);
  // The step of 3 exceeds the gap of 1 and stops at the target.
  EXPECT_EQ(MoveTowards(5, 4, 3), 4);
  EXPECT_EQ(MoveTowards(0, 10, 3), 3);
  EXPECT_EQ(MoveTowards(0, -10, 3), -3);
  EXPECT_EQ(RoundToEven(2.5), 2);
  EXPECT_EQ(RoundToEven(3.5), 4);
}

}  // namespace
}  // namespace quennath
