#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "app/composition.h"
#include "platform/scene/scene.h"
#include "presentation/services/scene_crossing.h"
#include "support/driver/driver.h"
#include "wire/seat_badge.h"

namespace quennath::app {
namespace {

using presentation::CrossingSide;
using presentation::SceneCrossing;

bool Shows(std::string_view scene) { return scene::Scenes::Active().Name() == scene; }

TEST(Crossing, TheDuelIsEnteredFromTheBootSceneUnderThePlateAndLeftAgain) {
  Driver game;
  game.Launch(Start);
  EXPECT_TRUE(Shows("Boot"));
  int arrivals = 0;
  auto heard = SceneCrossing::Arrived().connect([&](scene::Scene&) { ++arrivals; });
  EnterDuel(CrossingSide{"Ash", wire::SeatBadge("Gold", 2, std::nullopt)},
            CrossingSide{"Mira", std::nullopt});
  game.Step();
  EXPECT_TRUE(SceneCrossing::Blocking());
  EXPECT_TRUE(game.IsShown("crossing"));
  // The duel waits, loaded and held back, until the plate covers the screen.
  EXPECT_TRUE(Shows("Boot"));
  game.WaitUntil("the duel to arrive", [] { return Shows("Staged"); });
  EXPECT_TRUE(SceneCrossing::Current()->Covering());
  EXPECT_EQ(arrivals, 1);
  game.WaitUntil("the boot scene to go", [] { return !scene::Scenes::Find("Boot"); });
  // Nobody signals ready here, so the plate lowers by itself.
  game.WaitUntil("the plate to lower", [] { return !SceneCrossing::Blocking(); });
  EXPECT_FALSE(game.IsShown("crossing"));

  ReturnHome();
  game.WaitUntil("the way home", [] { return Shows("Menus") && !scene::Scenes::Find("Staged"); });
  SceneCrossing::Ready();
  game.WaitUntil("the plate to lower again", [] { return SceneCrossing::Current()->Idle(); });
  EXPECT_EQ(arrivals, 1);
  heard.disconnect();
}

// A preload given up is let activate only to be switched off; when its build throws, the engine
// drops it without a loaded notice, and the next entry must not wait for that notice.
TEST(Crossing, AnAbandonedPreloadWhoseBuildThrowsDoesNotHoldTheNextEntry) {
  Driver game;
  game.Launch(Start);
  game.AllowError("Loading the scene \"Faulty\"");
  scene::Scenes::Register("Faulty", {.Build = [](scene::Scene&) {
                            throw std::runtime_error("the table would not stand");
                          }});
  SceneCrossing::Client().Preload("Faulty");
  game.Step();
  SceneCrossing::Client().Abandon();
  game.WaitUntil("the faulty load to go", [] { return !scene::Scenes::Find("Faulty"); });
  EnterDuel(CrossingSide{"Ash", std::nullopt}, CrossingSide{"Mira", std::nullopt});
  game.WaitUntil("the duel to arrive", [] { return Shows("Staged"); });
  game.WaitUntil("the plate to lower", [] { return !SceneCrossing::Blocking(); });
  EXPECT_TRUE(SceneCrossing::Current()->Undoing().empty());
}

}  // namespace
}  // namespace quennath::app
