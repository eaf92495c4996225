/*
 * Drives an account's duel reads against a scripted server and checks both the views they give and
 * the exact sentences of their refusals. A test queues an answer, makes the call, waits with
 * `Get`, then looks at the request the server saw; `Only()` is asked before a second request is
 * made. One duel text, `kDuel`, feeds the single-duel, list and refusal tests. Variations come
 * from replacing a piece of that text, and the refusal tests pass them straight to `ReadDuel` with
 * no server between.
 */
#include <string>

#include <gtest/gtest.h>

#include "signed_in.h"
#include "web/account_link.h"
#include "web/web_errors.h"
#include "web/web_json.h"
#include "web_server.h"

namespace quennath::web {
namespace {

using namespace std::chrono_literals;

// Seat One carries profile, ratings and rank, while seat Two leaves them out. The uneven spaces in
// and around `replay` are deliberate input: they let a test tell kept text from re-serialised
// text. Other tests search for pieces of this text, so a change here must be repeated there.
constexpr std::string_view kDuel =
    R"({"duel":"du 1","serverId":"eu-1","matchId":77,"seats":[)"
    R"({"seat":"One","account":"ann","connected":true,"displayName":"Ann","avatar":"owl",)"
    R"("ratingBefore":1500,"ratingAfter":1512,"rank":{"tier":"Gold","division":2}},)"
    R"({"seat":"Two","account":"bo","connected":false}],)"
    R"("ending":"Decided","outcome":"WonByOne","rated":true,"startedAt":"2026-03-01T11:40:00Z",)"
    R"("endedAt":"2026-03-01T12:00:00Z","yours":true,"record":"Kept","replayable":true,)"
    R"("replay": {"frames" : [1, 2]} })";

// Gives the sentence of the refusal, or "read" when the text is accepted, so a wrongly accepted
// duel shows up as a mismatch. Another exception type passes through to the test.
std::string Refusal(std::string_view text) {
  try {
    WebJson::Read(text, &ReadDuel);
  } catch (const WebProtocolException& failure) {
    // The message is copied into the returned string while the exception is still alive.
    return failure.what();
  }
  return "read";
}

/// The duel above with one member's text replaced.
std::string DuelWith(std::string_view member, std::string_view replacement) {
  std::string text(kDuel);
  // Finds the first occurrence. When the member is absent, `find` gives `npos` and `replace`
  // throws `std::out_of_range`, so a stale search text cannot leave the duel unchanged unnoticed.
  const std::size_t at = text.find(member);
  text.replace(at, member.size(), replacement);
  return text;
}

using DuelHistory = SignedIn;

TEST_F(DuelHistory, ReadsTheLiveMatches) {
  // The match id 3000000000 is above 2147483647, so it needs more than a signed 32-bit integer.
  // The seat's `rating` is an explicit null.
  server.Answer(
      R"({"pollAfterMs":5000,"asOf":"2026-03-01T12:00:00Z","matches":[{"server":"h:9001",)"
      R"("matchId":3000000000,"startedAt":"2026-03-01T11:55:00Z","seats":[)"
      R"({"seat":"One","account":"ann","rating":null,"hp":17,"rank":{"tier":"Gold","division":1}}]}]})");
  const LiveMatchesView live = account.MatchesAsync().Get();
  const SeenRequest seen = server.Only();
  EXPECT_EQ(seen.Target, "/v1/matches");
  EXPECT_EQ(seen.Authorization, "Bearer tok");
  EXPECT_EQ(live.PollAfter, 5s);
  ASSERT_EQ(live.Matches.size(), 1u);
  const LiveMatchView& match = live.Matches[0];
  EXPECT_EQ(match.MatchId, 3000000000);
  ASSERT_EQ(match.Seats.size(), 1u);
  EXPECT_EQ(match.Seats[0], (LiveSeatView{.Seat = DuelSeat::One,
                                          .Account = "ann",
                                          .Hp = 17,
                                          .Rank = Rank{.Tier = "Gold", .Division = 1}}));

  server.Answer(
      R"({"pollAfterMs":5000,"asOf":"2026-03-01T12:00:00Z","matches":[{"server":"h:1",)"
      R"("matchId":1,"startedAt":"2026-03-01T11:55:00Z","seats":[{"seat":"One","account":"a"}]}]})");
  // The seat's own members are listed, in the order the answer wrote them, not those of the match
  // around it.
  EXPECT_EQ(SentenceOf<WebProtocolException>(account.MatchesAsync()),
            "the web server's answer carries no `hp`, which `docs/WEB_SERVER.md` §10 says one of "
            "these answers carries. What it did carry: seat, account");
}

TEST_F(DuelHistory, ReadsADuelWithItsReplayAsWritten) {
  server.Answer(std::string(kDuel));
  // The slash must be sent as `%2F`, or it would split the id into two path segments. The answer's
  // id is `du 1`, not the one asked for, and is still read as given.
  const DuelView duel = account.DuelAsync("du 1/2").Get();
  EXPECT_EQ(server.Only().Target, "/v1/duels/du%201%2F2");
  EXPECT_EQ(duel.Duel, "du 1");
  EXPECT_EQ(duel.ServerId, "eu-1");
  EXPECT_EQ(duel.MatchId, 77);
  EXPECT_EQ(duel.Ending, DuelEnding::Decided);
  EXPECT_EQ(duel.Outcome, DuelOutcome::WonByOne);
  EXPECT_EQ(duel.Record, ReplayRecord::Kept);
  EXPECT_TRUE(duel.Rated && duel.Yours && duel.Replayable);
  EXPECT_EQ(duel.StartedAt, OffsetTime::Parse("2026-03-01T11:40:00Z"));
  // The spaces inside the object survive, while those before and after the value are dropped.
  EXPECT_EQ(duel.Replay, R"({"frames" : [1, 2]})");
  ASSERT_EQ(duel.Seats.size(), 2u);
  EXPECT_EQ(duel.Seats[0], (DuelSeatView{.Seat = DuelSeat::One,
                                         .Account = "ann",
                                         .Connected = true,
                                         .DisplayName = "Ann",
                                         .Avatar = "owl",
                                         .RatingBefore = 1500,
                                         .RatingAfter = 1512,
                                         .Rank = Rank{.Tier = "Gold", .Division = 2}}));
  // Members the answer leaves out must compare equal to the view's defaults, and `connected` false
  // is itself the default.
  EXPECT_EQ(duel.Seats[1], (DuelSeatView{.Seat = DuelSeat::Two, .Account = "bo"}));

  // A string replay keeps its quotes and its backslash, since the value is raw JSON and not
  // decoded text.
  EXPECT_EQ(
      WebJson::Read(DuelWith(R"("replay": {"frames" : [1, 2]})", R"("replay":"a\"b")"), &ReadDuel)
          .Replay,
      R"("a\"b")");
  // A JSON null becomes an empty optional, not the four letters `null`.
  EXPECT_EQ(
      WebJson::Read(DuelWith(R"("replay": {"frames" : [1, 2]})", R"("replay":null)"), &ReadDuel)
          .Replay,
      std::nullopt);
  // A duel may lack `startedAt`; `endedAt` gets no such leave in the refusals below.
  EXPECT_EQ(
      WebJson::Read(DuelWith(R"("startedAt":"2026-03-01T11:40:00Z",)", ""), &ReadDuel).StartedAt,
      std::nullopt);
}

TEST(DuelAnswers, RefuseWhatBreaksTheirRules) {
  // The removed text includes its trailing comma, so what remains is valid JSON and the missing
  // member is the sole cause.
  EXPECT_EQ(Refusal(DuelWith(R"("endedAt":"2026-03-01T12:00:00Z",)", "")),
            "the web server's answer carries no `endedAt`, which `docs/WEB_SERVER.md` §10 says "
            "one of these answers carries. What it did carry: duel, serverId, matchId, seats, "
            "ending, outcome, rated, startedAt, yours, record, replayable, replay");
  EXPECT_EQ(Refusal(DuelWith(R"("outcome":"WonByOne")", R"("outcome":"Won")")),
            "the web server answered `outcome` as `Won`, which is not one of the DuelOutcome "
            "values `docs/WEB_SERVER.md` §10 documents: WonByOne, WonByTwo, Draw, Undecided");
  EXPECT_EQ(Refusal(DuelWith(R"("tier":"Gold",)", "")),
            "the web server's answer carries no `tier`, which `docs/WEB_SERVER.md` §10 says one "
            "of these answers carries. What it did carry: division");
  // The array moves to another name and keeps its closing bracket, so the text still parses and
  // `seats` is wrong just by its type.
  EXPECT_EQ(Refusal(DuelWith(R"("seats":[)", R"("seats":{},"formerSeats":[)")),
            "the web server answered Object, where the contract carries a list");
}

TEST_F(DuelHistory, ReadsTheAccountsDuelsAsATopLevelList) {
  server.Answer("[]");
  EXPECT_TRUE(account.DuelsAsync().Get().empty());
  EXPECT_EQ(server.Only().Target, "/v1/me/duels");

  // The same duel twice gives two entries: the list is not thinned by id.
  server.Answer("[" + std::string(kDuel) + "," + std::string(kDuel) + "]");
  EXPECT_EQ(account.DuelsAsync().Get().size(), 2u);

  // A lone duel is refused, not taken as a list of one.
  server.Answer(std::string(kDuel));
  EXPECT_EQ(SentenceOf<WebProtocolException>(account.DuelsAsync()),
            "the web server answered Object, where the contract carries a list");
}

TEST_F(DuelHistory, AGoneDuelIsRefusedWithItsCode) {
  server.Answer(Reply{.Status = 404, .Body = R"({"error":"no_such_duel"})"});
  EXPECT_EQ(FailureOf<WebRefusedException>(account.DuelAsync("d1"))->Code(), "no_such_duel");
}

}  // namespace
}  // namespace quennath::web
