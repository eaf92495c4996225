/*
 * Plants faults in a plan that the running game server shares, then asks through real client links
 * and checks which failure the client reports. The server is started first and faults are added or
 * cleared while it runs. Faults that hold an answer back are tested with the request on a second
 * thread, while the test thread moves the driven clock.
 */
#include <chrono>
#include <future>
#include <memory>

#include "core/clock.h"
#include "game_server_fixture.h"
#include "sandbox/faults.h"

namespace quennath::sandbox {
namespace {

using namespace std::chrono_literals;
using wire::ServerRule;

class GameFaultsTest : public GameServerTest {
 protected:
  // The server belongs to the base class and would outlive the clock and the plan, which are
  // destroyed before it. Resetting it here ends it while both still exist.
  ~GameFaultsTest() override { server.reset(); }

  void StartFaulted() {
    GameServer::Options options = Quick();
    options.Faults = faults;
    Start(std::move(options));
  }

  // Fields that just one kind needs, such as Rule, Body or Delay, come in through extra; the four
  // set here overwrite whatever it held. Empty times mean no limit, so the fault lasts until
  // Clear.
  void Plan(FaultKind kind, std::string request, std::optional<int> times, Fault extra = Fault{}) {
    extra.Kind = kind;
    extra.Target = FaultTarget::Game;
    extra.Path = std::move(request);
    extra.Times = times;
    faults->Add(std::move(extra));
  }

  DrivenClock clock;
  std::shared_ptr<FaultPlan> faults = std::make_shared<FaultPlan>();
};

TEST_F(GameFaultsTest, ARefusalArrivesWithItsRuleForTheNamedKindAndTheGivenCountOnly) {
  StartFaulted();
  Plan(FaultKind::Refuse, "Catalogue", 2, Fault{.Rule = ServerRule::MatchFull});
  const auto link = Connect();
  // Another kind of request is answered as usual, and spends none of the fault's count.
  EXPECT_EQ(RefusalOf([&] { link->Seats(); }), ServerRule::NotSeated);
  EXPECT_EQ(RefusalOf([&] { link->Catalogue(); }), ServerRule::MatchFull);
  EXPECT_EQ(RefusalOf([&] { link->Catalogue(); }), ServerRule::MatchFull);
  EXPECT_FALSE(link->Catalogue().Printings.empty());
}

TEST_F(GameFaultsTest, AFaultOfTheWebApiLeavesTheGameServerAlone) {
  StartFaulted();
  // Target is left at its default here, so although the path matches everything, the game server
  // must not apply the fault.
  faults->Add({.Kind = FaultKind::Drop, .Path = "*"});
  EXPECT_FALSE(Connect()->Catalogue().Printings.empty());
}

TEST_F(GameFaultsTest, ADroppedLinkFailsAsUnreachableAndAnOutageLastsUntilCleared) {
  StartFaulted();
  Plan(FaultKind::Drop, "*", 1);
  EXPECT_THROW(Connect()->Catalogue(), session::ServerUnreachableException);
  // A new link is made because the dropped one is gone; the count of 1 is spent, so this one is
  // answered.
  EXPECT_FALSE(Connect()->Catalogue().Printings.empty());

  Plan(FaultKind::Outage, "*", std::nullopt);
  for (int attempt = 0; attempt < 3; ++attempt) {
    EXPECT_THROW(Connect()->Seats(), session::ServerUnreachableException) << attempt;
  }
  faults->Clear();
  EXPECT_FALSE(Connect()->Catalogue().Printings.empty());
}

TEST_F(GameFaultsTest, AMalformedLineIsAProtocolFailureAndTheLinkStaysSound) {
  StartFaulted();
  const auto link = Connect();
  for (const char* body :
       {"<html>this is not JSON</html>", R"({"type":"Nonsense"})", "two\nlines"}) {
    // One link carries the three bad bodies and the good request at the end, so a leftover of one
    // answer, such as the second half of the body with a line break, would spoil the next.
    Plan(FaultKind::Malformed, "Catalogue", 1, Fault{.Body = body});
    EXPECT_THROW(link->Catalogue(), session::ServerProtocolException) << body;
  }
  EXPECT_FALSE(link->Catalogue().Printings.empty());
}

TEST_F(GameFaultsTest, AStalledLinkTimesOutOnTheClockAndClearingLetsTheServerGoOn) {
  StartFaulted();
  Plan(FaultKind::Stall, "Catalogue", 1);
  const auto stalled = Connect();
  auto asked = std::async(std::launch::async, [&] { stalled->Catalogue(); });
  // The clock may move only once the request is waiting on it; an earlier Advance would pass
  // unnoticed and leave the request waiting.
  clock.AwaitWaiter(session::ServerLink::ExchangeTimeout);
  EXPECT_EQ(asked.wait_for(0s), std::future_status::timeout);
  clock.Advance(session::ServerLink::ExchangeTimeout);
  EXPECT_THROW(asked.get(), session::ServerUnreachableException);

  faults->Clear();
  EXPECT_FALSE(Connect()->Catalogue().Printings.empty());
}

TEST_F(GameFaultsTest, ADelayedAnswerArrivesOnceItsSpanHasPassedOnTheClock) {
  StartFaulted();
  Plan(FaultKind::Delay, "*", 1, Fault{.Delay = 5s});
  const auto link = Connect();
  auto asked = std::async(std::launch::async, [&] { return link->Catalogue(); });
  clock.AwaitWaiter(5s);
  // A look without real waiting: the answer is still held back although the server has the
  // request.
  EXPECT_EQ(asked.wait_for(0s), std::future_status::timeout);
  clock.Advance(5s);
  EXPECT_FALSE(asked.get().Printings.empty());
}

}  // namespace
}  // namespace quennath::sandbox
