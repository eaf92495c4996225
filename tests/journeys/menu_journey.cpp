/*
 * Runs the whole program against servers the test itself starts, from launch through sign-in to
 * the dashboard. Set-up starts the web API, then writes its address into the environment and the
 * settings file in the device folder, which has to happen before the program launches. After that
 * the helpers work through the driver: they wait for a named element by stepping frames, then
 * click or type. Duel seeds can be pinned from the environment once the menus are running.
 */
#include "menu_journey.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/composition.h"
#include "menus/matchmaking/matchmaking_screen.h"
#include "menus/matchmaking/vs_ai_panel.h"
#include "menus/shell/menu_shell.h"
#include "platform/host/detail/environment.h"
#include "platform/scene/scene.h"
#include "platform/ui/text_element.h"
#include "support/driver/driver_error.h"

namespace quennath {

namespace {

host::DeviceProfile StoredIn(const TemporaryFolder& folder) {
  host::DeviceProfile device;
  device.Storage = folder.Path();
  return device;
}

}  // namespace

// The driver takes its storage path from `device_`, so `device_` must stay declared before `game`
// in the class.
MenuJourney::MenuJourney(std::string_view guidesSeen)
    : game(StoredIn(device_)), guidesSeen_(guidesSeen) {}

void MenuJourney::SetUp() {
  Start();
  PointAtTheWebApi();
}

void MenuJourney::TearDown() {
  game.Quit();
  // The environment belongs to the process, so a value left here would reach the next test run in
  // it.
  unsetenv("QUENNATH_WEB");
  gameServer_.reset();
}

void MenuJourney::ServeWithAGameServer(std::shared_ptr<sandbox::FaultPlan> faults) {
  sandbox::GameServer::Options options;
  options.BotPause = std::chrono::milliseconds(0);
  options.Seed = 11;
  options.Faults = std::move(faults);
  gameServer_ = std::make_unique<sandbox::GameServer>(arena_, options);
  // The game server is built first because its port is needed here. This is a second start after
  // SetUp's, so the settings are written again from the current address.
  Start({}, "127.0.0.1:" + std::to_string(gameServer_->Port()));
  PointAtTheWebApi();
}

void MenuJourney::PointAtTheWebApi() {
  setenv("QUENNATH_WEB", web_->Url().c_str(), 1);
  unsetenv("QUENNATH_WEBSITE");
  const std::filesystem::path data = device_.Path() / "data";
  std::filesystem::create_directories(data);
  // The temporary stream closes at the end of the statement, so the file is complete on return.
  // `guidesSeen_` goes in unescaped and must hold no quotes or backslashes.
  std::ofstream(data / "settings.json")
      << R"({"webServer":")" << web_->Url()
      << R"(","setupDone":true,"placeholderArtNoticed":true,"guidesSeen":")" << guidesSeen_
      << R"("})";
}

std::string MenuJourney::Text(std::string_view path) {
  return game.Find<ui::TextElement>(path)->Text();
}

std::string MenuJourney::Words(std::string_view path) {
  std::string said;
  for (const auto& text : game.Find(path)->FindAll<ui::TextElement>())
    if (text->IsDisplayed()) said += text->Text() + " ";
  // Each text is followed by a space, the last one too: "A" and "B" give "A B ".
  return said;
}

testing::AssertionResult MenuJourney::Says(std::string_view path, std::string_view text) {
  for (int frame = 0; frame < 600 && !(game.IsShown(path) && Text(path) == text); ++frame)
    game.Step();
  if (game.IsShown(path) && Text(path) == text) return testing::AssertionSuccess();
  return testing::AssertionFailure() << path << " holds \"" << Text(path) << "\"";
}

void MenuJourney::SignIn(std::string_view who) {
  game.Launch(app::Start);
  SignInAgain(who);
}

void MenuJourney::SignInAgain(std::string_view who) {
  AwaitTheSignInScreen();
  Submit(who);
  CloseTheWelcome();
}

void MenuJourney::AwaitTheSignInScreen() {
  game.WaitUntilShown("Login/username");
  // Presses reach the menus once the start-up warm-up has closed over them.
  game.WaitUntilHidden("WarmupLoading");
}

void MenuJourney::Submit(std::string_view who) {
  game.Click("Login/username");
  game.Type(std::string(who));
  game.Click("Login/password");
  game.Type(std::string(kPassword));
  game.Click("Login/submit");
  game.WaitUntilShown("Dashboard/player");
}

bool MenuJourney::CloseTheWelcome() {
  // No dialog within 120 frames is an ordinary outcome, not a failure.
  for (int frame = 0; frame < 120 && !game.IsShown("dialog/close"); ++frame) game.Step();
  if (!game.IsShown("dialog/close")) return false;
  game.Click("dialog/close");
  game.WaitUntilHidden("dialog");
  return true;
}

void MenuJourney::PinTheDuelSeeds() {
  const std::optional<std::string> pinned = host::Environment("QUENNATH_DUEL_SEEDS");
  if (!pinned) return;
  auto* shell = scene::Scenes::Active().Find<menus::MenuShell>();
  if (!shell || !shell->Parts().Matchmaking) throw DriverError("the menus are not running");
  menus::VsAiPanel& panel = shell->Parts().Matchmaking->VsAi();
  const auto unfit = [&] {
    return DriverError("QUENNATH_DUEL_SEEDS holds `" + *pinned +
                       "`, which is not \"SEED,BOT SEED\" and a computer's deck");
  };
  std::vector<std::int64_t> seeds;
  std::string_view rest = *pinned;
  for (int field = 0; field < 3 && !rest.empty(); ++field) {
    const std::string_view said = rest.substr(0, rest.find(','));
    // The last field has no comma after it, so the minimum keeps the removal within what is left.
    rest.remove_prefix(std::min(rest.size(), said.size() + 1));
    if (field == 2) {
      // A deck left to chance is the third draw's place in the computer's list.
      const auto& bots = panel.VsAiBots();
      const auto bot = std::ranges::find(bots, said, &session::BotDeck::Id);
      if (bot == bots.end()) throw unfit();
      seeds.push_back(bot - bots.begin());
      break;
    }
    std::int64_t seed = 0;
    const auto [stop, error] = std::from_chars(said.data(), said.data() + said.size(), seed);
    // The whole field must be a number: "12x" stops at the x and is refused, as is an empty field.
    if (error != std::errc{} || stop != said.data() + said.size()) throw unfit();
    seeds.push_back(seed);
  }
  // A lone seed is refused, and so is anything after the deck.
  if (seeds.size() < 2 || !rest.empty()) throw unfit();
  // Past its end, the list is drawn again from its start.
  panel.SetSeeds([seeds = std::move(seeds), at = std::size_t{0}]() mutable {
    // Seeds 7 and 9 are drawn as 7, 9, 7; the check above keeps the divisor from being zero.
    return seeds[at++ % seeds.size()];
  });
}

}  // namespace quennath
