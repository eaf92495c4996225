/*
 * Runs two flows end to end against a sandbox web API, from entering a queue or opening a private
 * code to a seat, and checks what the server refuses. The fixture signs up two players and gives
 * each a flow; the flows share one driven clock and one fingerprint, which a test may change
 * between calls. A poll reads the state, rests by moving the clock, and reads again, so its rests
 * take no real time. In the ranked test both players accept the offer through their links before
 * they poll on to a seat.
 */
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/clock.h"
#include "flow_fixture.h"
#include "menus/matchmaking/matchmaking_flow.h"
#include "rules/cards/card_set.h"
#include "web/web_errors.h"
#include "web/web_refusal.h"
#include "web_api_fixture.h"

namespace quennath::menus {
namespace {

using std::chrono::milliseconds;
using web::MatchmakingAnswer;
using web::MatchmakingState;

/// Two players with legal decks on a sandbox web API of the test's own, each with a flow whose
/// rests move the driven clock on by what the server asked for.
class SandboxFlow : public sandbox::WebApiTest {
 protected:
  // The links are stored before the flows are made, and a flow finds its own by index: 0 for ada,
  // 1 for bob.
  void SetUp() override {
    Start();
    for (const char* name : {"ada", "bob"}) {
      const std::string token = SignUp(name);
      StoreLegalDeck(token, "main");
      links.push_back(web::WebLink(web_->Url()).SignedIn(LongSession(token)));
    }
    ada = Flow(0);
    bob = Flow(1);
  }
  void TearDown() override {
    ada.reset();
    bob.reset();
  }

  // Both functions handed to the flow read the fixture's members when they are called, so a
  // changed fingerprint counts from the next entry on, without a new flow.
  std::unique_ptr<MatchmakingFlow> Flow(std::size_t player) {
    auto flow = std::make_unique<MatchmakingFlow>(
        [this, player] { return std::optional<web::AccountLink>(links[player]); },
        [this] { return fingerprint; });
    // The wait notes the span, moves the clock and returns a task already completed, so a poll
    // goes straight on to its next read. It doesn't look at the stop token.
    flow->SetWait([this](milliseconds span, std::stop_token) {
      rests.push_back(span);
      clock.Advance(span);
      return CompletedTask();
    });
    return flow;
  }

  // Static, so that lambdas without a capture can call it as a poll's settling test.
  static bool InState(const MatchmakingAnswer& answer, MatchmakingState state) {
    return answer.State == state;
  }

  DrivenClock clock;
  std::string fingerprint = rules::Fingerprint();
  std::vector<web::AccountLink> links;
  std::vector<milliseconds> rests;
  std::unique_ptr<MatchmakingFlow> ada;
  std::unique_ptr<MatchmakingFlow> bob;
};

TEST_F(SandboxFlow, TwoRankedPlayersAreOfferedEachOtherAndBothPollOnToTheirSeats) {
  Await(ada->EnterRankedAsync("main"));
  EXPECT_EQ(ada->Route(), QueueRoute::Ranked);
  // A budget of zero still makes one read, which is why the state is known afterwards although the
  // poll returns nothing.
  EXPECT_EQ(Await(ada->PollAsync({}, milliseconds::zero())), std::nullopt) << "no budget";
  EXPECT_EQ(ada->State(), MatchmakingState::Queued);
  Await(bob->EnterRankedAsync("main"));

  const auto offered = [](const MatchmakingAnswer& answer) {
    return InState(answer, MatchmakingState::Offered);
  };
  // The settling test ends the poll at the offer; without it the poll would go on until a seat was
  // ready.
  const auto adaOffered = Await(ada->PollAsync({}, std::nullopt, {}, offered));
  ASSERT_TRUE(adaOffered);
  EXPECT_EQ(adaOffered->State, MatchmakingState::Offered);
  EXPECT_EQ(ada->Opponent(), "bob");
  ASSERT_TRUE(Await(bob->PollAsync({}, std::nullopt, {}, offered)));

  Await(ada->Link().AcceptMatchOfferAsync());
  Await(bob->Link().AcceptMatchOfferAsync());
  const auto adaReady = Await(ada->PollAsync());
  const auto bobReady = Await(bob->PollAsync());
  ASSERT_TRUE(adaReady && bobReady);
  EXPECT_EQ(adaReady->State, MatchmakingState::Ready);
  EXPECT_EQ(ada->Server(), "127.0.0.1:9001");
  ASSERT_TRUE(ada->Match());
  EXPECT_EQ(ada->Match(), bob->Match());
  EXPECT_EQ(ada->Seat(), web::DuelSeat::One);
  EXPECT_EQ(bob->Seat(), web::DuelSeat::Two);
  ASSERT_TRUE(ada->Ticket());
  EXPECT_NE(ada->Ticket(), bob->Ticket());

  // The seat the flow resumes is the one it was matched to, and its ticket is taken by the arena.
  const web::SeatAnswer seat = Await(ada->ResumeAsync());
  EXPECT_EQ(seat.MatchId, ada->Match());
  EXPECT_EQ(ada->Ticket(), seat.Ticket);
  const auto redeemed = arena_.Redeem(*ada->Ticket());
  ASSERT_TRUE(redeemed);
  EXPECT_EQ(redeemed->Account, "ada");

  // A player who has a seat can't queue again; the server's refusal reaches the caller as the
  // task's failure.
  const auto again = FailureOf<web::WebRefusedException>(ada->EnterRankedAsync("main"));
  ASSERT_TRUE(again);
  EXPECT_EQ(again->Code(), web::WebRefusal::AlreadySeated);
}

TEST_F(SandboxFlow, ALonePlayerRestsAtTheServersPaceUntilTheSparringBotIsOffered) {
  Await(ada->EnterRankedAsync("main"));
  int answers = 0;
  const auto offered = Await(ada->PollAsync(
      [&](const MatchmakingAnswer&) { ++answers; }, std::nullopt, {},
      [](const MatchmakingAnswer& answer) { return InState(answer, MatchmakingState::Offered); }));
  ASSERT_TRUE(offered);
  EXPECT_EQ(offered->State, MatchmakingState::Offered);
  ASSERT_GE(rests.size(), 4U) << "the bot comes after five seconds of one-second rests";
  for (const milliseconds rest : rests) EXPECT_EQ(rest, milliseconds(1000));
  // A rest lies between two reads, and the last read, which brings the offer, is followed by none:
  // five rests would mean six answers.
  EXPECT_EQ(answers, static_cast<int>(rests.size()) + 1);
  EXPECT_EQ(ada->Answers(), answers);
  EXPECT_TRUE(ada->Opponent());
}

TEST_F(SandboxFlow, APrivateCodeOpenedByOneIsRedeemedByTheOtherIntoOneMatch) {
  const std::string code = Await(ada->OpenPrivateCodeAsync("main"));
  EXPECT_FALSE(code.empty());
  EXPECT_EQ(ada->Route(), QueueRoute::Private);
  EXPECT_EQ(ada->Code(), code);

  // The wrong code is picked so that it can't equal the one just opened, even if that happens to
  // be the first choice.
  const auto refused = FailureOf<web::WebRefusedException>(
      bob->RedeemPrivateCodeAsync(code == "AAAAAA" ? "BBBBBB" : "AAAAAA", "main"));
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->Code(), web::WebRefusal::CodeRefused);
  EXPECT_EQ(bob->Route(), QueueRoute::None);

  Await(bob->RedeemPrivateCodeAsync(code, "main"));
  EXPECT_EQ(bob->Route(), QueueRoute::Private);
  // Neither player accepts anything here: a redeemed code leads both polls to a ready match
  // without that step.
  const auto adaReady = Await(ada->PollAsync());
  const auto bobReady = Await(bob->PollAsync());
  ASSERT_TRUE(adaReady && bobReady);
  EXPECT_EQ(ada->Match(), bob->Match());
  EXPECT_NE(ada->Seat(), bob->Seat());
  EXPECT_EQ(bob->Opponent(), "ada");
}

TEST_F(SandboxFlow, LeavingWithdrawsTheQueueAndTheCode) {
  Await(ada->EnterRankedAsync("main"));
  EXPECT_EQ(Await(ada->ReadAsync()).State, MatchmakingState::Queued);
  Await(ada->LeaveAsync());
  EXPECT_EQ(ada->Route(), QueueRoute::None);
  EXPECT_EQ(Await(ada->ReadAsync()).State, MatchmakingState::Idle);

  const std::string code = Await(ada->OpenPrivateCodeAsync("main"));
  Await(ada->LeaveAsync());
  const auto refused =
      FailureOf<web::WebRefusedException>(bob->RedeemPrivateCodeAsync(code, "main"));
  ASSERT_TRUE(refused) << "the withdrawn code is no longer open";
  EXPECT_EQ(refused->Code(), web::WebRefusal::CodeRefused);
}

TEST_F(SandboxFlow, TheWebServersRefusalsPassOnUnchanged) {
  fingerprint = "not-the-served-set";
  const auto mismatch = FailureOf<web::WebRefusedException>(ada->EnterRankedAsync("main"));
  ASSERT_TRUE(mismatch);
  EXPECT_EQ(mismatch->Code(), web::WebRefusal::CardSetNotServed);
  EXPECT_EQ(ada->Route(), QueueRoute::None);

  // The right fingerprint is put back so that the deck is what the server has left to refuse.
  fingerprint = rules::Fingerprint();
  const auto missing = FailureOf<web::WebRefusedException>(ada->EnterRankedAsync("no-such"));
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->Code(), web::WebRefusal::NoLegalDeck);

  const auto seat = FailureOf<web::WebRefusedException>(ada->ResumeAsync());
  ASSERT_TRUE(seat);
  EXPECT_EQ(seat->Code(), web::WebRefusal::NoSeat);
}

}  // namespace
}  // namespace quennath::menus
