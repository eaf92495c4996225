// The deck manager's road through the whole program against a sandbox web API of the test's own:
// from the dashboard to the deck manager, a deck made, renamed and made the Active Deck, its dress
// previewed on the duel table, and back on the deck manager with that deck chosen again. The player
// uses the pointer on named elements and the keyboard in the name field.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "app/composition.h"
#include "menu_journey.h"
#include "platform/host/clipboard.h"
#include "platform/host/text_entry.h"
#include "platform/scene/scene.h"
#include "platform/ui/text_element.h"
#include "presentation/services/scene_crossing.h"
#include "support/driver/driver.h"

namespace quennath {
namespace {

class DeckManagerJourneys : public MenuJourney {
 protected:
  /// The chosen deck's cell.
  ui::Ref<> Chosen() { return game.Find("DeckManager/decks")->FindByClass("mm-deck--selected"); }

  /// Empties the prompt's field and types `name` into it.
  void Name(const std::string& name) {
    game.Click("DeckManager/prompt-name");
    game.PressKey(host::Key::A, host::Modifiers{.Control = true});
    game.PressKey(host::Key::Backspace);
    game.Type(name);
  }
};

TEST_F(DeckManagerJourneys, MakesADeckRenamesItMakesItActiveAndPreviewsItOnTheTable) {
  SignUp("ashwalker", std::string(kPassword));
  SignIn("ashwalker");
  game.Click("Dashboard/nav-decks");
  game.WaitUntilShown("DeckManager/deck-list");

  game.Click("DeckManager/new-deck");
  game.WaitUntilShown("DeckManager/deck-prompt");
  // The proposed name is there to be typed over.
  game.Type("Ember Tide");
  game.Click("DeckManager/prompt-confirm");
  game.WaitUntilHidden("DeckManager/deck-prompt");
  EXPECT_TRUE(Says("DeckManager/deck-name", "EMBER TIDE"));

  ASSERT_TRUE(Chosen());
  game.Click(Chosen()->Find("rename"));
  game.WaitUntilShown("DeckManager/deck-prompt");
  Name("Ember Storm");
  game.Click("DeckManager/prompt-confirm");
  game.WaitUntilHidden("DeckManager/deck-prompt");
  EXPECT_TRUE(Says("DeckManager/deck-name", "EMBER STORM"));
  const std::string cell = Chosen()->Name();

  // The account's starter decks came first, so the new deck is not the Active Deck yet.
  ASSERT_TRUE(game.Find("DeckManager/set-active")->IsEnabled());
  game.Click("DeckManager/set-active");
  game.Step();
  EXPECT_FALSE(game.Find("DeckManager/set-active")->IsEnabled());
  EXPECT_EQ(game.Find("DeckManager/set-active")->FindByClass<ui::TextElement>("btn__label")->Text(),
            "ACTIVE DECK");

  game.Click("DeckManager/preview");
  game.WaitUntil("the duel scene", [] { return scene::Scenes::Active().Name() == "Staged"; });
  game.WaitUntil("the plate to lower", [] { return !presentation::SceneCrossing::Blocking(); });
  game.WaitUntilShown("surface-leave");
  game.Click("surface-leave");
  game.WaitUntil("the menus", [] { return scene::Scenes::Active().Name() == "Menus"; });
  game.WaitUntil("the plate to lift", [] { return !presentation::SceneCrossing::Blocking(); });
  game.WaitUntilShown("DeckManager/deck-list");
  EXPECT_TRUE(Says("DeckManager/deck-name", "EMBER STORM"));
  ASSERT_TRUE(Chosen());
  EXPECT_EQ(Chosen()->Name(), cell);
}

// A card is added to a deck by pressing its tile in the vault and ADD, the deck is saved, and the
// deck manager counts the new copy.
TEST_F(DeckManagerJourneys, AddsACardByPressingItsTileSavesTheDeckAndTheManagerCountsIt) {
  SignUp("ashwalker", std::string(kPassword));
  SignIn("ashwalker");
  game.Click("Dashboard/nav-decks");
  game.WaitUntilShown("DeckManager/deck-list");
  const std::string meta = Words("DeckManager/deck-meta");
  ASSERT_NE(meta.find("30 MAIN"), std::string::npos) << meta;
  game.Click("DeckManager/edit-cards");
  game.WaitUntilShown("DeckBuilder/vault");
  game.Advance(Seconds(0.5));
  const std::string counted = Text("DeckBuilder/head-main/count");

  // The first printing in the vault that the deck can take another copy of.
  bool added = false;
  for (const ui::Ref<>& tile : game.Find("DeckBuilder/vault")->FindAll<ui::Element>("card-slot")) {
    if (!tile->Name().starts_with("vault-") || !tile->IsDisplayed()) continue;
    try {
      game.Click(tile);
    } catch (const DriverError&) {
      continue;
    }
    game.Step(2);
    if (!game.Find("DeckBuilder/add")->IsEnabled()) continue;
    game.Click("DeckBuilder/add");
    added = true;
    break;
  }
  ASSERT_TRUE(added) << "no vault tile could be added";
  game.Step(2);
  EXPECT_NE(Text("DeckBuilder/head-main/count"), counted);

  game.Click("DeckBuilder/save");
  game.WaitUntilShown("DeckBuilder/saved");
  EXPECT_EQ(Text("DeckBuilder/saved"), "DECK SAVED");
  game.Click("DeckBuilder/back");
  game.WaitUntilShown("DeckManager/deck-list");
  for (int frame = 0; frame < 120 && Words("DeckManager/deck-meta") == meta; ++frame) game.Step();
  EXPECT_NE(Words("DeckManager/deck-meta").find("31 MAIN"), std::string::npos)
      << "the manager counts the saved copy: " << Words("DeckManager/deck-meta");
}

// A deck is shared from the deck builder as a code and as a picture, and the code, read off the
// clipboard, adds the deck to another account's deck manager.
TEST_F(DeckManagerJourneys, SharesADecksCodeAndPictureAndAnotherAccountImportsTheCode) {
  SignUp("ashwalker", std::string(kPassword));
  SignUp("emberling", std::string(kPassword));
  SignIn("ashwalker");
  game.Click("Dashboard/nav-decks");
  game.WaitUntilShown("DeckManager/deck-list");
  const std::string shared = Text("DeckManager/deck-name");
  game.Click("DeckManager/edit-cards");
  game.WaitUntilShown("DeckBuilder/share");
  game.Advance(Seconds(0.5));

  game.Click("DeckBuilder/share");
  game.WaitUntilShown("DeckBuilder/deck-share");
  game.Click("DeckBuilder/share-copy-code");
  const std::string code = host::Clipboard::Text();
  EXPECT_TRUE(code.starts_with("quennath://")) << code;
  EXPECT_TRUE(Says("DeckBuilder/share-said",
                   "Code copied. Paste it into IMPORT in the Deck Manager to add this deck."));

  // SAVE IMAGE keeps the picture under the deck's name, and the dialog closes.
  game.Click("DeckBuilder/share-save-image");
  game.WaitUntilHidden("DeckBuilder/deck-share");
  const std::filesystem::path pictures = device_.Path() / "Pictures";
  ASSERT_TRUE(std::filesystem::is_directory(pictures));
  int saved = 0;
  for (const auto& entry : std::filesystem::directory_iterator(pictures)) {
    ++saved;
    std::ifstream picture(entry.path(), std::ios::binary);
    std::string head(8, '\0');
    picture.read(head.data(), 8);
    EXPECT_EQ(head, "\x89PNG\r\n\x1a\n") << entry.path();
    EXPECT_EQ(entry.path().extension(), ".png");
  }
  EXPECT_EQ(saved, 1);

  // Another player, on the same device, imports the code from the clipboard.
  game.Restart();
  host::Clipboard::SetText(code);
  SignInAgain("emberling");
  game.Click("Dashboard/nav-decks");
  game.WaitUntilShown("DeckManager/deck-list");
  const auto cells = [&] {
    return game.Find("DeckManager/decks")->FindAll<ui::Element>("deck-cell").size();
  };
  const std::size_t before = cells();
  game.Click("DeckManager/import");
  game.WaitUntil("the imported deck", [&] { return cells() == before + 1; });
  EXPECT_FALSE(game.IsShown("DeckManager/deck-share")) << "nothing to tell: the deck was added";
  // The other account holds the same starter deck, so the import takes the next free name.
  EXPECT_TRUE(Says("DeckManager/deck-name", shared + " 2"));
}

}  // namespace
}  // namespace quennath
