/*
 * Walks players through matchmaking over HTTP: the ranked queue with its offers and lockouts,
 * private codes, and the tickets that admit a player to a seat. A ranked entry goes from Queued to
 * Offered, through Waiting once both have accepted, to Ready, and to Seated when the arena reports
 * play; a private code skips the offer. The tests read the state after each step and move the
 * clock by hand, so time limits are checked to the second. Many answers are compared as whole
 * bodies, which also pins the order of the fields and which of them are left out.
 */
#include <cctype>
#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "core/clock.h"
#include "sandbox/web/answers.h"
#include "web_api_fixture.h"

namespace quennath::sandbox {
namespace {

using namespace std::chrono_literals;

/// Two signed-in players with legal decks, on a clock that only moves when told.
class Matchmaking : public WebApiTest {
 protected:
  // The decks must be stored before a test queues anyone, since an entry without a legal deck is
  // refused.
  void SetUp() override {
    Start();
    ada_ = SignUp("ada");
    bob_ = SignUp("bob");
    StoreLegalDeck(ada_);
    StoreLegalDeck(bob_);
  }

  Answered State(const std::string& token) {
    return Send("GET", "/v1/matchmaking/state", std::nullopt, token);
  }
  Answered Enter(const std::string& token) {
    return Send("POST", "/v1/matchmaking/ranked", QueueBody(), token);
  }
  Answered Accept(const std::string& token) {
    return Send("POST", "/v1/matchmaking/ranked/accept", std::nullopt, token);
  }

  // Built with the fixture object and therefore before SetUp calls Start, so the server comes up
  // with this clock already in place.
  DrivenClock clock_;
  std::string ada_, bob_;
};

TEST_F(Matchmaking, TwoRankedPlayersAreOfferedEachOtherAndSeatedWhenBothAccept) {
  EXPECT_EQ(State(ada_).Body, R"({"state":"Idle","pollAfterMs":2000,"opponentDeclined":false})");
  ASSERT_EQ(Enter(ada_).Status, 204);
  // The count includes ada herself, and the estimate is the five seconds after which a lone player
  // is offered the bot.
  EXPECT_EQ(State(ada_).Body,
            R"({"state":"Queued","pollAfterMs":1000,"playersInQueue":1,"estimatedWaitMs":5000,)"
            R"("opponentDeclined":false})");
  ASSERT_EQ(Enter(bob_).Status, 204);
  // The offer was made when bob entered and stays open for ten seconds, so after two of them 8000
  // ms are left.
  clock_.Advance(2s);
  EXPECT_EQ(State(ada_).Body,
            R"({"state":"Offered","pollAfterMs":500,"opponent":"bob","acceptWithinMs":8000,)"
            R"("accepted":false,"opponentDeclined":false})");

  EXPECT_EQ(Accept(ada_).Status, 204);
  // "accepted" tells each player only about their own answer: bob still reads false after ada has
  // accepted.
  EXPECT_EQ(State(ada_).Json().Root().Find("accepted")->Bool(), true);
  EXPECT_EQ(State(bob_).Json().Root().Find("accepted")->Bool(), false);
  EXPECT_EQ(Accept(bob_).Status, 204);
  EXPECT_EQ(State(bob_).Body, R"({"state":"Waiting","pollAfterMs":250,"opponentDeclined":false})");

  // Accepting does not make the match ready at once. Both players read Waiting until this second
  // has passed.
  clock_.Advance(1s);
  const Answered ready = State(ada_);
  EXPECT_EQ(ready.Text("state"), "Ready");
  EXPECT_EQ(ready.Text("server"), "127.0.0.1:9001");
  EXPECT_EQ(ready.Text("opponent"), "bob");
  EXPECT_EQ(ready.Text("seat"), "One");
  EXPECT_EQ(State(bob_).Text("seat"), "Two");
  const std::int64_t match = *ready.Json().Root().Find("matchId")->Int64();
  const auto planned = arena_.Planned(match);
  ASSERT_TRUE(planned);
  EXPECT_TRUE(planned->Ranked);
  EXPECT_EQ(planned->Seats[1].Account, "bob");
  EXPECT_FALSE(planned->Seats[1].IsBot);

  // The seat route gives the seat's ticket, which the game server would redeem for Ada's seat.
  const Answered seat = Send("GET", "/v1/me/seat", std::nullopt, ada_);
  EXPECT_EQ(*seat.Json().Root().Find("matchId")->Int64(), match);
  const auto redeemed = arena_.Redeem(seat.Text("ticket"));
  ASSERT_TRUE(redeemed);
  EXPECT_EQ(redeemed->Account, "ada");
  EXPECT_EQ(redeemed->Seat, wire::PlayerId::One);

  // A player with a seat can't queue again, even before the duel has begun.
  EXPECT_EQ(Enter(ada_).Error(), "already_seated");
  // The arena's report of play is what turns Ready into Seated.
  arena_.Playing({.Match = match, .Ranked = true, .Seats = planned->Seats});
  EXPECT_EQ(State(bob_).Text("state"), "Seated");
}

/// The same two players, with seat tickets that last half a minute.
class ShortTickets : public Matchmaking {
 protected:
  // Repeats the base class's steps instead of calling it, because the ticket life has to go into
  // Start itself.
  void SetUp() override {
    Start({.TicketLife = 30s});
    ada_ = SignUp("ada");
    bob_ = SignUp("bob");
    StoreLegalDeck(ada_);
    StoreLegalDeck(bob_);
  }

  /// Ada and Bob matched and past the settling second.
  void Matched() {
    // Both accept two seconds into the ten-second offer. The answers go unchecked here, so a test
    // should check the state it needs afterwards.
    Enter(ada_);
    Enter(bob_);
    clock_.Advance(2s);
    Accept(ada_);
    Accept(bob_);
    clock_.Advance(1s);
  }
  Answered Seat() { return Send("GET", "/v1/me/seat", std::nullopt, ada_); }
};

TEST_F(ShortTickets, EveryAnswerHandsOutTheSeatsCurrentTicket) {
  Matched();
  const Answered ready = State(ada_);
  ASSERT_EQ(ready.Text("state"), "Ready");
  // Asks by two routes while the clock stands still. An answer that made its own ticket would
  // differ in the ticket even though the expiry stayed the same.
  const Answered seat = Seat();
  const Answered again = State(ada_);
  EXPECT_EQ(seat.Text("ticket"), ready.Text("ticket"));
  EXPECT_EQ(again.Text("ticket"), ready.Text("ticket"));
  EXPECT_EQ(seat.Text("expiresAt"), ready.Text("expiresAt"));
  EXPECT_EQ(again.Text("expiresAt"), ready.Text("expiresAt"));
  // Bob's seat in the same match has a ticket of its own.
  EXPECT_NE(State(bob_).Text("ticket"), ready.Text("ticket"));

  const auto redeemed = arena_.Redeem(again.Text("ticket"));
  ASSERT_TRUE(redeemed);
  EXPECT_EQ(redeemed->Account, "ada");
  // Once used, the next answer hands out a fresh one, and goes on handing out that one.
  const std::string next = State(ada_).Text("ticket");
  EXPECT_NE(next, ready.Text("ticket"));
  EXPECT_EQ(Seat().Text("ticket"), next);
}

TEST_F(ShortTickets, ATicketIsRefusedAfterTheMomentTheAnswerStates) {
  Matched();
  const Answered first = State(ada_);
  // The clock has not moved since the answer, so this is the very moment from which the ticket's
  // 30 seconds run.
  const UtcTime issued = Clock::UtcNow();
  EXPECT_EQ(first.Text("expiresAt"), answers::Instant(issued + 30s));
  // Lands exactly on the stated expiry, and the ticket is already refused: that moment no longer
  // belongs to its life.
  clock_.Advance(30s);
  EXPECT_EQ(arena_.Redeem(first.Text("ticket")), std::nullopt);

  const Answered fresh = Seat();
  EXPECT_NE(fresh.Text("ticket"), first.Text("ticket"));
  // The new ticket is made 30 seconds after the first and lasts another 30, hence 60. The step
  // below stops at 59, one second before its end, where it still has to work.
  EXPECT_EQ(fresh.Text("expiresAt"), answers::Instant(issued + 60s));
  EXPECT_EQ(State(ada_).Text("ticket"), fresh.Text("ticket"));
  clock_.Advance(29s);
  EXPECT_TRUE(arena_.Redeem(fresh.Text("ticket")));
}

TEST_F(Matchmaking, WhoMissesAnOfferIsLockedOutAndWhoAcceptedWaitsOn) {
  Enter(ada_);
  Enter(bob_);
  Accept(ada_);
  // Lets the whole ten seconds of the offer run out. Ada accepted and goes back into the queue,
  // while bob, who did not answer, is locked out for a minute.
  clock_.Advance(10s);
  EXPECT_EQ(State(bob_).Body,
            R"({"state":"Idle","pollAfterMs":2000,"lockedForMs":60000,"opponentDeclined":false})");
  EXPECT_EQ(State(ada_).Text("state"), "Queued");
  EXPECT_EQ(State(ada_).Json().Root().Find("opponentDeclined")->Bool(), true);

  const Answered locked = Enter(bob_);
  EXPECT_EQ(locked.Status, 429);
  EXPECT_EQ(locked.Error(), "queue_locked");
  // The header counts in seconds, whereas lockedForMs above gives the same minute in milliseconds.
  EXPECT_EQ(locked.RetryAfter, "60");
  clock_.Advance(60s);
  EXPECT_EQ(Enter(bob_).Status, 204);
  // Bob finds no partner although ada never left, since her offer of the bot already stands.
  EXPECT_EQ(State(bob_).Text("state"), "Queued");
  // Ada waited long enough alone to be offered the bot meanwhile.
  EXPECT_EQ(State(ada_).Text("opponent"), "SparringBot");
}

TEST_F(Matchmaking, LeavingTheQueueDuringAnOfferDeclinesIt) {
  Enter(ada_);
  Enter(bob_);
  EXPECT_EQ(Send("DELETE", "/v1/matchmaking/ranked", std::nullopt, bob_).Status, 204);
  // Declining costs the same minute as letting the offer run out.
  EXPECT_EQ(State(bob_).Json().Root().Find("lockedForMs")->Int64(), 60000);
  const Answered ada = State(ada_);
  EXPECT_EQ(ada.Text("state"), "Queued");
  EXPECT_EQ(ada.Json().Root().Find("opponentDeclined")->Bool(), true);
  // The offer is gone for both players, so the one who declined can't change his mind.
  EXPECT_EQ(Accept(bob_).Error(), "no_match_offer");
  // A lockout bars only the ranked queue.
  EXPECT_EQ(Send("POST", "/v1/matchmaking/private", QueueBody(), bob_).Status, 200);
}

TEST_F(Matchmaking, ALonePlayerIsOfferedTheSparringBotAfterAFewSeconds) {
  ASSERT_EQ(Send("PUT", "/v1/me/avatar", R"({"avatar":"p2-avatar"})", ada_).Status, 200);
  Enter(ada_);
  // Four seconds are still too few and the fifth brings the offer, which pins the limit at five.
  clock_.Advance(4s);
  EXPECT_EQ(State(ada_).Text("state"), "Queued");
  clock_.Advance(1s);
  const Answered offered = State(ada_);
  EXPECT_EQ(offered.Text("state"), "Offered");
  EXPECT_EQ(offered.Text("opponent"), "SparringBot");
  // Ada's answer alone is enough, as the bot needs nobody to accept for it. The match still counts
  // as ranked.
  Accept(ada_);
  clock_.Advance(1s);
  const Answered ready = State(ada_);
  EXPECT_EQ(ready.Text("state"), "Ready");
  const auto planned = arena_.Planned(*ready.Json().Root().Find("matchId")->Int64());
  ASSERT_TRUE(planned);
  EXPECT_TRUE(planned->Ranked);
  EXPECT_EQ(planned->Seats[0].Account, "ada");
  EXPECT_TRUE(planned->Seats[1].IsBot);
  // The seats' badges at the table, as the player's profile words them: a new rating of 1000 is
  // Bronze's second division, and so is the bot's; the bot wears no avatar.
  for (const Sitter& sitter : planned->Seats) {
    ASSERT_TRUE(sitter.Rank) << sitter.Account;
    EXPECT_EQ(sitter.Rank->Tier, "Bronze");
    EXPECT_EQ(sitter.Rank->Division, 2);
  }
  EXPECT_EQ(planned->Seats[0].Avatar, "p2-avatar");
  EXPECT_EQ(planned->Seats[1].Avatar, std::nullopt);
}

TEST_F(Matchmaking, APrivateCodeMatchesItsHolderWithWhoeverRedeemsIt) {
  const Answered opened = Send("POST", "/v1/matchmaking/private", QueueBody(), ada_);
  ASSERT_EQ(opened.Status, 200) << opened.Body;
  const std::string code = opened.Text("code");
  ASSERT_EQ(code.size(), 6u);
  EXPECT_EQ(State(ada_).Body, R"({"state":"Queued","pollAfterMs":1000,"code":")" + code +
                                  R"(","opponentDeclined":false})");
  // A player may hold only one open code at a time.
  EXPECT_EQ(Send("POST", "/v1/matchmaking/private", QueueBody(), ada_).Error(),
            "code_already_held");

  const auto redeem = [&](const std::string& token, std::string_view typed) {
    return Send("POST", "/v1/matchmaking/private/redeem", RedeemBody(typed), token);
  };
  EXPECT_EQ(redeem(ada_, code).Error(), "code_is_your_own");
  EXPECT_EQ(redeem(bob_, "ZZZZZZ").Error(), "code_refused");
  std::string lower = code;
  // The cast to unsigned char matters because std::tolower is undefined for negative values, which
  // a plain char may hold.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // A code typed in lower case must match as well.
  EXPECT_EQ(redeem(bob_, lower).Status, 204);

  // Ready without any step of the clock: redeeming the code settles the match, with no offer to
  // accept and no waiting second.
  const Answered ada = State(ada_);
  EXPECT_EQ(ada.Text("state"), "Ready");
  EXPECT_EQ(ada.Json().Root().Find("code"), nullptr);
  EXPECT_EQ(State(bob_).Text("opponent"), "ada");
  EXPECT_FALSE(arena_.Planned(*ada.Json().Root().Find("matchId")->Int64())->Ranked);
}

TEST_F(Matchmaking, AnOpenCodeLapsesAndCanBeWithdrawn) {
  const std::string code = Send("POST", "/v1/matchmaking/private", QueueBody(), ada_).Text("code");
  EXPECT_EQ(Send("DELETE", "/v1/matchmaking/private", std::nullopt, ada_).Status, 204);
  EXPECT_EQ(State(ada_).Text("state"), "Idle");
  // This works only because the first code was withdrawn; otherwise the request would be refused
  // as code_already_held.
  Send("POST", "/v1/matchmaking/private", QueueBody(), ada_);
  clock_.Advance(600s);
  EXPECT_EQ(State(ada_).Text("state"), "Idle");
  EXPECT_EQ(State(ada_).Json().Root().Find("code"), nullptr);
}

TEST_F(Matchmaking, AQueueEntryNeedsTheServedCardSetAndALegalDeck) {
  const std::string carol = SignUp("carol");
  EXPECT_EQ(Enter(carol).Error(), "no_legal_deck");  // no deck named is stored
  // A stored deck is not enough. This one has no cards, so it isn't legal and the answer stays the
  // same.
  Send("PUT", "/v1/me/decks/main", DeckBody("main", {}, {}), carol);
  EXPECT_EQ(Enter(carol).Error(), "no_legal_deck");
  StoreLegalDeck(carol, "good");
  // Carol has a legal deck by now, so the refusal can only come from the fingerprint.
  EXPECT_EQ(Send("POST", "/v1/matchmaking/ranked",
                 R"({"acceptsMatchOffers":true,)"
                 R"("cardSetFingerprint":"an old card set"})",
                 carol)
                .Error(),
            "card_set_not_served");
  // Without a deck named, the Active Deck plays.
  EXPECT_EQ(Send("POST", "/v1/matchmaking/ranked", QueueBody(std::nullopt), carol).Status, 204);
}

}  // namespace
}  // namespace quennath::sandbox
