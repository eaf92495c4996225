/*
 * Checks who may sit, watch, ask and call the coin, by sending requests to a running server and
 * comparing the rule of each refusal. Most go through the client's classes; requests that those
 * would not produce are written by hand and sent through Play or over a bare TCP connection.
 * Refusals are followed by a good request where it matters, to show that the ticket, the duel or
 * the connection survived. The coin toss runs on a driven clock, because its window is measured in
 * time.
 */
#include <chrono>

#include "core/clock.h"
#include "core/tcp.h"
#include "game_server_fixture.h"
#include "rules/cards/card_set.h"
#include "session/server/line_reader.h"
#include "wire/protocol_json.h"
#include "wire/session_messages.h"

namespace quennath::sandbox {
namespace {

using namespace std::chrono_literals;
using wire::PlayerId;
using wire::ServerRequest;
using wire::ServerResponse;
using wire::ServerRule;

/// A duel request written by hand, so that it can name any seat.
std::string Request(const wire::SessionCall& call) {
  // The current version is filled in, so that a refusal comes from the seat named in the call and
  // not from the version.
  return wire::ProtocolJson::Encode(
      wire::SessionRequest{.Version = wire::ProtocolJson::Version, .Call = call});
}

TEST_F(GameServerTest, SeatsByAccountFillOneMatchAndRefuseWhatTheRulesForbid) {
  Start();
  const Seat one = SitAs("ada");
  EXPECT_EQ(one.Chair(), PlayerId::One);
  const std::int64_t match = one.Match();
  // With one chair still empty there is no duel to ask about; the same question is answered once
  // bo sits down.
  EXPECT_EQ(RefusalOf([&] { one.Duel->ToAct(); }), ServerRule::MatchNotStarted);
  const Seat two = SitAs("bo", match);
  EXPECT_EQ(two.Match(), match);
  EXPECT_EQ(two.Chair(), PlayerId::Two);
  EXPECT_FALSE(one.Duel->ToAct().Result.Is<wire::GameResult::Won>());

  // A second match, planned in the arena and thus open to tickets alone, for the case of sitting
  // there by account.
  const auto planned = AgainstTheBot("cy");
  const auto link = Connect();
  // The requests are stored as functions and run in the loop below, where each is matched by its
  // index with the rule expected of it.
  const std::pair<const char*, std::function<void()>> refusals[] = {
      {"a third account", [&] { SitAs("cy", match); }},
      {"a seat kept by a live link", [&] { SitAs("ada", match); }},
      {"no such match", [&] { SitAs("cy", 999); }},
      {"a match of tickets", [&] { SitAs("cy", planned); }},
      {"an unknown ticket", [&] { Redeem("0123abcd"); }},
      {"nothing to ask about", [&] { link->Seats(); }},
      {"nothing to play", [&] { link->Play(Request(wire::SessionCall::ToAct{})); }},
  };
  // Must keep the order and the length of the list above; the loop takes its bound from that list.
  const ServerRule expected[] = {ServerRule::MatchFull,     ServerRule::AccountAlreadySeated,
                                 ServerRule::NoSuchMatch,   ServerRule::SeatingIsTicketed,
                                 ServerRule::TicketRefused, ServerRule::NotSeated,
                                 ServerRule::NotSeated};
  for (std::size_t index = 0; index < std::size(refusals); ++index)
    EXPECT_EQ(RefusalOf(refusals[index].second), expected[index]) << refusals[index].first;
}

TEST_F(GameServerTest, ATicketIsUsedOnceAndSurvivesARequestRefusedForItsDeck) {
  Start();
  const std::int64_t match = AgainstTheBot("ada");
  const std::string ticket = TicketOf(match, "ada");
  wire::DecklistDocument tooSmall = StarterDeck();
  // One card that no set knows replaces the main deck, which is enough to make the deck illegal.
  tooSmall.MainDeck = wire::List<std::string>(std::vector<std::string>{"no-such-card"});

  // This refusal and the next one come before the ticket is spent. The plain Redeem after them
  // proves it, as it succeeds with the same ticket.
  EXPECT_EQ(RefusalOf([&] { Redeem(ticket, "another card set"); }), ServerRule::CardSetMismatch);
  EXPECT_EQ(RefusalOf([&] {
              session::SeatedDuelChannel::Redeem(Connect(), ticket, tooSmall, rules::Fingerprint(),
                                                 std::nullopt);
            }),
            ServerRule::NoLegalDeck);
  // The seat is kept in a variable because its link is used again below, now as one that already
  // sits.
  const Seat seated = Redeem(ticket);
  const auto& link = seated.Link;
  EXPECT_EQ(seated.Match(), match);
  EXPECT_EQ(RefusalOf([&] { Redeem(ticket); }), ServerRule::TicketRefused);
  EXPECT_EQ(
      RefusalOf([&] { link->Seat(std::nullopt, {.Account = "ada", .Decklist = StarterDeck()}); }),
      ServerRule::AlreadySeated);
  // A seated link can neither take another seat nor turn into a watcher, even of its own match.
  EXPECT_EQ(RefusalOf([&] { link->Watch(match); }), ServerRule::AlreadySeated);
}

TEST_F(GameServerTest, ASeatAsksOnlyAboutItselfAndNeverSeesTheOtherHand) {
  Start();
  const Seat one = SitAs("ada");
  const Seat two = SitAs("bo", one.Match());
  EXPECT_EQ(one.Duel->View(PlayerId::One).Viewer, PlayerId::One);

  using wire::SessionCall;
  // Calls that name a player, here the other one. Submit carries the player inside its request, so
  // the check has to look there as well.
  const wire::SessionCall forTwo[] = {
      SessionCall::View{.Player = PlayerId::Two},
      SessionCall::Revealed{.Player = PlayerId::Two},
      SessionCall::Actions{.Player = PlayerId::Two},
      SessionCall::EventsSince{.Player = PlayerId::Two, .Revision = 0},
      SessionCall::Submit{.Request = {.Version = 19, .Revision = 1, .Player = PlayerId::Two}},
  };
  for (const auto& call : forTwo) {
    EXPECT_EQ(RefusalOf([&] { one.Link->Play(Request(call)); }), ServerRule::NotYourSeat)
        << wire::ProtocolJson::Encode(call);
  }
  const std::string hand = wire::ProtocolJson::Encode(one.Duel->View(PlayerId::One).Opponent);
  // A control for the search: the own side does contain the key, so its absence on the opponent's
  // side means hidden cards and not a key that is spelled differently.
  const std::string ownHand = wire::ProtocolJson::Encode(two.Duel->View(PlayerId::Two).Own);
  EXPECT_EQ(hand.find("\"definitionId\""), std::string::npos) << hand;
  EXPECT_NE(ownHand.find("\"definitionId\""), std::string::npos) << ownHand;
}

TEST_F(GameServerTest, APlayRequestThatCannotBeReadNeverReachesTheDuel) {
  Start();
  const Seat one = SitAs("ada");
  const Seat two = SitAs("bo", one.Match());
  const auto watcher = Connect();
  watcher->Watch(one.Match());
  // Each is a document, so it travels, but none is a duel request that the seat checks can read.
  for (const char* text : {
           R"({"call":{"type":"View","player":"Two"}})",
           R"({"version":19,"call":{"type":"View","player":"Three"}})",
           R"({"version":19,"call":{"type":"Shuffle"}})",
           R"([1,2])",
       }) {
    // Players and watchers both pass requests on to a duel, so each unreadable text is tried from
    // both kinds of link.
    for (session::ServerLink* link : {one.Link.get(), watcher.get()}) {
      try {
        // Play must throw; an answer means that the text got as far as the duel.
        const std::string answer = link->Play(text);
        ADD_FAILURE() << text << " reached the duel, which answered " << answer;
      } catch (const session::ServerProtocolException& refused) {
        EXPECT_THAT(refused.what(), testing::HasSubstr("Unreadable")) << text;
      }
    }
  }
  // Both seats can still see their own side, so the bad texts cost neither of them its link or its
  // place.
  EXPECT_EQ(one.Duel->View(PlayerId::One).Viewer, PlayerId::One);
  EXPECT_EQ(two.Duel->View(PlayerId::Two).Viewer, PlayerId::Two);
}

TEST_F(GameServerTest, EachKindOfSeatingCanBeTurnedOff) {
  Start({.TakesTickets = false});
  const std::int64_t match = AgainstTheBot("ada");
  // The arena still issues the ticket, as it knows nothing of the server's options; it is the
  // server that turns it down.
  EXPECT_EQ(RefusalOf([&] { Redeem(TicketOf(match, "ada")); }), ServerRule::SeatingIsNotTicketed);
  // Ends the first server before the next is built. Start alone would build the new one while the
  // old one was still running, both on the same arena.
  server.reset();
  Start({.SeatsByAccount = false});
  EXPECT_EQ(RefusalOf([&] { SitAs("ada"); }), ServerRule::SeatingIsTicketed);
}

TEST_F(GameServerTest, ALineOfAnotherVersionOrShapeIsAnsweredAndTheConnectionGoesOn) {
  Start();
  // A bare connection, because ServerLink would write the version and the shape correctly.
  auto stream = TcpStream::Connect("127.0.0.1", server->Port(), 5s);
  session::LineReader reader(stream);
  // Gives one word per answer: the rule's name for a refusal, otherwise the kind of the answer.
  // Both can then be compared as plain text.
  const auto answerTo = [&](std::string_view line) {
    stream.Send(std::string(line) + "\n", 5s);
    const std::string answer = reader.Read(5s).value_or("");
    const std::string kind = wire::ProtocolJson::DiscriminatorOf(answer);
    if (kind != "Refused") return kind;
    return wire::Name(
        wire::ProtocolJson::Decode<ServerResponse>(answer).Get<ServerResponse::Refused>().Rule);
  };
  // One version behind the 19 used below; the request itself is good, so the version alone is
  // refused.
  EXPECT_EQ(answerTo(R"({"version":18,"request":{"type":"Catalogue"}})"), "VersionMismatch");
  EXPECT_EQ(answerTo("not a document"), "Unreadable");
  EXPECT_EQ(answerTo(R"({"version":19,"request":{"type":"Shuffle"}})"), "Unreadable");
  EXPECT_EQ(answerTo(R"({"version":19,"request":{"type":"LeaveMatch"}})"), "NotSeated");
  // The same connection, after four refusals, still gets a full answer.
  EXPECT_EQ(answerTo(R"({"version":19,"request":{"type":"Catalogue"}})"), "Catalogued");
}

class CoinTossTest : public GameServerTest {
 protected:
  // The clock is destroyed before the base class and its server, so the server is ended here while
  // the clock still exists.
  ~CoinTossTest() override { server.reset(); }

  DrivenClock clock;
};

TEST_F(CoinTossTest, TheCallerCallsWithinItsWindowOnceAndTheServerCallsWhenItLapses) {
  Start();
  const Seat one = SitAs("ada");
  const Seat two = SitAs("bo", one.Match());
  // Either seat may turn out to be the caller, so the test asks who it is and names the two links
  // by their part.
  const bool oneCalls = one.Link->Toss().Caller == PlayerId::One;
  session::ServerLink& caller = oneCalls ? *one.Link : *two.Link;
  session::ServerLink& other = oneCalls ? *two.Link : *one.Link;
  auto tossed = caller.Toss();
  EXPECT_EQ(tossed.Call, std::nullopt);
  EXPECT_EQ(tossed.MillisToCall, 10000);
  EXPECT_EQ(tossed.MillisSinceCall, std::nullopt);
  EXPECT_EQ(RefusalOf([&] { other.CallCoin(wire::CoinFace::Heads); }), ServerRule::NotTheCaller);

  // The window is 10 s, so after 4 s the other seat reads 6000 ms left.
  clock.Advance(4s);
  EXPECT_EQ(other.Toss().MillisToCall, 6000);
  tossed = caller.CallCoin(wire::CoinFace::Tails);
  EXPECT_EQ(tossed.Call, wire::CoinFace::Tails);
  EXPECT_EQ(tossed.MillisToCall, std::nullopt);
  clock.Advance(1s);
  // A second call is not refused but changes nothing: the coin stays at tails, and the time since
  // the call counts from the first one, 1000 ms ago.
  tossed = caller.CallCoin(wire::CoinFace::Heads);
  EXPECT_EQ(tossed.Call, wire::CoinFace::Tails);
  EXPECT_EQ(tossed.MillisSinceCall, 1000);
  // The toss and the duel must agree: the one who chooses is the one whom the duel waits for.
  EXPECT_EQ(other.Toss().Chooser, one.Duel->ToAct().ToAct);

  const Seat three = SitAs("cy");
  const Seat four = SitAs("dee", three.Match());
  EXPECT_EQ(three.Link->Toss().Call, std::nullopt);
  // The server has to be waiting out the new match's window before the clock moves, or the 10 s
  // would pass without ending it.
  clock.AwaitWaiter(10s);
  clock.Advance(10s);
  // The server makes the call on its own thread some time after the clock has moved, so the test
  // keeps asking until it sees one. The call made for a silent caller is heads.
  for (;;) {
    if (const auto call = four.Link->Toss().Call) {
      EXPECT_EQ(call, wire::CoinFace::Heads);
      break;
    }
  }
}

}  // namespace
}  // namespace quennath::sandbox
