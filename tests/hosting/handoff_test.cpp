/*
 * Checks how the record of a coming duel, be it a demo, a watch, a tutorial or a replay, is left
 * in DuelHandoff's static storage and then delivered into a loaded scene. The Handoff tests work
 * on that storage alone: filling, replacing, taking, refusing and dropping. The Delivery tests
 * load a scene named Staged, with a record handed over before or after the load, and look at what
 * became of its presenter, overlay and behaviours. The last test stands apart and reads a
 * development seat through a made-up environment lookup.
 */
#include "hosting/duel_handoff.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "staged_duel.h"

#include "core/errors.h"
#include "core/process_state.h"
#include "hosting/development_seat.h"
#include "hosting/duel_behaviour.h"
#include "hosting/replay_behaviour.h"
#include "hosting/spectator_behaviour.h"
#include "hosting/tutorials/held_tutorial.h"
#include "hosting/tutorials/tutorial_behaviour.h"
#include "platform/scene/scene.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/scene/duel_scene.h"
#include "presentation/scene/duel_ui.h"
#include "presentation/screen/duel_screen.h"
#include "presentation/services/scene_crossing.h"
#include "presentation/table/staged_table.h"
#include "recorded_duel.h"
#include "session/native/in_process_duel_session.h"
#include "session/native/in_process_replay.h"
#include "support/driver/driver.h"

namespace quennath::hosting {
namespace {

using wire::PlayerId;

class Handoff : public testing::Test {
 protected:
  // The hand-off is reached through static functions, so a record left behind would outlive the
  // fixture. Resetting here lets the next test begin with nothing held, which several of them take
  // for granted.
  ~Handoff() override { ProcessState::Reset(); }
};

/// A tutorial of no steps, over two empty decklists.
HeldTutorial Lesson(std::string id = "01-first-duel") {
  // The id goes in as given, so Lesson("") reaches the constructor's own refusal of an empty id.
  return HeldTutorial(
      std::move(id),
      std::make_shared<const Tutorial>(
          5, PlayerId::One, json::Document::Parse("{}"), json::Document::Parse("{}"),
          TutorialOpponent{TutorialText::InEnglish("Mora"), {}}, std::vector<TutorialStep>{}),
      "Ada", "fox");
}

TEST_F(Handoff, TheDemoBoardIsAnUntouchedTableOnBothSidesWithNoPrintings) {
  const wire::SpectatorView board = HeldDemo::Board();
  EXPECT_EQ(board.Seat, PlayerId::One);
  EXPECT_EQ(board.TurnNumber, 0);
  EXPECT_EQ(board.Phase, wire::TurnPhase::Action);
  EXPECT_TRUE(board.Result.Is<wire::GameResult::Ongoing>());
  // One check covers five optional parts: if a single one of them were set, the whole expression
  // would be true.
  EXPECT_FALSE(board.ToAct || board.Prompt || board.Window || board.Arena || board.Battle);
  // Near and Far share the type used for an opponent's side, so one loop can hold both to the same
  // numbers.
  for (const wire::OpponentSideView* side : {&board.Near, &board.Far}) {
    EXPECT_EQ(side->Board.Hp, 20);
    EXPECT_EQ(side->Board.MaxHp, 20);
    // The size is asserted before the loop because a loop over an empty row would pass without
    // checking a slot.
    ASSERT_EQ(side->Board.Army.size(), 5u);
    for (const auto& slot : side->Board.Army) EXPECT_FALSE(slot);
    ASSERT_EQ(side->TrapZones.size(), 3u);
    for (const auto& slot : side->TrapZones) EXPECT_FALSE(slot);
    EXPECT_EQ(side->Board.MainDeckSize, 40);
    EXPECT_EQ(side->NexusDeckCount, 13);
    EXPECT_EQ(side->HandCount, 0);
    EXPECT_TRUE(side->Board.Discard.empty() && side->Board.Exile.empty());
  }
  EXPECT_TRUE(HeldDemo::NoPrintings().Printings.empty());
  EXPECT_TRUE(HeldDemo::NoPrintings().Keywords.empty());
}

TEST_F(Handoff, TheSecondStagedOpeningIsReadFromItsResource) {
  EXPECT_EQ(DuelOpening::ResourcePath, "QuennathOpeningSeed1");
  EXPECT_NE(DuelOpening::Document().find("\"cardSet\""), std::string::npos);
}

TEST_F(Handoff, HoldsOneRecordAtATimeAndListensOnlyWhileItHoldsOne) {
  EXPECT_FALSE(DuelHandoff::Holding());
  EXPECT_FALSE(DuelHandoff::TakeDemo()) << "an empty slot gives none";
  EXPECT_FALSE(DuelHandoff::Listening());

  DuelHandoff::HandOver(HeldDemo("sleeve-a", "mat-a", "arena-a"));
  // This overload takes the parts of a watch (server, match, seat and poll) and not a finished
  // record. The getters below must give back the same four values.
  DuelHandoff::HandOver("127.0.0.1:9001", 7, PlayerId::Two, 250);
  EXPECT_TRUE(DuelHandoff::Holding());
  EXPECT_TRUE(DuelHandoff::Listening());
  // Asking for the wrong kind is a miss without side effects: it returns nothing and leaves both
  // the held watch and the listening as they were.
  EXPECT_FALSE(DuelHandoff::TakeDemo()) << "the watch replaced the demo";
  EXPECT_TRUE(DuelHandoff::Listening()) << "the watch is still held";

  // Taking moves the record out, so the same call that returns the watch also empties the storage
  // and ends the listening.
  const std::optional<HeldWatch> watch = DuelHandoff::TakeWatch();
  ASSERT_TRUE(watch);
  EXPECT_EQ(watch->Server(), "127.0.0.1:9001");
  EXPECT_EQ(watch->Match(), 7);
  EXPECT_EQ(watch->Seat(), PlayerId::Two);
  EXPECT_EQ(watch->Poll(), 250);
  EXPECT_FALSE(DuelHandoff::Holding());
  EXPECT_FALSE(DuelHandoff::Listening());
}

TEST_F(Handoff, HoldsATutorialInItsOwnSlotUntilItIsTakenOrReplaced) {
  DuelHandoff::HandOver(Lesson());
  EXPECT_TRUE(DuelHandoff::Holding());
  EXPECT_TRUE(DuelHandoff::Listening());
  EXPECT_FALSE(DuelHandoff::TakeDemo()) << "the other slots stay empty";
  EXPECT_TRUE(DuelHandoff::Listening());
  const std::optional<HeldTutorial> taken = DuelHandoff::TakeTutorial();
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->Id(), "01-first-duel");
  EXPECT_EQ(taken->Name(), "Ada");
  EXPECT_FALSE(DuelHandoff::Holding());
  EXPECT_FALSE(DuelHandoff::Listening()) << "the last record was taken";
  EXPECT_FALSE(DuelHandoff::TakeTutorial());

  // A tutorial replaces what was held, and is replaced and dropped in turn.
  DuelHandoff::HandOver(HeldDemo("s", "m", "a"));
  DuelHandoff::HandOver(Lesson("02-combat"));
  EXPECT_FALSE(DuelHandoff::TakeDemo());
  DuelHandoff::HandOver(HeldDemo("s", "m", "a"));
  EXPECT_FALSE(DuelHandoff::TakeTutorial());
  DuelHandoff::HandOver(Lesson());
  // Drop gives nothing back, yet it must end the listening just as a take does.
  DuelHandoff::Drop();
  EXPECT_FALSE(DuelHandoff::Holding());
  EXPECT_FALSE(DuelHandoff::Listening());
}

TEST_F(Handoff, RefusesAMissingRecordAndKeepsWhatItHeld) {
  DuelHandoff::HandOver(HeldDemo("s", "m", "a"));
  // Turns a refusal into the name of the refused argument. When nothing is thrown the result is an
  // empty string, which matches none of the expected names, so a missing refusal fails the
  // comparison. Exceptions of other types pass through and fail the test.
  const auto parameterOf = [](auto handOver) -> std::string {
    try {
      handOver();
    } catch (const ArgumentError& error) {
      return error.Parameter();
    }
    return "";
  };
  // The empty pointer and the empty optionals below are spelled with their types because the type
  // is what selects the HandOver overload under test.
  EXPECT_EQ(parameterOf([] { DuelHandoff::HandOver(std::shared_ptr<SeatedPlay>(), 32, 33); }),
            "seated");
  EXPECT_EQ(parameterOf([] { DuelHandoff::HandOver(std::optional<HeldReplay>()); }), "replaying");
  EXPECT_EQ(parameterOf([] { DuelHandoff::HandOver(std::optional<HeldDemo>()); }), "showing");
  EXPECT_EQ(parameterOf([] { DuelHandoff::HandOver(std::optional<HeldTutorial>()); }), "playing");
  // These last two refusals come from building the tutorial record, before a hand-over is even
  // attempted.
  EXPECT_EQ(parameterOf([] { (void)Lesson(""); }), "id");
  EXPECT_EQ(parameterOf([] { HeldTutorial("01-first-duel", nullptr, {}, {}); }), "tutorial");
  // The demo from the first line is still there after four refused hand-overs, so a refusal must
  // come before the old record is cleared.
  EXPECT_TRUE(DuelHandoff::TakeDemo());
}

TEST_F(Handoff, AFailedCrossingDropsWhatIsHeld) {
  DuelHandoff::HandOver(HeldDemo("s", "m", "a"));
  // The signal is emitted by hand, with no crossing running. It reaches the hand-off because
  // holding a record is what makes it listen.
  presentation::SceneCrossing::Failed().emit();
  EXPECT_FALSE(DuelHandoff::Holding());
  EXPECT_FALSE(DuelHandoff::Listening());
}

/// The program with a "Staged" scene of the given recipe, loaded outside any crossing.
class Delivery : public testing::Test {
 protected:
  // Delivery happens within the load, so a record meant for this scene has to be handed over
  // before Open is called. A test that wants to call Deliver itself opens the scene first, with
  // nothing held.
  void Open(std::function<void(scene::Scene&)> build) {
    duel = StagedDuel::Load(game, std::move(build)).Scene;
    ASSERT_TRUE(duel);
  }

  Driver game;
  // Points at the scene set by Open and is null until then; the fixture does not delete it.
  scene::Scene* duel = nullptr;
};

TEST_F(Delivery, ASceneLoadedWithNothingHeldIsLeftAlone) {
  Open(presentation::BuildDuel);
  auto* board = duel->Find<presentation::DuelPresenter>();
  ASSERT_TRUE(board);
  EXPECT_FALSE(board->HasView());
  EXPECT_FALSE(duel->Find<QuennathDuelBehaviour>());
  // False is the answer for nothing held, as opposed to the exception thrown when a held record
  // cannot be delivered.
  EXPECT_FALSE(DuelHandoff::Deliver(*duel));
}

TEST_F(Delivery, ADemoIsDrawnOverNoPrintingsAndMarkedOnTheOverlay) {
  DuelHandoff::HandOver(HeldDemo("sleeve-a", "mat-a", "arena-a"));
  Open(presentation::BuildDuel);
  EXPECT_FALSE(DuelHandoff::Holding());
  EXPECT_FALSE(DuelHandoff::Listening());
  auto* board = duel->Find<presentation::DuelPresenter>();
  ASSERT_TRUE(board && board->HasView());
  EXPECT_TRUE(board->Spectated());
  EXPECT_EQ(board->OwnHp(), 20);
  EXPECT_EQ(board->OpponentHp(), 20);
  // The test steps no frame of its own, so the one drawing was made while the scene loaded.
  EXPECT_EQ(board->Drawings(), 1);
  auto* host = duel->Find<presentation::DuelUi>();
  ASSERT_TRUE(host && host->Screen());
  EXPECT_TRUE(host->Screen()->Demo());
}

TEST_F(Delivery, ADemoNeedsNeitherSeatNamesNorAnOverlayHost) {
  DuelHandoff::HandOver(HeldDemo("s", "m", "a"));
  Open(presentation::BuildStaged);
  EXPECT_TRUE(duel->Find<presentation::DuelPresenter>()->HasView());
  EXPECT_FALSE(duel->Find<QuennathDuelBehaviour>()) << "a demo adds no seated behaviour";
}

TEST_F(Delivery, AReplayIsPlayedByABehaviourAddedToTheBoardsObject) {
  const presentation::RecordedDuel recorded = presentation::PlayAndRecord(2);
  session::ReplayOpening opening =
      session::InProcessReplay::Open("baseset", recorded.Record, PlayerId::One);
  // The opening is a result with several possible outcomes, and As gives null for the wrong one.
  // The assertion stops the test before a failed opening is dereferenced.
  const auto* opened = opening.As<session::ReplayOpening::Opened>();
  ASSERT_TRUE(opened);
  DuelHandoff::HandOver(HeldReplay(
      opened->Replay,
      session::InProcessDuelSession::Catalogue(R"({"cardSet":"baseset"})").Catalogue, PlayerId::One,
      {"Ashwalker", "Gold", 3, 1512, 14}, {"Mirelle", "", 0, 1498, std::nullopt}, false));
  Open(presentation::BuildDuel);
  EXPECT_FALSE(DuelHandoff::Holding());
  auto* board = duel->Find<presentation::DuelPresenter>();
  // The behaviour is looked up on the presenter's own object and not across the scene, which
  // proves where it was added.
  auto* replay = board->Owner().Get<QuennathReplayBehaviour>();
  ASSERT_TRUE(replay);
  EXPECT_FALSE(replay->Stopped());
  // The replay behaviour reads its frames while the game steps, so the view is checked after two
  // steps. The frame count is only a lower bound because the replay's pace is not tested here.
  game.Step(2);
  EXPECT_TRUE(board->HasView());
  EXPECT_GE(replay->FramesRead(), 1);
}

TEST_F(Delivery, TheTutorialBehaviourIsFoundOrAddedToTheBoardsObject) {
  Open(presentation::BuildDuel);
  auto* board = duel->Find<presentation::DuelPresenter>();
  ASSERT_TRUE(board);
  EXPECT_FALSE(duel->Find<QuennathTutorialBehaviour>());
  QuennathTutorialBehaviour& teacher = DuelHandoff::Teacher(*board);
  EXPECT_EQ(&teacher.Owner(), &board->Owner());
  // Comparing addresses shows that the second call returned the existing behaviour and did not add
  // another beside it.
  EXPECT_EQ(&DuelHandoff::Teacher(*board), &teacher) << "and found again";
}

TEST_F(Delivery, ASpectatorBehaviourInTheSceneIsSwitchedOffForAnythingButAWatch) {
  DuelHandoff::HandOver(HeldDemo("s", "m", "a"));
  // The recipe adds the spectator behaviour before delivery runs, so delivery has to deal with one
  // it did not create.
  Open([](scene::Scene& staged) {
    presentation::BuildDuel(staged);
    staged.Add("spectator").Add<QuennathSpectatorBehaviour>();
  });
  auto* spectator = duel->Find<QuennathSpectatorBehaviour>();
  ASSERT_TRUE(spectator);
  // The behaviour is disabled and not removed: Find still returns it, but it follows no match.
  EXPECT_FALSE(spectator->IsEnabled());
  EXPECT_FALSE(spectator->Following());
}

TEST_F(Delivery, ASceneWithoutABoardFailsTheDeliveryAndHoldsNothingAfter) {
  // Here the delivery fails inside the load, where it surfaces as a reported error and not as an
  // exception from Open. The driver has to be told in advance to accept it.
  game.AllowError("has no DuelPresenter");
  DuelHandoff::HandOver(HeldDemo("s", "m", "a"));
  Open([](scene::Scene& bare) { bare.Add("empty"); });
  EXPECT_FALSE(DuelHandoff::Holding());

  // The same failure again, now by a direct call, so that the exception and its exact text can be
  // caught.
  DuelHandoff::HandOver(HeldDemo("s", "m", "a"));
  try {
    DuelHandoff::Deliver(*duel);
    ADD_FAILURE() << "delivered into a scene without a board";
  } catch (const InvalidOperationError& error) {
    EXPECT_STREQ(error.what(),
                 "the scene `Staged` has no DuelPresenter, so there is no board for a duel to be "
                 "drawn on and nothing for this hand-off to be delivered into");
  }
  // The record is gone even though delivery threw, so a scene loaded later cannot receive a stale
  // one.
  EXPECT_FALSE(DuelHandoff::Holding());
  EXPECT_FALSE(DuelHandoff::Listening());
}

TEST_F(Delivery, AWatchNeedsASpectatorBehaviourInTheScene) {
  Open(presentation::BuildDuel);
  // Handed over only after the load, so the load had nothing to deliver and the direct call below
  // is the first attempt.
  DuelHandoff::HandOver("127.0.0.1:9001", 7, PlayerId::One, 250);
  try {
    DuelHandoff::Deliver(*duel);
    ADD_FAILURE() << "a watch was delivered into a scene with no spectator behaviour";
  } catch (const InvalidOperationError& error) {
    EXPECT_STREQ(error.what(),
                 "the scene `Staged` has no QuennathSpectatorBehaviour, so there is nothing in it "
                 "to point at the match this hand-off was to watch");
  }
  EXPECT_FALSE(DuelHandoff::Holding());
}

TEST_F(Delivery, ASeatedBehaviourTheSceneWasBuiltWithDialsNothingWhenAnotherKindIsDelivered) {
  DuelHandoff::HandOver(HeldDemo("s", "m", "a"));
  // Set up to dial a server that is not there, which would be reported as a failure.
  Open([](scene::Scene& staged) {
    presentation::BuildDuel(staged);
    // The behaviour gets a presenter, a server and an account, so it is not idle for want of
    // settings; only the delivery of the demo can keep it from dialling.
    auto& seat = staged.Add("seat").Add<QuennathDuelBehaviour>();
    seat.presenter = staged.Find<presentation::DuelPresenter>();
    seat.server = "not an address";
    seat.account = "ada";
  });
  // Two frames give the behaviour its chance to start dialling before it is looked at.
  game.Step(2);
  auto* seat = duel->Find<QuennathDuelBehaviour>();
  ASSERT_TRUE(seat);
  EXPECT_FALSE(seat->Following());
  EXPECT_FALSE(seat->Stopped());
}

/// A crossing over scene loading written down by the test, so that it stays busy at will.
class Busy final : public presentation::ICrossingScenes {
 public:
  // The handles returned below (1, 11 and 12) are arbitrary but distinct, so the running scene is
  // never mistaken for a loading one.
  Signal<presentation::SceneHandle>& Loaded() override { return loaded; }
  presentation::SceneHandle Active() override { return 1; }
  presentation::SceneHandle LoadWithheld(std::string_view) override { return 11; }
  void Activate(presentation::SceneHandle) override {}
  presentation::SceneHandle LoadSingle(std::string_view) override { return 12; }
  void MakeActive(presentation::SceneHandle) override {}
  void SwitchOff(presentation::SceneHandle) override {}
  void Unload(presentation::SceneHandle, std::function<void()>) override {}
  void ReleaseUnusedAssets() override {}
  scene::Scene* Find(presentation::SceneHandle) override { return nullptr; }

  // Nothing in the test emits this signal, so a preload started over this object never hears that
  // its scene has loaded.
  Signal<presentation::SceneHandle> loaded;
};

// A plate that reports itself as never covering and always gone, so the crossing has no animation
// to wait for.
class NoPlate final : public presentation::ICrossingPlate {
 public:
  void SetReduceMotion(bool) override {}
  void Fill(const std::optional<std::string>&, const std::optional<wire::SeatBadge>&,
            const std::optional<std::string>&, const std::optional<wire::SeatBadge>&) override {}
  void Bare() override {}
  void Enter() override {}
  void Leave() override {}
  void Advance(float) override {}
  bool Covering() const override { return false; }
  bool Gone() const override { return true; }
};

TEST_F(Delivery, DuringACrossingTheLoadWaitsForTheArrival) {
  Open(presentation::BuildDuel);
  // Created after Open, because the scene itself must be loaded while no crossing is under way.
  presentation::SceneCrossing crossing(std::make_shared<Busy>(), std::make_unique<NoPlate>());
  crossing.Preload("Staged");
  ASSERT_TRUE(presentation::SceneCrossing::Loading());
  DuelHandoff::HandOver(HeldDemo("s", "m", "a"));

  // Reports the load by hand. The record must stay held, since delivery now belongs to the arrival
  // and would otherwise come too early.
  DuelHandoff::Loaded(*duel);
  EXPECT_TRUE(DuelHandoff::Holding()) << "a load during a crossing is not delivered into";
  // Busy never completes a load, so the arrival is emitted by hand; this is the moment at which
  // the waiting demo is delivered.
  presentation::SceneCrossing::Arrived().emit(*duel);
  EXPECT_FALSE(DuelHandoff::Holding());
  EXPECT_TRUE(duel->Find<presentation::DuelPresenter>()->HasView());
  crossing.Dispose();
}

TEST(DevelopmentSeat, IsReadFromTheEnvironmentOnlyWhenAServerIsNamed) {
  // Builds a lookup over a map in place of the real environment. A name missing from the map gives
  // no value, like an unset variable, while a name mapped to "" gives an empty string, so the two
  // cases can be told apart. The map is captured by copy and lives as long as the lookup.
  const auto from = [](std::map<std::string, std::string> set) {
    return DevelopmentSeat::From([set](const char* name) -> std::optional<std::string> {
      const auto found = set.find(name);
      if (found == set.end()) return std::nullopt;
      return found->second;
    });
  };
  EXPECT_FALSE(from({}));
  // A server variable that is set but empty counts as not named, even with an account beside it.
  EXPECT_FALSE(from({{"QUENNATH_DEV_SERVER", ""}, {"QUENNATH_DEV_ACCOUNT", "ada"}}));

  const auto seat = from({{"QUENNATH_DEV_SERVER", "127.0.0.1:9001"},
                          {"QUENNATH_DEV_ACCOUNT", "ada"},
                          {"QUENNATH_DEV_MATCH", "12"}});
  ASSERT_TRUE(seat);
  EXPECT_EQ(seat->Server, "127.0.0.1:9001");
  EXPECT_EQ(seat->Account, "ada");
  // A variable that was not set leaves its field empty and does not cost the seat.
  EXPECT_EQ(seat->Ticket, "");
  EXPECT_EQ(seat->Match, 12);

  // Text that is not wholly a positive number gives match 0, and the seat is still made. "12x"
  // must not be read as 12, and "-4" must not come through as a negative match.
  for (const char* match : {"", "0", "-4", "12x", "x"}) {
    const auto joined = from({{"QUENNATH_DEV_SERVER", "h:1"}, {"QUENNATH_DEV_MATCH", match}});
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->Match, 0) << match;
  }
}

}  // namespace
}  // namespace quennath::hosting
