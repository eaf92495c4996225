/*
 * Plays a matchmaking search from entry to duel offer, cancel, lockout and resume, with the test
 * standing in for the web server, the clock and the rests between polls. Answers are scripted on
 * the played web server and handed out to the search's requests, while the helpers run the main
 * queue until a given request, rest or end is reached. The request count runs on through a whole
 * test, so the index of a request tells which step sent it. The tests then read the result from
 * the standing, the screen elements, the route and the log. Order matters throughout: moving the
 * clock, scripting an answer and ending a rest are separate steps, and several tests depend on
 * which comes first.
 */
#include "menus/matchmaking/match_search.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/errors.h"
#include "flow_fixture.h"
#include "menus/matchmaking/search_sentences.h"
#include "search_fixture.h"
#include "session/server/server_errors.h"
#include "support/log_capture.h"
#include "web/web_errors.h"
#include "words/duel/narration.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// The expected sentences for an unreachable server spell this address out, so a change here has to
// be made in them too.
constexpr std::string_view Base = "http://web.test";

/// One player's search over a web server that the test plays, with every rest and clock tick
/// ended by the test and a clock it moves itself.
class ScriptedSearch : public testing::Test {
 protected:
  // The waits, ticks and clock are connected in the body because they are declared after the rig
  // and do not exist yet while the rig is being built.
  ScriptedSearch() {
    rig.flow.SetWait(waits.Function());
    rig.standing.SetTickWait(ticks.Function());
    rig.standing.SetClock([this] { return now; });
    rig.standing.SetClipboard([this](const std::string& text) { clipboard = text; });
    rig.deck.emplace("main", "Mercenaries");
    rig.search->OutOfDate = [this] { ++outOfDate; };
  }
  // The search is taken down while the clock, the waits and the clipboard that its callbacks reach
  // through this fixture still exist; members are destroyed only after this body has run.
  ~ScriptedSearch() override {
    rig.search->TakeDown();
    played->Close();
  }

  // An answer may be scripted before its request is sent or while the request is waiting, and the
  // tests use both orders.
  void Answer(std::string_view body) { played->Answer(200, std::string(body)); }
  void Refuse(int status, std::string_view code, std::vector<HttpHeader> headers = {}) {
    played->Answer(status, R"({"error":")" + std::string(code) + R"("})", std::move(headers));
  }
  /// Runs the queue until the web server has been asked `count` times in all.
  void AskedFor(std::size_t count) {
    // The count covers the whole test and not just the requests since the last call. A failed
    // assertion leaves only this helper, so the test itself runs on after it.
    ASSERT_TRUE(Until([&] { return played->Count() >= count; })) << "asked " << played->Count();
  }
  // Gives the method and the path without the base address, such as "GET /v1/me/seat". An index
  // that has not been asked yet throws from at() instead of reading past the end.
  std::string Seen(std::size_t index) const {
    const HttpRequest request = played->Seen().at(index);
    return request.Method + " " + request.Url.substr(Base.size());
  }
  /// Runs the queue until the poll rests after its latest answer.
  void Resting() {
    // Only the latest wait is looked at, and it must still be open: a finished one means that the
    // poll has moved on and has not come to rest again.
    ASSERT_TRUE(Until([&] {
      return !waits.All().empty() && !waits.All().back().Ends.GetTask().IsDone();
    })) << "the poll never rested";
  }
  /// Ends the rest of the poll, as if its span had passed, and waits for the next rest unless
  /// the poll ends or fails first.
  void Rest() {
    // The answer to the next poll has to be scripted before this is called, since the poll asks as
    // soon as its rest ends. The rests are counted before the pass, so that the rest just ended is
    // not taken for the new one. A search that ends makes no further rest, which is why its end is
    // accepted as well.
    Resting();
    const std::size_t rests = waits.All().size();
    waits.Pass();
    ASSERT_TRUE(Until([&] { return waits.All().size() > rests || finding.IsDone(); }));
  }
  // Moves the clock alone; no rest or tick ends, so nothing on the screen hears of the new time
  // until a poll or a tick runs.
  void Later(milliseconds span) { now += std::chrono::duration_cast<UtcTime::duration>(span); }
  /// Moves the clock on and ends the latest clock tick.
  void Tick(milliseconds span) {
    // The clock moves before the tick ends, so the code that the tick wakes reads the new time.
    Later(span);
    ASSERT_TRUE(
        Until([&] { return !ticks.All().empty() && !ticks.All().back().Ends.GetTask().IsDone(); }));
    ticks.Pass();
    // The tick's end and the clock it ends resume in turn, each on a later round of the queue.
    for (int round = 0; round < 4; ++round) MainQueue::Drain();
  }
  std::string Message() const { return rig.tree.found.Message->Text(); }
  bool MessageShown() const { return rig.tree.found.Message->IsShown(); }

  /// Enters the ranked queue and reads the first answer, `first`.
  void Queue(std::string_view first) {
    // The 204 answers the entry and `first` answers the first poll, so these two are requests 0
    // and 1 and whatever a test does next starts at index 2. An answer that ends the search leaves
    // no open rest, hence the check for the search being done.
    played->Answer(204);
    Answer(first);
    finding = rig.search->FindAsync();
    AskedFor(2);
    ASSERT_TRUE(Until([&] {
      return finding.IsDone() ||
             (!waits.All().empty() && !waits.All().back().Ends.GetTask().IsDone());
    }));
  }
  // `extra` is put in just before the closing brace and has to bring its own leading comma, as in
  // ,"accepted":true.
  static std::string Offer(std::string_view extra = {}) {
    return R"({"state":"Offered","pollAfterMs":500,"opponent":"bob")" + std::string(extra) + "}";
  }

  // Declared before the link and the rig because members are built in this order and the link is
  // made from it.
  std::shared_ptr<PlayedWeb> played = std::make_shared<PlayedWeb>();
  std::optional<web::AccountLink> signedIn =
      web::WebLink(std::string(Base), played).SignedIn(LongSession("tok"));
  SearchRig rig{[this] { return signedIn; }, [] { return std::string("fp"); }};
  PlayedWaits waits;
  PlayedWaits ticks;
  // A fixed start makes each elapsed time an exact difference, so the countdowns can be compared
  // without a tolerance for real time.
  UtcTime now = UtcTime(std::chrono::hours(500000));
  std::string clipboard;
  int outOfDate = 0;
  // Kept in the fixture so that Rest and Queue can tell a search that has ended from one that has
  // yet to rest.
  Task<> finding;
};

// The window given first ends at second 10. Asked at second 1, a window of 20 seconds would end at
// 21 and is passed over, leaving 9; one of 4 seconds ends at 5, which is sooner, so 4 are left.
TEST_F(ScriptedSearch, AnOfferWithoutAWindowGetsTenSecondsAndARepeatNeverLengthensIt) {
  Queue(Offer());
  EXPECT_EQ(rig.standing.Standing(), MatchmakingStanding::Offered);
  EXPECT_EQ(rig.standing.OfferPhase(), MatchOfferPhase::Answering);
  EXPECT_DOUBLE_EQ(rig.standing.OfferLeft().count(), 10.0);
  EXPECT_TRUE(rig.tree.standing.Centre->HasClass("mm--offered"));
  EXPECT_TRUE(rig.tree.standing.Offer->HasClass("mm-offer--arriving"));
  EXPECT_FALSE(rig.tree.standing.Tip->IsShown());
  EXPECT_EQ(rig.tree.standing.Status->Text(), "FOUND");

  Later(seconds(1));
  Answer(Offer(R"(,"acceptWithinMs":20000)"));
  Rest();
  EXPECT_DOUBLE_EQ(rig.standing.OfferLeft().count(), 9.0) << "a longer window is not taken";
  Answer(Offer(R"(,"acceptWithinMs":4000)"));
  Rest();
  EXPECT_DOUBLE_EQ(rig.standing.OfferLeft().count(), 4.0) << "a shorter one is";
  EXPECT_EQ(rig.standing.OfferPhase(), MatchOfferPhase::Answering) << "the same offer";
}

TEST_F(ScriptedSearch, AnOfferWindowRunsFromTheAskNotFromAnAnswerHandledLate) {
  Queue(R"({"state":"Queued","pollAfterMs":1000})");
  Resting();
  waits.Pass();
  // The poll has to be sent before the clock moves, because the window starts at the ask. With the
  // order turned round, the ask would fall on second 6 and the ring would show the full ten
  // seconds.
  AskedFor(3);
  // The server counts ten seconds from its answer, which reaches the screen six seconds after
  // the ask: an accept pressed with "5" on the ring would come after the server's window.
  Later(seconds(6));
  Answer(Offer(R"(,"acceptWithinMs":10000)"));
  ASSERT_TRUE(Until([&] { return rig.standing.Standing() == MatchmakingStanding::Offered; }));
  EXPECT_DOUBLE_EQ(rig.standing.OfferLeft().count(), 4.0);

  // A repeat asked and handled at once keeps the window that the earlier ask left.
  Answer(Offer(R"(,"acceptWithinMs":9000)"));
  // Asked at second 6, a window of nine seconds would end at second 15, later than the end at
  // second 10 already held, so four seconds stay.
  Rest();
  EXPECT_DOUBLE_EQ(rig.standing.OfferLeft().count(), 4.0);
}

// The very first answer already carries the acceptance, so the waiting phase has to come from the
// server's word and not from a button pressed in this search.
TEST_F(ScriptedSearch, AnOfferAlreadyAcceptedOpensWaitingWithBothAnswersDisabled) {
  Queue(Offer(R"(,"accepted":true)"));
  EXPECT_EQ(rig.standing.OfferPhase(), MatchOfferPhase::Waiting);
  EXPECT_FALSE(rig.tree.standing.Accept->IsEnabledSelf());
  EXPECT_FALSE(rig.tree.standing.Decline->IsEnabledSelf());
  EXPECT_TRUE(rig.tree.standing.OfferWaiting->IsShown());
  EXPECT_FALSE(rig.tree.standing.OfferChoices->IsShown());
}

TEST_F(ScriptedSearch, AcceptingTwiceSendsOneRequestAndAFailedOneLeavesTheOfferAnswerable) {
  Queue(Offer());
  const Task<> first = rig.standing.AcceptAsync();
  // Both accepts start before either is answered. The second finds one under way and sends
  // nothing, which is why the count stays at three: entry, poll and one accept.
  const Task<> second = rig.standing.AcceptAsync();
  AskedFor(3);
  EXPECT_EQ(Seen(2), "POST /v1/matchmaking/ranked/accept");
  EXPECT_FALSE(rig.tree.standing.Accept->IsEnabledSelf());
  // A failed accept brings the phase back to answering and enables the button again; otherwise the
  // player could not try again before the window ends.
  played->Unreachable();
  Await(first);
  Await(second);
  EXPECT_EQ(played->Count(), 3U);
  EXPECT_EQ(rig.standing.OfferPhase(), MatchOfferPhase::Answering);
  EXPECT_TRUE(rig.tree.standing.Accept->IsEnabledSelf());

  // The poll is left at rest for this whole test, so no poll can use up the answer meant for the
  // accept.
  played->Answer(204);
  Await(rig.standing.AcceptAsync());
  EXPECT_EQ(rig.standing.OfferPhase(), MatchOfferPhase::Waiting);
  EXPECT_FALSE(rig.tree.standing.Accept->IsEnabledSelf());
}

TEST_F(ScriptedSearch, AnOpponentsDeclineShowsItsNoticeForThreeSecondsThenTheSearchGoesOn) {
  Queue(R"({"state":"Queued","pollAfterMs":500,"opponentDeclined":true})");
  EXPECT_EQ(rig.standing.Standing(), MatchmakingStanding::Searching)
      << "a decline before any offer of this search shows nothing";

  Later(seconds(20));
  Answer(Offer());
  Rest();
  constexpr std::string_view declined =
      R"({"state":"Queued","pollAfterMs":500,"opponentDeclined":true})";
  Answer(declined);
  Rest();
  EXPECT_EQ(rig.standing.OfferPhase(), MatchOfferPhase::Declined);
  EXPECT_TRUE(rig.tree.standing.OfferNotice->IsShown());
  EXPECT_FALSE(rig.tree.standing.OfferRing->IsShown());
  Answer(declined);
  Rest();
  EXPECT_EQ(rig.standing.OfferPhase(), MatchOfferPhase::Declined) << "a second one changes nothing";

  // The notice is still up 2.9 seconds after the decline, and the next tick brings it to exactly
  // three, where it ends.
  Tick(milliseconds(2900));
  EXPECT_EQ(rig.standing.Standing(), MatchmakingStanding::Offered);
  Tick(milliseconds(100));
  EXPECT_EQ(rig.standing.Standing(), MatchmakingStanding::Searching);
  // The timer counts from the entry: 20 seconds before the offer and 3 of notice make 23. Had the
  // search started afresh after the decline, it would read 0:00.
  EXPECT_EQ(rig.tree.standing.Timer->Text(), "0:23") << "the search clock keeps its start";
}

TEST_F(ScriptedSearch, DecliningLeavesTheQueueAndCountsTheLockoutTheServerReportsDown) {
  Queue(Offer());
  // Declining takes two answers, one for the DELETE that leaves the queue and one for the state
  // read after it, which is where the length of the lockout comes from.
  played->Answer(204);
  Answer(R"({"state":"Idle","pollAfterMs":1000,"lockedForMs":299200})");
  Await(rig.standing.DeclineAsync());
  EXPECT_EQ(Seen(2), "DELETE /v1/matchmaking/ranked");
  EXPECT_EQ(Seen(3), "GET /v1/matchmaking/state");
  EXPECT_EQ(rig.standing.Standing(), MatchmakingStanding::Idle);
  EXPECT_FALSE(rig.search->SearchToken());
  EXPECT_TRUE(rig.standing.RankedLocked());
  // The time left is rounded up to whole seconds: 299.2 becomes 300, shown as 5:00, and after one
  // second 298.2 becomes 299, shown as 4:59. Rounding up keeps the line from reading 0:00 while
  // the queue is still shut.
  EXPECT_EQ(rig.standing.LockoutLeft(), "5:00");
  EXPECT_TRUE(rig.tree.standing.Lockout->IsShown());
  EXPECT_FALSE(rig.tree.standing.Find->IsEnabledSelf());
  Tick(milliseconds(1000));
  EXPECT_EQ(rig.tree.standing.Lockout->Text(),
            "You declined or missed a match. Ranked opens again in 4:59.");

  rig.format = MatchFormat::Private;
  // The find state is shown anew after the format changes, since the lockout counts for one format
  // and not for the other.
  rig.standing.ShowFindState();
  EXPECT_TRUE(rig.tree.standing.Find->IsEnabledSelf()) << "a lockout bars only ranked play";
  EXPECT_FALSE(rig.tree.standing.Lockout->IsShown());
  rig.format = MatchFormat::Ranked;
  Await(rig.search->FindAsync());
  EXPECT_EQ(played->Count(), 4U) << "a ranked search does not start while locked";

  // With the one second already passed, this makes up the full 299.2 seconds, so the lockout ends
  // exactly here and the button comes back without a request.
  Tick(milliseconds(298200));
  EXPECT_FALSE(rig.standing.LockedUntil());
  EXPECT_TRUE(rig.tree.standing.Find->IsEnabledSelf());
  EXPECT_FALSE(rig.tree.standing.Lockout->IsShown());
}

// The screen does not end an offer by its own clock. At second 11 the ring stands at 0 and the
// offer stays open until the server answers Idle. The repeat without a window would run from
// second 11 to 21 and is not taken, as it is longer than the one held.
TEST_F(ScriptedSearch, AnOfferLetRunOutEndsWithTheIdleAnswerAndItsLockout) {
  Queue(Offer());
  Later(seconds(11));
  Answer(Offer());
  Rest();
  EXPECT_EQ(rig.standing.Standing(), MatchmakingStanding::Offered);
  EXPECT_EQ(rig.tree.standing.OfferSeconds->Text(), "0");
  EXPECT_TRUE(rig.standing.Ring().Urgent());
  Answer(R"({"state":"Idle","pollAfterMs":1000,"lockedForMs":60000})");
  // The Idle answer ends the search, so this returns because the search is done and not because of
  // a new rest.
  Rest();
  Await(finding);
  EXPECT_EQ(rig.standing.Standing(), MatchmakingStanding::Idle);
  EXPECT_FALSE(rig.search->SearchToken());
  EXPECT_EQ(rig.flow.Route(), QueueRoute::None);
  EXPECT_EQ(rig.standing.LockoutLeft(), "1:00");
  EXPECT_FALSE(MessageShown()) << "a missed offer is said by the lockout line";
}

TEST_F(ScriptedSearch, AFailedPollDuringAnOpenOfferIsTriedAgainAfterASecond) {
  LogCapture log;
  Queue(Offer());
  played->Unreachable();
  Rest();
  // Two rests in all: the one after the offer and the one after the failed poll. The second is a
  // full second, although the offer asked for 500 milliseconds.
  ASSERT_TRUE(Until([&] { return waits.Spans().size() == 2; }));
  EXPECT_EQ(waits.Spans().back(), milliseconds(1000));
  EXPECT_TRUE(log.Contains("Match Making kept the offer through a failed poll"));
  EXPECT_EQ(rig.standing.Standing(), MatchmakingStanding::Offered);
}

TEST(OfferRing, SaysWholeSecondsAndTurnsUrgentAtThreeOrFewer) {
  struct Case {
    double left;
    double window;
    std::string said;
    bool urgent;
    float fraction;
  };
  // The seconds round up, so 2.4 says 3 and is urgent while 3.2 says 4 and is not. A time below
  // zero says 0. The fraction stays between 0 and 1: 30 of 10 seconds fills the ring though the
  // number still says 30, and a window of zero gives an empty ring in place of a division by zero.
  const std::vector<Case> cases{
      {2.4, 10, "3", true, 0.24F}, {3.2, 10, "4", false, 0.32F},  {-1, 10, "0", true, 0.0F},
      {30, 10, "30", false, 1.0F}, {9.5, 10, "10", false, 0.95F}, {5, 0, "5", false, 0.0F},
  };
  for (const Case& each : cases) {
    OfferRing ring(ui::Make<ui::Element>(), ui::Make<ui::Label>());
    ring.Show(std::chrono::duration<double>(each.left), std::chrono::duration<double>(each.window));
    EXPECT_EQ(ring.Seconds()->Text(), each.said) << each.left;
    EXPECT_EQ(ring.Urgent(), each.urgent) << each.left;
    EXPECT_FLOAT_EQ(ring.Fraction(), each.fraction) << each.left;
  }
  // A ring without its element is refused when it is built, not when it is first drawn.
  EXPECT_THROW(OfferRing(nullptr, ui::Make<ui::Label>()), ArgumentError);
}

TEST(SearchStanding, WritesElapsedTimeAsMinutesAndTwoDigitSeconds) {
  // Elapsed time rounds down, unlike the countdowns: 65.9 seconds is 1:05. Minutes are not carried
  // into hours, so 3725 seconds is 62 minutes and 5 seconds, and a negative time reads as zero.
  const std::vector<std::pair<double, std::string>> cases{
      {-5, "0:00"}, {0, "0:00"}, {65.9, "1:05"}, {3725, "62:05"}, {4500, "75:00"}};
  for (const auto& [seconds, said] : cases)
    EXPECT_EQ(SearchStanding::Elapsed(std::chrono::duration<double>(seconds)), said) << seconds;
}

// With the code field left empty, the private format opens a new code. The code to show comes from
// the answer to the entry, and the cancel has to take it off the screen along with the queue.
TEST_F(ScriptedSearch, APrivateCodeIsOpenedShownAndCopiedAndANewOneSaysCopyAgain) {
  rig.format = MatchFormat::Private;
  rig.standing.ShowFindWord();
  EXPECT_EQ(rig.tree.standing.FindLabel->Text(), "OPEN CODE");
  Answer(R"({"code":"K7Q","expiresAt":"2026-03-01T12:10:00Z"})");
  Answer(R"({"state":"Queued","pollAfterMs":500,"code":"K7Q"})");
  finding = rig.search->FindAsync();
  Resting();
  EXPECT_EQ(Seen(0), "POST /v1/matchmaking/private");
  EXPECT_EQ(rig.standing.ShownCode(), "K7Q");
  EXPECT_EQ(rig.tree.standing.OpenCode->Text(), "CODE · K7Q");
  EXPECT_TRUE(rig.tree.standing.CodeOpen->IsShown());

  rig.standing.CopyCode();
  EXPECT_EQ(clipboard, "K7Q");
  EXPECT_EQ(rig.tree.standing.CopyLabel->Text(), "COPIED");
  rig.standing.ShowCode("M2X");
  EXPECT_EQ(rig.tree.standing.CopyLabel->Text(), "COPY") << "a new code resets the button";

  played->Answer(204);
  Await(rig.search->CancelAsync());
  EXPECT_EQ(Seen(2), "DELETE /v1/matchmaking/private");
  EXPECT_FALSE(rig.standing.ShownCode());
  EXPECT_FALSE(rig.tree.standing.CodeOpen->IsShown());
}

TEST_F(ScriptedSearch, ATypedCodeIsTrimmedAndRedeemedAndNoCodeIsShown) {
  rig.format = MatchFormat::Private;
  // A typed code turns the same button from opening a code to redeeming one. The blanks and the
  // tab around it must be gone from the request, and the quotes in the body check below would not
  // match if they were left in.
  rig.tree.standing.Code->SetValue("  K7Q \t");
  rig.standing.ShowFindWord();
  EXPECT_EQ(rig.tree.standing.FindLabel->Text(), "REDEEM CODE");
  played->Answer(204);
  Answer(R"({"state":"Queued","pollAfterMs":500})");
  finding = rig.search->FindAsync();
  Resting();
  EXPECT_EQ(Seen(0), "POST /v1/matchmaking/private/redeem");
  EXPECT_NE(played->Seen()[0].Body->find(R"("code":"K7Q")"), std::string::npos);
  EXPECT_FALSE(rig.standing.ShownCode());
  EXPECT_EQ(rig.flow.Route(), QueueRoute::Private);
}

// One way for the entry to be refused and what the player must see of it. `name` becomes part of
// the test's name, so it may hold only letters, digits and underscores. `outOfDate` says whether
// the out of date callback runs, `warned` whether the log takes a line, and `resume` is left out
// by the rows that offer none.
struct Refusal {
  std::string name;
  std::function<void(PlayedWeb&)> answer;
  std::string sentence;
  bool outOfDate;
  bool warned;
  bool resume = false;
};

class RefusedSearch : public ScriptedSearch, public testing::WithParamInterface<Refusal> {};

TEST_P(RefusedSearch, SaysTheRefusalInItsSentenceAndStandsDown) {
  LogCapture log;
  // Hides the resume button first, so that seeing it afterwards can only be the work of the
  // refusal.
  rig.standing.ShowResume(false);
  GetParam().answer(*played);
  Await(rig.search->FindAsync());
  EXPECT_EQ(Message(), GetParam().sentence);
  EXPECT_TRUE(MessageShown());
  EXPECT_EQ(outOfDate, GetParam().outOfDate ? 1 : 0);
  EXPECT_EQ(log.Contains("Match Making could not go on"), GetParam().warned);
  EXPECT_EQ(rig.tree.standing.Resume->IsShown(), GetParam().resume);
  EXPECT_EQ(rig.standing.Standing(), MatchmakingStanding::Idle);
  EXPECT_FALSE(rig.search->SearchToken());
  EXPECT_FALSE(rig.locked);
  EXPECT_EQ(played->Count(), 1U) << "nothing was open, so nothing is withdrawn";
}

// The status and the code are captured by value because the function is kept in the test's
// parameters and runs long after this call has returned.
const auto Refused = [](int status, std::string code) {
  return [status, code](PlayedWeb& web) { web.Answer(status, R"({"error":")" + code + R"("})"); };
};

// A refusal code that the search does not know gets the general sentence and is the only row that
// expects a warning in the log; the known refusals and the unreachable server are told to the
// player alone.
INSTANTIATE_TEST_SUITE_P(
    Entries, RefusedSearch,
    testing::Values(
        Refusal{"OutOfDate", Refused(409, "card_set_not_served"),
                "Your game is out of date and needs updating.", true, false},
        Refusal{"NoLegalDeck", Refused(422, "no_legal_deck"),
                "The deck you chose to queue with isn't legal. Choose a legal deck here, or build "
                "one in the Deck Manager.",
                false, false},
        Refusal{"AlreadySeated", Refused(409, "already_seated"),
                "You already hold a seat in a duel. RESUME takes you back to it.", false, false,
                true},
        Refusal{"Unknown", Refused(418, "teapot"),
                "The server could not do that just now. Try again in a moment.", false, true},
        Refusal{"Unreachable", [](PlayedWeb& web) { web.Unreachable(); },
                "There is no server answering at http://web.test.", false, false}),
    [](const auto& info) { return info.param.name; });

TEST(SearchSentences, OfferResumeExactlyWhereTheySendThePlayerToIt) {
  // Resume is offered for a seat already held, whether the web server or the game server says so,
  // and for a refused ticket. A missing seat, a match that is gone, a failed connection and no
  // error at all offer nothing.
  const std::pair<std::exception_ptr, bool> cases[] = {
      {std::make_exception_ptr(web::WebRefusedException(409, "already_seated")), true},
      {std::make_exception_ptr(
           session::ServerRefusedException(wire::ServerRule::AccountAlreadySeated, "held")),
       true},
      {std::make_exception_ptr(
           session::ServerRefusedException(wire::ServerRule::TicketRefused, "spent")),
       true},
      {std::make_exception_ptr(web::WebRefusedException(404, "no_seat")), false},
      {std::make_exception_ptr(
           session::ServerRefusedException(wire::ServerRule::NoSuchMatch, "over")),
       false},
      {std::make_exception_ptr(IoError("no route")), false},
      {nullptr, false},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(SearchSentences::OffersResume(cases[i].first), cases[i].second) << i;
}

TEST_F(ScriptedSearch, ALockedQueueIsNotSaidButCountedDownFromItsRetryTime) {
  // The Retry-After header counts in seconds, so 30 shows as 0:30. The lockout line says it all,
  // which is why no message appears beside it.
  Refuse(429, "queue_locked", {{"Retry-After", "30"}});
  Await(rig.search->FindAsync());
  EXPECT_FALSE(MessageShown());
  EXPECT_EQ(rig.standing.LockoutLeft(), "0:30");
  EXPECT_TRUE(rig.tree.standing.Lockout->IsShown());
}

TEST_F(ScriptedSearch, CancellingDuringTheEntryStillWithdrawsIt) {
  finding = rig.search->FindAsync();
  AskedFor(1);
  EXPECT_EQ(Seen(0), "POST /v1/matchmaking/ranked");
  // The cancel is started and not awaited, because the DELETE it sends has no answer yet. The
  // search ends although its entry was never answered, and the withdrawal still goes out, as the
  // server may have taken the entry.
  const Task<> cancelling = rig.search->CancelAsync();
  Await(finding);
  AskedFor(2);
  played->Answer(204);
  Await(cancelling);
  ASSERT_EQ(played->Count(), 2U);
  EXPECT_EQ(Seen(1), "DELETE /v1/matchmaking/ranked");
  EXPECT_EQ(rig.standing.Standing(), MatchmakingStanding::Idle);
  EXPECT_FALSE(MessageShown()) << "a cancel says nothing";
}

TEST_F(ScriptedSearch, AnEntryAnsweredAfterItsCancelIsWithdrawnAndShowsNothing) {
  rig.format = MatchFormat::Private;
  Answer(R"({"code":"K7Q","expiresAt":"2026-03-01T12:10:00Z"})");
  finding = rig.search->FindAsync();
  AskedFor(1);
  // The answer is in, but the search has not heard it yet when the player cancels.
  played->Answer(204);
  played->Answer(204);
  const Task<> cancelling = rig.search->CancelAsync();
  Await(cancelling);
  Await(finding);
  EXPECT_FALSE(rig.standing.ShownCode());
  EXPECT_FALSE(rig.tree.standing.CodeOpen->IsShown());
  EXPECT_EQ(rig.flow.Route(), QueueRoute::None);
  EXPECT_EQ(rig.standing.Standing(), MatchmakingStanding::Idle);
  // At least two, not exactly two: the entry and one or more withdrawals. What counts is that a
  // withdrawal is the last thing the server hears, so that no code stays open there.
  ASSERT_GE(played->Count(), 2U);
  EXPECT_EQ(Seen(played->Count() - 1), "DELETE /v1/matchmaking/private");
}

TEST_F(ScriptedSearch, CancellingWhileThePollRestsWithdrawsTheQueueQuietly) {
  Queue(R"({"state":"Queued","pollAfterMs":500,"playersInQueue":1234,"estimatedWaitMs":65000})");
  EXPECT_EQ(rig.tree.standing.QueueCount->Text(), "PLAYERS IN QUEUE 1,234");
  EXPECT_EQ(rig.tree.standing.EstimatedWait->Text(), "EST. WAIT 1:05");
  EXPECT_TRUE(rig.locked);
  played->Answer(204);
  // The poll's rest is not passed by the test, so the search can end only because the cancel
  // breaks the rest off.
  Await(rig.search->CancelAsync());
  Await(finding);
  EXPECT_EQ(Seen(2), "DELETE /v1/matchmaking/ranked");
  EXPECT_EQ(played->Count(), 3U);
  EXPECT_EQ(rig.standing.Standing(), MatchmakingStanding::Idle);
  EXPECT_FALSE(rig.locked);
  EXPECT_FALSE(MessageShown());
  EXPECT_EQ(rig.flow.Route(), QueueRoute::None);
}

TEST_F(ScriptedSearch, AFailedWithdrawalIsSaid) {
  Queue(R"({"state":"Queued","pollAfterMs":500})");
  // A cancel is silent when it works, but a withdrawal that fails has to be told, since the player
  // may still stand in the server's queue.
  played->Unreachable();
  Await(rig.search->CancelAsync());
  EXPECT_EQ(Message(), "There is no server answering at http://web.test.");
}

TEST_F(ScriptedSearch, AReadyAnswerWithoutATicketOffersResumeAndStandsTheSearchDown) {
  // Ready without a ticket leaves nothing to enter the duel with, so it is treated like a seat
  // already held: the same sentence and the resume button.
  Queue(R"({"state":"Ready","pollAfterMs":500,"server":"127.0.0.1:9001"})");
  Await(finding);
  EXPECT_EQ(Message(), "You already hold a seat in a duel. RESUME takes you back to it.");
  EXPECT_TRUE(rig.tree.standing.Resume->IsShown());
  EXPECT_EQ(rig.standing.Standing(), MatchmakingStanding::Idle);
  EXPECT_FALSE(rig.search->SearchToken());
  EXPECT_EQ(rig.flow.Route(), QueueRoute::None);
}

TEST_F(ScriptedSearch, AnAddressThatIsNotOneIsSaidAndTheTicketForgotten) {
  // The address has no port and cannot be used. The ticket that came with it must go too, or a
  // later search would find a stale one.
  Queue(R"({"state":"Ready","pollAfterMs":500,"server":"nowhere","ticket":"t1"})");
  Await(finding);
  EXPECT_EQ(Message(),
            "'nowhere' is not a game server address. It is a host and a port, as host:port.");
  EXPECT_FALSE(rig.search->Seat());
  EXPECT_FALSE(rig.search->SearchToken());
  EXPECT_FALSE(rig.flow.Ticket()) << "a new search takes a new ticket";
}

TEST_F(ScriptedSearch, ResumeIsIgnoredWhileSearchingAndARefusedOneIsSaid) {
  Queue(R"({"state":"Queued","pollAfterMs":500})");
  // The count stays at two, so a resume during a search is dropped before it asks the server
  // anything.
  Await(rig.search->ResumeAsync());
  EXPECT_EQ(played->Count(), 2U);
  played->Answer(204);
  Await(rig.search->CancelAsync());

  // The button is shown first so that the refusal can be seen to hide it: without a seat there is
  // nothing to go back to.
  rig.standing.ShowResume(true);
  Refuse(404, "no_seat");
  Await(rig.search->ResumeAsync());
  EXPECT_EQ(Seen(3), "GET /v1/me/seat");
  EXPECT_EQ(Message(), "You do not hold a seat to go back to.");
  EXPECT_FALSE(rig.tree.standing.Resume->IsShown());
  EXPECT_EQ(rig.standing.Standing(), MatchmakingStanding::Idle);
}

TEST_F(ScriptedSearch, ResumingWithoutALegalDeckAsksForOneAndKeepsTheResumeOffered) {
  // The seat is asked for before the missing deck stops the resume, so a ticket has already
  // arrived and has to be dropped again. Unlike the no_seat refusal, this one leaves the button,
  // as only the deck is lacking.
  rig.deck.reset();
  rig.standing.ShowResume(true);
  Answer(R"({"server":"127.0.0.1:9001","matchId":7,"seat":"Two","ticket":"t9",)"
         R"("expiresAt":"2026-03-01T12:00:00Z"})");
  const LogCapture log;
  Await(rig.search->ResumeAsync());
  EXPECT_EQ(Seen(0), "GET /v1/me/seat");
  EXPECT_EQ(played->Count(), 1U) << "there is no route to withdraw";
  EXPECT_EQ(Message(),
            "The deck you chose to queue with isn't legal. Choose a legal deck here, or build one "
            "in the Deck Manager.");
  EXPECT_FALSE(log.Contains("Match Making could not go on: "));
  EXPECT_TRUE(rig.tree.standing.Resume->IsShown()) << "the seat is still held";
  EXPECT_EQ(rig.standing.Standing(), MatchmakingStanding::Idle);
  EXPECT_FALSE(rig.search->Seat());
  EXPECT_FALSE(rig.search->SearchToken());
  EXPECT_FALSE(rig.search->RedeemedTicket()) << "nothing was redeemed";
  EXPECT_FALSE(rig.flow.Ticket()) << "the next resume asks for a fresh ticket";
}

TEST_F(ScriptedSearch, ASeatAnsweredAfterItsResumeWasCancelledIsNotTaken) {
  rig.standing.ShowResume(true);
  const Task<> resuming = rig.search->ResumeAsync();
  AskedFor(1);
  // The seat's answer is in before the cancel, and the resume hears of it only after.
  Answer(R"({"server":"127.0.0.1:9001","matchId":7,"seat":"One","ticket":"t9",)"
         R"("expiresAt":"2026-03-01T12:00:00Z"})");
  // The queue is not run between the answer and this cancel, so the resume wakes with the answer
  // in hand and must notice the cancel before it takes the seat.
  const Task<> cancelling = rig.search->CancelAsync();
  Await(cancelling);
  Await(resuming);
  EXPECT_FALSE(rig.search->Seat());
  EXPECT_FALSE(rig.search->RedeemedTicket()) << "no seat is taken for a cancelled resume";
  EXPECT_EQ(rig.standing.Standing(), MatchmakingStanding::Idle);
  EXPECT_FALSE(MessageShown());
}

/// Whether the upload of a search cancelled before it ended fails or goes through.
class LateUpload : public ScriptedSearch, public testing::WithParamInterface<bool> {};

TEST_P(LateUpload, LeavesTheSearchStartedAfterTheCancelAlone) {
  // An upload left open holds the first search before its entry, which is why the cancel finds no
  // request sent and has nothing to withdraw.
  const Promise<> upload;
  rig.uploading = upload.GetTask();
  const Task<> cancelled = rig.search->FindAsync();
  Await(rig.search->CancelAsync());
  EXPECT_EQ(played->Count(), 0U);

  // The second search must not wait for the same open upload, or it would never reach its entry.
  rig.uploading.reset();
  Queue(R"({"state":"Queued","pollAfterMs":500})");
  // Had the cancelled search gone on, this would answer its entry or its withdrawal.
  played->Answer(204);
  if (GetParam())
    upload.SetFailure(std::make_exception_ptr(IoError("the deck server did not answer")));
  else
    upload.SetResult();
  Await(cancelled);
  // Gives whatever the cancelled search still has to run a chance to do harm before the checks: it
  // must not clear the new search's token or route, nor show the upload's failure.
  for (int round = 0; round < 4; ++round) MainQueue::Drain();

  EXPECT_EQ(played->Count(), 2U) << "the cancelled search sent nothing";
  EXPECT_EQ(rig.standing.Standing(), MatchmakingStanding::Searching);
  EXPECT_TRUE(rig.search->SearchToken());
  EXPECT_EQ(rig.flow.Route(), QueueRoute::Ranked);
  EXPECT_FALSE(rig.search->Entering());
  EXPECT_FALSE(MessageShown());
}

INSTANTIATE_TEST_SUITE_P(Cancelled, LateUpload, testing::Bool(), [](const auto& info) {
  return info.param ? std::string("Failing") : std::string("Succeeding");
});

TEST_F(ScriptedSearch, TheFoundPanelsLinesAreSaidAgainInAnotherLanguage) {
  rig.player = web::PlayerView{
      .Username = "ada", .DisplayName = "Ada", .Rating = 1500, .Wins = 3, .Losses = 2};
  rig.search->ShowFound("Ada", "bob");
  Answer(R"({"username":"bob","displayName":"Bob","rating":1320,)"
         R"("rank":{"tier":"Gold","division":2},"ratedDuels":9,"wins":5,"losses":4,"draws":0})");
  Await(rig.search->FillOpponentAsync("bob"));
  const FoundElements& found = rig.tree.found;
  EXPECT_EQ(found.TheirName->Text(), "Bob");
  EXPECT_EQ(found.TheirRank->Text(), "1,320 ELO");
  EXPECT_EQ(found.TheirDeck->Text(), "Deck unknown · 5 W / 4 L");
  EXPECT_EQ(found.YourRank->Text(), "1,500 ELO");
  EXPECT_EQ(found.YourDeck->Text(), "Mercenaries · 3 W / 2 L");

  // Setting the language does not touch lines already on the screen; the resay writes them again.
  // The numbers change with the words, from 1,320 to 1.320, while the deck's own name stays as it
  // is.
  words::Narration::SetLanguage(words::GameLanguage::German);
  words::MenuWords::Resay();
  EXPECT_EQ(found.TheirRank->Text(), "1.320 ELO");
  EXPECT_EQ(found.TheirDeck->Text(), "Deck unbekannt · 5 S / 4 N");
  EXPECT_EQ(found.YourRank->Text(), "1.500 ELO");
  EXPECT_EQ(found.YourDeck->Text(), "Mercenaries · 3 S / 2 N");
  // The language belongs to the whole process and not to this fixture, so it has to be put back or
  // later tests would read German. The checks above are EXPECTs, so a failed one still gets here.
  words::Narration::SetLanguage(words::GameLanguage::English);
  words::MenuWords::Resay();
}

TEST_F(ScriptedSearch, AnOpponentReadForAPanelNoLongerShownChangesNothing) {
  rig.player = web::PlayerView{.Username = "ada", .DisplayName = "Ada"};
  const std::string bob = R"({"username":"bob","displayName":"Bob","rating":1320,)"
                          R"("rank":{"tier":"Gold","division":2},"ratedDuels":9,"wins":5,)"
                          R"("losses":4,"draws":0})";
  const FoundElements& found = rig.tree.found;
  for (const bool stoodDown : {false, true}) {
    SCOPED_TRACE(stoodDown ? "stood down" : "another panel shown");
    rig.search->ShowFound("Ada", "bob");
    // The count from the first round carries over into the second, so each round waits for one
    // request more than were there before it.
    const std::size_t asked = played->Count();
    const Task<> filling = rig.search->FillOpponentAsync("bob");
    ASSERT_TRUE(played->AwaitCount(asked + 1));
    // The panel changes after the request is out and before its answer comes. The name stays as
    // the panel was given it, "bob" or "carol", and never becomes the "Bob" of the late answer.
    if (stoodDown)
      rig.search->Stand();
    else
      rig.search->ShowFound("Ada", "carol");
    Answer(bob);
    Await(filling);
    EXPECT_EQ(found.TheirName->Text(), stoodDown ? "bob" : "carol");
    EXPECT_EQ(found.TheirRank->Text(), "");
    EXPECT_EQ(found.TheirDeck->Text(), "Deck unknown");
    EXPECT_FALSE(rig.search->Opponent());
  }
}

TEST_F(ScriptedSearch, FindingWithTheComputerStartsItsDuelAndNothingElse) {
  // A duel with the computer needs neither an uploaded deck nor a place in a queue, so the search
  // hands over before both.
  rig.format = MatchFormat::VsAi;
  Await(rig.search->FindAsync());
  EXPECT_EQ(rig.vsAi, 1);
  EXPECT_EQ(rig.uploads, 0);
  EXPECT_EQ(played->Count(), 0U);
}

TEST_F(ScriptedSearch, FindingWithoutADeckDoesNothing) {
  // No message is checked here, only that the search never begins: the deck is looked for before
  // anything is sent.
  rig.deck.reset();
  Await(rig.search->FindAsync());
  EXPECT_EQ(played->Count(), 0U);
  EXPECT_EQ(rig.standing.Standing(), MatchmakingStanding::Idle);
}

// A lock time as long as a server likes holds the ranked queue shut, rather than overflowing the
// time it ends at.
TEST_F(ScriptedSearch, ALockoutOfAnyLengthLocksTheRankedQueue) {
  // The first is the largest span that the type can hold. The second is 9.3e18 nanoseconds, just
  // beyond the 9.22e18 or so that fit in a signed 64-bit count, so it is small in milliseconds and
  // overflows only when converted.
  for (const milliseconds span : {milliseconds::max(), milliseconds(9'300'000'000'000)}) {
    // Clears the lockout of the round before, so that each span has to lock the queue by itself.
    rig.standing.AccountChanged();
    rig.standing.ShowLockout(span);
    EXPECT_TRUE(rig.standing.RankedLocked()) << span.count();
    EXPECT_FALSE(rig.tree.standing.Find->IsEnabledSelf()) << span.count();
  }
}

// The lockout and the held seat belong to the account, so neither may carry over to the next one
// that signs in.
TEST_F(ScriptedSearch, AnotherAccountForgetsTheLockoutAndTheResumeOffer) {
  rig.standing.ShowLockout(milliseconds(30000));
  rig.standing.ShowResume(true);
  ASSERT_TRUE(rig.standing.RankedLocked());
  rig.standing.AccountChanged();
  EXPECT_FALSE(rig.standing.RankedLocked());
  EXPECT_FALSE(rig.tree.standing.Lockout->IsShown());
  EXPECT_FALSE(rig.tree.standing.Resume->IsShown());
  EXPECT_TRUE(rig.tree.standing.Find->IsEnabledSelf());
}

/// A search whose notices go to a host the test plays.
class NotifiedSearch : public ScriptedSearch {
 protected:
  // The permission flag lives in the fixture, outside the search, so it outlasts a single search
  // the way a stored setting would. The host stays unready until a test completes `ready`, and a
  // search started before that waits for it.
  NotifiedSearch() {
    rig.notices.SetNotifications(host);
    rig.notices.PermissionAsked = [this] { return asked; };
    rig.notices.PermissionWasAsked = [this] { asked = true; };
  }
  std::shared_ptr<NotedNotifications> host = std::make_shared<NotedNotifications>();
  bool asked = false;
};

TEST_F(NotifiedSearch, AsksForPermissionOnlyTheFirstTimeAndQueuesWithThePushToken) {
  host->ready.SetResult(std::optional<std::string>("push-1"));
  played->Answer(204);
  Answer(Offer());
  finding = rig.search->FindAsync();
  AskedFor(2);
  Resting();
  EXPECT_TRUE(asked);
  EXPECT_NE(played->Seen()[0].Body->find("push-1"), std::string::npos);
  EXPECT_EQ(host->calls,
            (std::vector<std::string>{"ready asking", "search started", "offered 1 MATCH FOUND"}));
  played->Answer(204);
  Await(rig.search->CancelAsync());
  EXPECT_EQ(host->calls.back(), "search ended");

  // A promise can be completed only once, so the second search needs a new one. It is completed
  // without a token, as by a host that gives no notices.
  host->ready = {};
  host->ready.SetResult(std::nullopt);
  played->Answer(204);
  Answer(R"({"state":"Queued","pollAfterMs":500})");
  finding = rig.search->FindAsync();
  // The requests are counted from the start: entry, poll and withdrawal of the first search, then
  // entry and poll of the second. Index 3 below is therefore the second entry.
  AskedFor(5);
  EXPECT_EQ(host->calls.at(host->calls.size() - 2), "ready") << "asked only once ever";
  EXPECT_EQ(played->Seen()[3].Body->find("apnsToken"), std::string::npos)
      << "no token, no notice record";
}

TEST_F(NotifiedSearch, AHostSlowerThanFiveSecondsIsNotWaitedFor) {
  LogCapture log;
  finding = rig.search->FindAsync();
  ASSERT_TRUE(Until([&] { return !waits.All().empty(); }));
  EXPECT_EQ(waits.Spans().front(), milliseconds(5000));
  played->Answer(204);
  Answer(R"({"state":"Queued","pollAfterMs":500})");
  // This ends the five second limit on the host and not a rest of the poll, as no request has been
  // sent yet. The entry then goes out without a push token.
  waits.Pass();
  AskedFor(2);
  EXPECT_TRUE(
      log.Contains("Match Making entered the ranked queue before notifications were ready"));
  EXPECT_EQ(played->Seen()[0].Body->find("apnsToken"), std::string::npos);
}

TEST_F(NotifiedSearch, ComingBackToTheGameCutsThePollsRestShort) {
  // The host is ready at once, so the entry goes out without the five second limit having to be
  // passed, and the only open rest is the poll's.
  host->ready.SetResult(std::nullopt);
  Queue(R"({"state":"Queued","pollAfterMs":500})");
  rig.search->Paused(true);
  Answer(R"({"state":"Queued","pollAfterMs":500})");
  // The test never passes the rest, so the third request can come only from the return to the
  // game. Its answer is scripted beforehand because the poll asks straight away.
  rig.search->Paused(false);
  AskedFor(3);
  EXPECT_EQ(Seen(2), "GET /v1/matchmaking/state");
  EXPECT_EQ(host->calls.at(host->calls.size() - 2), "paused");
  EXPECT_EQ(host->calls.back(), "resumed");
}

}  // namespace
}  // namespace quennath::menus
