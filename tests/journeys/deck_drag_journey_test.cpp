// A deck built by dragging alone: from the dashboard to the deck manager, a new deck made, its
// cards carried from the vault into the lanes by the pointer, the deck saved, and the deck
// manager calling it legal. Against a sandbox web API of the test's own.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "menu_journey.h"
#include "platform/ui/scroll_view.h"
#include "support/driver/driver.h"

namespace quennath {
namespace {

class DeckDragJourneys : public MenuJourney {
 protected:
  /// The copies a lane's header counts: "12 / 50" reads 12.
  int Counted(std::string_view lane) {
    return std::stoi(Text("DeckBuilder/head-" + std::string(lane) + "/count"));
  }

  /// Brings a vault tile into the vault's view with the wheel; false when it cannot be reached.
  bool Reach(const ui::Ref<>& tile) {
    for (int turn = 0; turn < 60; ++turn) {
      try {
        (void)game.PointOn(tile);
        return true;
      } catch (const DriverError&) {
      }
      const auto& vault = *game.Find<ui::ScrollView>("DeckBuilder/vault");
      const bool below = tile->WorldRect().Y > vault.Viewport().WorldRect().Y;
      game.Wheel("DeckBuilder/vault", Vec2(0, below ? 1 : -1));
      game.Step();
    }
    return false;
  }

  /// Drags the vault tile of that name onto the first tile of the MAIN DECK lane, whatever lane
  /// its card joins; true when a lane's count rose.
  bool Carry(const std::string& name) {
    const ui::Ref<> tile = game.Find("DeckBuilder/" + name);
    if (!tile->IsDisplayed() || !Reach(tile)) return false;
    const int before = Counted("main") + Counted("legend") + Counted("wish");
    game.Drag(tile, "DeckBuilder/main-0");
    game.Step(2);
    return Counted("main") + Counted("legend") + Counted("wish") > before;
  }
};

TEST_F(DeckDragJourneys, BuildsALegalDeckByDraggingVaultTilesIntoTheLanesAndSavesIt) {
  SignUp("ashwalker", std::string(kPassword));
  SignIn("ashwalker");
  game.Click("Dashboard/nav-decks");
  game.WaitUntilShown("DeckManager/deck-list");
  game.Advance(Seconds(0.5));

  game.Click("DeckManager/new-deck");
  game.WaitUntilShown("DeckManager/deck-prompt");
  game.Click("DeckManager/prompt-name");
  game.PressKey(host::Key::A, host::Modifiers{.Control = true});
  game.PressKey(host::Key::Backspace);
  game.Type("Dragged Hoard");
  game.Click("DeckManager/prompt-confirm");
  game.WaitUntilHidden("DeckManager/deck-prompt");
  game.WaitUntil("the new deck chosen",
                 [this] { return Text("DeckManager/deck-name") == "DRAGGED HOARD"; });
  ASSERT_NE(Words("DeckManager/deck-meta").find("0 MAIN"), std::string::npos)
      << Words("DeckManager/deck-meta");

  game.Click("DeckManager/edit-cards");
  game.WaitUntilShown("DeckBuilder/vault");
  game.Advance(Seconds(0.5));
  game.WaitUntil("the empty deck",
                 [this] { return Text("DeckBuilder/subject") == "DRAGGED HOARD"; });
  ASSERT_EQ(Counted("main"), 0);

  // The vault's non-foil tiles in its own order, found again by name after each drawing, which
  // may move a tile to another row. A card the rules refuse (not owned, or its lane full) is not
  // lifted.
  std::vector<std::string> names;
  for (const ui::Ref<>& tile : game.Find("DeckBuilder/vault")->FindAll<ui::Element>("card-slot"))
    if (tile->Name().starts_with("vault-") && tile->Name().ends_with("-nonfoil"))
      names.push_back(tile->Name());
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    if (Counted("main") >= 30 && Counted("wish") >= 3) break;
    for (int copy = 0; copy < 3; ++copy)
      if (!Carry(name)) break;
  }
  ASSERT_EQ(Counted("wish"), 3);
  ASSERT_GE(Counted("main"), 30);
  game.WaitUntil("the deck called legal", [this] { return Text("DeckBuilder/status") == "LEGAL"; });

  game.Click("DeckBuilder/save");
  game.WaitUntilShown("DeckBuilder/saved");
  game.Click("DeckBuilder/back");
  game.WaitUntilShown("DeckManager/deck-list");
  game.Advance(Seconds(0.5));
  game.WaitUntil("the manager to call it legal", [this] {
    return Text("DeckManager/deck-name") == "DRAGGED HOARD" &&
           Text("DeckManager/status") == "LEGAL";
  });
  EXPECT_NE(Words("DeckManager/deck-meta").find("3 WISHES"), std::string::npos)
      << Words("DeckManager/deck-meta");
}

}  // namespace
}  // namespace quennath
