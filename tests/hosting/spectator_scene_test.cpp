// The spectator behaviour frame by frame in the duel scene as the program builds it: its board,
// its overlay and its seat names, entered through the scene crossing, over a watch of a match that
// the sandbox's game server hosts in the test.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/signal.h"
#include "hosting/kept_link.h"
#include "hosting/spectator_behaviour.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/ui/text_element.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/motion/chair_names.h"
#include "presentation/scene/duel_scene.h"
#include "presentation/scene/duel_ui.h"
#include "presentation/screen/duel_link.h"
#include "presentation/screen/duel_screen.h"
#include "presentation/screen/link_panel.h"
#include "presentation/screen/prompt_surface.h"
#include "presentation/services/crossing_plate_face.h"
#include "presentation/services/duel_return.h"
#include "presentation/services/scene_crossing.h"
#include "presentation/table/staged_table.h"
#include "presentation/table/table_dressing.h"
#include "rules/cards/decks.h"
#include "sandbox/arena.h"
#include "sandbox/faults.h"
#include "sandbox/game/game_server.h"
#include "session/server/server_link.h"
#include "support/driver/driver.h"
#include "words/duel/narration.h"

namespace quennath::hosting {
namespace {

using namespace std::chrono_literals;
using presentation::DuelLink;
using presentation::SceneCrossing;
using sandbox::Fault;
using sandbox::FaultKind;
using sandbox::FaultTarget;
using wire::PlayerId;

constexpr std::string_view kMenus = QuennathSpectatorBehaviour::MenusScene;
/// A playmat and an arena scenery of the shipped table dressing.
constexpr std::string_view kPhoenix = "temple-of-the-phoenix";

/// A plate that covers at its first step and is gone at the first step after it leaves.
class Plate final : public presentation::ICrossingPlate {
 public:
  void SetReduceMotion(bool) override {}
  void Fill(const std::optional<std::string>&, const std::optional<wire::SeatBadge>&,
            const std::optional<std::string>&, const std::optional<wire::SeatBadge>&) override {}
  void Bare() override {}
  void Enter() override { covering_ = true; }
  void Leave() override { covering_ = false; }
  void Advance(float) override {}
  bool Covering() const override { return covering_; }
  bool Gone() const override { return !covering_; }

 private:
  bool covering_ = false;
};

/// Ashwalker in seat One, dressed in the phoenix's playmat and arena, and Mirelle in seat Two,
/// undressed, seated by account at a match of the test's own game server. Nobody moves: the
/// watch sees the opening, as long as the test wants.
class WatchedScene : public testing::Test {
 protected:
  WatchedScene() {
    auto& server = game.Keep<sandbox::GameServer>(
        // The seats' own links ask nothing, and must not be closed for their silence.
        arena, sandbox::GameServer::Options{.Silence = 1h, .Faults = faults});
    port = server.Port();
    one = session::ServerLink::Connect(Address());
    const auto seated = one->Seat(std::nullopt, {.Account = "Ashwalker",
                                                 .Decklist = Deck(),
                                                 .Playmat = std::string(kPhoenix),
                                                 .Arena = std::string(kPhoenix)});
    match = seated.Match;
    two = session::ServerLink::Connect(Address());
    two->Seat(match, {.Account = "Mirelle", .Decklist = Deck()});
  }

  ~WatchedScene() override {
    game.Quit();
    one->Dispose();
    two->Dispose();
  }

  static wire::DecklistDocument Deck() {
    const wire::BotDeckDocument& deck = rules::BotDecks()[0];
    return {.MainDeck = deck.Main, .NexusDeck = deck.Nexus};
  }

  session::ServerAddress Address() const { return {.Host = "127.0.0.1", .Port = port}; }
  std::string Text() const { return fmt::format("127.0.0.1:{}", port); }

  /// Starts in the menus and crosses into the duel scene, where, once it has arrived, the
  /// spectator behaviour is made and pointed as the hand-off points it: at `watched` on `server`,
  /// from seat Two's side.
  void Enter(std::string server, std::optional<std::int64_t> watched = std::nullopt) {
    if (launched) {
      game.Restart();
    } else {
      launched = true;
      game.Launch([] {
        SceneCrossing::Install([](ui::Element&, std::shared_ptr<const ui::LayoutDocument>) {
          return std::make_unique<Plate>();
        });
        scene::Scenes::Register(std::string(kMenus), {.Build = [](scene::Scene&) {}});
        scene::Scenes::Register(presentation::kStagedScene, {.Build = presentation::BuildDuel});
        scene::Scenes::Load(kMenus);
      });
    }
    game.Step(2);
    spectator = nullptr;
    arrivals.Clear();
    arrivals.Add(SceneCrossing::Arrived(), [this, server, watched](scene::Scene& duel) {
      board = duel.Find<presentation::DuelPresenter>();
      host = duel.Find<presentation::DuelUi>();
      names = duel.Find<presentation::ChairNames>();
      dressing = duel.Find<presentation::TableDressing>();
      ASSERT_TRUE(board && host && names && dressing);
      spectator = &duel.Add("Spectator").Add<QuennathSpectatorBehaviour>();
      // In the delivery's order: the watch starts, then the overlay is named.
      spectator->Watch(board, names, server, watched.value_or(match), PlayerId::Two, 20);
      spectator->LeavesBy(host);
    });
    SceneCrossing::Client().Enter(presentation::kStagedScene, std::nullopt, std::nullopt);
    game.WaitUntil("the duel scene", [&] { return spectator != nullptr; });
  }

  presentation::DuelScreen& Screen() const { return *host->Screen(); }

  void WaitUntilShowing() {
    game.WaitUntil("a view of the watched duel", [&] { return spectator->Showing().has_value(); });
  }

  sandbox::Arena arena;
  std::shared_ptr<sandbox::FaultPlan> faults = std::make_shared<sandbox::FaultPlan>();
  Driver game;
  bool launched = false;
  int port = 0;
  std::int64_t match = 0;
  std::shared_ptr<session::ServerLink> one, two;
  presentation::DuelPresenter* board = nullptr;
  presentation::DuelUi* host = nullptr;
  presentation::ChairNames* names = nullptr;
  presentation::TableDressing* dressing = nullptr;
  QuennathSpectatorBehaviour* spectator = nullptr;
  Connections arrivals;
};

TEST_F(WatchedScene, ArrivesWithTheSeatsNamedTheTableDressedAndTellsTheCrossingItIsReady) {
  Enter(Text());
  game.WaitUntil("the seats named", [&] { return spectator->Named(); });
  WaitUntilShowing();
  game.Step(2);

  EXPECT_EQ(board->Viewer(), PlayerId::Two);
  EXPECT_EQ(spectator->PlayerOneAccount(), "Ashwalker");
  EXPECT_EQ(spectator->PlayerTwoAccount(), "Mirelle");
  EXPECT_EQ(game.Find<ui::Label>("near-name")->Text(), "Mirelle");
  EXPECT_EQ(game.Find<ui::Label>("far-name")->Text(), "Ashwalker");
  // Seen from seat Two, seat One's arena stands on the far side.
  EXPECT_TRUE(dressing->FarScenery());
  EXPECT_FALSE(dressing->NearScenery());
  EXPECT_EQ(Screen().Link(), DuelLink::Healthy);
  ASSERT_TRUE(SceneCrossing::Current());
  EXPECT_EQ(SceneCrossing::Current()->Readied, 1);
  game.WaitUntil("the plate lowered", [] { return !SceneCrossing::Current()->Up(); });
  EXPECT_EQ(host->MatchmakingTab, presentation::DuelDestination::LiveMatches);
}

TEST_F(WatchedScene, TheConnectionDisplayFollowsADropALostRoundAndTheResume) {
  Enter(Text());
  WaitUntilShowing();
  const int drawn = board->Drawings();
  // The link goes, and a whole round of tries cannot take the watch back.
  faults->Add({.Kind = FaultKind::Drop, .Target = FaultTarget::Game, .Path = "Play", .Times = 1});
  faults->Add(
      {.Kind = FaultKind::Drop, .Target = FaultTarget::Game, .Path = "WatchMatch", .Times = 6});
  game.WaitUntil("reconnecting shown", [&] { return Screen().Link() == DuelLink::Reconnecting; });
  game.WaitUntil("the link shown lost", [&] { return Screen().Link() == DuelLink::Lost; }, 60s);
  EXPECT_TRUE(faults->Planned().empty());
  // A spectator has no seat to retake: the banner alone says so, and the lost watch waits for a
  // fresh round, which the application's return asks of every lost link.
  EXPECT_FALSE(Screen().Links().Lost().IsShown());
  EXPECT_TRUE(Screen().Links().Connection().IsShown());
  EXPECT_EQ(Screen().Links().ConnectionLine().Text(),
            words::Narration::Say(words::Phrase::LineConnectionLost));
  ResumeRule::Resumed(1s);
  game.WaitUntil("the link shown healthy", [&] { return Screen().Link() == DuelLink::Healthy; });
  EXPECT_EQ(spectator->Stopped(), nullptr);
  EXPECT_FALSE(Screen().Halting());
  EXPECT_EQ(board->Drawings(), drawn) << "the board, unchanged, is not drawn again";
}

TEST_F(WatchedScene, ASeatThatDropsShowsItsCountdown) {
  Enter(Text());
  WaitUntilShowing();
  two->Dispose();
  game.WaitUntil("Mirelle's countdown",
                 [&] { return Screen().Links().AwaySince(PlayerId::Two).has_value(); });
  EXPECT_FALSE(Screen().Links().AwaySince(PlayerId::One));
}

TEST_F(WatchedScene, AStoppedWatchHaltsTheOverlayWithWhy) {
  int closed = 0;
  {
    sandbox::Arena gone;
    closed = sandbox::GameServer(gone).Port();
  }
  struct Case {
    const char* name;
    std::string server;
    std::optional<std::int64_t> match;
    words::Phrase halt;
    std::string failure;
  };
  const Case cases[] = {
      {"a match the server does not host", Text(), 4242, words::Phrase::LineSeatStopped,
       "The server refused that: there is no match 4242"},
      {"nobody listening", fmt::format("127.0.0.1:{}", closed), std::nullopt,
       words::Phrase::LineConnectionLost, ""},
      {"a text that is no address", "127.0.0.1", std::nullopt, words::Phrase::LineSeatStopped,
       "`127.0.0.1` is not a server address. It is a host and a port, as `127.0.0.1:9000`, and "
       "it is the same string `Quennath.Cli --server` takes"},
  };
  for (const Case& stopping : cases) {
    SCOPED_TRACE(stopping.name);
    game.AllowError("the watch of match");
    Enter(stopping.server, stopping.match);
    game.WaitUntil("the watch stopped", [&] { return spectator->Stopped() != nullptr; });
    game.Step();
    EXPECT_EQ(Screen().Halting(), words::Narration::Say(stopping.halt));
    if (!stopping.failure.empty()) EXPECT_EQ(Describe(spectator->Stopped()), stopping.failure);
    EXPECT_EQ(Screen().Link(), DuelLink::Healthy);
    EXPECT_FALSE(spectator->Showing());
  }
}

TEST_F(WatchedScene, LeavingReturnsToTheMenusLiveMatches) {
  Enter(Text());
  WaitUntilShowing();
  game.WaitUntil("the plate lowered", [] { return !SceneCrossing::Current()->Up(); });
  game.Click(std::string(presentation::PromptSurface::LeaveName));
  game.Click(std::string(presentation::LinkPanel::LeaveGoName));
  EXPECT_FALSE(spectator->Following());
  EXPECT_EQ(presentation::DuelReturn::Take(), presentation::DuelDestination::LiveMatches);
  game.WaitUntil("the menus", [] { return scene::Scenes::Active().Name() == kMenus; });
}

}  // namespace
}  // namespace quennath::hosting
