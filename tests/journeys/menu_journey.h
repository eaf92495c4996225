#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "sandbox/game/game_server.h"
#include "support/driver/driver.h"
#include "support/temporary_folder.h"
#include "web_api_fixture.h"

namespace quennath {

/// The whole program over a device folder of its own, pointed at a sandbox web API of the test's
/// own, for a player who has been through the first-run setup and the screens' guides. Signs in by
/// pointer and keys through the sign-in screen.
class MenuJourney : public sandbox::WebApiTest {
 protected:
  /// Every screen's guide but the tutorials'.
  static constexpr std::string_view kEveryGuide =
      "Dashboard,Matchmaking,DeckManager,DeckBuilder,Settings,Rulebook,Collection";
  static constexpr std::string_view kPassword = "correct horse battery";

  /// `guidesSeen` is the settings' list of the guides the player has seen.
  explicit MenuJourney(std::string_view guidesSeen = kEveryGuide);

  /// Serves the web API and points the program at it.
  void SetUp() override;
  void TearDown() override;

  /// Points the program at the web API already served, and stores the player's settings.
  void PointAtTheWebApi();
  /// Serves the web API and a game server over its arena, whose bot answers at once and deals
  /// from one seed, and points the program at both. `faults`, when given, plans the servers'
  /// faults. The game server stops after the program has quit.
  void ServeWithAGameServer(std::shared_ptr<sandbox::FaultPlan> faults = nullptr);

  std::string Text(std::string_view path);
  /// Every text shown under `path`, in tree order.
  std::string Words(std::string_view path);
  /// Waits until `path` shows `text`; fails with what it showed instead.
  testing::AssertionResult Says(std::string_view path, std::string_view text);

  /// Launches the program and signs in as `who`.
  void SignIn(std::string_view who);
  /// Signs in as `who` on the sign-in screen of a program already launched.
  void SignInAgain(std::string_view who);
  /// Waits for the sign-in screen to take presses.
  void AwaitTheSignInScreen();
  /// Fills in and submits the sign-in form, and waits for the dashboard.
  void Submit(std::string_view who);
  /// Closes the website's latest post when it opens over the dashboard; gives whether it did.
  bool CloseTheWelcome();
  /// Replays a duel against the computer that the program opened before: when
  /// `QUENNATH_DUEL_SEEDS` holds "SEED,BOT SEED,DECK", as the log's line on opening the duel
  /// names them (DECK, the computer's, only when it was left to chance), the duels started from
  /// the vs-AI panel draw those. Call once the menus run.
  void PinTheDuelSeeds();

  TemporaryFolder device_;
  Driver game;
  std::unique_ptr<sandbox::GameServer> gameServer_;

 private:
  std::string guidesSeen_;
};

}  // namespace quennath
