/*
 * Gives each registration test a running game with the screen in it, and the helpers to drive and
 * observe it. SetUp builds the session, the element tree, the dialog and then the screen inside
 * Launch; the screen's callbacks write into plain members, where backs and signIns count and
 * retries collects what would try again. Tests act on the screen directly or through game's input,
 * wait through game, and read the outcome from the screen, the session and those members.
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
#include "menus/account/register_screen.h"
#include "menus/kit/menu_dialog.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/panel_host.h"
#include "platform/ui/text_element.h"
#include "platform/ui/text_field.h"
#include "presentation/services/sounds.h"
#include "session_fixture.h"
#include "sound_fixtures.h"
#include "support/driver/driver.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {

/// The registration screen as the shell places it, with the menus' dialog over it, a menu
/// session on a sandbox web API of the test's own, and the shell's callbacks counted.
class RegisterTest : public sandbox::WebApiTest {
 protected:
  static constexpr std::string_view Device = "device-of-the-test";
  static constexpr std::string_view Password = "correct horse battery";

  // The address goes into settings before Launch, because the session is built from settings
  // inside it.
  void SetUp() override {
    Start();
    settings.Set(SessionSettings::WebServer, web_->Url());
    game.Launch([this] {
      heard = presentation::ListenToSounds();
      session = std::make_unique<MenuSession>(settings, SessionVault(std::string(Device)), nullptr,
                                              decks);
      ui::Element& root = scene::Scenes::Add("menus").Add<ui::PanelHost>().Root();
      tree = ui::Instantiate(RegisterScreen::Document);
      tree->AddClass("menus");
      words::MenuWords::Translate(*tree);
      root.Add(tree);
      const ui::Ref<> layer = ui::Instantiate(MenuDialog::Document);
      root.Add(layer);
      // The screen's first callback dereferences dialog, so dialog is filled before the screen
      // exists.
      dialog.emplace(layer.get());
      screen.emplace(
          tree.get(), session.get(),
          [this](std::string_view title, std::string_view body, std::function<void()> agreed) {
            dialog->Agreeing(title, body, std::move(agreed));
          },
          [this] { ++backs; }, [this] { ++signIns; },
          [this](RegisterScreen::Retry retry) { retries.push_back(std::move(retry)); });
      screen->Shown();
    });
    game.Step();
  }

  // Undoes SetUp backwards: the screen was given raw pointers to the tree and the session and its
  // callback uses dialog, so it goes first.
  void TearDown() override {
    screen.reset();
    dialog.reset();
    session.reset();
    game.Quit();
  }

  template <class T>
  T Until(const Task<T>& task) {
    game.WaitUntil("the screen's operation to end", [&] { return task.IsDone(); });
    return task.Get();
  }

  void Fill(std::string_view username, std::string_view password, std::string_view confirm,
            std::string_view email) {
    screen->Username().SetValue(username);
    screen->Password().SetValue(password);
    screen->Confirm().SetValue(confirm);
    screen->Email().SetValue(email);
  }

  // A hidden line gives an empty string, so one comparison checks both the sentence and that it
  // can be seen.
  std::string Shown() const {
    const ui::Label& line = screen->Message();
    return line.IsShown() ? line.Text() : std::string();
  }
  bool Focused(const ui::Element& element) const { return element.HasFocus(); }
  // Counts everything heard since Launch and is never reset, so tests expect running totals.
  int Errors() const {
    int errors = 0;
    for (const presentation::SoundCue cue : heard->Cues())
      errors += cue == presentation::SoundCue::Error ? 1 : 0;
    return errors;
  }

  /// Plans a fault of the web API, as JSON.
  void Fault(const std::string& fault) {
    const sandbox::Answered added = Send("POST", "/sandbox/faults", fault);
    ASSERT_LT(added.Status, 300) << added.Body;
  }

  Driver game;
  HeldSessionSettings settings{std::map<std::string, std::string>{}};
  // Declared before decks, which takes its path, and so destroyed after it.
  TemporaryFolder deckFolder;
  decks::DeckStore decks{deckFolder.Path()};
  std::unique_ptr<MenuSession> session;
  std::shared_ptr<presentation::HeardSounds> heard;
  ui::Ref<> tree;
  std::optional<MenuDialog> dialog;
  std::optional<RegisterScreen> screen;
  int backs = 0;
  int signIns = 0;
  // Kept and not run: a test calls an entry itself to play the retry.
  std::vector<RegisterScreen::Retry> retries;
};

}  // namespace quennath::menus
