#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "decks/deck_document.h"
#include "decks/deck_store.h"
#include "flow_fixture.h"
#include "menus/account/menu_session.h"
#include "menus/account/session_settings.h"
#include "menus/kit/placeholder_registry.h"
#include "menus/matchmaking/matchmaking_screen.h"
#include "menus/settings/settings_store.h"
#include "menus/settings/settings_targets.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/panel.h"
#include "support/graphics/graphics_test.h"
#include "support/held_session_settings.h"
#include "support/small_card_set.h"
#include "support/temporary_folder.h"

namespace quennath::menus {

/// The real layout of the matchmaking screen in a panel, over a session whose web server the test
/// plays, a deck store of its own and a small card set: ten creatures c0 to c9, a Legend and three
/// Wishes, so that three of each creature with the Legend and the Wishes make a legal deck.
class ScreenTest : public GraphicsTest {
 protected:
  ~ScreenTest() override { web->Close(); }

  static wire::CardCatalogue Cards() { return SmallCardSet::Cards(); }
  static decks::DeckDocument Legal(std::string id, std::string name) {
    return SmallCardSet::Legal(std::move(id), std::move(name));
  }

  static decks::DeckDocument Illegal(std::string id, std::string name) {
    decks::DeckDocument deck(std::move(id), std::move(name));
    deck.MainDeck().Add("c0");
    return deck;
  }

  /// Signs "ada" in as a duel's return would, without a web request, with a deck store that
  /// sends nothing.
  void SignIn() {
    MenuSession::Hand({.Web = LongSession("token-of-ada"),
                       .Player = web::PlayerView{.Username = "ada", .DisplayName = "Ada"},
                       .Inventory = std::nullopt});
    ASSERT_TRUE(session.TakeBack(true));
    decks.Open("ada", nullptr);
  }

  void Store(decks::DeckDocument deck) { decks.Save(deck); }

  /// The tree's element of that name, for taking away before the screen is made.
  ui::Element& Named(std::string_view name) { return *tree->Require(name, "test"); }

  std::unique_ptr<MatchmakingScreen> Make() {
    auto screen = std::make_unique<MatchmakingScreen>(
        tree.get(), &placeholders, &session, &decks, &settingsStore,
        [] { return std::string("fingerprint"); }, [] { return Cards(); }, rowTemplate, rowTemplate,
        [this] { ++deckManagerShown; },
        [this](std::string id) {
          edited.push_back(std::move(id));
          return true;
        },
        [] { return true; });
    panel.Update();
    return screen;
  }

  std::shared_ptr<PlayedWeb> web = std::make_shared<PlayedWeb>();
  HeldSessionSettings settings;
  TemporaryFolder folder;
  decks::DeckStore decks{folder.Path() / "decks"};
  MenuSession session{settings, SessionVault("device"), web, decks};
  SettingsStore settingsStore{folder.Path() / "settings", SettingsTargets::Running()};
  PlaceholderRegistry placeholders;
  MatchmakingScreen::Template rowTemplate =
      ui::LayoutDocument::Parse("<Layout><Element name=\"row\"/></Layout>", "row.xml");
  ui::Panel panel;
  ui::Ref<> tree = [this] {
    ui::Ref<> made = ui::Instantiate(MatchmakingScreen::Document);
    panel.Root().Add(made);
    return made;
  }();
  int deckManagerShown = 0;
  std::vector<std::string> edited;
};

}  // namespace quennath::menus
