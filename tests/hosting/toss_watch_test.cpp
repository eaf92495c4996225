/*
 * Drives a `TossWatch` against a scripted server and a clock moved by hand. A test queues an
 * answer with `server.Answer`, lets the watch make its request with `Ask`, and then checks what
 * the server heard, what `Taken` hands out and whether the watch is still holding or over. A
 * pending call outlives an unreachable server and a match that has not started; an answer with a
 * call in it, another refusal or a wrong shape ends the asking.
 */
#include "hosting/toss_watch.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/clock.h"
#include "session/scripted_server.h"
#include "session/server/server_errors.h"

namespace quennath::hosting {
namespace {

using namespace std::chrono_literals;
using session::ScriptedServer;
using session::ServerLink;
using testing::ElementsAre;
using testing::IsEmpty;
using wire::CoinFace;
using wire::CoinToss;
using wire::PlayerId;

constexpr std::string_view kAsked = R"({"version":19,"request":{"type":"CoinToss"}})";
constexpr auto kOpen = R"({"type":"Tossed","match":3,"caller":"Two","chooser":"One",)"
                       R"("call":null,"millisToCall":9000,"millisSinceCall":null})";

// Doubled braces are literal braces to fmt. The `millisSinceCall` of 1500 must come out of the
// watch as 1.5 seconds.
std::string CalledWith(std::string_view face) {
  return fmt::format(R"({{"type":"Tossed","match":3,"caller":"Two","chooser":"Two",)"
                     R"("call":"{}","millisToCall":null,"millisSinceCall":1500}})",
                     face);
}

std::string Sent(std::string_view face) {
  return fmt::format(R"({{"version":19,"request":{{"type":"CallCoin","face":"{}"}}}})", face);
}

std::string RefusedFor(std::string_view rule) {
  return fmt::format(R"({{"type":"Refused","rule":"{}","detail":"no"}})", rule);
}

class TossWatchTest : public testing::Test {
 protected:
  /// The requests made on `asker` since the last look. Only those it completed are read, so that a
  /// request that was never sent fails the test instead of keeping the server waiting.
  std::vector<std::string> Heard(const ServerLink& asker) {
    std::vector<std::string> lines;
    // `heard_` belongs to the fixture and not to a link, so a test that changes links must not
    // have read requests from the first one.
    for (; heard_ < asker.Exchanges(); ++heard_)
      lines.push_back(server.NextRequest().value_or("(the link closed)"));
    return lines;
  }

  DrivenClock clock;
  ScriptedServer server;
  std::shared_ptr<ServerLink> link = server.Connect();
  TossWatch toss;
  int heard_ = 0;
};

TEST_F(TossWatchTest, HasNothingToHandOutBeforeTheFirstAnswer) {
  double at = -1;
  EXPECT_FALSE(toss.Caller());
  EXPECT_FALSE(toss.Taken(at));
  EXPECT_TRUE(toss.Holding());
}

TEST_F(TossWatchTest, HandsEachAnswerOutOnceWithTheMomentItArrived) {
  const double start = Clock::Now().count();
  clock.Advance(40s);
  server.Answer(kOpen);
  toss.Ask(*link);
  EXPECT_THAT(Heard(*link), ElementsAre(kAsked));
  EXPECT_EQ(toss.Caller(), PlayerId::Two);

  // The answer came at 40 s and is taken at 42.5 s; `at` has to say 40, the moment of arrival, and
  // the 9000 ms left to call become 9.0 s.
  clock.Advance(2.5s);
  double at = 0;
  EXPECT_EQ(toss.Taken(at),
            CoinToss(PlayerId::Two, PlayerId::One, std::nullopt, 9.0, std::nullopt));
  EXPECT_NEAR(at - start, 40.0, 1e-9);

  clock.Advance(1s);
  // Cleared so that the check below proves that a `Taken` with nothing new still writes the moment
  // of the last answer.
  at = 0;
  EXPECT_FALSE(toss.Taken(at));
  EXPECT_NEAR(at - start, 40.0, 1e-9);
  EXPECT_TRUE(toss.Holding()) << "nobody has called yet";
}

TEST_F(TossWatchTest, SendsTheFirstCallAndSettlesOnAnAnswerThatCarriesOne) {
  toss.Call(CoinFace::Tails);
  // Comes while Tails is still unsent, so it is dropped: the first call stands.
  toss.Call(CoinFace::Heads);
  server.Answer(CalledWith("Tails"));
  toss.Ask(*link);

  EXPECT_THAT(Heard(*link), ElementsAre(Sent("Tails")));
  EXPECT_TRUE(toss.Over());
  EXPECT_FALSE(toss.Holding());
  double at = 0;
  EXPECT_EQ(toss.Taken(at),
            CoinToss(PlayerId::Two, PlayerId::Two, CoinFace::Tails, std::nullopt, 1.5));

  toss.Call(CoinFace::Heads);
  toss.Ask(*link);
  EXPECT_THAT(Heard(*link), IsEmpty()) << "a settled toss asks nothing more";
}

TEST_F(TossWatchTest, ACallTheServerDidNotTakeLeavesRoomForAnother) {
  toss.Call(CoinFace::Heads);
  server.Answer(kOpen);
  toss.Ask(*link);
  // The first answer carried no call although Heads was sent, so Heads is spent and this pass
  // sends the plain question.
  server.Answer(kOpen);
  toss.Ask(*link);
  toss.Call(CoinFace::Tails);
  server.Answer(CalledWith("Tails"));
  toss.Ask(*link);

  EXPECT_THAT(Heard(*link), ElementsAre(Sent("Heads"), kAsked, Sent("Tails")))
      << "the first call was spent, so the second pass only asks";
  EXPECT_TRUE(toss.Over());
}

TEST_F(TossWatchTest, WaitsForTheMatchToStartAndAsksAgain) {
  toss.Call(CoinFace::Heads);
  // This refusal is temporary, so the call stays pending and the next pass sends it again without
  // a new `Call`.
  server.Answer(RefusedFor("MatchNotStarted"));
  toss.Ask(*link);
  EXPECT_TRUE(toss.Holding());
  double at = 0;
  EXPECT_FALSE(toss.Taken(at));

  server.Answer(CalledWith("Heads"));
  toss.Ask(*link);
  EXPECT_THAT(Heard(*link), ElementsAre(Sent("Heads"), Sent("Heads")))
      << "the refusal kept the call";
  EXPECT_TRUE(toss.Over());
}

TEST_F(TossWatchTest, GivesUpForGoodOnAnyOtherRefusalOrAnAnswerOfTheWrongShape) {
  for (const std::string& answer :
       {RefusedFor("NotTheCaller"), RefusedFor("SeatAbandoned"), std::string(R"({"type":"Left"})"),
        std::string("null"), std::string(R"({"match":3,"type":"Tossed"})")}) {
    // A fresh watch for each answer, on the same link; `heard_` runs on, so each look returns this
    // answer's requests alone.
    TossWatch given;
    given.Call(CoinFace::Tails);
    server.Answer(answer);
    given.Ask(*link);
    EXPECT_TRUE(given.Over()) << answer;
    EXPECT_FALSE(given.Caller()) << answer;

    EXPECT_THAT(Heard(*link), ElementsAre(Sent("Tails"))) << answer;
    given.Call(CoinFace::Heads);
    given.Ask(*link);
    EXPECT_THAT(Heard(*link), IsEmpty()) << answer;
  }
}

TEST_F(TossWatchTest, KeepsAPendingCallForTheNextLinkWhenTheServerIsUnreachable) {
  toss.Call(CoinFace::Tails);
  // No request has been read from this link, so `heard_` is still zero when the next link is
  // looked at.
  server.HangUp();
  EXPECT_THROW(toss.Ask(*link), session::ServerUnreachableException);
  EXPECT_TRUE(toss.Holding());

  const auto next = server.Connect();
  server.Answer(CalledWith("Tails"));
  toss.Ask(*next);
  EXPECT_THAT(Heard(*next), ElementsAre(Sent("Tails")));
  EXPECT_TRUE(toss.Over());
}

}  // namespace
}  // namespace quennath::hosting
