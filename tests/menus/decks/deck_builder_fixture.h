#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <gtest/gtest.h>

#include "decks/deck_document.h"
#include "decks/deck_guidance.h"
#include "decks/deck_store.h"
#include "decks/starter_decks.h"
#include "menus/account/menu_session.h"
#include "menus/account/session_settings.h"
#include "menus/decks/builder/deck_builder_screen.h"
#include "menus/settings/settings_store.h"
#include "menus/settings/settings_targets.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/panel.h"
#include "platform/ui/scheduler.h"
#include "presentation/cards/menu_card_face.h"
#include "rules/cards/card_set.h"
#include "support/graphics/graphics_test.h"
#include "support/held_session_settings.h"
#include "support/temporary_folder.h"
#include "web/web_session.h"

namespace quennath::menus {

/// Draws no card: it remembers which printing and finish each art leaf shows, and counts the
/// pictures painted afresh and those handed from one leaf to another.
class CountedPictures final : public presentation::CardPictures {
 public:
  void Show(ui::Element& leaf, const wire::CatalogueEntry& printing, wire::Finish finish) override {
    Paint(leaf, printing, finish);
  }
  void ShowOver(ui::Element& leaf, const wire::CatalogueEntry& printing,
                std::shared_ptr<render::Texture>, wire::Finish finish) override {
    Paint(leaf, printing, finish);
  }
  void Clear(ui::Element& leaf) override { shown.erase(&leaf); }
  void Trade(ui::Element& leaf, ui::Element& other) override {
    ++trades;
    std::optional<Shown> mine = Take(leaf), theirs = Take(other);
    if (theirs) shown[&leaf] = *theirs;
    if (mine) shown[&other] = *mine;
  }
  bool HasArt(ui::Element& leaf) const override { return shown.contains(&leaf); }

  using Shown = std::pair<std::string, wire::Finish>;
  std::map<const ui::Element*, Shown> shown;
  int paints = 0;
  int trades = 0;

 private:
  void Paint(ui::Element& leaf, const wire::CatalogueEntry& printing, wire::Finish finish) {
    const Shown wanted{printing.Id.Value, finish};
    const auto found = shown.find(&leaf);
    if (found != shown.end() && found->second == wanted) return;
    ++paints;
    shown[&leaf] = wanted;
  }
  std::optional<Shown> Take(ui::Element& leaf) {
    const auto found = shown.find(&leaf);
    if (found == shown.end()) return std::nullopt;
    Shown taken = found->second;
    shown.erase(found);
    return taken;
  }
};

/// The real layout of the deck builder in a panel of the reference size, over the stand-in card
/// set, a deck store of its own and a session signed in as "ada" with the two starter decks.
class DeckBuilderTest : public GraphicsTest {
 protected:
  DeckBuilderTest() : GraphicsTest({1344, 840}) {}

  void SetUp() override {
    MenuSession::Hand(
        {.Web = web::WebSession("token-of-ada", *web::OffsetTime::Parse("2099-01-01T00:00:00Z")),
         .Player = web::PlayerView{.Username = "ada", .DisplayName = "Ada"},
         .Inventory = std::nullopt});
    ASSERT_TRUE(session.TakeBack(true));
    decks.Open("ada", nullptr);
  }

  static decks::DeckDocument Starter() {
    return decks::StarterDecks::Read(decks::DeckGuidance(rules::Catalogue())).at(0);
  }

  /// The tree's element of that name, for taking away before the screen is made.
  ui::Element& Named(std::string_view name) { return *tree->Require(name, "test"); }

  /// Builds the screen before any deck is stored, so that nothing draws a card before the counted
  /// pictures are in place, then stores `deck` as the Active Deck and shows it.
  DeckBuilderScreen& Make(std::optional<decks::DeckDocument> deck = Starter()) {
    screen = std::make_unique<DeckBuilderScreen>(
        tree.get(), &decks, &settingsStore, [] { return rules::Catalogue(); }, &session,
        [this] {
          ++backs;
          return true;
        },
        [this] {
          ++saves;
          return true;
        });
    screen->SetPictures(pictures);
    if (deck) {
      decks.Save(*deck);
      decks.SetActiveDeck(deck->Id());
      screen->Open(deck->Id());
    }
    panel.Update();
    Settle();
    return *screen;
  }

  /// Runs the frame's timers and lays the panel out, as a frame after a redraw does.
  void Settle() {
    ui::RunDueTimers();
    panel.Update();
  }

  /// The faces a list of them holds.
  template <class Faces>
  static int Made(const Faces& faces) {
    int made = 0;
    for (const auto& face : faces) made += face != nullptr;
    return made;
  }

  HeldSessionSettings settings;
  TemporaryFolder folder;
  decks::DeckStore decks{folder.Path() / "decks"};
  MenuSession session{settings, SessionVault("device"), nullptr, decks};
  SettingsStore settingsStore{folder.Path() / "settings", SettingsTargets::Running()};
  std::shared_ptr<CountedPictures> pictures = std::make_shared<CountedPictures>();
  ui::Panel panel;
  ui::Ref<> tree = [this] {
    ui::Ref<> made = ui::Instantiate(DeckBuilderScreen::Document);
    panel.Root().Add(made);
    return made;
  }();
  std::unique_ptr<DeckBuilderScreen> screen;
  int backs = 0;
  int saves = 0;
};

}  // namespace quennath::menus
