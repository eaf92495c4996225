/*
 * Places boxes and a quad mesh in a scene and checks which of them a ray reports, in what order
 * and where it meets them.
 */
#include "platform/scene/collider.h"

#include <gtest/gtest.h>

#include "platform/scene/scene.h"
#include "support/vector_matchers.h"

namespace quennath::scene {
namespace {

Object& BoxAt(Vec3 position) {
  Object& box = Scenes::Add("box");
  box.SetLocalPosition(position);
  box.Add<BoxCollider>();
  return box;
}

TEST(Collider, ARayFindsEveryBoxThatCountsNearestFirst) {
  Object& far = BoxAt({0, 0, 9});
  Object& near = BoxAt({0, 0, 4});
  // Stretched by 4, the box reaches 2 either way from z = 4, so the ray meets it at distance 2.
  near.SetLocalScale({1, 1, 4});
  // The ray starts inside this box, which therefore does not count.
  BoxAt({0, 0, 0});
  BoxAt({0, 0, -3});
  BoxAt({0.6f, 0, 1});
  BoxAt({0, 0, 1}).SetActive(false);
  BoxAt({0, 0, 1}).SetLocalScale(Vec3{0});
  BoxAt({0, 0, 1}).SetLayer(kIgnoreRaysLayer);

  const auto hits = CastAll(Ray{});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].Object.Get(), &near);
  EXPECT_FLOAT_EQ(hits[0].Distance, 2);
  EXPECT_EQ(hits[1].Object.Get(), &far);
  EXPECT_THAT(hits[1].Point, IsNear(0, 0, 8.5));
  EXPECT_EQ(CastNearest(Ray{})->Object.Get(), &near);
  EXPECT_FLOAT_EQ(CastNearest(Ray{}, kAllLayers)->Distance, 0.5);
}

TEST(Collider, ABoxTurnsWithItsObject) {
  BoxAt({0, 0, 5}).SetLocalRotation(Rotation::Euler(0, 0, 45));
  // The turned corner reaches 0.707 along x, while the point (0.45, 0.45) of the next ray, inside
  // an unturned box, now lies outside.
  EXPECT_TRUE(CastNearest({{0.65f, 0, 0}, kForward}));
  EXPECT_FALSE(CastNearest({{0.45f, 0.45f, 0}, kForward}));
}

TEST(Collider, AMeshGivesTextureCoordinatesFromItsFrontOnly) {
  Object& mat = Scenes::Add("mat");
  mat.SetLocalRotation(Rotation::Euler(90, 0, 0));
  mat.SetLocalScale({8, 4, 1});
  mat.Add<MeshCollider>(render::Mesh::Create("mat", render::MeshData::Quad({1, 1})));

  const auto hit = CastNearest({{2, 3, -1.5f}, -kUp});
  ASSERT_TRUE(hit);
  // The quad is centred on its object: u is 2 / 8 + 0.5 and v is -1.5 / 4 + 0.5.
  EXPECT_THAT(Vec3(hit->Uv, hit->Distance), IsNear(0.75, 0.125, 3));
  EXPECT_TRUE(CastNearest({{0, 3, 0}, -kUp}));
  EXPECT_FALSE(CastNearest({{4.1f, 3, 0}, -kUp}));
  EXPECT_FALSE(CastNearest({{2, -3, -1.5f}, kUp}));
}

}  // namespace
}  // namespace quennath::scene
