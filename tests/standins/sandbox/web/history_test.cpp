/*
 * Plays duels through arena_ and checks what the web API then tells about them: each player's
 * history, a single duel with its replay, the live list and the ratings. The tests seat a match in
 * arena_, report its end or its progress there, and read the effect back over HTTP with the tokens
 * that sign-up gave. What was planned outweighs what a report claims, so the match has to be set
 * up before it is reported. The last two tests cover reports that must leave no trace in a
 * player's history.
 */
#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "core/clock.h"
#include "web_api_fixture.h"

namespace quennath::sandbox {
namespace {

using namespace std::chrono_literals;

// SetUp signs up ada and bob and keeps their tokens. It stores no decks, so a test that goes
// through matchmaking has to store them itself.
class History : public WebApiTest {
 protected:
  void SetUp() override {
    Start();
    ada_ = SignUp("ada");
    bob_ = SignUp("bob");
  }

  // Plans a new match with ada in seat One and bob in seat Two, and returns the report of its end
  // without handing it in; the caller passes it to arena_.Finish. Match number and seats come from
  // the plan, so report and plan agree. A winner of nullopt stands for a duel that nobody won.
  FinishedDuel Duel(bool ranked, std::optional<wire::PlayerId> winner, std::string ending,
                    std::string record) {
    const PlannedMatch planned =
        arena_.Plan(ranked, {Sitter{.Account = "ada"}, Sitter{.Account = "bob"}});
    const UtcTime start = Clock::UtcNow();
    return FinishedDuel{.Match = planned.Match,
                        .Ranked = ranked,
                        .Seats = planned.Seats,
                        .Winner = winner,
                        .Ending = std::move(ending),
                        .Turns = 9,
                        .StartedAt = start,
                        .EndedAt = start + 5min,
                        .Record = std::move(record)};
  }

  std::string ada_, bob_;
};

TEST_F(History, ARankedWinMovesBothRatingsAndKeepsTheReplay) {
  // Both players start at 1000 with no rated duel behind them, so each was expected to score one
  // half. The winner gains 40 * (1 - 0.5) = 20 and the loser drops by the same 20, hence 1020 and
  // 980 below.
  arena_.Finish(Duel(true, wire::PlayerId::One, "Hp", R"({"opening":{"seed":7},"moves":[1,2]})"));

  // The loser reads the list here and the winner reads the single duel further down, so both sides
  // are seen to share one entry.
  const json::Document duels = Send("GET", "/v1/me/duels", std::nullopt, bob_).Json();
  ASSERT_EQ(duels.Root().Children().size(), 1u);
  const json::Value& duel = duels.Root().Children()[0];
  // The reported "Hp" is not passed on as it stands: the API words it as "Decided" and puts the
  // winner's seat in the outcome.
  EXPECT_EQ(*duel.Find("ending")->String(), "Decided");
  EXPECT_EQ(*duel.Find("outcome")->String(), "WonByOne");
  EXPECT_EQ(duel.Find("rated")->Bool(), true);
  EXPECT_EQ(duel.Find("yours")->Bool(), true);
  EXPECT_EQ(*duel.Find("record")->String(), "Kept");
  // The list only says that a record is kept. The replay itself comes with the single duel's
  // route.
  EXPECT_EQ(duel.Find("replay"), nullptr);
  const json::Value& one = duel.Find("seats")->Children()[0];
  const json::Value& two = duel.Find("seats")->Children()[1];
  EXPECT_EQ(*one.Find("account")->String(), "ada");
  EXPECT_EQ(one.Find("ratingBefore")->Int32(), 1000);
  EXPECT_EQ(one.Find("ratingAfter")->Int32(), 1020);
  EXPECT_EQ(two.Find("ratingAfter")->Int32(), 980);

  const Answered ada = Send("GET", "/v1/me", std::nullopt, ada_);
  EXPECT_NE(ada.Body.find(R"("rating":1020)"), std::string::npos);
  EXPECT_NE(ada.Body.find(R"("ratedDuels":1,"wins":1,"losses":0,"draws":0)"), std::string::npos);

  const std::string id(*duel.Find("duel")->String());
  const Answered one_duel = Send("GET", "/v1/duels/" + id, std::nullopt, ada_);
  // The record must be embedded as JSON, character for character, not as a quoted string with
  // escapes. Other spacing or another key order would fail this search.
  EXPECT_NE(one_duel.Body.find(R"("replay":{"opening":{"seed":7},"moves":[1,2]})"),
            std::string::npos)
      << one_duel.Body;
  EXPECT_EQ(Send("GET", "/v1/duels/no-such-duel", std::nullopt, ada_).Error(), "no_such_duel");
}

TEST_F(History, UnratedDuelsLeaveTheRatingsAlone) {
  struct Case {
    bool Ranked;
    std::optional<wire::PlayerId> Winner;
    std::string Ending, Outcome, Ended;
  };
  // Two different reasons leave a duel unrated. The first row has a winner but was not ranked; the
  // other two were ranked but ended without a winner. So "rated" in the answer is not simply the
  // Ranked flag of the report.
  const Case cases[] = {
      {false, wire::PlayerId::Two, "Concession", "WonByTwo", "Decided"},
      {true, std::nullopt, "NeverStarted", "Undecided", "NeverStarted"},
      {true, std::nullopt, "Wedged", "Undecided", "Wedged"},
  };
  for (const Case& each : cases) {
    // The empty record is what makes the answer say "None" and not replayable.
    arena_.Finish(Duel(each.Ranked, each.Winner, each.Ending, ""));
    const json::Document duels = Send("GET", "/v1/me/duels", std::nullopt, ada_).Json();
    // Each pass adds one duel to the same history, so this relies on the list putting the newest
    // first.
    const json::Value& newest = duels.Root().Children()[0];
    EXPECT_EQ(*newest.Find("outcome")->String(), each.Outcome) << each.Ending;
    EXPECT_EQ(*newest.Find("ending")->String(), each.Ended) << each.Ending;
    EXPECT_EQ(newest.Find("rated")->Bool(), false) << each.Ending;
    EXPECT_EQ(*newest.Find("record")->String(), "None") << each.Ending;
    EXPECT_EQ(newest.Find("replayable")->Bool(), false) << each.Ending;
  }
  // Read after all three duels, so a change by any one of them would show. The comma in the
  // pattern ends the number, so that 1000 can't match the start of a longer one.
  EXPECT_NE(Send("GET", "/v1/me", std::nullopt, ada_).Body.find(R"("rating":1000,)"),
            std::string::npos);
}

TEST_F(History, ADuelThatEndsFreesTheSeatsAndAnAbandonmentSaysWhoLeft) {
  const std::string carol = SignUp("carol");
  StoreLegalDeck(ada_);
  StoreLegalDeck(carol);
  // Goes through a private code instead of arena_.Plan, because the test is about the matchmaking
  // state that the end of a duel has to clear. Ada opens the code and carol redeems it, which
  // seats them without an offer to accept.
  const std::string code = Send("POST", "/v1/matchmaking/private", QueueBody(), ada_).Text("code");
  ASSERT_EQ(Send("POST", "/v1/matchmaking/private/redeem", RedeemBody(code), carol).Status, 204);
  const Answered ready = Send("GET", "/v1/matchmaking/state", std::nullopt, ada_);
  const std::int64_t match = *ready.Json().Root().Find("matchId")->Int64();
  const PlannedMatch planned = *arena_.Planned(match);

  const UtcTime start = Clock::UtcNow();
  arena_.Finish({.Match = match,
                 .Seats = planned.Seats,
                 .Winner = wire::PlayerId::One,
                 .Ending = "Abandoned",
                 .StartedAt = start,
                 .EndedAt = start,
                 .Record = "{}"});
  // One report has to release both sitters. Otherwise ada would still be told of her match and
  // carol would still hold a seat.
  EXPECT_EQ(Send("GET", "/v1/matchmaking/state", std::nullopt, ada_).Text("state"), "Idle");
  EXPECT_EQ(Send("GET", "/v1/me/seat", std::nullopt, carol).Error(), "no_seat");
  const json::Document duels = Send("GET", "/v1/me/duels", std::nullopt, carol).Json();
  const json::Value& duel = duels.Root().Children()[0];
  EXPECT_EQ(*duel.Find("ending")->String(), "AbandonedByOne");
  EXPECT_EQ(duel.Find("seats")->Children()[0].Find("connected")->Bool(), true);
  EXPECT_EQ(duel.Find("seats")->Children()[1].Find("connected")->Bool(), false);
}

TEST_F(History, TheLiveListShowsTheDuelsBeingPlayed) {
  // Taken before anything is planned, so the single match found later can only come from the
  // report below.
  EXPECT_NE(Send("GET", "/v1/matches", std::nullopt, ada_).Body.find(R"("matches":[])"),
            std::string::npos);
  const PlannedMatch planned = arena_.Plan(
      false, {Sitter{.Account = "ada"}, Sitter{.Account = "SparringBot", .IsBot = true}});
  // Hp runs in seat order: 14 belongs to ada in seat One and 3 to the bot in seat Two.
  arena_.Playing({.Match = planned.Match, .Seats = planned.Seats, .Hp = {14, 3}, .Turn = 3});
  // Bob sits in neither seat, so this also shows that the list is open to players outside the
  // duel.
  const json::Document live = Send("GET", "/v1/matches", std::nullopt, bob_).Json();
  EXPECT_EQ(live.Root().Find("pollAfterMs")->Int32(), 5000);
  ASSERT_EQ(live.Root().Find("matches")->Children().size(), 1u);
  const json::Value& match = live.Root().Find("matches")->Children()[0];
  EXPECT_EQ(match.Find("matchId")->Int64(), planned.Match);
  EXPECT_EQ(*match.Find("server")->String(), "127.0.0.1:9001");
  const json::Value& person = match.Find("seats")->Children()[0];
  EXPECT_EQ(*person.Find("seat")->String(), "One");
  EXPECT_EQ(person.Find("hp")->Int32(), 14);
  const json::Value& bot = match.Find("seats")->Children()[1];
  EXPECT_EQ(*bot.Find("seat")->String(), "Two");
  EXPECT_EQ(*bot.Find("displayName")->String(), "SparringBot");
  EXPECT_EQ(bot.Find("hp")->Int32(), 3);
}

TEST_F(History, DuelsBetweenBotsAloneAreKeptInNoHistory) {
  const PlannedMatch planned =
      arena_.Plan(false, {Sitter{.Account = "SparringBot", .IsBot = true},
                          Sitter{.Account = "TrainingBot", .IsBot = true}});
  arena_.Finish({.Match = planned.Match, .Seats = planned.Seats, .Ending = "Hp", .Record = "{}"});
  // A duel between two people follows as a counterpart, and it is the one entry that ada's list
  // holds at the end.
  arena_.Finish(Duel(false, wire::PlayerId::One, "Hp", "{}"));
  EXPECT_EQ(Send("GET", "/v1/me/duels", std::nullopt, ada_).Json().Root().Children().size(), 1u);
}

TEST_F(History, ADuelSeatedByAccountOrNeverPlannedIsKeptInNoHistory) {
  // Builds a ranked win for bob over ada under whatever match number it is given. Taken at its
  // word, it would enter both histories and move both ratings.
  const auto claimed = [](std::int64_t match) {
    return FinishedDuel{.Match = match,
                        .Ranked = true,
                        .Seats = {Sitter{.Account = "ada"}, Sitter{.Account = "bob"}},
                        .Winner = wire::PlayerId::Two,
                        .Ending = "Hp",
                        .Record = "{}"};
  };
  // This match exists, but it was opened for seating by account and not planned with sitters.
  arena_.Finish(claimed(arena_.OpenByAccount().Match));
  // No match was planned under this number, so there is no plan to check the report against.
  arena_.Finish(claimed(999));
  // A planned duel whose report names other sitters is kept as it was planned.
  const PlannedMatch planned =
      arena_.Plan(false, {Sitter{.Account = "bob"}, Sitter{.Account = "carol"}});
  // The plan was unranked and had bob against carol, while the report says ranked and ada against
  // bob. Ada must therefore get no entry, bob gets one with carol in seat Two, and no rating may
  // move.
  arena_.Finish(claimed(planned.Match));

  EXPECT_EQ(Send("GET", "/v1/me/duels", std::nullopt, ada_).Json().Root().Children().size(), 0u);
  const json::Document bobs = Send("GET", "/v1/me/duels", std::nullopt, bob_).Json();
  ASSERT_EQ(bobs.Root().Children().size(), 1u);
  const json::Value& two = bobs.Root().Children()[0].Find("seats")->Children()[1];
  EXPECT_EQ(*two.Find("account")->String(), "carol");
  for (const std::string& token : {ada_, bob_}) {
    EXPECT_NE(Send("GET", "/v1/me", std::nullopt, token).Body.find(R"("rating":1000,)"),
              std::string::npos);
  }
}

}  // namespace
}  // namespace quennath::sandbox
