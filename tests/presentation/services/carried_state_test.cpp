/*
 * Covers state kept behind static calls, where writer and reader share no object, and the
 * arithmetic of rating changes, which is plain calculation. DuelReturn and TutorialReturn give up
 * their content on the first Take, while DuelStakes can be read again and again until Clear.
 * Because this state outlasts a single test, the checks that expect an empty start depend on
 * earlier tests in the same process having taken what they wrote.
 */
#include <string>
#include <tuple>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/errors.h"
#include "presentation/services/duel_return.h"
#include "presentation/services/duel_stakes.h"

namespace quennath::presentation {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(DuelReturn, TheDestinationIsTakenOnceAndTheLatestWins) {
  EXPECT_EQ(DuelReturn::Take(), std::nullopt);
  DuelReturn::To(DuelDestination::VsAi);
  // The second call replaces the first instead of queueing behind it: after one Take nothing is
  // left, and VsAi never comes out.
  DuelReturn::To(DuelDestination::RecentMatches);
  EXPECT_EQ(DuelReturn::Take(), DuelDestination::RecentMatches);
  EXPECT_EQ(DuelReturn::Take(), std::nullopt);
  DuelReturn::ToMatchmaking();
  EXPECT_EQ(DuelReturn::Take(), DuelDestination::Matchmaking);
}

TEST(DuelReturn, DestinationsKeepTheirNumbers) {
  // An enumerator without a number of its own follows the one before it, so inserting or
  // reordering values could shift these silently. The checks on 0, 3 and 5 would catch that.
  EXPECT_EQ(static_cast<int>(DuelDestination::Matchmaking), 0);
  EXPECT_EQ(static_cast<int>(DuelDestination::Dashboard), 3);
  EXPECT_EQ(static_cast<int>(DuelDestination::VsAi), 5);
}

TEST(TutorialReturn, NothingWrittenLandsNowhere) {
  EXPECT_FALSE(TutorialReturn::Written());
  EXPECT_EQ(TutorialReturn::Take(), std::nullopt);
}

TEST(TutorialReturn, GoingToTheDashboardAloneLandsThereWithNothingFinished) {
  TutorialReturn::ToDashboard();
  // Written only looks: the landing is still there for the Take that follows.
  EXPECT_TRUE(TutorialReturn::Written());
  const auto landing = TutorialReturn::Take();
  ASSERT_TRUE(landing);
  EXPECT_THAT(landing->Finished(), IsEmpty());
  EXPECT_EQ(landing->Following(), std::nullopt);
  EXPECT_TRUE(landing->ToDashboard());
}

TEST(TutorialReturn, ListsEachFinishedTutorialOnceAndEmptiesOnTaking) {
  TutorialReturn::Finished("basics");
  TutorialReturn::Finished("combat");
  // Finishing basics again neither adds an entry nor moves it behind combat; the list keeps the
  // order of first finishing.
  TutorialReturn::Finished("basics");
  TutorialReturn::ToTheTutorialAfter("spells");
  const auto landing = TutorialReturn::Take();
  ASSERT_TRUE(landing);
  EXPECT_THAT(landing->Finished(), ElementsAre("basics", "combat"));
  EXPECT_EQ(landing->Following(), "spells");
  EXPECT_FALSE(landing->ToDashboard());

  EXPECT_FALSE(TutorialReturn::Written());
  EXPECT_EQ(TutorialReturn::Take(), std::nullopt);
  // Neither the earlier ids nor the following tutorial survive the Take. With no destination
  // given, a finished tutorial lands on the dashboard.
  TutorialReturn::Finished("spells");
  const auto next = TutorialReturn::Take();
  ASSERT_TRUE(next);
  EXPECT_THAT(next->Finished(), ElementsAre("spells"));
  EXPECT_TRUE(next->ToDashboard());
}

TEST(TutorialReturn, ATutorialWithoutAnIdIsRefusedAndRecordsNothing) {
  try {
    TutorialReturn::Finished("");
    // ADD_FAILURE lets the test carry on, where FAIL would return and skip the second refusal.
    ADD_FAILURE() << "an empty finished id was taken";
  } catch (const ArgumentError& error) {
    EXPECT_EQ(error.Parameter(), "id");
    EXPECT_STREQ(error.what(), "a finished tutorial is named by its id");
  }
  try {
    TutorialReturn::ToTheTutorialAfter("");
    ADD_FAILURE() << "an empty following id was taken";
  } catch (const ArgumentError& error) {
    EXPECT_EQ(error.Parameter(), "id");
    EXPECT_STREQ(error.what(), "the tutorial landed after is named by its id");
  }
  // The id has to be checked before anything is stored, since a refused call must not leave a
  // record behind.
  EXPECT_FALSE(TutorialReturn::Written());
}

TEST(DuelStakes, ReadingKeepsTheStakesUntilTheyAreCleared) {
  int dressed = 0;
  // The two sides differ on purpose: One has a rating and a dresser but no change, Two has a
  // change of -12 but no rating or dresser. The lambda refers to the local counter, so the stakes
  // must not be used after this test returns.
  DuelStakes::Hold(Duelist(1620, 31, [&](ui::Element&) { ++dressed; }),
                   Duelist(std::nullopt, 0, {}, -12), true);
  // The second round would fail if reading emptied the stakes. Each round dresses One once, which
  // makes 2 in the end.
  for (int read = 0; read < 2; ++read) {
    const auto one = DuelStakes::In(wire::PlayerId::One);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->Rating(), 1620);
    EXPECT_EQ(one->RatedDuels(), 31);
    EXPECT_EQ(one->Moved(), std::nullopt);
    // Checked before the call because a duelist may come without a dresser, as Two does.
    ASSERT_TRUE(one->Dress());
    ui::Element side;
    one->Dress()(side);
    const auto two = DuelStakes::In(wire::PlayerId::Two);
    ASSERT_TRUE(two);
    EXPECT_EQ(two->Rating(), std::nullopt);
    EXPECT_EQ(two->Moved(), -12);
    EXPECT_FALSE(two->Dress());
    EXPECT_TRUE(DuelStakes::Rated());
  }
  EXPECT_EQ(dressed, 2);

  DuelStakes::Clear();
  EXPECT_EQ(DuelStakes::In(wire::PlayerId::One), std::nullopt);
  EXPECT_EQ(DuelStakes::In(wire::PlayerId::Two), std::nullopt);
  EXPECT_FALSE(DuelStakes::Rated());
  // The rated mark can be set with no duelists held, separately from Hold.
  DuelStakes::SetRated(true);
  EXPECT_TRUE(DuelStakes::Rated());
}

// K is 40 at 19 rated duels and 20 from the 20th, and drops to 10 above a rating of 2400: 2400
// itself still has 20, while 2401 has 10.
TEST(RatingShift, FollowsTheEloRuleWithTheKOfTheDuelist) {
  // rating, rated duels, opponent's rating, score, K, change
  const std::tuple<int, int, int, double, int, int> cases[] = {
      {1500, 5, 1500, 1, 40, 20},   {2400, 30, 2400, 0.5, 20, 0},  {2401, 30, 2401, 1, 10, 5},
      {1500, 19, 1500, 0, 40, -20}, {1500, 20, 1500, 0, 20, -10},  {1400, 40, 1800, 1, 20, 18},
      {1800, 40, 1400, 1, 20, 2},   {1800, 40, 1400, 0.5, 20, -8}, {3000, 100, 1000, 1, 10, 0},
  };
  // The change is K times the score less the expected score, rounded to a whole number. For 1400
  // against 1800 the expected score is 1 / (1 + 10^(400/400)) = 1/11, so a win brings 20 * 10/11 =
  // 18.2, or 18. For 1800 against 1400 it is 10/11, so a draw costs 20 * (0.5 - 0.909) = -8.2, or
  // -8.
  for (const auto& [rating, duels, opponent, score, k, moved] : cases) {
    EXPECT_EQ(RatingShift::K(rating, duels), k) << rating << " after " << duels;
    EXPECT_EQ(RatingShift::Moved(rating, duels, opponent, score), moved)
        << rating << " against " << opponent << " scoring " << score;
  }
}

}  // namespace
}  // namespace quennath::presentation
