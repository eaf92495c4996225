#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "decks/deck_document.h"
#include "decks/deck_guidance.h"
#include "decks/deck_store.h"
#include "decks/starter_decks.h"
#include "menus/account/menu_session.h"
#include "menus/account/session_settings.h"
#include "menus/decks/builder/deck_builder_screen.h"
#include "menus/settings/settings_store.h"
#include "menus/settings/settings_targets.h"
#include "platform/scene/scene.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/panel_host.h"
#include "presentation/services/touch_layout.h"
#include "rules/cards/card_set.h"
#include "support/driver/driver.h"
#include "support/held_session_settings.h"
#include "support/temporary_folder.h"
#include "web/web_session.h"

namespace quennath::menus {

/// The deck builder on a window or a phone, played through the driver's pointer, with the first
/// starter deck open for a signed-in player.
class Played {
 public:
  explicit Played(host::DeviceProfile device) : game(std::move(device)) {
    MenuSession::Hand(
        {.Web = web::WebSession("token-of-ada", *web::OffsetTime::Parse("2099-01-01T00:00:00Z")),
         .Player = web::PlayerView{.Username = "ada", .DisplayName = "Ada"},
         .Inventory = std::nullopt});
    EXPECT_TRUE(session.TakeBack(true));
    decks.Open("ada", nullptr);
    ui::PanelHost& host = scene::Scenes::Add("screen").Add<ui::PanelHost>(ui::PanelSettings{});
    // As the menu shell lays its panel out before it builds, so that a phone's tree is a phone's.
    presentation::TouchLayout::Prepare(&host.Panel(), true);
    const ui::Ref<> tree = ui::Instantiate(DeckBuilderScreen::Document);
    host.Root().Add(tree);
    decks.Save(deck);
    decks.SetActiveDeck(deck.Id());
    screen = std::make_unique<DeckBuilderScreen>(
        tree.get(), &decks, &settingsStore, [] { return rules::Catalogue(); }, &session,
        [] { return true; });
    game.Step(3);
  }
  ~Played() { screen.reset(); }

  const wire::CatalogueEntry& Printing(std::string_view id) {
    return *screen->Guidance().Printing(id);
  }
  /// The vault narrowed to one card, and its tile in that finish.
  ui::Ref<> VaultTile(std::string_view card, wire::Finish finish) {
    screen->SearchFor(std::string(Printing(card).Name));
    game.Step(2);
    return game.Find("vault-" + std::string(card) + "-" +
                     std::string(decks::DeckDocument::Word(finish)));
  }
  const decks::DeckDocument& Editing() { return *screen->Editor().Editing(); }

  Driver game;
  HeldSessionSettings settings;
  TemporaryFolder folder;
  decks::DeckStore decks{folder.Path() / "decks"};
  MenuSession session{settings, SessionVault("device"), nullptr, decks};
  SettingsStore settingsStore{folder.Path() / "settings", SettingsTargets::Running()};
  decks::DeckDocument deck =
      decks::StarterDecks::Read(decks::DeckGuidance(rules::Catalogue())).at(0);
  std::unique_ptr<DeckBuilderScreen> screen;
};

}  // namespace quennath::menus
