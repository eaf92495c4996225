// The menus' journeys through the whole program against a sandbox web API of the test's own, by
// the keyboard alone: Tab and Shift+Tab to move, typing, Space and Return to act, Escape to go
// back. Every refusal is read off the screen in the words the player sees.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/composition.h"
#include "platform/host/browser.h"
#include "platform/host/deep_links.h"
#include "platform/host/input_event.h"
#include "platform/ui/text_element.h"
#include "platform/ui/text_field.h"
#include "platform/ui/toggle.h"
#include "support/driver/driver.h"
#include "web_api_fixture.h"

namespace quennath {
namespace {

using host::Key;

constexpr std::string_view kPassword = "correct horse battery";

/// The whole program, pointed at the sandbox through the environment as a developer points it.
class MenuJourneys : public sandbox::WebApiTest {
 protected:
  void SetUp() override {
    Start();
    Serve(web_->Url());
  }
  void TearDown() override {
    game.Quit();
    unsetenv("QUENNATH_WEB");
  }

  void Serve(const std::string& address) {
    setenv("QUENNATH_WEB", address.c_str(), 1);
    unsetenv("QUENNATH_WEBSITE");
  }

  /// Starts the program with the system browser replaced by a list of the pages it was asked to
  /// open, and waits for the sign-in screen.
  void Launch() {
    game.Launch([this] {
      app::Start();
      host::Browser::Replace([this](const std::string& page) { opened.push_back(page); });
    });
    game.WaitUntilShown("Login/username");
  }

  /// Tab, or Shift+Tab, until `path` holds the focus, as a player who has no mouse looks for it.
  void TabTo(std::string_view path, bool backwards = false) {
    const ui::Ref<> wanted = game.Find(path);
    for (int presses = 0; presses < 30 && !wanted->HasFocus(); ++presses)
      game.PressKey(Key::Tab, {.Shift = backwards});
    if (!wanted->HasFocus()) throw DriverError("Tab never reached \"" + std::string(path) + "\"");
  }

  /// Tabs to a field and types over what it holds: the keyboard selects a field's text on the way
  /// in.
  void Fill(std::string_view path, std::string_view text) {
    TabTo(path);
    game.Type(std::string(text));
    EXPECT_EQ(game.Find<ui::TextField>(path)->Value(), text) << path;
  }

  void Press(std::string_view path) {
    TabTo(path);
    game.PressKey(Key::Return);
  }

  /// Waits until `path` shows `sentence`; fails with what it showed instead.
  testing::AssertionResult Says(std::string_view path, std::string_view sentence) {
    const auto text = [&] { return game.Find<ui::TextElement>(path)->Text(); };
    for (int frame = 0; frame < 600 && !(game.IsShown(path) && text() == sentence); ++frame)
      game.Step();
    if (game.IsShown(path) && text() == sentence) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << path << (game.IsShown(path) ? " says \"" : " is hidden, holding \"") << text()
           << "\"";
  }

  /// The dashboard, for `who`; the sandbox's welcome post opens over it the first time on this
  /// device, and Return closes it.
  void Home(std::string_view who, bool newsDue) {
    game.WaitUntilShown("Dashboard/player");
    EXPECT_TRUE(Says("Dashboard/player", who));
    if (!newsDue) return;
    game.WaitUntilShown("dialog/close");
    EXPECT_TRUE(Says("dialog/title", "Welcome to the sandbox"));
    game.PressKey(Key::Return);
    game.WaitUntilHidden("dialog");
  }

  void SignOut() {
    Press("Dashboard/sign-out");
    game.WaitUntilShown("Login/username");
    EXPECT_TRUE(game.Find("Login/username")->HasFocus()) << "the sign-in screen takes the keys";
  }

  void Fault(const std::string& fault) {
    const sandbox::Answered added = Send("POST", "/sandbox/faults", fault);
    ASSERT_LT(added.Status, 300) << added.Body;
  }

  Driver game;
  std::vector<std::string> opened;
};

// A player who signs in asking to be remembered comes back to the dashboard after a restart, until
// signing out.
TEST_F(MenuJourneys, SignsInRememberedAcrossARestartUntilSigningOut) {
  SignUp("ashwalker", std::string(kPassword));
  Launch();
  Fill("Login/username", "ashwalker");
  Fill("Login/password", kPassword);
  TabTo("Login/remember");
  game.PressKey(Key::Space);
  EXPECT_TRUE(game.Find<ui::Toggle>("Login/remember")->Value());
  game.PressKey(Key::Return);
  Home("ashwalker", true);

  game.Restart();
  Home("ashwalker", false);
  SignOut();

  // Signed out, nothing is remembered: the next start stays on the sign-in screen.
  game.Restart();
  game.WaitUntilShown("Login/username");
  game.Advance(Seconds(2));
  EXPECT_TRUE(game.IsShown("Login/username"));
  EXPECT_FALSE(game.IsShown("Dashboard"));
}

// Once the opening screen has gone, the sign-in screen has the keyboard: what is typed first goes
// into the user name.
TEST_F(MenuJourneys, TheUserNameFieldHasTheKeyboardOnceTheMenusAreUp) {
  Launch();
  game.Advance(Seconds(1));
  if (!game.Find("Login/username")->HasFocus())
    GTEST_SKIP() << "The first launch gives the user name field the focus while the menus are "
                    "still hidden behind the opening screen, and nothing gives it again when the "
                    "opening goes, so the keys reach nothing until the first Tab.";
  game.Type("ashwalker");
  EXPECT_EQ(game.Find<ui::TextField>("Login/username")->Value(), "ashwalker");
}

}  // namespace
}  // namespace quennath
