/*
 * Tests the channels that carry a duel over a server link, one for a seated player and one for a
 * watcher. Answers are queued before the call that needs them, since the call blocks until the
 * scripted server has read its request and replied; the requests are checked afterwards. Both
 * channels expect their own document as the first message, because the server has already opened
 * the duel.
 */
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/errors.h"
#include "session/remote_duel_session.h"
#include "session/scripted_server.h"
#include "session/server/link_pulse.h"
#include "session/server/seated_duel_channel.h"
#include "session/server/watching_duel_channel.h"
#include "session/throws.h"

namespace quennath::session {
namespace {

constexpr auto kSeated = R"({"type":"Seated","match":12,"seat":"Two"})";

class ServerDuelChannelTest : public testing::Test {
 protected:
  // Without a match this creates one, and with a number it joins that one. The answer names match
  // 12 in either case.
  std::shared_ptr<SeatedDuelChannel> Sit(std::optional<std::int64_t> match = {}) {
    server.Answer(kSeated);
    return SeatedDuelChannel::Take(
        link,
        {.Account = "ada", .Decklist = decklist, .CardSetFingerprint = "f1", .Playmat = "oak"},
        match);
  }

  std::shared_ptr<WatchingDuelChannel> Watch() {
    // The answer says 12 although 5 is asked for, which lets tests see whose number the channel
    // keeps.
    server.Answer(R"({"type":"Watching","match":12})");
    return WatchingDuelChannel::Take(link, 5);
  }

  const wire::DecklistDocument decklist{.MainDeck = {"a"}, .NexusDeck = {"n"}};
  ScriptedServer server;
  std::shared_ptr<ServerLink> link = server.Connect();
};

TEST_F(ServerDuelChannelTest, CreatesOrJoinsAMatchAndBelievesTheServersNumber) {
  // The tail that both requests share; its three closing braces end the seat, the request and the
  // envelope.
  const std::string seat = R"("seat":{"account":"ada","decklist":{"mainDeck":["a"],)"
                           R"("nexusDeck":["n"]},"cardSetFingerprint":"f1","sleeve":null,)"
                           R"("playmat":"oak","arena":null}}})";
  // The channel is dropped at once, yet the next Sit goes over the same link, so letting go of a
  // channel does not close it.
  Sit();
  EXPECT_EQ(server.NextRequest(), R"({"version":19,"request":{"type":"CreateMatch",)" + seat);

  const auto joined = Sit(5);
  EXPECT_EQ(server.NextRequest(),
            R"({"version":19,"request":{"type":"JoinMatch","match":5,)" + seat);
  EXPECT_EQ(joined->Match(), 12);
  EXPECT_EQ(joined->Seat(), wire::PlayerId::Two);
  EXPECT_EQ(joined->SeatDocument(), R"({"match":12,"seat":"Two"})");
}

TEST_F(ServerDuelChannelTest, ARefusedTicketLeavesTheLinkToItsCaller) {
  server.Answer(R"({"type":"Refused","rule":"TicketRefused","detail":""})");
  EXPECT_THROW(SeatedDuelChannel::Redeem(link, "t0", decklist, {}, {}), ServerRefusedException);
  // Takes the refused request off the queue, so the next one read is the second redemption.
  server.NextRequest();

  server.Answer(kSeated);
  const auto channel = SeatedDuelChannel::Redeem(link, "t1", decklist, "f1", "moon");
  EXPECT_EQ(server.NextRequest(),
            R"({"version":19,"request":{"type":"RedeemSeat","ticket":"t1","decklist":)"
            R"({"mainDeck":["a"],"nexusDeck":["n"]},"cardSetFingerprint":"f1","sleeve":"moon"}})");
  // The refused exchange counts too: answers of 53 and 41 bytes, with a line feed each, make 54 +
  // 42 = 96.
  EXPECT_EQ(channel->Cost(), "96 bytes in, 300 bytes out over 2 exchanges");
}

TEST_F(ServerDuelChannelTest, ASessionOpensWithoutTheServerThenPlaysOverTheLinkAndClosesIt) {
  const auto channel = Sit();
  server.NextRequest();
  // No answer is queued, so opening would block here if it asked the server anything.
  const auto session = RemoteDuelSession::Open(channel, channel->SeatDocument());

  server.Answer(R"({"type":"Played","response":)"
                R"({"type":"Acting","revision":4,"toAct":"Two","result":{"type":"Ongoing"}}})");
  EXPECT_EQ(session->ToAct().Revision, 4);
  EXPECT_EQ(server.NextRequest(), R"({"version":19,"request":{"type":"Play","request":)"
                                  R"({"version":19,"call":{"type":"ToAct"}}}})");

  session->Dispose();
  // Nullopt means the link has closed its end: disposing the session closes the link beneath it.
  EXPECT_EQ(server.NextRequest(), std::nullopt);
  EXPECT_FAILS(session->ToAct(), ServerUnreachableException,
               "this connection to the server has been closed");
}

TEST_F(ServerDuelChannelTest, AWatchKeepsTheLastAnswerOfTheServer) {
  const auto channel = Watch();
  EXPECT_EQ(server.NextRequest(), R"({"version":19,"request":{"type":"WatchMatch","match":5}})");
  EXPECT_EQ(channel->WatchDocument(), R"({"match":12})");

  // The opening is answered by the channel itself, with the match number as the duel's. It does
  // not count as an answer of the server, so `Answered` is still empty.
  EXPECT_EQ(channel->Exchange(R"({"match":12})"), R"({"type":"DuelOpened","duel":12})");
  EXPECT_EQ(channel->Answered(), std::nullopt);

  server.Answer(R"({"type":"Played","response":[1]})");
  EXPECT_EQ(channel->Exchange("{}"), "[1]");
  EXPECT_EQ(channel->Answered(), "[1]");
}

TEST_F(ServerDuelChannelTest, AWrongFirstMessageIsRefusedYetOpensTheChannel) {
  EXPECT_FAILS(
      Watch()->Exchange("{}"), ServerProtocolException,
      testing::StartsWith("the first message over a watching carrier is its own WatchDocument, "));

  const auto channel = Sit();
  // Differs from the seat document by a single space, so the comparison is of the text and not of
  // the JSON value.
  EXPECT_FAILS(channel->Exchange(R"({"match":12, "seat":"Two"})"), ServerProtocolException,
               "the first message over a seated carrier is its own SeatDocument, because the "
               "server opened this duel and there is no opening document to send. This one was: "
               R"({"match":12, "seat":"Two"})");
  server.Answer(R"({"type":"Played","response":7})");
  // The refusal has used up the first message, so even the seat document now goes to the server as
  // an ordinary request.
  EXPECT_EQ(channel->Exchange(channel->SeatDocument()), "7");
}

// Pairs the parameter that the error must name with a call that leaves it out: a null link or
// channel, or an empty JSON value for the request.
TEST_F(ServerDuelChannelTest, AMissingArgumentIsRefusedByName) {
  const std::pair<std::string, std::function<void()>> calls[] = {
      {"link", [] { SeatedDuelChannel::Take(nullptr, {}, {}); }},
      {"link", [] { SeatedDuelChannel::Redeem(nullptr, "ticket", {}, {}, {}); }},
      {"link", [] { WatchingDuelChannel::Take(nullptr, 12); }},
      {"link", [] { LinkPulse::Start(nullptr); }},
      {"channel", [] { RemoteDuelSession::Open(nullptr, "{}"); }},
      {"request", [this] { link->Spectate({}); }}};

  for (const auto& [parameter, call] : calls) {
    EXPECT_THAT(call, testing::Throws<ArgumentError>(
                          testing::Property(&ArgumentError::Parameter, parameter)));
  }
}

}  // namespace
}  // namespace quennath::session
