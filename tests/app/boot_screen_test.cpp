#include <gtest/gtest.h>

#include "app/composition.h"
#include "support/driver/driver.h"

namespace quennath::app {
namespace {

constexpr Rgba8 kAccent{255, 140, 0, 255};
constexpr Rgba8 kWhite{255, 255, 255, 255};

/// The box around the pixels of one colour, from the top-left corner.
Rect AreaOf(const render::Image& picture, Rgba8 color) {
  Vec2 min = picture.Size;
  Vec2 max{0};
  for (int y = 0; y < picture.Size.y; ++y) {
    for (int x = 0; x < picture.Size.x; ++x) {
      if (picture.At(x, picture.Size.y - 1 - y) != color) continue;
      min = glm::min(min, Vec2(x, y));
      max = glm::max(max, Vec2(x + 1, y + 1));
    }
  }
  return Rect::Between(min, max);
}

TEST(BootScreen, SweepsItsBarToAndFroBeneathTheTitle) {
  Driver game;
  game.Launch(Start);
  game.Step(47);
  const render::Image atTheEnd = game.Picture();
  EXPECT_EQ(AreaOf(atTheEnd, kAccent), (Rect{824, 765, 102, 4}));
  EXPECT_EQ(AreaOf(atTheEnd, {11, 9, 8, 255}), (Rect{392, 671, 560, 112}));
  EXPECT_EQ(atTheEnd.At(0, 0), (Rgba8{12, 8, 6, 255}));
  const Rect title = AreaOf(atTheEnd, kWhite);
  EXPECT_NEAR(title.X, 420, 2);
  EXPECT_NEAR(title.Max().y, 718, 4);
  EXPECT_NEAR(title.Height, 13, 2);

  game.Step(47);
  EXPECT_EQ(AreaOf(game.Picture(), kAccent), (Rect{418, 765, 102, 4}));
}

TEST(BootScreen, ScalesWithTheWindow) {
  Driver game;
  game.Launch(Start);
  game.Picture();
  game.ChangeDevice({.ScreenSize = {336, 210}});
  EXPECT_EQ(AreaOf(game.Picture(), {11, 9, 8, 255}), (Rect{98, 168, 140, 28}));
}

}  // namespace
}  // namespace quennath::app
