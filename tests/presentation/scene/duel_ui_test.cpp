/*
 * Launches the real duel scene under a test driver and checks how DuelUi joins the board, the duel
 * screen and the ways out to the menus. Open builds the scene, finds DuelUi and the presenter in
 * it and shows a small fixed view. The tests then act as a player would, with clicks and keys, or
 * emit the screen's signals directly, and read the result from the screen, the board or the
 * destination left in DuelReturn. Scene changes are recorded in a list instead of carried out.
 */
#include "presentation/scene/duel_ui.h"

#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "board_views.h"
#include "platform/host/input_event.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene.h"
#include "platform/ui/element.h"
#include "presentation/board/card_zone.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/board/inspect_stage.h"
#include "presentation/motion/travel/card_travel.h"
#include "presentation/scene/duel_scene.h"
#include "presentation/screen/duel_screen.h"
#include "presentation/screen/outcome_panel.h"
#include "presentation/services/duel_return.h"
#include "presentation/services/scene_crossing.h"
#include "presentation/table/mat_controller.h"
#include "presentation/table/staged_table.h"
#include "support/driver/driver.h"

namespace quennath::presentation {
namespace {

using wire::PlayerId;

/// The duel scene as the program builds it, over a board showing seat One: #1 and #2 in its
/// archive, #3 in its hand.
class Host : public testing::Test {
 protected:
  // May be called more than once in a test: emplace destroys the running driver before it starts
  // the next, and host and board are looked up afresh. Pointers taken from an earlier scene are
  // dead after that, while the loaded list keeps its entries. The first two steps let the scene
  // load before it is searched; the last two let the shown view reach the screen.
  void Open(host::DeviceProfile device = {}) {
    game.emplace(device);
    game->Launch([] {
      scene::Scenes::Register(kStagedScene, {.Build = BuildDuel});
      scene::Scenes::Load(kStagedScene);
    });
    game->Step(2);
    scene::Scene* duel = scene::Scenes::Find(kStagedScene);
    ASSERT_TRUE(duel);
    host = duel->Find<DuelUi>();
    board = duel->Find<DuelPresenter>();
    ASSERT_TRUE(host && board);
    // Stands in for the real scene load, so leaving the duel only notes the name and the duel
    // scene stays up for further checks.
    host->LoadScene = [this](std::string_view scene) { loaded.emplace_back(scene); };
    wire::PlayerView view = SeatView(PlayerId::One);
    view.Own.Board.Discard = {Card(1), Card(2)};
    view.Own.Hand = {Card(3)};
    view.Own.Board.Hp = 20;
    // The view is only shown. No session is attached as Refresh would do, so the board is not
    // seated and cannot play an action.
    board->Show(view, std::nullopt, SmallCatalogue(), {});
    game->Step(2);
  }

  DuelScreen& Screen() { return *host->Screen(); }

  std::optional<Driver> game;
  DuelUi* host = nullptr;
  DuelPresenter* board = nullptr;
  std::vector<std::string> loaded;
};

TEST_F(Host, TheOverlayOpensOverTheBoardWithTheTurnStripAndTheEye) {
  Open();
  ASSERT_TRUE(host->Screen());
  EXPECT_EQ(Screen().Board(), board);
  EXPECT_TRUE(Screen().Turning());
  EXPECT_TRUE(Screen().Eye());
  EXPECT_FALSE(host->Root()->HasClass(DuelScreen::PhoneClass));
  // The 20 is the Hp that Open put into the view, so this also proves that the view reached the
  // overlay's labels.
  EXPECT_EQ(game->Find<ui::Label>("near-hp")->Text(), "20");
}

TEST_F(Host, TheBoardsCardsTravelAndItsDeparturesGoToCardTravel) {
  Open();
  const auto* travel = board->Owner().Get<CardTravel>();
  ASSERT_TRUE(travel);
  EXPECT_EQ(travel->Board(), board);
  EXPECT_TRUE(board->HandsDeparturesTo(travel));
}

TEST_F(Host, OnAPhoneTheOverlayIsMarkedForIt) {
  Open(Driver::Phone());
  EXPECT_TRUE(host->Root()->HasClass(DuelScreen::PhoneClass));
}

TEST_F(Host, ATapOnTheTableBetweenTheOverlaysControlsRipplesTheMat) {
  for (const host::DeviceProfile& device : {host::DeviceProfile{}, Driver::Phone()}) {
    Open(device);
    MatController* near = nullptr;
    // The search covers the mats of both sides; the click below is aimed at the near one's centre,
    // projected through the duel's camera.
    for (MatController* mat : scene::Scenes::Find(kStagedScene)->FindAll<MatController>())
      if (mat->Side == TableSide::Near) near = mat;
    ASSERT_TRUE(near);
    const Vec3 middle = Screen().Eye()->WorldToScreen(near->Owner().Position());
    game->Click(Vec2{middle});
    EXPECT_EQ(near->PulseData()[0].w, 1) << "the overlay lets the tap through to the table";
  }
}

TEST_F(Host, EscapeClosesOneLayerAtATimeTheCardFirstThenThePileThenTheLog) {
  Open();
  Screen().OpenLog();
  // The layers are opened in the reverse of the order in which they must close: log, pile, card.
  // The pile holds #1 and #2, and #1 is the card inspected out of it.
  ASSERT_TRUE(Screen().View(board->Zone({PlayerId::One, ZoneKind::Discard, 0})));
  Screen().Inspect(board->EntityFor({1}));
  ASSERT_TRUE(Screen().Inspecting());

  game->PressKey(host::Key::Escape);
  EXPECT_FALSE(Screen().Inspecting());
  EXPECT_TRUE(Screen().ViewerOpen());
  EXPECT_TRUE(Screen().LogOpen());
  game->PressKey(host::Key::Escape);
  EXPECT_FALSE(Screen().ViewerOpen());
  EXPECT_TRUE(Screen().LogOpen());
  game->PressKey(host::Key::Escape);
  EXPECT_FALSE(Screen().LogOpen());
}

/// What covers the duel, as the in-duel settings do: it takes the escape key while it covers.
struct SettingsCover final : IDuelCover {
  bool Covering() const override { return covers; }
  void Back() override { ++backs; }

  bool covers = true;
  int backs = 0;
};

TEST_F(Host, AnEscapeGoesOnlyToWhatCoversTheDuelWhileItCovers) {
  Open();
  SettingsCover settings;
  // The host gets a bare address, so the cover has to live until the last key press of the test.
  host->Cover = &settings;
  Screen().Inspect(board->EntityFor({1}));
  game->PressKey(host::Key::Escape);
  EXPECT_EQ(settings.backs, 1);
  EXPECT_TRUE(Screen().Inspecting()) << "the card stays open under the settings";
  settings.covers = false;
  game->PressKey(host::Key::Escape);
  EXPECT_EQ(settings.backs, 1);
  EXPECT_FALSE(Screen().Inspecting());
}

TEST_F(Host, AnEscapeOnADecidedDuelWithNothingOpenBringsTheOutcomeBack) {
  Open();
  wire::PlayerView won = SeatView(PlayerId::One);
  won.Result = wire::GameResult::Won{.Player = PlayerId::One};
  board->Show(won, std::nullopt, SmallCatalogue(), {});
  game->WaitUntilShown(OutcomePanel::OutcomeBoardName);
  // This click puts the outcome away and leaves the board in view, which is the state an escape
  // must be able to undo.
  game->Click(std::string(OutcomePanel::OutcomeBoardName));
  ASSERT_FALSE(Screen().OutcomeShown());
  Screen().OpenLog();
  game->PressKey(host::Key::Escape);
  EXPECT_FALSE(Screen().LogOpen());
  EXPECT_FALSE(Screen().OutcomeShown()) << "an open layer closes first";
  game->PressKey(host::Key::Escape);
  EXPECT_TRUE(Screen().OutcomeShown());
}

TEST_F(Host, AnInspectedCardRisesOnItsOwnTimedStage) {
  Open();
  Screen().Inspect(board->EntityFor({3}));
  ASSERT_TRUE(host->Stage());
  EXPECT_TRUE(host->Stage()->Timed);
}

TEST_F(Host, TheWaysOutLeaveForTheMenusWithADestination) {
  Open();
  Screen().ReturningToMatchmaking.emit();
  EXPECT_EQ(DuelReturn::Take(), DuelDestination::Matchmaking);
  Screen().ReturningToMainMenu.emit();
  EXPECT_EQ(DuelReturn::Take(), DuelDestination::Dashboard);
  // Without a listener, leaving returns to matchmaking; with one, the listener decides.
  Screen().Leaving.emit();
  EXPECT_EQ(DuelReturn::Take(), DuelDestination::Matchmaking);
  int decided = 0;
  host->Leaving.connect([&] { ++decided; });
  Screen().Leaving.emit();
  EXPECT_EQ(decided, 1);
  // Take empties what it returns, so nullopt here means that the listener's path set no
  // destination. It loaded no scene either: the three loads below come from the two returns and
  // the one Leaving without a listener.
  EXPECT_EQ(DuelReturn::Take(), std::nullopt);
  EXPECT_THAT(loaded, testing::ElementsAre("Menus", "Menus", "Menus"));
}

TEST_F(Host, InATutorialTheMainMenuIsLeavingAndTheTutorialDecides) {
  Open();
  host->ShowsATutorial();
  Screen().ReturningToMainMenu.emit();
  EXPECT_EQ(DuelReturn::Take(), DuelDestination::Dashboard);
  // With no listener the main menu went to the dashboard as usual; from here on the same signal
  // must arrive as Leaving and set no destination.
  int decided = 0;
  host->Leaving.connect([&] { ++decided; });
  Screen().ReturningToMainMenu.emit();
  EXPECT_EQ(decided, 1);
  EXPECT_EQ(DuelReturn::Take(), std::nullopt);
}

TEST_F(Host, ADemoAlwaysLeavesForTheDeckManager) {
  Open();
  host->ShowsADemo();
  // Outside a demo a connected listener would take over the leaving; here it must not keep the
  // destination from being set.
  host->Leaving.connect([] {});
  Screen().Leaving.emit();
  EXPECT_EQ(DuelReturn::Take(), DuelDestination::DeckManager);
}

TEST_F(Host, ABoardThatIsNotSeatedDropsWhatTheScreenChooses) {
  Open();
  const auto offer = session::ActionOffer::Make(2, PlayerId::One, {wire::DuelAction::Pass{}});
  // The offer is put on the board directly, so there is something to choose although no session
  // stands behind it. It must still be there, the same object, after the choice is dropped.
  board->Offered(offer);
  Screen().Chosen.emit(offer->At(0));
  EXPECT_FALSE(board->Playing());
  EXPECT_EQ(board->Offer(), offer);
}

TEST_F(Host, TheEffectsAreMadeWhenFirstAskedFor) {
  Open();
  ASSERT_TRUE(host->Effects());
  EXPECT_EQ(host->Effects(), host->Effects()) << "made once";
}

TEST_F(Host, ABoardThatGoesTakesTheScreenItsStageAndItsEffectsWithIt) {
  Open();
  // The stage and the effects are both brought into being first; otherwise the null checks after
  // the board goes would prove nothing.
  Screen().Inspect(board->EntityFor({3}));
  ASSERT_TRUE(host->Stage());
  ASSERT_TRUE(host->Effects());
  board->Destroy();
  game->Step();
  EXPECT_EQ(host->Screen(), nullptr) << "nothing opens over a board that is gone";
  EXPECT_EQ(host->Stage(), nullptr);
  EXPECT_EQ(host->Effects(), nullptr);
  // The overlay's document stays; keys and later frames reach nothing that is gone.
  game->PressKey(host::Key::Escape);
  // No expectation follows: the test passes if the key and these frames run without touching a
  // destroyed object.
  game->Step(2);
}

}  // namespace
}  // namespace quennath::presentation
