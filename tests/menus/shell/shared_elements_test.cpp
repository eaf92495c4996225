/*
 * Checks the registry that keeps elements by screen and key, and the pairing of the keys that two
 * screens have in common.
 */
#include "menus/shell/shared_elements.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace quennath::menus {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Sharing topbar again swaps in the newer element but keeps its place ahead of badge. Sharing null
// under logo adds no key, and nothing shared on one screen shows up on another.
TEST(SharedElements, KeepsOneElementPerKeyInTheOrderFirstShared) {
  SharedElementRegistry shared;
  const ui::Ref<> bar = ui::Make();
  const ui::Ref<> newer = ui::Make();
  const ui::Ref<> ring = ui::Make();
  shared.Share(MenuScreen::Matchmaking, "topbar", bar);
  shared.Share(MenuScreen::Matchmaking, "badge", ring);
  shared.Share(MenuScreen::Matchmaking, "topbar", newer);
  shared.Share(MenuScreen::Matchmaking, "logo", nullptr);

  EXPECT_THAT(shared.KeysOn(MenuScreen::Matchmaking), ElementsAre("topbar", "badge"));
  EXPECT_EQ(shared.On(MenuScreen::Matchmaking, "topbar"), newer);
  EXPECT_EQ(shared.On(MenuScreen::Matchmaking, "logo"), nullptr);
  EXPECT_EQ(shared.On(MenuScreen::Store, "topbar"), nullptr);
  EXPECT_THAT(shared.KeysOn(MenuScreen::Store), IsEmpty());
}

// The dashboard alone has logo, so it drops out. Both directions are tried because the order
// follows the first argument: badge then topbar one way, topbar then badge the other. Login shares
// nothing, so it pairs with nothing.
TEST(SharedElements, PairsTheKeysThatBothScreensCarryInTheLeavingScreensOrder) {
  SharedElementRegistry shared;
  shared.Share(MenuScreen::Dashboard, "badge", ui::Make());
  shared.Share(MenuScreen::Dashboard, "logo", ui::Make());
  shared.Share(MenuScreen::Dashboard, "topbar", ui::Make());
  shared.Share(MenuScreen::Matchmaking, "topbar", ui::Make());
  shared.Share(MenuScreen::Matchmaking, "badge", ui::Make());

  EXPECT_THAT(shared.Between(MenuScreen::Dashboard, MenuScreen::Matchmaking),
              ElementsAre("badge", "topbar"));
  EXPECT_THAT(shared.Between(MenuScreen::Matchmaking, MenuScreen::Dashboard),
              ElementsAre("topbar", "badge"));
  EXPECT_THAT(shared.Between(MenuScreen::Dashboard, MenuScreen::Login), IsEmpty());
}

}  // namespace
}  // namespace quennath::menus
