/*
 * Checks how LiveMatchFeed reads the list of matches, how long it rests between reads, and how
 * LiveMatch is made from one listed match. The played web supplies each answer and PlayedWaits
 * stands in for the rests, so a poll runs through many seconds of pace without spending them. A
 * test scripts an answer, ends the current rest, and takes the next rest asked for as proof that
 * the read is over. Failures are kept in the feed and do not end the poll; cancellation does.
 */
#include "menus/matchmaking/live_match_feed.h"

#include <chrono>
#include <optional>
#include <stop_token>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/errors.h"
#include "flow_fixture.h"
#include "web/web_errors.h"

namespace quennath::menus {
namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;
using testing::ElementsAre;

constexpr std::string_view Base = "http://played.test";

// `extra` goes in raw after the hit points, so it has to bring its own leading comma, as in
// `,"rating":1300`.
std::string Seat(std::string_view seat, std::string_view account, std::string_view extra = "") {
  return R"({"seat":")" + std::string(seat) + R"(","account":")" + std::string(account) +
         R"(","hp":20)" + std::string(extra) + "}";
}

// The caller joins the seats with commas; one seat alone is accepted, which the feed tests use.
std::string Match(long long id, std::string seats) {
  return R"({"server":"127.0.0.1:9001","matchId":)" + std::to_string(id) +
         R"(,"startedAt":"2026-03-01T12:00:00Z","seats":[)" + seats + "]}";
}

// With no matches given the list is written as an empty array, not left out.
std::string Listing(int pollAfterMs, std::string matches = "") {
  return R"({"pollAfterMs":)" + std::to_string(pollAfterMs) +
         R"(,"asOf":"2026-03-01T12:05:00Z","matches":[)" + matches + "]}";
}

// The list opens with the seat marked Two, so Bobby becomes `One` by position. Ann has no display
// name and is called by her account, her missing rating and rank stay empty, and the third seat is
// ignored.
TEST(LiveMatchRecords, TakeTheFirstTwoSeatsByPositionAndNameEachSeatAsItIsBestKnown) {
  web::LiveMatchView view{
      .Server = "h:9001",
      .MatchId = 77,
      .StartedAt = *web::OffsetTime::Parse("2026-03-01T12:00:00Z"),
      .Seats = {web::LiveSeatView{.Seat = web::DuelSeat::Two,
                                  .Account = "bob",
                                  .Rating = 1300,
                                  .Hp = 12,
                                  .DisplayName = "Bobby",
                                  .Rank = web::Rank{.Tier = "Gold", .Division = 2},
                                  .Avatar = "owl"},
                web::LiveSeatView{.Seat = web::DuelSeat::One, .Account = "ann", .Hp = 20},
                web::LiveSeatView{.Seat = web::DuelSeat::One, .Account = "third", .Hp = 1}}};
  const LiveMatch match = LiveMatch::From(view);
  EXPECT_EQ(match.Match, 77);
  EXPECT_EQ(match.Server, "h:9001");
  EXPECT_EQ(match.One.Account, "Bobby");
  EXPECT_EQ(match.One.Rating, 1300);
  EXPECT_EQ(match.One.HitPoints, 12);
  EXPECT_EQ(match.One.Rank->Tier, "Gold");
  EXPECT_EQ(match.One.Avatar, "owl");
  EXPECT_EQ(match.Two.Account, "ann");
  EXPECT_FALSE(match.Two.Rating);
  EXPECT_FALSE(match.Two.Rank);

  // Cuts the same match down to one seat, which From refuses with an exception.
  view.Seats = {view.Seats[0]};
  try {
    (void)LiveMatch::From(view);
    ADD_FAILURE() << "a match of one seat was made";
  } catch (const InvalidOperationError& error) {
    // The whole text is compared, including the match number 77 taken from the view.
    EXPECT_EQ(std::string(error.what()),
              "GET /v1/matches answered match 77 with fewer than two seats; a match holding a duel "
              "has both, and one holding fewer is not listed");
  }
}

/// A feed signed in to a web server the test plays, with waits the test ends.
class PlayedFeed : public testing::Test {
 protected:
  // Replaces the feed's wait before any poll starts, so the rests in these tests end when the test
  // says so.
  PlayedFeed() { feed.SetWait(waits.Function()); }
  ~PlayedFeed() override { played->Close(); }

  std::shared_ptr<PlayedWeb> played = std::make_shared<PlayedWeb>();
  std::optional<web::AccountLink> signedIn =
      web::WebLink(Base, played).SignedIn(LongSession("tok"));
  PlayedWaits waits;
  // Declared last, because its account hook reads `signedIn` and its wait function points into
  // `waits`; both must outlive it.
  LiveMatchFeed feed{[this] { return signedIn; }};
};

TEST_F(PlayedFeed, ReadsAtOnceAndThenAtTheServersPaceOrTenSecondsAfterAFailure) {
  std::stop_source stop;
  int answered = 0;
  // No budget is given, so this poll runs until its token stops.
  const Task<> poll = feed.PollAsync([&] { ++answered; }, std::nullopt, stop.get_token());

  played->Answer(200, Listing(5000, Match(1, Seat("One", "ann") + "," + Seat("Two", "bob"))));
  // The first rest is asked for only after the first read, so one rest here means the answer has
  // been taken in.
  ASSERT_TRUE(Until([&] { return waits.All().size() == 1; }));
  EXPECT_EQ(played->Seen().back().Url, std::string(Base) + "/v1/matches");
  EXPECT_EQ(answered, 1);
  ASSERT_EQ(feed.Matches().size(), 1U);
  EXPECT_EQ(feed.PollAfter(), 5000ms);
  EXPECT_EQ(feed.AsOf(), web::OffsetTime::Parse("2026-03-01T12:05:00Z"));
  EXPECT_FALSE(feed.Failure());

  // Refused and unreachable: each is a failed read that keeps the matches and comes back in ten
  // seconds.
  played->Answer(503, R"({"error":"unavailable"})");
  waits.Pass();
  ASSERT_TRUE(Until([&] { return waits.All().size() == 2; }));
  played->Unreachable();
  waits.Pass();
  ASSERT_TRUE(Until([&] { return waits.All().size() == 3; }));
  // The first rest follows the server's 5000 ms. Both failures rest 10000 ms, although PollAfter
  // still holds the 5000 of the last good answer.
  EXPECT_THAT(waits.Spans(), ElementsAre(5000ms, 10000ms, 10000ms));
  // Failed reads call back and count as well: one answer and two failures make three.
  EXPECT_EQ(answered, 3);
  EXPECT_EQ(feed.Answers(), 3);
  ASSERT_EQ(feed.Matches().size(), 1U);
  EXPECT_EQ(feed.Matches()[0].MatchId, 1);
  EXPECT_EQ(feed.PollAfter(), 5000ms);
  // Only the latest failure is kept; the refusal before it has been replaced.
  EXPECT_THROW(std::rethrow_exception(feed.Failure()), web::WebUnreachableException);

  // The next answer clears the failure, a match of one seat as any other: what rows it makes is
  // the screen's to find; an empty list is an answer like any other.
  played->Answer(200, Listing(250, Match(2, Seat("One", "cat"))));
  waits.Pass();
  ASSERT_TRUE(Until([&] { return waits.All().size() == 4; }));
  EXPECT_FALSE(feed.Failure());
  ASSERT_EQ(feed.Matches().size(), 1U);
  EXPECT_EQ(feed.Matches()[0].MatchId, 2);
  played->Answer(200, Listing(2000));
  waits.Pass();
  ASSERT_TRUE(Until([&] { return waits.All().size() == 5; }));
  EXPECT_FALSE(feed.Failure());
  EXPECT_TRUE(feed.Matches().empty());
  EXPECT_EQ(waits.All().back().Span, 2000ms);

  // The poll is resting here, and the played wait heeds the token, so the stop surfaces as a
  // cancellation of the poll.
  stop.request_stop();
  EXPECT_TRUE(FailsWith<CancelledError>(poll));
  // One good answer, two failures and two more answers: five requests, and none after the stop.
  EXPECT_EQ(played->Count(), 5U);
}

TEST_F(PlayedFeed, ARefusalIsKeptAsTheFailureForTheScreenToWord) {
  played->Answer(401, R"({"error":"unauthenticated"})");
  // The read does not throw on a refusal; it returns the ten-second rest and leaves the reason in
  // Failure.
  EXPECT_EQ(Await(feed.ReadAsync()), 10000ms);
  try {
    std::rethrow_exception(feed.Failure());
  } catch (const web::WebRefusedException& refused) {
    EXPECT_EQ(refused.Code(), "unauthenticated");
  }
}

TEST_F(PlayedFeed, SignedOutAReadFailsWithoutSendingAndCountsAsAnswered) {
  // The hook hands out the member as it stands at the call, so the feed finds no account at its
  // next read.
  signedIn.reset();
  EXPECT_EQ(Await(feed.ReadAsync()), 10000ms);
  EXPECT_EQ(played->Count(), 0U);
  EXPECT_EQ(feed.Answers(), 1);
  EXPECT_THROW(std::rethrow_exception(feed.Failure()), InvalidOperationError);
}

TEST_F(PlayedFeed, ACancelledReadPassesOnAndChangesNothing) {
  std::stop_source stop;
  // No answer is scripted, so the request waits until the token stops it.
  const Task<milliseconds> read = feed.ReadAsync(stop.get_token());
  ASSERT_TRUE(Until([&] { return played->Count() == 1; }));
  stop.request_stop();
  EXPECT_TRUE(FailsWith<CancelledError>(read));
  // A cancellation is no outcome of the read: unlike a refusal or a lost server, it is neither
  // counted nor kept as a failure.
  EXPECT_EQ(feed.Answers(), 0);
  EXPECT_FALSE(feed.Failure());
}

TEST_F(PlayedFeed, ABudgetEndsThePollWhenTheNextRestWouldSpendIt) {
  for (int i = 0; i < 3; ++i) played->Answer(200, Listing(4000));
  // The callback may be empty. The played rests pass at once, so the budget has to be counted from
  // the spans asked for, not from the clock.
  const Task<> poll = feed.PollAsync({}, 9000ms);
  ASSERT_TRUE(Until([&] { return waits.All().size() == 1; }));
  waits.Pass();
  ASSERT_TRUE(Until([&] { return waits.All().size() == 2; }));
  waits.Pass();
  // Running out of budget ends the poll normally, with no cancellation.
  Await(poll);
  // 0 + 4000 and 4000 + 4000 fit in 9000; a third rest would not.
  EXPECT_EQ(played->Count(), 3U);
  // The third answer is still read; only the rest after it, which would bring the sum to 12000, is
  // not asked for.
  EXPECT_EQ(waits.All().size(), 2U);
}

TEST_F(PlayedFeed, ForgetGoesBackToTheFirstState) {
  played->Answer(200, Listing(5000, Match(1, Seat("One", "a") + "," + Seat("Two", "b"))));
  Await(feed.ReadAsync());
  // Clears the pace and the count along with the matches, so nothing of the earlier answer is left
  // to show.
  feed.Forget();
  EXPECT_TRUE(feed.Matches().empty());
  EXPECT_FALSE(feed.AsOf());
  EXPECT_FALSE(feed.PollAfter());
  EXPECT_EQ(feed.Answers(), 0);
}

TEST(LiveMatchFeedMaking, RefusesAMissingAccount) {
  try {
    // A null pointer makes an empty function, which the constructor refuses at once, naming the
    // parameter.
    LiveMatchFeed feed{nullptr};
    ADD_FAILURE() << "made without an account";
  } catch (const ArgumentError& error) {
    EXPECT_EQ(error.Parameter(), "account");
  }
}

}  // namespace
}  // namespace quennath::menus
