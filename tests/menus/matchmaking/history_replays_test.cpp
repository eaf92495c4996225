/*
 * Drives HistoryReplays from the press on a row's watch button to the duel scene, or to the word,
 * failure or silence that ends the attempt otherwise. A watch first reads the duel from the played
 * web, then has its record opened, and at last leaves the replay in DuelHandoff and enters the
 * scene through the crossing. Tests let the real opener run, replace its answer, or hold the
 * opening and finish it by hand, which lets them act while it is under way. DuelHandoff is shared
 * by the whole process, so each fixture empties it on teardown.
 */
#include "menus/matchmaking/history_replays.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/errors.h"
#include "history_fixture.h"
#include "hosting/duel_handoff.h"
#include "hosting/held_replay.h"
#include "menus/kit/duel_scene_step.h"
#include "recorded_duel.h"
#include "support/log_capture.h"

namespace quennath::menus {
namespace {

using session::ReplayOpening;
using web::DuelOutcome;
using web::DuelSeat;

/// The crossing the step goes through, as a list of what it was asked.
class NotedCrossing final : public presentation::ISceneCrossing {
 public:
  void Preload(std::string_view scene) override {
    Asked.push_back("preload " + std::string(scene));
  }
  void Abandon() override { Asked.push_back("abandon"); }
  // Keeps both sides as well as the call, so a test can check who is placed left and who right.
  void Enter(std::string_view scene, std::optional<presentation::CrossingSide> left,
             std::optional<presentation::CrossingSide> right) override {
    Asked.push_back("enter " + std::string(scene));
    Left = std::move(left);
    Right = std::move(right);
  }
  void Return(std::string_view scene) override { Asked.push_back("return " + std::string(scene)); }

  // Tests compare the whole list, so a call too many or out of order fails as surely as a missing
  // one.
  std::vector<std::string> Asked;
  std::optional<presentation::CrossingSide> Left;
  std::optional<presentation::CrossingSide> Right;
};

/// The record's one row, the duel "d1" of ann against bo, with a replay opener beside it.
class Replays : public HistoryFixture {
 protected:
  // The base fixture is complete by now, so `record` can be passed by reference. The crossing is
  // set on the step before the step is given to the replays.
  Replays() {
    step.SetCrossing(crossing);
    // Account, Username and Failed work on the fixture's own members. Username dereferences
    // `player`, so a test must not clear it while a watch can still ask for the name.
    replays = std::make_unique<HistoryReplays>(
        HistoryReplays::Parts{.Panel = panel,
                              .Fill = panel->Require("replay-loading-fill", "t"),
                              .Opponent = panel->Require<ui::Label>("replay-loading-opponent", "t"),
                              .When = panel->Require<ui::Label>("replay-loading-when", "t"),
                              .Count = panel->Require<ui::Label>("replay-loading-count", "t"),
                              .Cancel = panel->Require<ui::Button>("replay-loading-cancel", "t")},
        HistoryReplays::Hooks{
            .Account = [this] { return signedIn; },
            .Username = [this] { return std::optional<std::string>(player->Username); },
            .Catalogue = [] { return wire::CardCatalogue{}; },
            .Failed = [this](std::exception_ptr failure) { failed.push_back(failure); },
            .Quiet = [this] { ++quieted; }},
        *record, step);
    replays->SetCardSet([] { return std::string("baseset"); });
    replays->SetReplayProgress([] { return session::ReplayProgress{}; });
    // Gives the record its single row, at index 0, which the tests pass to WatchReplayAsync.
    record->ShowHistory(wire::List<web::DuelView>{Duel("d1", DuelOutcome::WonByOne)});
  }
  // The replays hold a reference to the record, so they go before the base destructor resets it.
  // Dropping the handoff keeps a replay left by one test from being found by the next.
  ~Replays() override {
    replays.reset();
    hosting::DuelHandoff::Drop();
  }

  /// The duel as "GET /v1/duels/d1" answers it, ann on `annSits`, with `replay` as its record.
  static std::string Fetched(std::string_view annSits, std::string_view replay) {
    // Bo takes whichever seat ann does not: "One" for ann gives him "Two", and other text gives
    // him "One".
    const std::string other = annSits == "One" ? "Two" : "One";
    // Ann is listed first on either seat, so position and seat disagree when she sits on Two. She
    // has a display name and ratings but no rank; bo has a rank and an avatar but neither of the
    // others. `replay` goes in as raw JSON without quotes, and an empty one leaves the field out
    // altogether.
    return R"({"duel":"d1","serverId":"eu-1","seats":[{"seat":")" + std::string(annSits) +
           R"(","account":"ann","connected":true,"displayName":"Ann","ratingBefore":1500,)"
           R"("ratingAfter":1512},{"seat":")" +
           other +
           R"(","account":"bo","connected":true,"avatar":"p2-avatar",)"
           R"("rank":{"tier":"Gold","division":2}}],)"
           R"("ending":"Decided","outcome":"WonByOne","rated":true,)"
           R"("endedAt":"2026-03-01T11:50:00Z","yours":true,"record":"Kept","replayable":true)" +
           (replay.empty() ? std::string() : R"(,"replay":)" + std::string(replay)) + "}";
  }

  /// Openings held by the test until it hands them back.
  void HoldOpenings() {
    // The work is stored without being run, and the flow is given a task that ends only through
    // `opening`. A test calls `held()` to do the real opening and `opening.SetResult` to deliver
    // an outcome, in its own time.
    replays->SetInBackground([this](HistoryReplays::Work work) {
      held = std::move(work);
      return opening.GetTask();
    });
  }
  void OpenWith(ReplayOpening answer) {
    // Ignores the record, the card set and the seat, and gives the same answer at each call.
    replays->SetOpenReplay([answer](std::string, std::string, wire::PlayerId) { return answer; });
  }

  std::shared_ptr<ui::Button> Watch() { return record->RowAt(0)->Watch; }
  std::string State() { return Text(0, "replay-state"); }

  std::shared_ptr<ui::Element> panel = tree->Require("replay-loading", "t");
  // Declared ahead of `step`, which is declared ahead of `replays`, so that each outlives what
  // uses it.
  NotedCrossing crossing;
  DuelSceneStep step{DuelSceneStep::Carry([] {})};
  std::unique_ptr<HistoryReplays> replays;
  int quieted = 0;
  // Empty until an opening is asked for, so tests wait on it as the sign that the duel has been
  // read.
  HistoryReplays::Work held;
  Promise<ReplayOpening> opening;
};

// Walks the whole path with the real opener and a record that was really played.
TEST_F(Replays, AnOpenedReplayIsHandedToTheDuelSceneFromThePlayersSeat) {
  const presentation::RecordedDuel recorded = presentation::PlayAndRecord(2);
  replays->SetCardSet({});  // the build's staged base set
  // The row was made with ann on seat One, but this answer puts her on Two, so the checks below
  // show that the fetched duel decides the seat.
  played->Answer(200, Fetched("Two", recorded.Record));
  Await(replays->WatchReplayAsync(0));

  EXPECT_EQ(played->Seen().at(0).Url, "http://played.test/v1/duels/d1");
  // This local hides the fixture's `held`, which is the stored work and not a replay.
  const std::optional<hosting::HeldReplay> held = hosting::DuelHandoff::TakeReplay();
  ASSERT_TRUE(held);
  EXPECT_EQ(held->Seat(), wire::PlayerId::Two);
  EXPECT_GT(held->Replay()->FrameCount(), 0);
  EXPECT_EQ(held->PlayerTwo().Name, "Ann");
  // The change is derived from the two ratings: 1512 - 1500 = 12.
  EXPECT_EQ(held->PlayerTwo().RatingChange, 12);
  // Bo's answer has no display name, so his account name is used.
  EXPECT_EQ(held->PlayerOne().Name, "bo");
  EXPECT_EQ(held->PlayerOne().Tier, "Gold");
  EXPECT_TRUE(held->Rated());
  EXPECT_EQ(crossing.Asked, (std::vector<std::string>{"preload Staged", "enter Staged"}));
  // The left side belongs to the player, even though ann sits on seat Two.
  ASSERT_TRUE(crossing.Left && crossing.Right);
  EXPECT_EQ(crossing.Left->Name, "Ann");
  EXPECT_EQ(crossing.Right->Name, "bo");
  EXPECT_EQ(crossing.Right->Badge->Tier(), "Gold");
  EXPECT_FALSE(panel->IsShown());
  // After a successful handoff the button stays disabled; the tests of failure and giving up
  // expect it back.
  EXPECT_FALSE(Watch()->IsEnabledSelf());
  EXPECT_EQ(quieted, 1);
  EXPECT_TRUE(failed.empty());
}

TEST_F(Replays, TheLoadingPanelShowsTheOpponentAndTheMovesRead) {
  HoldOpenings();
  // This record is never opened, because the work is only stored; it just has to be present.
  played->Answer(200, Fetched("One", R"({"r":1})"));
  const Task<> watching = replays->WatchReplayAsync(0);
  ASSERT_TRUE(Until([&] { return static_cast<bool>(held); }));
  EXPECT_TRUE(replays->LoadingReplay());
  EXPECT_TRUE(panel->IsShown());
  EXPECT_EQ(panel->Require<ui::Label>("replay-loading-opponent", "t")->Text(), "bo");
  EXPECT_EQ(panel->Require<ui::Label>("replay-loading-when", "t")->Text(), "10 MINUTES AGO");
  EXPECT_TRUE(panel->Require("ring", "t")->HasClass("rank-ring--gold"));
  EXPECT_TRUE(panel->Require("pips", "t")->IsShown());
  // Bo is in division 2, so the pip at index 1 is lit and the one at index 2 is off.
  EXPECT_TRUE(panel->Require("pips", "t")->Children()[2]->HasClass("rank-pip--off"));
  EXPECT_FALSE(panel->Require("pips", "t")->Children()[1]->HasClass("rank-pip--off"));
  EXPECT_TRUE(panel->Require("avatar", "t")->Style().Get(ui::style::BackgroundImage).has_value());
  EXPECT_TRUE(record->RowAt(0)->Foot->IsShown());

  // The bar is kept within 0 and 100 percent while the text shows the numbers as read: 12 of 10
  // fills 100 and not 120, and -3 of 4 fills 0 but still says -3. A total of 0 gives an empty bar
  // and no text. 1234 of 5678 fills about 21.7 percent, with thousands separated in the text.
  const struct {
    session::ReplayProgress Read;
    float Percent;
    std::string_view Count;
  } cases[] = {{{0, 0}, 0, ""},
               {{12, 10}, 100, "MOVE 12 OF 10"},
               {{1234, 5678}, 100.0F * 1234 / 5678, "MOVE 1,234 OF 5,678"},
               {{-3, 4}, 0, "MOVE -3 OF 4"}};
  for (const auto& shown : cases) {
    replays->SetReplayProgress([read = shown.Read] { return read; });
    replays->ShowReplayProgress();
    EXPECT_EQ(panel->Require("replay-loading-fill", "t")->Style().Get(ui::style::Width),
              ui::Length::Percent(shown.Percent));
    EXPECT_EQ(panel->Require<ui::Label>("replay-loading-count", "t")->Text(), shown.Count);
  }
  // Ends the held opening so that the watch can finish before the fixture is torn down.
  opening.SetResult(ReplayOpening::Failed{"late"});
  Await(watching);
}

// These endings are answers and not exceptions, so they go to the row and the log, while the
// message line hears nothing.
TEST_F(Replays, ARecordOutOfDateOrUnreadableIsSaidInTheRow) {
  const struct {
    ReplayOpening Answer;
    std::string_view Word;
    log::Level Level;
    std::string_view Line;
  } cases[] = {
      {ReplayOpening::OutOfDate{wire::ReplayStaleness::CardsChanged, "the set moved"},
       "REPLAY OUT OF DATE", log::Level::Info,
       "the replay of duel d1 is out of date (CardsChanged): the set moved"},
      {ReplayOpening::OutOfDate{wire::ReplayStaleness::DoesNotReplay, "diverged"},
       "REPLAY OUT OF DATE", log::Level::Info,
       "the replay of duel d1 is out of date (DoesNotReplay): diverged"},
      {ReplayOpening::Failed{"truncated"}, "REPLAY COULD NOT BE OPENED", log::Level::Warning,
       "the replay of duel d1 could not be opened: truncated"},
  };
  for (const auto& ended : cases) {
    // The case before left its word in the row and hid the button, so each case starts from a
    // newly shown row.
    record->ShowHistory(wire::List<web::DuelView>{Duel("d1", DuelOutcome::WonByOne)});
    crossing.Asked.clear();
    // Lives for one pass of the loop, so the comparison below sees this case's lines alone and
    // also fails on a second line of the same level.
    const LogCapture log;
    OpenWith(ended.Answer);
    played->Answer(200, Fetched("One", R"({"r":1})"));
    Await(replays->WatchReplayAsync(0));
    EXPECT_EQ(State(), ended.Word);
    EXPECT_TRUE(Shown(0, "replay-state"));
    EXPECT_FALSE(Shown(0, "watch-replay"));
    EXPECT_TRUE(Shown(0, "foot"));
    EXPECT_EQ(record->OpenRow(), 0);
    EXPECT_FALSE(panel->IsShown());
    EXPECT_EQ(log.Lines(ended.Level), std::vector<std::string>{std::string(ended.Line)});
    // The scene is preloaded before the outcome of the opening is known, so a bad outcome has to
    // abandon it.
    EXPECT_EQ(crossing.Asked, (std::vector<std::string>{"preload Staged", "abandon"}));
  }
  EXPECT_TRUE(failed.empty());
  EXPECT_FALSE(hosting::DuelHandoff::Holding());
}

TEST_F(Replays, ADuelGoneOrWithoutThePlayerIsNoLongerAvailable) {
  // Three ways to have nothing to watch: the server does not know the duel, the duel comes without
  // a record, or it has a record but the player is on neither seat.
  const std::string answers[] = {R"({"error":"no_such_duel"})", Fetched("One", ""),
                                 Fetched("One", R"({"r":1})")};
  for (int at = 0; at < 3; ++at) {
    record->ShowHistory(wire::List<web::DuelView>{Duel("d1", DuelOutcome::WonByOne)});
    // Only the last case renames the player; the Username hook reads the new name on the next
    // watch.
    if (at == 2) player->Username = "cy";
    played->Answer(at == 0 ? 404 : 200, answers[at]);
    Await(replays->WatchReplayAsync(0));
    EXPECT_EQ(State(), "REPLAY NO LONGER AVAILABLE") << at;
    EXPECT_FALSE(Shown(0, "watch-replay"));
    EXPECT_TRUE(Shown(0, "foot"));
  }
  // All three are settled before the scene is preloaded, so there is nothing to abandon.
  EXPECT_TRUE(crossing.Asked.empty());
  EXPECT_TRUE(failed.empty());
}

TEST_F(Replays, AFailedReadOrOpeningGivesTheButtonBackAndTellsTheMessageLine) {
  // The read itself fails here, before any preload, which is why the crossing is asked nothing.
  played->Unreachable();
  Await(replays->WatchReplayAsync(0));
  ASSERT_EQ(failed.size(), 1U);
  EXPECT_TRUE(Watch()->IsEnabledSelf());
  EXPECT_TRUE(crossing.Asked.empty());

  // An opener that throws is treated unlike one that returns Failed: the exception reaches the
  // Failed hook and the button comes back, with no word put in the row.
  replays->SetOpenReplay([](std::string, std::string, wire::PlayerId) -> ReplayOpening {
    throw InvalidOperationError("the library went away");
  });
  played->Answer(200, Fetched("One", R"({"r":1})"));
  Await(replays->WatchReplayAsync(0));
  ASSERT_EQ(failed.size(), 2U);
  EXPECT_THROW(std::rethrow_exception(failed[1]), InvalidOperationError);
  EXPECT_TRUE(Watch()->IsEnabledSelf());
  EXPECT_FALSE(panel->IsShown());
  EXPECT_FALSE(replays->LoadingReplay());
  EXPECT_EQ(crossing.Asked, (std::vector<std::string>{"preload Staged", "abandon"}));
}

TEST_F(Replays, AReplayGivenUpIsClosedWhenItsOpeningEnds) {
  const presentation::RecordedDuel recorded = presentation::PlayAndRecord(2);
  HoldOpenings();
  played->Answer(200, Fetched("One", recorded.Record));
  const Task<> watching = replays->WatchReplayAsync(0);
  ASSERT_TRUE(Until([&] { return static_cast<bool>(held); }));

  // Cancelling takes effect at once, although the opening has not ended yet: the panel hides, the
  // button returns and the scene is abandoned.
  panel->Require<ui::Button>("replay-loading-cancel", "t")->Clicked().emit();
  EXPECT_FALSE(replays->LoadingReplay());
  EXPECT_FALSE(panel->IsShown());
  EXPECT_TRUE(Watch()->IsEnabledSelf());
  EXPECT_EQ(crossing.Asked, (std::vector<std::string>{"preload Staged", "abandon"}));

  // Runs the real opening after the cancel, so a live replay arrives that nobody wants.
  ReplayOpening late = held();
  // This extra owner keeps the object alive, so that Next can show the flow closed it and did not
  // merely let go of it.
  const auto replay = late.As<ReplayOpening::Opened>()->Replay;
  opening.SetResult(std::move(late));
  Await(watching);
  EXPECT_THROW(replay->Next(), ObjectDisposedError);
  EXPECT_FALSE(hosting::DuelHandoff::Holding());
  // Still just the preload and the abandon: the late result causes no further crossing.
  EXPECT_EQ(crossing.Asked.size(), 2U);
  EXPECT_TRUE(failed.empty());
}

TEST_F(Replays, LeavingTheScreenWhileTheDuelIsReadOpensNothing) {
  // Nothing is scripted yet, so the request stays waiting in Send and the screen can be left in
  // the middle of the read.
  const Task<> watching = replays->WatchReplayAsync(0);
  ASSERT_TRUE(Until([&] { return played->Count() == 1; }));
  replays->Left();
  EXPECT_TRUE(Watch()->IsEnabledSelf());
  // A complete duel is on offer only after leaving, so a flow that forgot it had been left could
  // go on to open it.
  played->Answer(200, Fetched("One", R"({"r":1})"));
  Await(watching);
  EXPECT_FALSE(panel->IsShown());
  EXPECT_TRUE(crossing.Asked.empty());
  EXPECT_FALSE(hosting::DuelHandoff::Holding());
}

TEST_F(Replays, AnOpeningThatOutlivesTheScreenIsDroppedAndClosed) {
  const presentation::RecordedDuel recorded = presentation::PlayAndRecord(2);
  HoldOpenings();
  played->Answer(200, Fetched("One", recorded.Record));
  const Task<> watching = replays->WatchReplayAsync(0);
  ASSERT_TRUE(Until([&] { return static_cast<bool>(held); }));
  replays.reset();  // the screen is taken down while the library opens the record
  // The work runs with its HistoryReplays already destroyed, so it must not depend on that object.
  ReplayOpening late = held();
  // A weak pointer, so the test does not itself keep alive the replay whose release it checks.
  const std::weak_ptr<session::InProcessReplay> replay = late.As<ReplayOpening::Opened>()->Replay;
  opening.SetResult(std::move(late));
  // The promise and the stored work may own the replay too; both are emptied so that only an owner
  // inside the flow could keep it from expiring.
  opening = {};
  held = {};
  // Lets whatever the result queued on the main thread run before the checks.
  MainQueue::Drain();
  EXPECT_TRUE(replay.expired());
  EXPECT_FALSE(hosting::DuelHandoff::Holding());
  // Requires that something was asked and that entering was not the last of it; the emptiness test
  // comes first because back() needs an element.
  EXPECT_FALSE(crossing.Asked.empty() || crossing.Asked.back() == "enter Staged");
}

TEST_F(Replays, OneReplayLoadsAtATime) {
  HoldOpenings();
  played->Answer(200, Fetched("One", R"({"r":1})"));
  const Task<> first = replays->WatchReplayAsync(0);
  const Task<> second = replays->WatchReplayAsync(0);
  // The second watch ends at once without a word, and the request count below shows it sent
  // nothing.
  EXPECT_TRUE(second.IsDone());
  ASSERT_TRUE(Until([&] { return static_cast<bool>(held); }));
  EXPECT_EQ(played->Count(), 1U);
  opening.SetResult(ReplayOpening::Failed{"x"});
  Await(first);
}

// Uses the fixture's public static builder without a record or a web. A missing rank becomes an
// empty tier and division 0 on the chair, but an absent tier on the badge.
TEST(ReplayPlates, ASeatWithoutRankHasNoTierAndNoDivision) {
  web::DuelView duel = HistoryFixture::Duel("d", DuelOutcome::WonByOne);
  const auto chair = HistoryReplays::Chair(duel, DuelSeat::One);
  ASSERT_TRUE(chair);
  EXPECT_EQ(chair->Name, "ann");
  EXPECT_EQ(chair->Tier, "");
  EXPECT_EQ(chair->Division, 0);
  EXPECT_EQ(chair->RatingBefore, 1500);
  EXPECT_EQ(chair->RatingChange, 12);
  const auto side = HistoryReplays::Plated(duel, DuelSeat::One);
  ASSERT_TRUE(side && side->Badge);
  EXPECT_EQ(side->Badge->Tier(), std::nullopt);
  EXPECT_EQ(HistoryReplays::Plated(duel, DuelSeat::Two)->Badge->Division(), 2);

  // With no seats there is nobody to describe, so both helpers give an empty result instead of
  // throwing.
  duel.Seats = wire::List<web::DuelSeatView>{};
  EXPECT_FALSE(HistoryReplays::Chair(duel, DuelSeat::Two));
  EXPECT_FALSE(HistoryReplays::Plated(duel, DuelSeat::Two));
}

}  // namespace
}  // namespace quennath::menus
