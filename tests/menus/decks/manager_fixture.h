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
#include "hosting/duel_handoff.h"
#include "menus/account/menu_session.h"
#include "menus/account/session_settings.h"
#include "menus/account/session_vault.h"
#include "menus/decks/deck_case.h"
#include "menus/decks/deck_manager_list.h"
#include "menus/decks/deck_manager_screen.h"
#include "menus/decks/deck_share_overlay.h"
#include "platform/ui/button.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_element.h"
#include "presentation/services/scene_crossing.h"
#include "support/graphics/graphics_test.h"
#include "support/held_session_settings.h"
#include "support/small_card_set.h"
#include "support/temporary_folder.h"

namespace quennath::menus {

/// A clipboard that holds what the test puts on it.
class NotedClipboard final : public ITextClipboard {
 public:
  std::string Read() override { return held; }
  void Write(std::string_view text) override { held = std::string(text); }

  std::string held;
};

/// The crossing the preview goes through, as a list of what it was asked.
class NotedCrossing final : public presentation::ISceneCrossing {
 public:
  void Preload(std::string_view scene) override {
    asked.push_back("preload " + std::string(scene));
  }
  void Abandon() override { asked.push_back("abandon"); }
  void Enter(std::string_view scene, std::optional<presentation::CrossingSide>,
             std::optional<presentation::CrossingSide>) override {
    asked.push_back("enter " + std::string(scene));
  }
  void Return(std::string_view scene) override { asked.push_back("return " + std::string(scene)); }

  std::vector<std::string> asked;
};

/// The deck manager's real layout in a panel, over a signed-in account "ada" with a deck store of
/// its own and a small card set: creatures c0 to c9 (c9 the dearest), a Legend and three Wishes,
/// so that three of each creature with the Legend and the Wishes make a legal deck.
class ManagerTest : public GraphicsTest {
 protected:
  ManagerTest() : GraphicsTest({1344, 840}) {}
  ~ManagerTest() override {
    (void)DeckManagerScreen::TakePreviewed();
    (void)hosting::DuelHandoff::TakeDemo();
  }

  static wire::CardCatalogue Cards() { return SmallCardSet::Cards(); }
  static decks::DeckDocument Legal(std::string id, std::string name) {
    return SmallCardSet::Legal(std::move(id), std::move(name));
  }

  static decks::DeckDocument Small(std::string id, std::string name) {
    decks::DeckDocument deck(std::move(id), std::move(name));
    for (const char* card : {"c1", "c2", "c3"}) deck.MainDeck().Add(card);
    return deck;
  }

  /// Signs "ada" in as a duel's return would, holding the sleeves given (none: no inventory).
  void SignIn(std::optional<std::vector<std::string>> sleeves = std::nullopt) {
    std::optional<web::InventoryView> inventory;
    if (sleeves) {
      inventory.emplace();
      inventory->Sleeves = wire::List<std::string>(*sleeves);
    }
    MenuSession::Hand(
        {.Web = web::WebSession("token-of-ada", *web::OffsetTime::Parse("2099-01-01T00:00:00Z")),
         .Player = web::PlayerView{.Username = "ada", .DisplayName = "Ada"},
         .Inventory = std::move(inventory)});
    ASSERT_TRUE(session.TakeBack(true));
    decks.Open("ada", nullptr);
  }

  void Store(decks::DeckDocument deck) { decks.Save(deck); }

  DeckManagerScreen& Make() {
    screen = std::make_unique<DeckManagerScreen>(
        tree.get(), &decks, [] { return Cards(); }, &session,
        [this] {
          const decks::DeckDocument* chosen = screen->Selected();
          edited.push_back(chosen ? chosen->Id() : std::string());
        },
        [this] {
          ++backs;
          return true;
        });
    screen->ToTheDuel().SetCrossing(crossing);
    screen->Share().SetClipboard(clipboard);
    panel.Update();
    return *screen;
  }

  ui::Element& Row(std::string_view id) {
    const auto& rows = screen->List().Rows();
    const auto found = rows.find(id);
    if (found == rows.end()) throw std::out_of_range("no row for " + std::string(id));
    return *found->second;
  }

  std::string Text(std::string_view name) { return tree->Require<ui::Label>(name, "test")->Text(); }

  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const decks::DeckDocument& deck : screen->Decks()) names.push_back(deck.Name);
    return names;
  }

  static void Click(ui::Element& element) { ui::Send(element, ui::ClickEvent{}); }

  HeldSessionSettings settings;
  TemporaryFolder folder;
  decks::DeckStore decks{folder.Path() / "decks"};
  MenuSession session{settings, SessionVault("device"), nullptr, decks};
  NotedCrossing crossing;
  std::shared_ptr<NotedClipboard> clipboard = std::make_shared<NotedClipboard>();
  ui::Panel panel;
  ui::Ref<> tree = [this] {
    ui::Ref<> made = ui::Instantiate(DeckManagerScreen::Document);
    panel.Root().Add(made);
    return made;
  }();
  std::unique_ptr<DeckManagerScreen> screen;
  /// The deck chosen at each edit.
  std::vector<std::string> edited;
  int backs = 0;
};

}  // namespace quennath::menus
