/*
 * Tests the state a presenter keeps beside the drawn view: remembered events, clock readings, the
 * coin toss and the seats' badges. Some setters announce themselves through Changed and others do
 * not, so the tests count how often it fires. The last tests need no presenter and check how a
 * toss lands and how the opening is read out of a history.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "board_views.h"
#include "core/clock.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "presentation/board/duel_presenter.h"
#include "wire/coin_toss.h"
#include "wire/seat_badge.h"

namespace quennath::presentation {
namespace {

using wire::CoinFace;
using wire::CoinToss;
using wire::EventView;
using wire::PlayerId;
using wire::ZoneRef;

class BoardStateTest : public testing::Test {
 protected:
  // Members are initialised before this body runs, so board and changes are ready when the counter
  // is connected.
  BoardStateTest() {
    board.Changed.connect([this] { ++changes; });
  }

  DuelPresenter& board = scene::Scenes::Add("board").Add<DuelPresenter>();
  int changes = 0;
};

// The three batches hold 1, 0 and 2 events, so the history ends at 3. Remembering raises no
// change.
TEST_F(BoardStateTest, RemembersEventsInOrderAndNothingForAnEmptyBatch) {
  board.Remember({EventView::HiddenTrapSet{}});
  board.Remember({});
  board.Remember({EventView::HiddenCurseFired{}, EventView::HiddenCardStood{}});

  ASSERT_EQ(board.History().size(), 3u);
  EXPECT_TRUE(board.History()[0].Is<EventView::HiddenTrapSet>());
  EXPECT_TRUE(board.History()[2].Is<EventView::HiddenCardStood>());
  EXPECT_TRUE(board.Recent().empty());
  EXPECT_EQ(changes, 0);

  board.ShownAt(12);
  EXPECT_EQ(board.ShownRevision(), 12);
  board.SetShownRevision(std::nullopt);
  EXPECT_FALSE(board.ShownRevision());
}

// The reading is 90 s for One, taken at 100. At 130 that leaves 90 - 30 = 60; at 200 it would be
// -10 and is held at 0. A time before the reading, such as 50, gives the full 90 and not more.
// Two's clock is not running and stays at 45.5.
TEST_F(BoardStateTest, CountsDownOnlyTheRunningSeatAndNeverBelowZero) {
  board.Clocked({.PlayerOneMillis = 90'000, .PlayerTwoMillis = 45'500, .Running = PlayerId::One},
                100.0);

  EXPECT_EQ(board.SecondsLeft(PlayerId::One, 130.0), 60.0);
  EXPECT_EQ(board.SecondsLeft(PlayerId::One, 50.0), 90.0);
  EXPECT_EQ(board.SecondsLeft(PlayerId::One, 200.0), 0.0);
  EXPECT_TRUE(board.OutOfTime(PlayerId::One, 200.0));
  EXPECT_FALSE(board.OutOfTime(PlayerId::One, 189.0));
  EXPECT_EQ(board.SecondsLeft(PlayerId::Two, 200.0), 45.5);
  EXPECT_FALSE(board.OutOfTime(PlayerId::Two, 200.0));

  // With no clock running, 0 seconds left does not mean out of time, so a duel without a running
  // clock is not reported as lost on time.
  board.Clocked({.PlayerOneMillis = 0, .PlayerTwoMillis = 0}, 100.0);
  EXPECT_EQ(board.SecondsLeft(PlayerId::One, 500.0), 0.0);
  EXPECT_FALSE(board.OutOfTime(PlayerId::One, 500.0));
  EXPECT_FALSE(board.OutOfTime(PlayerId::Two, 500.0));
}

TEST_F(BoardStateTest, HasNoSecondsLeftWithoutAReadingAndTakesOneAtTheClocksNow) {
  EXPECT_FALSE(board.SecondsLeft(PlayerId::One, 1.0));
  EXPECT_FALSE(board.OutOfTime(PlayerId::One, 1.0));

  DrivenClock driven;
  driven.Advance(Seconds(40));
  // Kept as a starting point, since the test compares differences and does not assume where the
  // clock begins.
  const double now = DuelPresenter::Now();
  // Without a second argument the reading is stamped with the present time. Two has 5 s, the clock
  // moves on by 3, and 2 are left.
  board.Clocked({.PlayerOneMillis = 5000, .PlayerTwoMillis = 5000, .Running = PlayerId::Two});
  driven.Advance(Seconds(3));

  EXPECT_DOUBLE_EQ(DuelPresenter::Now() - now, 3.0);
  EXPECT_DOUBLE_EQ(*board.SecondsLeft(PlayerId::Two, DuelPresenter::Now()), 2.0);
  ASSERT_TRUE(board.Clock());
  EXPECT_EQ(board.Clock()->PlayerTwoMillis, 5000);
}

TEST_F(BoardStateTest, AnswersWhichSideIsChoosingInADuelThatGoesOn) {
  // Before any view the answer is false; unlike the reads of the duel, it does not throw.
  EXPECT_FALSE(board.Choosing(TableSide::Near));

  // The viewer is Two, so Two sits Near and One sits Far.
  wire::PlayerView view = SeatView(PlayerId::Two);
  view.ToAct = PlayerId::Two;
  board.Show(view, std::nullopt, SmallCatalogue(), {});
  EXPECT_TRUE(board.Choosing(TableSide::Near));
  EXPECT_FALSE(board.Choosing(TableSide::Far));
  EXPECT_FALSE(board.Choosing(TableSide::Neither));

  view.ToAct = PlayerId::One;
  board.Show(view, std::nullopt, SmallCatalogue(), {});
  EXPECT_FALSE(board.Choosing(TableSide::Near));
  EXPECT_TRUE(board.Choosing(TableSide::Far));

  view.ToAct.reset();
  board.Show(view, std::nullopt, SmallCatalogue(), {});
  EXPECT_FALSE(board.Choosing(TableSide::Far));

  view.ToAct = PlayerId::Two;
  // It is still Two's turn to act, but the duel is won, and a finished duel has nobody choosing.
  view.Result = wire::GameResult::Won{PlayerId::One};
  board.Show(view, std::nullopt, SmallCatalogue(), {});
  EXPECT_FALSE(board.Choosing(TableSide::Near));
}

// There are two ways to hear of a toss. Changed fires when it is set and when it is cleared, while
// the TellTossTo callback runs only for a toss that is there, so clearing gives 2 changes and
// still 1 call.
TEST_F(BoardStateTest, ATossIsAnnouncedAndOnlyARealOneIsPassedOn) {
  int told = 0;
  board.TellTossTo([&] { ++told; });
  const CoinToss toss(PlayerId::One, PlayerId::Two, std::nullopt, 8.5, std::nullopt);

  board.SetToss(toss, 4.0);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(told, 1);
  EXPECT_EQ(board.Toss(), toss);
  EXPECT_EQ(board.TossedAt(), 4.0);

  board.SetToss(std::nullopt, 5.0);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(told, 1);
  EXPECT_FALSE(board.Toss());
}

// A call made while nobody listens is dropped, not kept for later, so only Heads arrives. CallCoin
// passes the call on without raising Changed.
TEST_F(BoardStateTest, PassesTheViewersCallOn) {
  board.CallCoin(CoinFace::Tails);  // nobody listens yet

  std::vector<CoinFace> calls;
  board.CoinCalled.connect([&](CoinFace face) { calls.push_back(face); });
  board.CallCoin(CoinFace::Heads);

  EXPECT_EQ(calls, std::vector{CoinFace::Heads});
  EXPECT_EQ(changes, 0);
}

TEST_F(BoardStateTest, KeepsTheBadgesOfBothSeats) {
  EXPECT_FALSE(board.BadgeOf(PlayerId::One));

  // One's badge comes first and Two's second. Both are set in one call and announced once, and a
  // seat given none answers empty.
  board.SetBadges(wire::SeatBadge("Gold", 2, "p1-knight"), std::nullopt);

  EXPECT_EQ(changes, 1);
  ASSERT_TRUE(board.BadgeOf(PlayerId::One));
  EXPECT_EQ(board.BadgeOf(PlayerId::One)->Tier(), "Gold");
  EXPECT_EQ(board.BadgeOf(PlayerId::One)->Division(), 2);
  EXPECT_EQ(board.BadgeOf(PlayerId::One)->Avatar(), "p1-knight");
  EXPECT_FALSE(board.BadgeOf(PlayerId::Two));
}

// If both seats given are the same, the coin shows the called face, and if they differ, the other
// one. Two and One with Heads called therefore land on Tails. Without a call there is no face yet.
TEST(CoinToss, LandsOnTheCallWhenTheCallerChoosesAndOnTheOtherFaceOtherwise) {
  EXPECT_EQ(CoinToss::Landed(PlayerId::One, PlayerId::One, CoinFace::Tails), CoinFace::Tails);
  EXPECT_EQ(CoinToss::Landed(PlayerId::One, PlayerId::Two, CoinFace::Tails), CoinFace::Heads);
  EXPECT_EQ(CoinToss::Other(CoinFace::Heads), CoinFace::Tails);
  EXPECT_FALSE(CoinToss(PlayerId::One, PlayerId::Two, std::nullopt, {}, {}).LandedFace());
  EXPECT_EQ(CoinToss(PlayerId::Two, PlayerId::One, CoinFace::Heads, {}, 2.0).LandedFace(),
            CoinFace::Tails);
}

// Opening returns whether a flip was heard and writes the seat of the first draw after it. Draws
// before the flip do not count and a discard is passed over, so in the fourth case One is first
// although Two drew earlier. Hidden and disclosed draws count alike.
TEST(CoinToss, FindsTheOpeningInTheHistory) {
  const EventView flip = EventView::Disclosed{wire::DisclosedEvent::CoinFlipped{CoinFace::Heads}};
  const EventView twoDraws =
      EventView::HiddenCardMoved{ZoneRef::MainDeck{PlayerId::Two}, ZoneRef::Hand{PlayerId::Two}};
  const EventView oneDraws = EventView::Disclosed{wire::DisclosedEvent::CardMoved{
      .Card = {4}, .From = ZoneRef::MainDeck{PlayerId::One}, .To = ZoneRef::Hand{PlayerId::One}}};
  const EventView discarded =
      EventView::HiddenCardMoved{ZoneRef::Hand{PlayerId::Two}, ZoneRef::Discard{PlayerId::Two}};
  const struct {
    std::vector<EventView> History;
    bool Heard;
    std::optional<PlayerId> First;
  } cases[] = {
      {{}, false, std::nullopt},
      {{oneDraws, flip}, true, std::nullopt},
      {{flip, discarded}, true, std::nullopt},
      {{twoDraws, flip, discarded, oneDraws, twoDraws}, true, PlayerId::One},
      {{flip, twoDraws, oneDraws}, true, PlayerId::Two},
  };
  for (const auto& opening : cases) {
    // Starts with a seat in it, so that a case expecting none fails unless Opening clears the
    // value.
    std::optional<PlayerId> first = PlayerId::Two;
    EXPECT_EQ(CoinToss::Opening(opening.History, first), opening.Heard);
    EXPECT_EQ(first, opening.First);
  }
}

}  // namespace
}  // namespace quennath::presentation
