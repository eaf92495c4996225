/*
 * Puts a store screen in a panel with pictures that are recorded instead of drawn, so that tests
 * can read the resulting elements. SetUp signs a player in without an inventory; a test then calls
 * Make, which builds the screen over the fixture's tree, session, settings and placeholder
 * registry and, unless told otherwise, runs its filling to the end. What the screen reads while it
 * is built and filled, such as `printings` or the table dressing, has to be changed before Make.
 */
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "decks/deck_store.h"
#include "menus/account/menu_session.h"
#include "menus/collection/store/store_screen.h"
#include "menus/kit/placeholder_registry.h"
#include "menus/settings/settings_store.h"
#include "menus/settings/settings_targets.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/panel.h"
#include "presentation/cards/menu_card_face.h"
#include "presentation/table/table_dressing.h"
#include "support/graphics/graphics_test.h"
#include "support/held_session_settings.h"
#include "support/temporary_folder.h"
#include "web/web_session.h"

namespace quennath::menus {

/// Draws no card; it remembers which printing each art leaf shows.
class NamedPictures final : public presentation::CardPictures {
 public:
  void Show(ui::Element& leaf, const wire::CatalogueEntry& printing, wire::Finish) override {
    shown[&leaf] = printing.Id.Value;
    ++paints;
  }
  void ShowOver(ui::Element& leaf, const wire::CatalogueEntry& printing,
                std::shared_ptr<render::Texture>, wire::Finish) override {
    shown[&leaf] = printing.Id.Value;
    ++paints;
  }
  void Clear(ui::Element& leaf) override { shown.erase(&leaf); }
  void Trade(ui::Element&, ui::Element&) override {}
  bool HasArt(ui::Element& leaf) const override { return shown.contains(&leaf); }

  // Keyed by the leaf's address, so two faces of one printing make two entries, while painting a
  // leaf again replaces its entry and still adds to `paints`.
  std::map<const ui::Element*, std::string> shown;
  int paints = 0;
};

/// The store's own layout in a panel of the reference size, over a card set of `printings`
/// plain cards, a table dressing of three playmats and a session signed in as "ada".
class StoreTest : public GraphicsTest {
 protected:
  StoreTest() : GraphicsTest({1344, 840}) {}

  void SetUp() override { SignIn(std::nullopt); }

  void SignIn(std::optional<web::InventoryView> inventory) {
    // Hand is static and TakeBack then picks the session up, so the two belong together. A failing
    // ASSERT returns from this function alone; the test that called it goes on.
    MenuSession::Hand(
        {.Web = web::WebSession("token-of-ada", *web::OffsetTime::Parse("2099-01-01T00:00:00Z")),
         .Player = web::PlayerView{.Username = "ada", .DisplayName = "Ada"},
         .Inventory = std::move(inventory)});
    ASSERT_TRUE(session.TakeBack(true));
  }

  static wire::CardCatalogue Cards(int count) {
    std::vector<wire::CatalogueEntry> printings;
    for (int at = 0; at < count; ++at)
      printings.push_back(wire::CatalogueEntry{.Id = {"card-" + std::to_string(at)},
                                               .Name = "Card " + std::to_string(at),
                                               .Kind = wire::CardKind::Creature});
    return {.Printings = wire::List<wire::CatalogueEntry>(printings)};
  }

  static std::shared_ptr<presentation::TableDressingCatalogue> Dressing() {
    auto catalogue = std::make_shared<presentation::TableDressingCatalogue>();
    catalogue->PutPlaymat("default", "Ember Hall", nullptr);
    catalogue->PutPlaymat("the-colosseum", "THE COLOSSEUM", nullptr);
    catalogue->PutPlaymat("sky-palace", "Sky Palace", nullptr);
    return catalogue;
  }

  /// The screen, with `later` left unfilled.
  StoreScreen& Make(bool later = false) {
    // The catalogue callback reads `printings` at the time it is called, not when the fixture was
    // made.
    screen = std::make_unique<StoreScreen>(
        tree.get(), &placeholders, &settingsStore, [this] { return Cards(printings); }, &session,
        [this] {
          ++backs;
          return true;
        },
        true);
    screen->SetPictures(pictures);
    if (!later) screen->Filling().RunToTheEnd();
    panel.Update();
    return *screen;
  }

  ui::Element& Named(std::string_view name) const { return *tree->Require(name, "test"); }

  int printings = 10;
  // Keeps the three playmats in place for as long as the fixture lives.
  presentation::TableDressingCatalogue::Restore dressing =
      presentation::TableDressingCatalogue::Substitute(Dressing());
  HeldSessionSettings settings;
  TemporaryFolder folder;
  decks::DeckStore decks{folder.Path() / "decks"};
  MenuSession session{settings, SessionVault("device"), nullptr, decks};
  SettingsStore settingsStore{folder.Path() / "settings", SettingsTargets::Running()};
  PlaceholderRegistry placeholders;
  std::shared_ptr<NamedPictures> pictures = std::make_shared<NamedPictures>();
  ui::Panel panel;
  // The initialiser uses `panel`, so it must stay declared after it. `screen` comes later still
  // and is therefore destroyed before the tree, session, settings and registry whose pointers it
  // was given.
  ui::Ref<> tree = [this] {
    ui::Ref<> made = ui::Instantiate(StoreScreen::Document);
    made->Style().Set(ui::style::FlexGrow, 1.F);
    panel.Root().Add(made);
    return made;
  }();
  std::unique_ptr<StoreScreen> screen;
  int backs = 0;
};

}  // namespace quennath::menus
