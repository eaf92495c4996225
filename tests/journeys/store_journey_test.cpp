// The store through the whole program against a sandbox web API: no row of the dashboard leads
// there, so the shell shows it, filled on that first display; a player then browses every
// category from the rail by pointer, sees each one's own view and tiles, can buy nothing, and goes
// back to the dashboard with Escape.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "menu_journey.h"
#include "menus/account/menu_session.h"
#include "menus/collection/store/store_screen.h"
#include "menus/shell/menu_shell.h"
#include "platform/host/input_event.h"
#include "platform/scene/scene.h"
#include "platform/ui/element.h"
#include "support/driver/locate.h"

namespace quennath {
namespace {

using menus::MenuScreen;
using menus::StoreCategory;
using menus::StoreScreen;

class StoreJourneys : public MenuJourney {
 protected:
  menus::MenuShell& Shell() {
    auto* shell = scene::Scenes::Active().Find<menus::MenuShell>();
    if (!shell) throw std::logic_error("the menus are not running");
    return *shell;
  }

  /// Signed in, with the inventory read, so that the balance has something to say.
  void OpenTheStore() {
    SignUp("ashwalker", std::string(kPassword));
    SignIn("ashwalker");
    menus::MenuShell& shell = Shell();
    game.WaitUntil("the player's inventory", [&shell] {
      return shell.Parts().Session && shell.Parts().Session->Inventory().has_value();
    });
    ASSERT_FALSE(shell.Parts().Store->Rows().size()) << "the store was filled before it showed";
    ASSERT_TRUE(shell.Show(MenuScreen::Store));
    game.WaitUntilShown("Store/spotlight");
  }
};

TEST_F(StoreJourneys, EveryCategoryOfTheRailShowsItsOwnViewAndNothingCanBeBought) {
  OpenTheStore();
  if (HasFatalFailure()) return;
  EXPECT_TRUE(Says("Store/balance", "◆ 500 RUNESTONES"));
  EXPECT_TRUE(Says("Store/cat-header/title", "FEATURED"));
  EXPECT_TRUE(game.IsShown("Store/value-panels"));

  struct Stop {
    const char* Row;
    const char* Title;
    const char* Shows;
    const char* Hidden;
  };
  for (const Stop& stop : {
           Stop{"cat-packs", "PACKS", "Store/pack-founder", "Store/spotlight"},
           Stop{"cat-starters", "STARTER DECKS", "Store/starter-phoenix", "Store/pack-founder"},
           Stop{"cat-sleeves", "SLEEVES", "Store/sleeve-royal", "Store/starter-phoenix"},
           Stop{"cat-mats", "PLAYMATS", "Store/playmat-the-colosseum", "Store/sleeve-royal"},
           Stop{"cat-avatars", "AVATARS", "Store/avatar-marshal", "Store/playmat-the-colosseum"},
           Stop{"cat-pass", "BATTLE PASS", "Store/pass-panel", "Store/avatar-marshal"},
           Stop{"cat-topup", "TOP UP", "Store/topup-1200", "Store/pass-panel"},
           Stop{"cat-featured", "FEATURED", "Store/spotlight", "Store/topup-1200"},
       }) {
    game.Click(std::string("Store/") + stop.Row);
    EXPECT_TRUE(Says("Store/cat-header/title", stop.Title)) << stop.Row;
    EXPECT_TRUE(game.IsShown(stop.Shows)) << stop.Row;
    EXPECT_FALSE(game.IsShown(stop.Hidden)) << stop.Row;
  }

  StoreScreen& store = *Shell().Parts().Store;
  EXPECT_EQ(store.Showing(), StoreCategory::Featured);
  // A press on a price changes nothing: every buy control is held back.
  for (const char* buy : {"Store/buy-pack", "Store/value-box-buy", "Store/limited-buy"})
    EXPECT_FALSE(locate::Find(buy)->IsEnabled()) << buy;
  game.Click("Store/see-all");
  EXPECT_TRUE(Says("Store/cat-header/title", "SLEEVES"));

  game.PressKey(host::Key::Escape);
  game.WaitUntilShown("Dashboard/nav-store");
  EXPECT_FALSE(game.IsShown("Store/spotlight"));
}

TEST_F(StoreJourneys, TheDashboardsStoreRowStillLeadsNowhere) {
  SignUp("ashwalker", std::string(kPassword));
  SignIn("ashwalker");
  game.WaitUntilShown("Dashboard/nav-store");
  EXPECT_FALSE(locate::Find("Dashboard/nav-store")->IsEnabled());
  EXPECT_EQ(Text("Dashboard/nav-store/meta"), "COMING SOON");
  EXPECT_FALSE(game.IsShown("Store/spotlight"));
}

}  // namespace
}  // namespace quennath
