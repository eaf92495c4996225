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

}  // namespace
}  // namespace quennath
