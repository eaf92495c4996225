// The main road through the whole program against a sandbox of the test's own: from the sign-in
// screen or the dashboard to the matchmaking screen, a duel found and entered, played to its end,
// and back on the matchmaking screen. The player uses the pointer on named elements, as a mouse
// does; the clock is the driver's, so the sandbox's waits pass as fast as the test asks.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "app/composition.h"
#include "platform/scene/scene.h"
#include "platform/ui/text_element.h"
#include "presentation/services/scene_crossing.h"
#include "sandbox/game/game_server.h"
#include "support/driver/driver.h"
#include "support/temporary_folder.h"
#include "web_api_fixture.h"

namespace quennath {
namespace {

using std::chrono::milliseconds;

constexpr std::string_view kPassword = "correct horse battery";

host::DeviceProfile StoredIn(const TemporaryFolder& folder) {
  host::DeviceProfile device;
  device.Storage = folder.Path();
  return device;
}

/// The whole program, pointed at a sandbox web API and game server over one arena.
class MatchmakingJourneys : public sandbox::WebApiTest {
 protected:
  void SetUp() override {
    sandbox::GameServer::Options options;
    options.BotPause = milliseconds(0);
    options.Seed = 11;
    server_ = std::make_unique<sandbox::GameServer>(arena_, options);
    Start({}, "127.0.0.1:" + std::to_string(server_->Port()));
    setenv("QUENNATH_WEB", web_->Url().c_str(), 1);
    unsetenv("QUENNATH_WEBSITE");
    const std::filesystem::path data = device_.Path() / "data";
    std::filesystem::create_directories(data);
    std::ofstream(data / "settings.json") << R"({"webServer":")" << web_->Url() << R"("})";
  }
  void TearDown() override {
    game.Quit();
    server_.reset();
    unsetenv("QUENNATH_WEB");
  }

  void Launch() {
    game.Launch(app::Start);
    game.WaitUntilShown("Login/username");
  }

  /// Waits until `path` shows `text`; fails with what it showed instead.
  testing::AssertionResult Says(std::string_view path, std::string_view text) {
    const auto shown = [&] { return game.Find<ui::TextElement>(path)->Text(); };
    for (int frame = 0; frame < 600 && !(game.IsShown(path) && shown() == text); ++frame)
      game.Step();
    if (game.IsShown(path) && shown() == text) return testing::AssertionSuccess();
    return testing::AssertionFailure() << path << " holds \"" << shown() << "\"";
  }

  /// Signs in by pointer and keys from the sign-in screen, and closes the website's latest post
  /// when it opens over the dashboard.
  void SignIn(std::string_view who) {
    game.Click("Login/username");
    game.Type(std::string(who));
    game.Click("Login/password");
    game.Type(std::string(kPassword));
    game.Click("Login/submit");
    game.WaitUntilShown("Dashboard/player");
    EXPECT_TRUE(Says("Dashboard/player", who));
    for (int frame = 0; frame < 120 && !game.IsShown("dialog/close"); ++frame) game.Step();
    if (!game.IsShown("dialog/close")) return;
    game.Click("dialog/close");
    game.WaitUntilHidden("dialog");
  }

  /// The word on a button.
  std::string Word(std::string_view button) const {
    return game.Find(button)->FindByClass<ui::TextElement>("btn__label")->Text();
  }

  /// Waits for the duel scene, with the crossing's plate lowered.
  void InTheDuel() {
    game.WaitUntil("the duel scene", [] { return scene::Scenes::Active().Name() == "Staged"; });
    game.WaitUntil("the plate to lower", [] { return !presentation::SceneCrossing::Blocking(); });
  }

  /// Concedes with the flag once the player may act, and leaves the outcome for the matchmaking
  /// screen.
  void ConcedeAndReturn() {
    game.WaitUntil("the flag to concede with", [&] {
      return game.IsShown("surface-concede") && game.Find("surface-concede")->IsEnabled();
    });
    game.Click("surface-concede");
    game.WaitUntilShown("outcome-return");
    game.Click("outcome-return");
    game.WaitUntil("the menus", [] { return scene::Scenes::Active().Name() == "Menus"; });
  }

  TemporaryFolder device_;
  Driver game{StoredIn(device_)};
  std::unique_ptr<sandbox::GameServer> server_;
};

TEST_F(MatchmakingJourneys, PlaysTheComputerSignedOutAndComesBackToTheVsAiPanel) {
  Launch();
  game.Click("Login/vs-ai");
  game.WaitUntilShown("Matchmaking/vsai-panel");
  EXPECT_EQ(Word("Matchmaking/find"), "START");
  game.Click("Matchmaking/find");
  InTheDuel();
  EXPECT_TRUE(Says("far-name", "EASY AI"));
  ConcedeAndReturn();

  game.WaitUntilShown("Matchmaking/vsai-panel");
  EXPECT_TRUE(game.Find("Matchmaking/format-vs-ai")->HasClass("mm-seg--on"));
  EXPECT_TRUE(game.Find("Matchmaking/centre")->HasClass("mm--signed-out"));
  EXPECT_FALSE(game.IsShown("Matchmaking/recent-pane")) << "nobody is signed in";
}

// A signed-in player picks a deck, searches the ranked queue, is offered the sandbox's sparring bot
// after the wait, accepts, counts down into the seat, plays the duel to its end and finds it among
// the recent duels.
TEST_F(MatchmakingJourneys, FindsARankedDuelPlaysItAndFindsItAmongTheRecentDuels) {
  const std::string token = SignUp("ashwalker", std::string(kPassword));
  StoreLegalDeck(token, "second");
  StoreLegalDeck(token, "main");
  Launch();
  SignIn("ashwalker");
  game.Click("Dashboard/nav-play");
  game.WaitUntilShown("Matchmaking/queue-deck-second");
  EXPECT_TRUE(game.Find("Matchmaking/format-ranked")->HasClass("mm-seg--on"));
  game.Click("Matchmaking/queue-deck-second");
  EXPECT_TRUE(game.Find("Matchmaking/queue-deck-second")->HasClass("mm-deck--selected"));
  EXPECT_FALSE(game.Find("Matchmaking/queue-deck-main")->HasClass("mm-deck--selected"));

  game.Click("Matchmaking/find");
  game.WaitUntilShown("Matchmaking/state-searching");
  // The list is frozen while the search holds it.
  game.Click("Matchmaking/queue-deck-main");
  EXPECT_TRUE(game.Find("Matchmaking/queue-deck-second")->HasClass("mm-deck--selected"));
  game.Advance(Seconds(6));
  game.WaitUntilShown("Matchmaking/accept");
  game.Click("Matchmaking/accept");
  game.WaitUntilShown("Matchmaking/state-found");
  EXPECT_TRUE(Says("Matchmaking/them/name", "sparring-bot"));
  InTheDuel();
  EXPECT_TRUE(Says("far-name", "sparring-bot"));
  ConcedeAndReturn();

  game.WaitUntilShown("Matchmaking/duel-0");
  EXPECT_TRUE(Says("Matchmaking/duel-0/opponent", "Sparring Bot"));
  EXPECT_TRUE(game.Find("Matchmaking/duel-0/history-row")->HasClass("history-row--loss"))
      << "the duel was conceded";
  EXPECT_FALSE(game.IsShown("Matchmaking/duel-1")) << "one duel was played";
  EXPECT_TRUE(game.IsShown("Matchmaking/state-idle"));
}

}  // namespace
}  // namespace quennath
