/*
 * Tests what a link sends and how it reads the answers, with a scripted server at the far end.
 * Requests and answers are single lines matched purely by order, so much of this is about staying
 * in step: after a refusal or an answer that makes no sense the link must go on, while a surplus
 * line must end it. Answers are usually queued first, because the calls block, and the requests
 * that the server has read are compared afterwards.
 */
#include "session/server/server_link.h"

#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/json.h"
#include "session/scripted_server.h"
#include "session/throws.h"

namespace quennath::session {
namespace {

using testing::AllOf;
using testing::EndsWith;
using testing::StartsWith;
using wire::PlayerId;
using wire::ServerRule;

constexpr auto kTossed = R"({"type":"Tossed","match":3,"caller":"Two","chooser":"One",)"
                         R"("call":null,"millisToCall":9000,"millisSinceCall":null})";

class ServerLinkTest : public testing::Test {
 protected:
  /// The link is in step: it still gets the answer to its next request.
  void ExpectSound() {
    server.Answer(R"({"type":"Watching","match":77})");
    EXPECT_EQ(link->Watch(77).Match, 77);
  }

  ScriptedServer server;
  std::shared_ptr<ServerLink> link = server.Connect();
};

TEST_F(ServerLinkTest, AsksForTheCatalogueAndTheSeating) {
  server.Answer(R"({"type":"Catalogued","catalogue":{"printings":[],"keywords":["Haunt"]}})");
  server.Answer(R"({"type":"Seating","match":3,"one":"ada","two":null,"oneSleeve":null,)"
                R"("twoSleeve":null})");

  EXPECT_THAT(link->Catalogue().Keywords, testing::ElementsAre("Haunt"));
  EXPECT_EQ(link->Seats().One, "ada");
  EXPECT_EQ(server.NextRequest(), R"({"version":19,"request":{"type":"Catalogue"}})");
  EXPECT_EQ(server.NextRequest(), R"({"version":19,"request":{"type":"MatchSeats"}})");
}

TEST_F(ServerLinkTest, AsksAboutTheCoinAndCallsIt) {
  server.Answer(kTossed);
  server.Answer(kTossed);

  EXPECT_EQ(link->Toss().MillisToCall, 9000);
  EXPECT_EQ(link->CallCoin(wire::CoinFace::Tails).Caller, PlayerId::Two);
  EXPECT_EQ(server.NextRequest(), R"({"version":19,"request":{"type":"CoinToss"}})");
  EXPECT_EQ(server.NextRequest(), R"({"version":19,"request":{"type":"CallCoin","face":"Tails"}})");
}

TEST_F(ServerLinkTest, CarriesADuelsTextsAsCompactJsonValues) {
  // Whitespace is dropped, but the order of the keys and the spelling `1.0` are kept, so the value
  // is not rebuilt from parsed numbers.
  server.Answer(R"({"type":"Played","response": { "b": [1.0, 2], "a": null } })");

  // The line feed inside this text has to go, since on the wire it would end the request early.
  EXPECT_EQ(link->Play("{ \"version\": 19,\n \"call\": {} }"), R"({"b":[1.0,2],"a":null})");
  EXPECT_EQ(server.NextRequest(),
            R"({"version":19,"request":{"type":"Play","request":{"version":19,"call":{}}}})");
}

TEST_F(ServerLinkTest, SpectatesWithValuesInPlaceOfTexts) {
  server.Answer(R"({"type":"Played","response":[2]})");
  server.Answer(R"({"type":"Left"})");

  EXPECT_EQ(link->Spectate(wire::EmbeddedJson::Parse("[1]")).Text(), "[2]");
  EXPECT_EQ(server.NextRequest(), R"({"version":19,"request":{"type":"Play","request":[1]}})");
  EXPECT_FAILS(link->Spectate(wire::EmbeddedJson::Parse("[1]")), ServerProtocolException,
               StartsWith("this program asked for a spectator view and"));
}

TEST_F(ServerLinkTest, ADuelRequestThatIsNoDocumentIsNotSent) {
  // The text ` null` is valid JSON yet no document, whereas the `{` below cannot be parsed at all,
  // hence the two kinds of exception.
  EXPECT_FAILS(link->Play(" null"), ServerProtocolException,
               "a request put to a duel is a JSON document, and this one is not:  null");
  EXPECT_THROW(link->Play("{"), json::JsonError);

  // Closing the link comes first: NextRequest would otherwise wait for a request that never
  // arrives. Nullopt then proves that neither text was sent.
  link->Dispose();
  EXPECT_EQ(server.NextRequest(), std::nullopt);
}

TEST_F(ServerLinkTest, ARefusalCarriesItsRuleAndLeavesTheLinkSound) {
  // The rule decides how the message opens, a rule without a sentence of its own gets the general
  // one, and the server's detail closes it.
  const struct {
    const char* Name;
    ServerRule Rule;
    const char* Opening;
  } cases[] = {
      {"VersionMismatch", ServerRule::VersionMismatch, "This program speaks a protocol version"},
      {"CardSetMismatch", ServerRule::CardSetMismatch, "This build's cards are not that server's"},
      {"MatchNotStarted", ServerRule::MatchNotStarted, "The server refused that"},
  };
  for (const auto& [name, rule, opening] : cases) {
    server.Answer(fmt::format(R"({{"type":"Refused","rule":"{}","detail":"why"}})", name));
    EXPECT_THAT(RunOnce([&] { link->Toss(); }),
                testing::Throws<ServerRefusedException>(
                    AllOf(testing::Property(&ServerRefusedException::Rule, rule),
                          testing::Property(&std::exception::what,
                                            AllOf(StartsWith(opening), EndsWith(": why"))))));
  }
  ExpectSound();
}

TEST_F(ServerLinkTest, AnAnswerThatIsNotUnderstoodLeavesTheLinkSound) {
  server.Answer(R"({"type":"Unreadable","detail":"eh"})");
  EXPECT_FAILS(link->Catalogue(), ServerProtocolException,
               "this program asked for a catalogue and the server answered "
               "Unreadable { Detail = eh }");

  server.Answer("null");
  EXPECT_FAILS(link->Toss(), ServerProtocolException, "the server answered a bare null: null");

  // A known message with an extra member, text that is not JSON, and an empty line. The empty line
  // is taken as an answer and not skipped, or the link would wait on.
  for (const std::string line : {R"({"type":"Left","more":1})", "<html>", ""}) {
    server.Answer(line);
    EXPECT_FAILS(link->Toss(), ServerProtocolException,
                 AllOf(StartsWith("this program and the server disagree about the shape"),
                       EndsWith(". The line was: " + line)));
  }

  server.Answer(R"({"type":"Played","response":null})");
  EXPECT_THROW(link->Play("{}"), ServerProtocolException);

  // The type is not the first member, which is reported as unsupported and not as a protocol
  // error.
  server.Answer(R"({"match":3,"type":"Watching"})");
  EXPECT_THROW(link->Watch(3), NotSupportedError);
  ExpectSound();
}

TEST_F(ServerLinkTest, ALineEndsAtAFeedAReturnOrBothHoweverTheyArrive) {
  // Ends at a return alone, so the link must hand over the answer without waiting to see whether a
  // feed follows.
  server.Send("{\"type\":\"Watching\",\"match\":1}\r");
  EXPECT_EQ(link->Watch(0).Match, 1);
  // The feed that follows that return comes with the next answer, and ends no line of its own.
  server.Send("\n{\"type\":\"Watching\",\"match\":2}\r\n");
  EXPECT_EQ(link->Watch(0).Match, 2);
  server.Send("{\"type\":\"Watching\",\"match\":3}\n");
  EXPECT_EQ(link->Watch(0).Match, 3);

  auto watching = std::async(std::launch::async, [&] { return link->Watch(0); });
  // The first three were read for the exchanges above; the fourth makes sure that the call now in
  // flight has sent its request.
  for (int request = 0; request < 4; ++request) server.NextRequest();
  server.Send("{\"type\":\"Watch");
  // The first half has used up the only request owed an answer, so the rest has to go unasked;
  // through Send it would be held back for a fifth request.
  server.SendUnasked("ing\",\"match\":4}\n");
  EXPECT_EQ(watching.get().Match, 4);
}

TEST_F(ServerLinkTest, ALineThatAnswersNoRequestFailsTheLinkForGood) {
  // Taken as the answer to the next request, the second line would put every later answer one
  // request behind its own.
  server.Answer(R"({"type":"Watching","match":1})"
                "\n"
                R"({"type":"Watching","match":2})");
  // The first answer is still good, although the surplus line arrived together with it.
  EXPECT_EQ(link->Watch(1).Match, 1);
  EXPECT_FAILS(link->Watch(2), ServerUnreachableException, std::string(ServerLink::OutOfStep));
  EXPECT_FAILS(link->Seats(), ServerUnreachableException, std::string(ServerLink::OutOfStep));
  // The two failed calls do not count, and the check below shows that they sent no request either.
  EXPECT_EQ(link->Exchanges(), 1);
  server.NextRequest();
  EXPECT_EQ(server.NextRequest(), std::nullopt) << "nothing more was sent";
}

TEST_F(ServerLinkTest, CountsTheBytesOfCompletedExchangesOnly) {
  // Answer adds a line feed, so this line ends in a return and a feed. The byte `\xFF` is not
  // valid UTF-8 and is read as U+FFFD.
  server.Answer("{\"type\":\"Refused\",\"rule\":\"NotSeated\",\"detail\":\"é\xFF\"}\r");
  EXPECT_FAILS(link->Toss(), ServerRefusedException, EndsWith("é\uFFFD"));
  server.HangUp();
  // This exchange gets no answer, so its bytes must not appear in the counts below.
  EXPECT_THROW(link->Toss(), ServerUnreachableException);

  EXPECT_EQ(link->Exchanges(), 1);
  // The coin toss request is 44 bytes, and its line feed makes 45.
  EXPECT_EQ(link->BytesOut(), 45);
  // The line is 52 bytes as sent. With the bad byte counted as the three of U+FFFD it is 54, and
  // one more for the line's ending gives 55.
  EXPECT_EQ(link->BytesIn(), 55);
}

TEST_F(ServerLinkTest, EachOfSeveralThreadsGetsTheAnswerToItsOwnRequest) {
  constexpr int kEach = 100;
  // The ranges 1000 to 1099, 2000 to 2099 and 3000 to 3099 do not overlap, so an answer that
  // reached the wrong thread would show in its number.
  const auto ask = [&](int first) {
    for (int match = first; match < first + kEach; ++match)
      EXPECT_EQ(link->Watch(match).Match, match);
  };
  // These join at the end of the test, before the fixture's link and server are destroyed.
  const std::jthread askers[] = {std::jthread(ask, 1000), std::jthread(ask, 2000),
                                 std::jthread(ask, 3000)};

  for (int answered = 0; answered < 3 * kEach; ++answered) {
    // Echoes the match number of the request just read, so the answers are right in whatever order
    // the threads get their turn.
    const auto request = json::Document::Parse(server.NextRequest().value());
    server.Answer(fmt::format(R"({{"type":"Watching","match":{}}})",
                              request.Root().Find("request")->Find("match")->Raw()));
  }
}

}  // namespace
}  // namespace quennath::session
