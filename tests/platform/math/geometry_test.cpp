/*
 * Checks affine maps on points and rectangles.
 */
#include "platform/math/geometry.h"

#include <cmath>

#include <gtest/gtest.h>

namespace quennath {
namespace {

TEST(Affine, ComposesInvertsAndBounds) {
  const Affine quarterTurn{{0, 1}, {-1, 0}, {10, 0}};
  const Affine doubled{{2, 0}, {0, 2}, {1, 1}};

  // The right-hand map applies first: (1, 2) becomes (3, 5), then (10 - 5, 3).
  EXPECT_EQ((quarterTurn * doubled)({1, 2}), Vec2(5, 3));
  EXPECT_EQ((quarterTurn * doubled).Inverse()({5, 3}), Vec2(1, 2));
  // x runs from 10 - 6 to 10 - 2.
  EXPECT_EQ(quarterTurn.Bounds({1, 2, 3, 4}), (Rect{4, 1, 4, 3}));
}

TEST(Affine, AFlattenedMapHasNoPointInsideAnything) {
  const Affine flat{{0, 0}, {0, 1}};

  EXPECT_FALSE((Rect{-100, -100, 200, 200}.Contains(flat.Inverse()({0, 0}))));
}

}  // namespace
}  // namespace quennath
