/*
 * Checks the matchmaking calls of a signed-in account: the requests they send, the answers they
 * read, and the polling loop built on the state read. The route and reading tests need no clock.
 * The polling tests create a `DrivenClock` before the poll begins, then let it move by hand, so
 * waits of seconds pass without real time. Their usual order is to script the answers, start the
 * poll, await its wait, advance the clock and count the requests.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "core/clock.h"
#include "signed_in.h"
#include "web/account_link.h"
#include "web/web_errors.h"
#include "web/web_json.h"
#include "web_server.h"

namespace quennath::web {
namespace {

using namespace std::chrono_literals;

// Doubled braces are fmt's escape for a literal one: `State("Idle", 1000)` gives
// `{"state":"Idle","pollAfterMs":1000}`. The 64-bit parameter lets a test write a wait too large
// for 32 bits.
std::string State(std::string_view state, std::int64_t pollAfterMs) {
  return fmt::format(R"({{"state":"{}","pollAfterMs":{}}})", state, pollAfterMs);
}

using Matchmaking = SignedIn;

TEST_F(Matchmaking, SendsItsRoutesAndBodies) {
  // Each row gives the call, the scripted answer, the method, the target and the expected body. An
  // omitted deck or notification leaves its key out of the body altogether. The answers `accepted`
  // and `whatever` are not JSON, so those two calls must succeed without parsing what comes back.
  const RouteCase cases[] = {
      {[](const AccountLink& a) { return a.EnterRankedQueueAsync("fp", {}, "d1"); }, "", "POST",
       "/v1/matchmaking/ranked",
       R"({"cardSetFingerprint":"fp","deck":"d1","acceptsMatchOffers":true})"},
      {[](const AccountLink& a) { return a.EnterRankedQueueAsync("fp"); }, "", "POST",
       "/v1/matchmaking/ranked", R"({"cardSetFingerprint":"fp","acceptsMatchOffers":true})"},
      {[](const AccountLink& a) {
         // Inside a notification a missing token is sent as an explicit null, unlike the omitted
         // `deck` key above.
         return a.EnterRankedQueueAsync(
             "fp", {}, "d1", MatchNotify{.ApnsToken = std::nullopt, .Title = "T", .Body = "B"});
       },
       "", "POST", "/v1/matchmaking/ranked",
       R"({"cardSetFingerprint":"fp","deck":"d1","acceptsMatchOffers":true,)"
       R"("notify":{"apnsToken":null,"title":"T","body":"B"}})"},
      {[](const AccountLink& a) { return a.LeaveRankedQueueAsync(); }, "", "DELETE",
       "/v1/matchmaking/ranked", std::nullopt},
      {[](const AccountLink& a) { return a.AcceptMatchOfferAsync(); }, "accepted", "POST",
       "/v1/matchmaking/ranked/accept", std::nullopt},
      {[](const AccountLink& a) { return a.OpenPrivateCodeAsync("fp", {}, "d1"); },
       R"({"code":"K7Q","expiresAt":"2026-03-01T12:10:00Z"})", "POST", "/v1/matchmaking/private",
       R"({"cardSetFingerprint":"fp","deck":"d1","acceptsMatchOffers":true})"},
      {[](const AccountLink& a) { return a.CancelPrivateCodeAsync(); }, "", "DELETE",
       "/v1/matchmaking/private", std::nullopt},
      {[](const AccountLink& a) { return a.RedeemPrivateCodeAsync("K7Q", "fp", {}, "d1"); },
       "whatever", "POST", "/v1/matchmaking/private/redeem",
       R"({"code":"K7Q","cardSetFingerprint":"fp","deck":"d1"})"},
      {[](const AccountLink& a) { return a.MatchmakingStateAsync(); }, State("Idle", 1000), "GET",
       "/v1/matchmaking/state", std::nullopt},
      {[](const AccountLink& a) { return a.SeatAsync(); },
       R"({"server":"h:9001","ticket":"t","expiresAt":"2026-03-01T12:00:00Z"})", "GET",
       "/v1/me/seat", std::nullopt},
  };
  ExpectRoutes(cases);
}

TEST_F(Matchmaking, ReadsAPrivateCodeAndTheSeat) {
  server.Answer(R"({"code":"K7Q","expiresAt":"2026-03-01T12:10:00+02:00"})");
  EXPECT_EQ(
      account.OpenPrivateCodeAsync("fp").Get(),
      (PrivateCode{.Code = "K7Q", .ExpiresAt = *OffsetTime::Parse("2026-03-01T12:10:00+02:00")}));

  // The match id is past the signed 32-bit limit of 2147483647 and must arrive whole.
  server.Answer(R"({"server":"h:9001","matchId":3000000000,"seat":"Two","ticket":"t",)"
                R"("expiresAt":"2026-03-01T12:00:00Z"})");
  EXPECT_EQ(account.SeatAsync().Get(),
            (SeatAnswer{.Server = "h:9001",
                        .MatchId = 3000000000,
                        .Seat = DuelSeat::Two,
                        .Ticket = "t",
                        .ExpiresAt = *OffsetTime::Parse("2026-03-01T12:00:00Z")}));

  // `matchId` and `seat` may be absent, and then read as empty optionals, not as 0 or a first
  // seat.
  server.Answer(R"({"server":"h:9001","ticket":"t","expiresAt":"2026-03-01T12:00:00Z"})");
  const SeatAnswer bare = account.SeatAsync().Get();
  EXPECT_EQ(bare.MatchId, std::nullopt);
  EXPECT_EQ(bare.Seat, std::nullopt);

  // The expiry has no such freedom: a ticket without one is refused.
  server.Answer(R"({"server":"h:9001","ticket":"t"})");
  EXPECT_EQ(SentenceOf<WebProtocolException>(account.SeatAsync()),
            "the web server's answer carries no `expiresAt`, which `docs/WEB_SERVER.md` §10 says "
            "one of these answers carries. What it did carry: server, ticket");

  // Having no seat comes back as a refusal with a code, not as an empty `SeatAnswer`.
  server.Answer(Reply{.Status = 404, .Body = R"({"error":"no_seat"})"});
  EXPECT_EQ(FailureOf<WebRefusedException>(account.SeatAsync())->Code(), "no_seat");
}

TEST_F(Matchmaking, ReadsEveryFieldOfAState) {
  // Counts in milliseconds become durations, so 30000 must equal 30 s and 60000 one minute.
  // `accepted` is false here to show that a given false stays distinct from an absent one, and
  // `expiresAt` lands in `TicketExpiresAt`.
  server.Answer(
      R"({"state":"Ready","pollAfterMs":250,"code":"K7Q","opponent":"bo","server":"h:9001",)"
      R"("matchId":3000000000,"seat":"One","ticket":"t","expiresAt":"2026-03-01T12:00:00Z",)"
      R"("playersInQueue":4,"estimatedWaitMs":30000,"acceptWithinMs":10000,"accepted":false,)"
      R"("lockedForMs":60000,"opponentDeclined":true})");
  EXPECT_EQ(account.MatchmakingStateAsync().Get(),
            (MatchmakingAnswer{.State = MatchmakingState::Ready,
                               .PollAfter = 250ms,
                               .Code = "K7Q",
                               .Opponent = "bo",
                               .Server = "h:9001",
                               .MatchId = 3000000000,
                               .Seat = DuelSeat::One,
                               .Ticket = "t",
                               .TicketExpiresAt = *OffsetTime::Parse("2026-03-01T12:00:00Z"),
                               .PlayersInQueue = 4,
                               .EstimatedWait = 30s,
                               .AcceptWithin = 10s,
                               .Accepted = false,
                               .LockedFor = 1min,
                               .OpponentDeclined = true}));

  // Absent, null and false all read as false for `opponentDeclined`. Each fragment brings its own
  // leading comma, so the empty one still leaves valid JSON.
  for (const auto* declined : {"", R"(,"opponentDeclined":null)", R"(,"opponentDeclined":false)"}) {
    server.Answer(std::string(R"({"state":"Queued","pollAfterMs":1000)") + declined + "}");
    const MatchmakingAnswer queued = account.MatchmakingStateAsync().Get();
    EXPECT_FALSE(queued.OpponentDeclined) << declined;
    // `Accepted` keeps a third value: nothing was said about it.
    EXPECT_EQ(queued.Accepted, std::nullopt);
  }
}

TEST_F(Matchmaking, RefusesAStateOfAnotherShape) {
  // State names match by case, so `ready` is not `Ready`. The last row is a whole number, but
  // above 2147483647, and gets the same sentence as a value that is no whole number; `matchId`
  // takes a number of that size.
  const std::pair<std::string, std::string> cases[] = {
      {State("ready", 1000),
       "the web server answered `state` as `ready`, which is not one of the MatchmakingState "
       "values `docs/WEB_SERVER.md` §10 documents: Idle, Queued, Offered, Waiting, Ready, Seated"},
      {R"({"state":"Ready","pollAfterMs":1,"seat":"Three"})",
       "the web server answered `seat` as `Three`, which is not one of the DuelSeat values "
       "`docs/WEB_SERVER.md` §10 documents: One, Two"},
      {State("Queued", 3'000'000'000),
       "the web server answered `pollAfterMs` as something that is not a whole number"},
  };
  for (const auto& [answer, sentence] : cases) {
    server.Answer(answer);
    EXPECT_EQ(SentenceOf<WebProtocolException>(account.MatchmakingStateAsync()), sentence);
  }
}

TEST_F(Matchmaking, PollsAtThePaceOfEachAnswerUntilTheStateComes) {
  // Declared before the poll starts, so that the poll's waits are taken on this clock.
  DrivenClock clock;
  server.Answer(State("Queued", 1500));
  server.Answer(State("Offered", 500));
  server.Answer(State("Ready", 250));
  const auto polling = account.PollUntilAsync(MatchmakingState::Ready, 60s);

  // Waits until the poll has read once and begun its 1500 ms wait. Advancing earlier could move
  // time before there was a wait to shorten.
  clock.AwaitWaiter(1500ms);
  EXPECT_EQ(server.Requests().size(), 1u);
  // 1400 of 1500 ms have passed, so a second request now would mean the pace was not kept.
  clock.Advance(1400ms);
  EXPECT_EQ(server.Requests().size(), 1u);
  // This completes the first 1500 ms. The next wait is 500 ms because the second answer said so:
  // the pace follows the latest answer, not the first.
  clock.Advance(100ms);
  clock.AwaitWaiter(500ms);
  EXPECT_EQ(server.Requests().size(), 2u);
  clock.Advance(500ms);
  const auto ready = polling.Get();
  ASSERT_TRUE(ready);
  EXPECT_EQ(ready->State, MatchmakingState::Ready);
  // The third answer is the state wanted, so its own 250 ms are not waited.
  EXPECT_EQ(server.Requests().size(), 3u);
}

TEST_F(Matchmaking, PollingEndsWithNothingOnceTheNextWaitWouldSpendTheBudget) {
  DrivenClock clock;
  // With 2 s: a read at 0, a wait, a read at 1.5 s with 0.5 s left, which is not more than 1.5 s.
  server.Answer(State("Queued", 1500));
  server.Answer(State("Queued", 1500));
  const auto polling = account.PollUntilAsync(MatchmakingState::Ready, 2s);
  clock.AwaitWaiter(1500ms);
  clock.Advance(1500ms);
  // The clock stands at 1.5 s and is not moved again, so the poll must give up at once and not sit
  // out the last 0.5 s.
  EXPECT_EQ(polling.Get(), std::nullopt);
  EXPECT_EQ(server.Requests().size(), 2u);
}

TEST_F(Matchmaking, PollingReadsOnceWhenTheBudgetIsNoMoreThanTheFirstWait) {
  DrivenClock clock;
  // A budget of exactly 1 s against a 1000 ms wait already counts as too little, since the budget
  // must be more than the wait. Zero and negative budgets still get their one read.
  const std::pair<Seconds, std::string> cases[] = {
      {0s, State("Queued", 1000)}, {-1s, State("Queued", 1000)}, {1s, State("Queued", 1000)}};
  for (const auto& [within, answer] : cases) {
    // A new server for each case starts the request count from zero.
    WebServer each;
    each.Answer(answer);
    const AccountLink link = WebLink(each.Url()).SignedIn(TestSession());
    EXPECT_EQ(link.PollUntilAsync(MatchmakingState::Ready, within).Get(), std::nullopt);
    EXPECT_EQ(each.Requests().size(), 1u);
  }
  // The state is looked at before the budget, so a zero budget still returns a match found by the
  // first read.
  server.Answer(State("Ready", 1000));
  EXPECT_EQ(account.PollUntilAsync(MatchmakingState::Ready, 0s).Get()->State,
            MatchmakingState::Ready);
}

TEST_F(Matchmaking, ANegativeWaitIsNoWait) {
  DrivenClock clock;
  // Nothing advances the clock in this test. The second read can come only if -5 ms is treated as
  // no wait; otherwise `Get` would not return.
  server.Answer(State("Waiting", -5));
  server.Answer(State("Seated", 1000));
  EXPECT_EQ(account.PollUntilAsync(MatchmakingState::Seated, 10s).Get()->State,
            MatchmakingState::Seated);
  EXPECT_EQ(server.Requests().size(), 2u);
}

TEST_F(Matchmaking, PollingEndsWithTheFailureOfARead) {
  DrivenClock clock;
  server.Answer(State("Queued", 1000));
  // A refusal during a later read ends the poll and reaches the caller with its code; it is
  // neither retried nor turned into an empty result.
  server.Answer(Reply{.Status = 423, .Body = R"({"error":"queue_locked"})"});
  const auto polling = account.PollUntilAsync(MatchmakingState::Ready, 60s);
  clock.AwaitWaiter(1s);
  clock.Advance(1s);
  EXPECT_EQ(FailureOf<WebRefusedException>(polling)->Code(), "queue_locked");
}

TEST_F(Matchmaking, AStopCutsAPollsWaitShort) {
  DrivenClock clock;
  std::stop_source stop;
  server.Answer(State("Queued", 1500));
  const auto polling = account.PollUntilAsync(MatchmakingState::Ready, 60s, stop.get_token());
  // The stop must come during the wait, not before the first read, so the test first sees the wait
  // in place.
  clock.AwaitWaiter(1500ms);
  stop.request_stop();
  // The clock has not moved, so the stop alone ends the wait. The caller gets `CancelledError`,
  // not the empty result of a spent budget.
  EXPECT_THROW(polling.Get(), CancelledError);
  EXPECT_EQ(server.Requests().size(), 1u);
}

}  // namespace
}  // namespace quennath::web
