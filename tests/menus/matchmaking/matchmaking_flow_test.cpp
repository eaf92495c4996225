/*
 * Tests the flow against a web server, an account and waits that the test plays itself. A test
 * supplies the answers, then looks at the requests sent and at what the flow remembers of route,
 * state, code, match and ticket. Entries open a route, reads merge into that memory, resuming
 * replaces the ticket, and leaving clears it all before the withdrawal is answered. Polls
 * alternate reads with rests, which a test ends by letting the span pass, waking the flow or
 * stopping the token. The last test covers the default wait on a driven clock.
 */
#include "menus/matchmaking/matchmaking_flow.h"

#include <chrono>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/clock.h"
#include "core/errors.h"
#include "flow_fixture.h"
#include "web/web_errors.h"

namespace quennath::menus {
namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;
using testing::ElementsAre;
using testing::ElementsAreArray;
using web::MatchmakingAnswer;
using web::MatchmakingState;

constexpr std::string_view Base = "http://played.test";

// The account is checked first, so two missing functions report the account. A null pointer
// becomes an empty std::function, which the constructor turns down with the parameter's name.
TEST(MatchmakingFlowMaking, RefusesAMissingAccountOrFingerprint) {
  const MatchmakingFlow::Account account = [] { return std::optional<web::AccountLink>(); };
  const MatchmakingFlow::Fingerprint fingerprint = [] { return std::string("fp"); };
  const struct {
    MatchmakingFlow::Account Account;
    MatchmakingFlow::Fingerprint Fingerprint;
    std::string Parameter;
  } cases[] = {{nullptr, fingerprint, "account"},
               {account, nullptr, "fingerprint"},
               {nullptr, nullptr, "account"}};
  for (const auto& made : cases) {
    try {
      MatchmakingFlow flow(made.Account, made.Fingerprint);
      ADD_FAILURE() << "made without " << made.Parameter;
    } catch (const ArgumentError& error) {
      EXPECT_EQ(error.Parameter(), made.Parameter);
    }
  }
}

/// A flow signed in to a web server that the test plays, with waits that the test ends.
class PlayedFlow : public testing::Test {
 protected:
  PlayedFlow() { flow.SetWait(waits.Function()); }
  // The body of a destructor runs before the members go, so the web is closed while the flow still
  // exists.
  ~PlayedFlow() override { played->Close(); }

  static std::string Queued(int pollAfterMs) {
    return R"({"state":"Queued","pollAfterMs":)" + std::to_string(pollAfterMs) + "}";
  }
  // An answer with all the fields the flow remembers. The match number lies above 2,147,483,647,
  // so one cut to a signed 32-bit integer would not compare equal.
  static constexpr std::string_view Full =
      R"({"state":"Ready","pollAfterMs":250,"code":"K7Q","opponent":"bob","server":"h:9001",)"
      R"("matchId":3000000000,"seat":"Two","ticket":"t1","expiresAt":"2026-03-01T12:00:00Z"})";

  // Works in either order: an answer given before the call is kept for the next request, and one
  // given later goes to the request in flight.
  void Answer(std::string_view body) { played->Answer(200, std::string(body)); }
  void Refuse(int status, std::string_view code) {
    played->Answer(status, R"({"error":")" + std::string(code) + R"("})");
  }
  HttpRequest Last() const { return played->Seen().back(); }
  static web::OffsetTime At(std::string_view text) { return *web::OffsetTime::Parse(text); }

  /// Runs `poll` to its end, ending every rest it asks for as soon as it asks.
  bool Drive(const AnyTask& poll) {
    // The condition is tried repeatedly, and a try ends the latest rest if that is still running.
    // One poll rests once at a time, so looking at the last wait is enough; the empty check comes
    // first because back() needs an element.
    return Until([&] {
      if (!waits.All().empty() && !waits.All().back().Ends.GetTask().IsDone()) waits.Pass();
      return poll.IsDone();
    });
  }

  std::shared_ptr<PlayedWeb> played = std::make_shared<PlayedWeb>();
  std::optional<web::AccountLink> signedIn =
      web::WebLink(Base, played).SignedIn(LongSession("tok"));
  std::string fingerprint = "fp-1";
  int accountAsks = 0;
  int fingerprintAsks = 0;
  PlayedWaits waits;
  // Declared last, so it is destroyed first, while the waits, counters and fingerprint that its
  // functions refer to still stand.
  MatchmakingFlow flow{[this] {
                         ++accountAsks;
                         return signedIn;
                       },
                       [this] {
                         ++fingerprintAsks;
                         return fingerprint;
                       }};
};

TEST_F(PlayedFlow, SignedOutEveryWebCallFailsBeforeAnythingIsSent) {
  signedIn.reset();
  const std::function<AnyTask()> calls[] = {
      [&] { return flow.EnterRankedAsync("d1"); },
      [&] { return flow.OpenPrivateCodeAsync("d1"); },
      [&] { return flow.RedeemPrivateCodeAsync("K7Q", "d1"); },
      [&] { return flow.ReadAsync(); },
      [&] { return flow.PollAsync(); },
      [&] { return flow.ResumeAsync(); },
  };
  for (const auto& call : calls) {
    const AnyTask task = call();
    EXPECT_TRUE(Until([&] { return task.IsDone(); }));
    try {
      std::rethrow_exception(task.Failure());
    } catch (const InvalidOperationError& error) {
      EXPECT_THAT(error.what(), testing::StartsWith("nobody is signed in"));
    } catch (...) {
      ADD_FAILURE() << "another failure, or none";
    }
  }
  EXPECT_EQ(played->Count(), 0U);
  EXPECT_EQ(fingerprintAsks, 0) << "the account is asked for first";

  const int asked = accountAsks;
  Await(flow.LeaveAsync());
  EXPECT_EQ(accountAsks, asked) << "with nothing open, leaving asks for no account";
  // Link returns no task, so its failure is thrown straight at the caller.
  EXPECT_THROW(flow.Link(), InvalidOperationError);
}

TEST_F(PlayedFlow, AnEntryWithoutADeckIsRefusedOnceTheFingerprintWasAsked) {
  const std::function<AnyTask()> entries[] = {
      [&] { return flow.EnterRankedAsync(""); },
      [&] { return flow.OpenPrivateCodeAsync(""); },
      [&] { return flow.RedeemPrivateCodeAsync("K7Q", ""); },
  };
  for (const auto& entry : entries) {
    const AnyTask task = entry();
    EXPECT_TRUE(Until([&] { return task.IsDone(); }));
    try {
      std::rethrow_exception(task.Failure());
    } catch (const ArgumentError& error) {
      EXPECT_EQ(error.Parameter(), "deck");
    } catch (...) {
      ADD_FAILURE() << "another failure, or none";
    }
  }
  // The checks run in the order account, fingerprint, deck, web: three entries without a deck have
  // asked for the fingerprint three times and sent nothing.
  EXPECT_EQ(fingerprintAsks, 3);
  EXPECT_EQ(played->Count(), 0U);
  EXPECT_EQ(flow.Route(), QueueRoute::None);
  EXPECT_EQ(MatchmakingFlow::Named("d1"), "d1");
}

TEST_F(PlayedFlow, EntriesSendTheirFingerprintAndDeckAndOpenTheirRouteOnlyWhenTaken) {
  // A refusal carries the server's code as text and its Retry-After of 30 seconds as 30,000
  // milliseconds. The route stays closed, because it opens once the server has taken the entry.
  played->Answer(409, R"({"error":"queue_locked"})", {{"Retry-After", "30"}});
  const auto locked = FailureOf<web::WebRefusedException>(flow.EnterRankedAsync("d1"));
  ASSERT_TRUE(locked);
  EXPECT_EQ(locked->Code(), "queue_locked");
  EXPECT_EQ(locked->RetryAfter(), milliseconds(30000));
  EXPECT_EQ(flow.Route(), QueueRoute::None);

  played->Answer(204);
  // The notify part is sent because one was given, and its unset body goes out as null. The
  // private entry below gives none, and there the whole part is left out.
  Await(flow.EnterRankedAsync("d1", {}, web::MatchNotify{.ApnsToken = "apns", .Title = "T"}));
  EXPECT_EQ(flow.Route(), QueueRoute::Ranked);
  EXPECT_EQ(Last().Method, "POST");
  EXPECT_EQ(Last().Url, "http://played.test/v1/matchmaking/ranked");
  EXPECT_EQ(Last().Body, R"({"cardSetFingerprint":"fp-1","deck":"d1","acceptsMatchOffers":true,)"
                         R"("notify":{"apnsToken":"apns","title":"T","body":null}})");

  // The fingerprint is asked for again at each entry, so the change shows in the next body.
  fingerprint = "fp-2";
  Answer(R"({"code":"K7Q","expiresAt":"2026-03-01T12:10:00Z"})");
  EXPECT_EQ(Await(flow.OpenPrivateCodeAsync("d2")), "K7Q");
  EXPECT_EQ(flow.Route(), QueueRoute::Private) << "the later entry overwrites the route";
  EXPECT_EQ(flow.Code(), "K7Q");
  EXPECT_EQ(Last().Url, "http://played.test/v1/matchmaking/private");
  EXPECT_EQ(Last().Body, R"({"cardSetFingerprint":"fp-2","deck":"d2","acceptsMatchOffers":true})");
  EXPECT_EQ(played->Count(), 3U) << "nothing was withdrawn on the way";

  played->Unreachable();
  EXPECT_TRUE(FailsWith<web::WebUnreachableException>(flow.RedeemPrivateCodeAsync("X", "d3")));
  played->Answer(204);
  // Forgetting clears the route and the code left by the private entry, so what is seen after the
  // redemption comes from the redemption.
  flow.Forget();
  // The code travels as typed: the flow neither trims its spaces nor changes its case.
  Await(flow.RedeemPrivateCodeAsync(" k7q ", "d3"));
  EXPECT_EQ(flow.Route(), QueueRoute::Private);
  EXPECT_EQ(Last().Url, "http://played.test/v1/matchmaking/private/redeem");
  EXPECT_EQ(Last().Body, R"({"code":" k7q ","cardSetFingerprint":"fp-2","deck":"d3"})");
  EXPECT_EQ(flow.Code(), std::nullopt) << "a redemption tells no code of its own";
}

TEST_F(PlayedFlow, LeavingForgetsAtOnceThenWithdrawsTheRouteThatWasOpen) {
  played->Answer(204);
  Await(flow.EnterRankedAsync("d1"));
  Answer(Full);
  Await(flow.ReadAsync());

  // The task is held rather than awaited, so the next lines see the flow while the DELETE is still
  // unanswered. The memory is already empty by then, yet the request still goes to the ranked
  // route: the flow has to note the route before it forgets.
  const Task<> leaving = flow.LeaveAsync();
  EXPECT_EQ(flow.Route(), QueueRoute::None) << "before the web server answers";
  EXPECT_EQ(flow.State(), std::nullopt);
  EXPECT_EQ(flow.Ticket(), std::nullopt);
  EXPECT_EQ(flow.Answers(), 0);
  ASSERT_TRUE(Until([&] { return played->Count() == 3; }));
  EXPECT_EQ(Last().Method, "DELETE");
  EXPECT_EQ(Last().Url, "http://played.test/v1/matchmaking/ranked");
  Refuse(503, "unavailable");
  EXPECT_TRUE(FailsWith<web::WebRefusedException>(leaving)) << "the failure still passes on";
  EXPECT_EQ(flow.Route(), QueueRoute::None);

  Answer(R"({"code":"K7Q","expiresAt":"2026-03-01T12:10:00Z"})");
  Await(flow.OpenPrivateCodeAsync("d1"));
  played->Answer(204);
  Await(flow.LeaveAsync());
  EXPECT_EQ(Last().Method, "DELETE");
  EXPECT_EQ(Last().Url, "http://played.test/v1/matchmaking/private");
  EXPECT_EQ(flow.Code(), std::nullopt);

  // With the route gone nothing is sent. The five requests are the ranked entry, the read, the
  // ranked withdrawal, the private entry and its withdrawal.
  Await(flow.LeaveAsync());
  EXPECT_EQ(played->Count(), 5U) << "nothing left to withdraw";
}

TEST_F(PlayedFlow, ReadsMergeIntoTheMemoryAndTheFirstTicketHoldsUntilForgotten) {
  Answer(Full);
  EXPECT_EQ(Await(flow.ReadAsync()).Ticket, "t1");
  EXPECT_EQ(Last().Url, "http://played.test/v1/matchmaking/state");
  EXPECT_EQ(flow.State(), MatchmakingState::Ready);
  EXPECT_EQ(flow.Code(), "K7Q");
  EXPECT_EQ(flow.Opponent(), "bob");
  EXPECT_EQ(flow.Server(), "h:9001");
  EXPECT_EQ(flow.Match(), 3000000000);
  EXPECT_EQ(flow.Seat(), web::DuelSeat::Two);
  EXPECT_EQ(flow.Ticket(), "t1");
  EXPECT_EQ(flow.TicketExpiresAt(), At("2026-03-01T12:00:00Z"));
  EXPECT_EQ(flow.Answers(), 1);

  // This answer leaves out code, opponent, match and seat, which therefore stay, and brings a new
  // server, which replaces the old. Ticket and expiry move as a pair: since t1 is held, both t2
  // and the later expiry are ignored.
  Answer(R"({"state":"Seated","pollAfterMs":250,"server":"h:9002","ticket":"t2",)"
         R"("expiresAt":"2026-03-01T12:05:00Z"})");
  Await(flow.ReadAsync());
  EXPECT_EQ(flow.State(), MatchmakingState::Seated);
  EXPECT_EQ(flow.Server(), "h:9002");
  EXPECT_EQ(flow.Code(), "K7Q") << "an answer without them keeps what was remembered";
  EXPECT_EQ(flow.Opponent(), "bob");
  EXPECT_EQ(flow.Match(), 3000000000);
  EXPECT_EQ(flow.Seat(), web::DuelSeat::Two);
  EXPECT_EQ(flow.Ticket(), "t1") << "the ticket held is kept";
  EXPECT_EQ(flow.TicketExpiresAt(), At("2026-03-01T12:00:00Z"));
  EXPECT_EQ(flow.Answers(), 2);

  Answer(R"({"state":"Idle","pollAfterMs":2000})");
  Await(flow.ReadAsync());
  EXPECT_EQ(flow.State(), MatchmakingState::Idle) << "the state always follows the latest answer";

  // Three ways to fail: no connection, a state the client doesn't know, and a refusal. The count
  // stays at 3, the successful reads so far.
  played->Unreachable();
  EXPECT_TRUE(FailsWith<web::WebUnreachableException>(flow.ReadAsync()));
  Answer(R"({"state":"Lost","pollAfterMs":2000})");
  EXPECT_TRUE(FailsWith<web::WebProtocolException>(flow.ReadAsync()));
  Refuse(401, "unauthenticated");
  EXPECT_TRUE(FailsWith<web::WebRefusedException>(flow.ReadAsync()));
  EXPECT_EQ(flow.Answers(), 3) << "a failed read changes nothing";
  EXPECT_EQ(flow.State(), MatchmakingState::Idle);

  flow.Forget();
  EXPECT_EQ(flow.Answers(), 0);
  for (const bool empty :
       {!flow.State(), !flow.Code(), !flow.Opponent(), !flow.Server(), !flow.Match().has_value(),
        !flow.Seat(), !flow.Ticket(), !flow.TicketExpiresAt()})
    EXPECT_TRUE(empty);
  Answer(R"({"state":"Ready","pollAfterMs":250,"ticket":"t3"})");
  Await(flow.ReadAsync());
  EXPECT_EQ(flow.Ticket(), "t3") << "after forgetting, the next ticket is taken";
  EXPECT_EQ(flow.TicketExpiresAt(), std::nullopt) << "with the answer's expiry, none here";
}

TEST_F(PlayedFlow, ResumingReplacesTheTicketAndServerAndKeepsWhatTheSeatLeavesOut) {
  played->Answer(204);
  Await(flow.EnterRankedAsync("d1"));
  Answer(Full);
  Await(flow.ReadAsync());

  // Unlike a read, a resume replaces a ticket that is already held. Match and seat are missing
  // from this answer and stay as they were. The answer count stays at 1, as it counts reads of the
  // state.
  Answer(R"({"server":"h:9005","ticket":"t9","expiresAt":"2026-03-01T13:00:00Z"})");
  const web::SeatAnswer seat = Await(flow.ResumeAsync());
  EXPECT_EQ(seat.Ticket, "t9");
  EXPECT_EQ(Last().Url, "http://played.test/v1/me/seat");
  EXPECT_EQ(flow.Server(), "h:9005");
  EXPECT_EQ(flow.Ticket(), "t9");
  EXPECT_EQ(flow.TicketExpiresAt(), At("2026-03-01T13:00:00Z"));
  EXPECT_EQ(flow.Match(), 3000000000);
  EXPECT_EQ(flow.Seat(), web::DuelSeat::Two);
  EXPECT_EQ(flow.Route(), QueueRoute::Ranked) << "the search itself is not touched";
  EXPECT_EQ(flow.State(), MatchmakingState::Ready);
  EXPECT_EQ(flow.Code(), "K7Q");
  EXPECT_EQ(flow.Answers(), 1);

  Refuse(404, "no_seat");
  const auto none = FailureOf<web::WebRefusedException>(flow.ResumeAsync());
  ASSERT_TRUE(none);
  EXPECT_EQ(none->Code(), "no_seat");
  EXPECT_EQ(flow.Ticket(), "t9") << "a failed resume changes nothing";

  Answer(R"({"server":"h:9006","matchId":7,"seat":"One","ticket":"t10",)"
         R"("expiresAt":"2026-03-01T14:00:00Z"})");
  Await(flow.ResumeAsync());
  EXPECT_EQ(flow.Match(), 7);
  EXPECT_EQ(flow.Seat(), web::DuelSeat::One);
  EXPECT_EQ(flow.Ticket(), "t10");
}

/// One poll: the answers it reads, its budget and test, and how it should end.
struct PollCase {
  std::string Name;
  std::vector<std::string> Answers;
  // No value means no budget; zero allows a single read and no rest.
  std::optional<milliseconds> Within;
  // When empty, the poll ends at a ready or seated state. When set, it can end the poll earlier,
  // and a ready state still ends it.
  MatchmakingFlow::Settled Settled;
  std::vector<milliseconds> Rests;
  // No value means that the budget ran out before the state settled.
  std::optional<MatchmakingState> Ended;
};

TEST_F(PlayedFlow, APollRestsAtTheServersPaceUntilTheStateSettlesOrTheBudgetIsSpent) {
  const auto offered = [](const MatchmakingAnswer& answer) {
    return answer.State == MatchmakingState::Offered;
  };
  const auto never = [](const MatchmakingAnswer&) { return false; };
  const std::string ready = R"({"state":"Ready","pollAfterMs":4000})";
  // A rest is taken when it is shorter than what remains of the budget. Of 10 seconds, two rests
  // of 4 leave 2, too few for a third, so there are three reads and two rests. Of 5 seconds, one
  // rest of 4 leaves 1, and a rest of exactly 1 is not taken. The state is looked at before the
  // budget, so a ready seat is returned even with a budget of zero. A span of -500 becomes a rest
  // of zero.
  const PollCase cases[] = {
      {"a budget of ten seconds at four a rest",
       {Queued(4000), Queued(4000), Queued(4000)},
       10s,
       {},
       {4000ms, 4000ms},
       std::nullopt},
      {"a rest that would use the budget up exactly is not taken",
       {Queued(4000), Queued(1000)},
       5s,
       {},
       {4000ms},
       std::nullopt},
      {"a budget of zero", {Queued(4000)}, 0ms, {}, {}, std::nullopt},
      {"a budget of zero and a ready seat", {ready}, 0ms, {}, {}, MatchmakingState::Ready},
      {"seated",
       {R"({"state":"Seated","pollAfterMs":4000})"},
       0ms,
       {},
       {},
       MatchmakingState::Seated},
      {"a settled answer",
       {Queued(1000), R"({"state":"Offered","pollAfterMs":500})"},
       std::nullopt,
       offered,
       {1000ms},
       MatchmakingState::Offered},
      {"ready ends what never settles",
       {Queued(1000), ready},
       std::nullopt,
       never,
       {1000ms},
       MatchmakingState::Ready},
      {"a rest below zero is none", {Queued(-500), ready}, 1s, {}, {0ms}, MatchmakingState::Ready},
  };
  for (const PollCase& poll : cases) {
    SCOPED_TRACE(poll.Name);
    // The cases share one flow and one web, so requests are counted from here and the waits of the
    // case before are cleared.
    const std::size_t before = played->Count();
    waits.All().clear();
    for (const std::string& answer : poll.Answers) Answer(answer);
    std::vector<MatchmakingState> seen;
    const auto polling =
        flow.PollAsync([&](const MatchmakingAnswer& answer) { seen.push_back(answer.State); },
                       poll.Within, {}, poll.Settled);
    ASSERT_TRUE(Drive(polling)) << "the poll never ended";
    const auto ended = polling.Get();
    EXPECT_EQ(played->Count() - before, poll.Answers.size());
    EXPECT_THAT(waits.Spans(), ElementsAreArray(poll.Rests));
    EXPECT_EQ(ended ? std::optional(ended->State) : std::nullopt, poll.Ended);
    EXPECT_EQ(seen.size(), poll.Answers.size()) << "every answer is seen, the last included";
  }
}

TEST_F(PlayedFlow, PollNowEndsTheRestInProgressButNotOneThatBeginsAfterIt) {
  Answer(Queued(4000));
  const auto poll = flow.PollAsync();
  // The poll must be resting before it is woken; a wake given earlier would have nothing to end.
  ASSERT_TRUE(Until([&] { return waits.All().size() == 1; }));
  flow.PollNow();
  ASSERT_TRUE(Until([&] { return played->Count() == 2; })) << "the next read follows at once";
  EXPECT_TRUE(waits.All()[0].Token.stop_requested()) << "the wait it cut short was stopped";

  flow.PollNow();  // while the second read is in flight: nobody rests
  Answer(Queued(4000));
  ASSERT_TRUE(Until([&] { return waits.All().size() == 2; }));
  // The drained frames give a wake that had been remembered the chance to show itself as a third
  // request.
  for (int frame = 0; frame < 20; ++frame) MainQueue::Drain();
  EXPECT_EQ(played->Count(), 2U) << "the following rest runs its length";
  EXPECT_FALSE(waits.All()[1].Token.stop_requested());

  waits.Pass();
  Answer(R"({"state":"Ready","pollAfterMs":250})");
  EXPECT_EQ(Await(poll)->State, MatchmakingState::Ready);
}

TEST_F(PlayedFlow, ACancellationEndsThePollWhetherItCameDuringARestOrARead) {
  {
    std::stop_source cancel;
    Answer(Queued(4000));
    const auto poll = flow.PollAsync({}, std::nullopt, cancel.get_token());
    ASSERT_TRUE(Until([&] { return waits.All().size() == 1; }));
    cancel.request_stop();
    EXPECT_TRUE(FailsWith<CancelledError>(poll)) << "during a rest";
  }
  {
    // A wait deaf to its token holds the rest; the wake that ends it finds the token stopped.
    waits.HeedStops(false);
    std::stop_source cancel;
    Answer(Queued(4000));
    const auto poll = flow.PollAsync({}, std::nullopt, cancel.get_token());
    // The three blocks share one fixture, so waits and requests count on: this is the second of
    // each.
    ASSERT_TRUE(Until([&] { return waits.All().size() == 2; }));
    cancel.request_stop();
    EXPECT_TRUE(waits.All()[1].Token.stop_requested()) << "the rest's own token follows";
    for (int frame = 0; frame < 20; ++frame) MainQueue::Drain();
    EXPECT_FALSE(poll.IsDone());
    // The wake ends the rest, and the poll looks at its token before it reads again, so no third
    // request goes out.
    flow.PollNow();
    EXPECT_TRUE(FailsWith<CancelledError>(poll)) << "a wake after the cancellation";
    EXPECT_EQ(played->Count(), 2U);
    // Deaf to its token but not endless: the wait's span passes at last.
    waits.All()[1].Ends.SetResult();
    for (int frame = 0; frame < 5; ++frame) MainQueue::Drain();
    EXPECT_EQ(played->Count(), 2U) << "the abandoned rest asks for nothing when it ends";
  }
  {
    std::stop_source cancel;
    // No answer is queued, so the read stays in flight and the stop finds the poll there. The
    // unfinished read leaves the answer count alone.
    const auto poll = flow.PollAsync({}, std::nullopt, cancel.get_token());
    ASSERT_TRUE(Until([&] { return played->Count() == 3; }));
    const std::int32_t answers = flow.Answers();
    cancel.request_stop();
    EXPECT_TRUE(FailsWith<CancelledError>(poll)) << "during a read";
    EXPECT_EQ(flow.Answers(), answers);
  }
}

TEST_F(PlayedFlow, AFailedReadEndsThePollAndPassesOn) {
  Answer(Queued(1000));
  Refuse(409, "queue_locked");
  // The first answer leads to one rest; the refusal then ends the poll without another try, and
  // the one good read stays counted.
  const auto poll = flow.PollAsync();
  ASSERT_TRUE(Drive(poll));
  const auto refused = FailureOf<web::WebRefusedException>(poll);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->Code(), "queue_locked");
  EXPECT_EQ(played->Count(), 2U);
  EXPECT_EQ(flow.Answers(), 1);
}

TEST(MatchmakingFlowRest, TheDefaultWaitIsADelayOnTheClockThatAWakeOrAStopEnds) {
  DrivenClock clock;
  MatchmakingFlow flow([] { return std::optional<web::AccountLink>(); },
                       [] { return std::string("fp"); });
  const Task<> rest = flow.RestAsync(4000ms);
  // Waiting until the delay is registered keeps the 3 seconds from passing before the rest has
  // begun, when they would not count towards its 4.
  clock.AwaitWaiter(4s);
  clock.Advance(3s);
  for (int frame = 0; frame < 5; ++frame) MainQueue::Drain();
  EXPECT_FALSE(rest.IsDone());
  clock.Advance(1s);
  Await(rest);

  // The clock stays put from here on. A wake ends a rest normally, a stop ends it with
  // CancelledError, and a span below zero is over without any advance.
  const Task<> woken = flow.RestAsync(4000ms);
  flow.PollNow();
  Await(woken);

  std::stop_source cancel;
  const Task<> stopped = flow.RestAsync(4000ms, cancel.get_token());
  cancel.request_stop();
  EXPECT_TRUE(FailsWith<CancelledError>(stopped));

  Await(flow.RestAsync(-1000ms));
}

}  // namespace
}  // namespace quennath::menus
