/*
 * Gives the dashboard's tests a running game, a web API, a signed-out session and a screen whose
 * callbacks only record what they are asked. SetUp() builds these from the server upwards, Make()
 * can replace the screen during a test, and TearDown() takes them apart in reverse. SignedIn()
 * adds a player by way of the real session.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "decks/deck_store.h"
#include "menus/account/menu_session.h"
#include "menus/kit/menu_dialog.h"
#include "menus/kit/placeholder_registry.h"
#include "menus/shell/dashboard.h"
#include "menus/shell/shell_layouts.h"
#include "platform/scene/scene.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/panel_host.h"
#include "session_fixture.h"
#include "support/driver/driver.h"

namespace quennath::menus {

/// The dashboard as the shell places it, with the menus' dialog over it and a menu session on a
/// sandbox web API of the test's own; what the screen asks of the shell is written down.
class DashboardTest : public sandbox::WebApiTest {
 protected:
  static constexpr std::string_view Device = "device-of-the-test";
  static constexpr std::string_view Password = "correct horse battery";

  // The server starts first because its address goes into the settings that the session is built
  // from.
  void SetUp() override {
    Start();
    settings.Set(SessionSettings::WebServer, web_->Url());
    game.Launch([this] {
      session = std::make_unique<MenuSession>(settings, SessionVault(std::string(Device)), nullptr,
                                              decks);
      root = &scene::Scenes::Add("menus").Add<ui::PanelHost>().Root();
      const ui::Ref<> layer = ui::Instantiate(MenuDialog::Document);
      root->Add(layer);
      dialog.emplace(layer.get());
      Make(true);
    });
    game.Step();
  }

  // The screen was given the session's pointer and the dialog lies on the game's scene, so both go
  // before what they use, and the game quits last.
  void TearDown() override {
    screen.reset();
    dialog.reset();
    session.reset();
    game.Quit();
  }

  /// A new screen over a new tree, beneath the dialog.
  void Make(bool offersQuit) {
    // The old screen goes first, as it was built on the registry and the tree that are replaced
    // next.
    screen.reset();
    placeholders = {};
    if (tree) tree->RemoveFromParent();
    tree = ShellLayouts::Instantiated(*ui::LayoutDocument::Load(DashboardScreen::Document),
                                      "Dashboard");
    // Index 0 puts the tree under the dialog's layer, which is already in the root, also when a
    // test calls Make() again.
    root->Insert(0, tree);
    screen.emplace(
        tree.get(), &placeholders,
        [this](MenuScreen shown) {
          navigated.push_back(shown);
          return true;
        },
        [this] {
          ++signOuts;
          return CompletedTask();
        },
        [this](web::LegalDocumentName document) {
          read.push_back(document);
          return CompletedTask();
        },
        session.get(), [this](const web::NewsPost& post) { opened.push_back(post.Id); }, offersQuit,
        [this] { ++quitAsks; }, std::string("1.2.0"), std::string(" 45 "));
  }

  // Keeps the game running until the task is done and only then takes its result.
  template <class T>
  T Until(const Task<T>& task) {
    game.WaitUntil("the operation to end", [&] { return task.IsDone(); });
    return task.Get();
  }

  /// Signs a fresh account in through the session, as the sign-in screen would.
  void SignedIn(const std::string& username) {
    // The account has to exist on the server before the session can sign in to it. A failed
    // assertion leaves this helper alone, not the calling test.
    SignUp(username, std::string(Password));
    ASSERT_EQ(Until(session->SignInAsync(username, std::string(Password), false)),
              SignInOutcome::SignedIn);
    screen->Show(*session->Player());
    game.Step();
  }

  ui::Element& Row(DashboardNav nav) const { return *screen->NavRows().at(nav); }
  ui::Label& Meta(DashboardNav nav) const {
    return *screen->NavRows().at(nav)->Find<ui::Label>("meta");
  }
  bool Shown(std::string_view name) const { return game.IsShown(name); }

  Driver game;
  // Starts with no saved settings; SetUp() adds the server's address.
  HeldSessionSettings settings{std::map<std::string, std::string>{}};
  TemporaryFolder deckFolder;
  decks::DeckStore decks{deckFolder.Path()};
  std::unique_ptr<MenuSession> session;
  PlaceholderRegistry placeholders;
  // Not owned: it points to the panel's root in the scene, whereas tree shares ownership of its
  // element.
  ui::Element* root = nullptr;
  ui::Ref<> tree;
  std::optional<MenuDialog> dialog;
  std::optional<DashboardScreen> screen;

  std::vector<MenuScreen> navigated;
  std::vector<web::LegalDocumentName> read;
  std::vector<std::string> opened;
  int signOuts = 0;
  int quitAsks = 0;
};

}  // namespace quennath::menus
