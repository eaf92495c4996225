/*
 * Plans faults through a control route of the web API and checks how later requests are refused,
 * garbled, dropped or held back. A plan stays in force until its count is used up or the faults
 * are deleted. Faults aimed at the game server go into a plan shared with it and leave the web API
 * alone. Tests of held answers send the request from a second thread and steer a driven clock from
 * the first.
 */
#include <chrono>
#include <future>
#include <string>

#include <gtest/gtest.h>

#include "core/clock.h"
#include "web_api_fixture.h"

namespace quennath::sandbox {
namespace {

using namespace std::chrono_literals;

class Faults : public WebApiTest {
 protected:
  void SetUp() override {
    Start();
    token_ = SignUp("tester");
  }

  // Returns void because gtest's ASSERT macros require it; a failed one leaves this helper and
  // marks the test as failed.
  void Plan(const std::string& fault) {
    ASSERT_EQ(Send("POST", "/sandbox/faults", fault).Status, 204) << fault;
  }
  Answered Me() { return Send("GET", "/v1/me", std::nullopt, token_); }

  std::string token_;
};

TEST_F(Faults, AnyRefusalComesOnDemandAsOftenAsAsked) {
  // With a count of two, the first two requests are refused and the third goes through. The
  // seconds to wait come back as text.
  Plan(R"({"kind":"refuse","method":"GET","path":"/v1/me","status":429,)"
       R"("code":"too_many_attempts","retryAfterSeconds":120,"times":2})");
  for (int time = 0; time < 2; ++time) {
    const Answered refused = Me();
    EXPECT_EQ(refused.Status, 429);
    EXPECT_EQ(refused.Body, R"({"error":"too_many_attempts"})");
    EXPECT_EQ(refused.RetryAfter, "120");
  }
  EXPECT_EQ(Me().Status, 200);
}

TEST_F(Faults, AFaultMatchesItsMethodAndPathOrAPrefix) {
  // The star matches whatever follows the prefix, and the method must match as well. So the GET
  // below the same prefix passes while both POSTs are refused. No count is given, so the fault
  // outlasts the first refusal and is still listed at the end.
  Plan(R"({"kind":"refuse","method":"POST","path":"/v1/matchmaking/*","status":503,)"
       R"("code":"no_eligible_server"})");
  EXPECT_EQ(Me().Status, 200);
  EXPECT_EQ(Send("GET", "/v1/matchmaking/state", std::nullopt, token_).Status, 200);
  EXPECT_EQ(Send("POST", "/v1/matchmaking/ranked", QueueBody(), token_).Error(),
            "no_eligible_server");
  EXPECT_EQ(Send("POST", "/v1/matchmaking/private", QueueBody(), token_).Error(),
            "no_eligible_server");
  EXPECT_NE(Send("GET", "/sandbox/faults").Body.find(R"("path":"/v1/matchmaking/*")"),
            std::string::npos);
}

TEST_F(Faults, AMalformedAnswerIsASuccessOfTheWrongShape) {
  // The body is JSON inside a JSON string, hence the escaped quotes. It arrives unescaped, with a
  // number where a name belongs.
  Plan(R"({"kind":"malformed","path":"/v1/me","body":"{\"username\":5}","times":1})");
  const Answered malformed = Me();
  EXPECT_EQ(malformed.Status, 200);
  EXPECT_EQ(malformed.Body, R"({"username":5})");
}

TEST_F(Faults, ADroppedAnswerAndAnOutageLeaveTheClientWithNoAnswer) {
  Plan(R"({"kind":"drop","path":"/v1/me","times":1})");
  EXPECT_THROW(Me(), HttpUnreachableError);
  EXPECT_EQ(Me().Status, 200);

  // An outage names no path and hits both routes tried here. The control route must still answer,
  // or the fault could not be cleared.
  Plan(R"({"kind":"outage"})");
  EXPECT_THROW(Me(), HttpUnreachableError);
  EXPECT_THROW(Send("GET", "/v1/legal/terms"), HttpUnreachableError);
  ASSERT_EQ(Send("DELETE", "/sandbox/faults").Status, 204);
  EXPECT_EQ(Me().Status, 200);
}

TEST_F(Faults, ADelayedAnswerComesWhenTheClockHasMovedOn) {
  DrivenClock clock;
  Plan(R"({"kind":"delay","path":"/v1/me","delayMs":3000})");
  auto answer = std::async(std::launch::async, [&] { return Me(); });
  // Waits until the request is really waiting on the clock. If time were advanced earlier, the
  // delay would start after the jump and the answer would not come.
  clock.AwaitWaiter(3s);
  // A wait of zero only polls the future: the answer must still be outstanding.
  EXPECT_EQ(answer.wait_for(0s), std::future_status::timeout);
  clock.Advance(3s);
  EXPECT_EQ(answer.get().Status, 200);
}

TEST_F(Faults, AStalledAnswerWaitsUntilTheFaultsAreCleared) {
  DrivenClock clock;
  Plan(R"({"kind":"stall","path":"/v1/me"})");
  auto answer = std::async(std::launch::async, [&] { return Me(); });
  // A stall without a span of its own holds for an hour at most.
  clock.AwaitWaiter(3600s);
  // The clock is never advanced in this test, so only the deletion below can release the answer.
  EXPECT_EQ(answer.wait_for(0s), std::future_status::timeout);
  ASSERT_EQ(Send("DELETE", "/sandbox/faults").Status, 204);
  EXPECT_EQ(answer.get().Status, 200);
}

TEST_F(Faults, AnUnknownFaultIsRefused) {
  EXPECT_EQ(Send("POST", "/sandbox/faults", R"({"kind":"gremlins"})").Error(), "no_such_fault");
  EXPECT_EQ(Send("POST", "/sandbox/faults", "[]").Error(), "malformed_request");
  EXPECT_EQ(Send("POST", "/sandbox/faults", R"({"kind":"drop","target":"website"})").Error(),
            "no_such_target");
  EXPECT_EQ(Send("POST", "/sandbox/faults", R"({"kind":"refuse","target":"game","rule":"Grumpy"})")
                .Error(),
            "no_such_rule");
  // None of the refused requests may leave anything behind in the shared plan.
  EXPECT_TRUE(faults_->Planned().empty());
}

TEST_F(Faults, AFaultForTheGameServerGoesToTheSharedPlanAndSparesTheWebApi) {
  Plan(R"({"kind":"refuse","target":"game","request":"RedeemSeat","rule":"TicketRefused",)"
       R"("times":1})");
  // Names no request, so it is planned for all of them and shows up below with "*" as its path.
  Plan(R"({"kind":"drop","target":"game"})");
  EXPECT_EQ(Me().Status, 200);
  const auto planned = faults_->Planned();
  ASSERT_EQ(planned.size(), 2U);
  EXPECT_EQ(planned[0].Target, FaultTarget::Game);
  // The name of a game request is kept in the field that holds the path of a web fault, and it is
  // listed again as "request".
  EXPECT_EQ(planned[0].Path, "RedeemSeat");
  EXPECT_EQ(planned[0].Rule, wire::ServerRule::TicketRefused);
  EXPECT_EQ(planned[0].Times, 1);
  EXPECT_EQ(planned[1].Path, "*");
  EXPECT_NE(Send("GET", "/sandbox/faults").Body.find(R"("target":"game","request":"RedeemSeat")"),
            std::string::npos);
  // One deletion clears the faults planned for the game server too.
  ASSERT_EQ(Send("DELETE", "/sandbox/faults").Status, 204);
  EXPECT_TRUE(faults_->Planned().empty());
}

}  // namespace
}  // namespace quennath::sandbox
