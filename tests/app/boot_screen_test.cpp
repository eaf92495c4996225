/*
 * Draws the boot screen through the test driver and checks its pixels, then follows the boot scene
 * until the menus replace it. `BootBefore` registers both scenes and loads the first, and its
 * count of pieces decides how long the boot screen stays up. The picture tests keep the menus
 * loading, while the last test lets them finish.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/boot_screen.h"
#include "app/composition.h"
#include "menus/kit/startup_clock.h"
#include "menus/kit/startup_links.h"
#include "menus/shell/card_set_ahead.h"
#include "platform/scene/scene.h"
#include "support/driver/driver.h"
#include "support/log_capture.h"

namespace quennath::app {
namespace {

constexpr Rgba8 kAccent{255, 140, 0, 255};
constexpr Rgba8 kWhite{255, 255, 255, 255};

/// The box around the pixels of one colour, from the top-left corner.
Rect AreaOf(const render::Image& picture, Rgba8 color) {
  // Starts inside out, so that the first match sets both corners; a colour found nowhere leaves
  // the box inverted.
  Vec2 min = picture.Size;
  Vec2 max{0};
  for (int y = 0; y < picture.Size.y; ++y) {
    for (int x = 0; x < picture.Size.x; ++x) {
      if (picture.At(x, picture.Size.y - 1 - y) != color) continue;
      min = glm::min(min, Vec2(x, y));
      // The far corner lies one past the pixel, so a lone match at (5, 7) gives a box of 1 by 1.
      max = glm::max(max, Vec2(x + 1, y + 1));
    }
  }
  return Rect::Between(min, max);
}

/// The boot scene before menus that take `pieces` frames to load, which are empty.
void BootBefore(int pieces) {
  scene::Scenes::Register(
      "Boot", {.Build = [](scene::Scene& boot) { boot.Add("boot screen").Add<BootScreen>(); }});
  std::vector<std::function<std::shared_ptr<const void>()>> slow(
      static_cast<std::size_t>(pieces), [] { return std::shared_ptr<const void>(); });
  scene::Scenes::Register(
      std::string(BootScreen::MenusScene),
      {.Build = [](scene::Scene& menus) { menus.Add("menus"); }, .Preparations = std::move(slow)});
  scene::Scenes::Load("Boot");
}

/// The boot scene before menus that keep loading for as long as a test looks.
void Boot() { BootBefore(10000); }

TEST(BootScreen, SweepsItsBarToAndFroBeneathTheTitle) {
  Driver game;
  game.Launch(Boot);
  game.Step(47);
  const render::Image atTheEnd = game.Picture();
  // The bar ends at 824 + 102 = 926, 26 short of the box's right edge at 392 + 560 = 952. After 47
  // more frames it starts at 418, 26 in from the left edge.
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
  game.Launch(Boot);
  game.Picture();
  game.ChangeDevice({.ScreenSize = {336, 210}});
  // A quarter of the box in the test above: 560 by 112 becomes 140 by 28, and the top at 671 / 4 =
  // 167.75 lands on 168.
  EXPECT_EQ(AreaOf(game.Picture(), {11, 9, 8, 255}), (Rect{98, 168, 140, 28}));
}

TEST(BootScreen, HoldsEarlyLinksDescribesTheSetAheadAndLoadsTheMenusInItsPlace) {
  // Set before the launch, and answers the document's first character, so the fingerprint below
  // shows which text was described.
  menus::CardSetAhead::DescribeWith([](std::string_view document) {
    return wire::CataloguedCardSet{.Fingerprint = std::string(document.substr(0, 1))};
  });
  LogCapture log;
  Driver game;
  game.Launch([] { BootBefore(30); });
  EXPECT_TRUE(menus::StartupLinks::Listening());
  game.Step(2);
  EXPECT_TRUE(log.Contains("Quennath boot: scene awake at "));
  EXPECT_EQ(menus::StartupClock::Doing(), "boot: loading the menus");
  game.WaitUntil("the menus", [] { return scene::Scenes::Active().Name() == "Menus"; });
  EXPECT_FALSE(scene::Scenes::Find("Boot")) << "the menus replace the boot scene";
  EXPECT_EQ(menus::CardSetAhead::Fingerprint(), "{") << "described from the staged opening";
  EXPECT_GT(menus::StartupClock::FirstFrameAt(), 0);
}

}  // namespace
}  // namespace quennath::app
