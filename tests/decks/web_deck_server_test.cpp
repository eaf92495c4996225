/*
 * Runs WebDeckServer against a web server that hands out queued answers in order and records the
 * requests it gets. Answers are queued before the calls that take them, and Get() waits for a call
 * and throws its failure as a DeckServerError. The tests can so compare both the decks read from
 * JSON and the exact method, path and body sent.
 */
#include "decks/web_deck_server.h"

#include <gtest/gtest.h>

#include <string>

#include "web/web_errors.h"
#include "web/web_link.h"
#include "web/web_server.h"

namespace quennath::decks {
namespace {

using web::Reply;

class WebDeckServerTest : public testing::Test {
 protected:
  // Must stay declared before decks, whose initialiser asks for the server's address; it is also
  // destroyed after it.
  web::WebServer server;
  WebDeckServer decks{
      web::WebLink(server.Url())
          .SignedIn(web::WebSession("secret", *web::OffsetTime::Parse("2030-01-01T00:00:00Z")))};
};

TEST_F(WebDeckServerTest, ReadsTheAccountsDecksAndItsActiveDeck) {
  // Deck "a" mixes values and nulls, and deck "b" has null for each optional field. The "legal"
  // flags differ, yet neither expected deck mentions one.
  server.Answer(R"({"activeDeck":"b","decks":[
      {"id":"a","name":"Embers","mainDeck":["c1","c1"],"nexusDeck":["n1"],
       "mainFinishes":["foil","nonfoil"],"nexusFinishes":null,
       "presentation":{"sleeve":"frost","playmat":null,"arena":null,"featured":["c1",null]},
       "legal":true},
      {"id":"b","name":"Frost","mainDeck":[],"nexusDeck":[],"mainFinishes":null,
       "nexusFinishes":null,"presentation":null,"legal":false}]})");
  const DeckServer::Decks read = decks.DecksAsync({}).Get();

  EXPECT_EQ(read.ActiveDeck, "b");
  ASSERT_EQ(read.Stored.size(), 2u);
  // Fields left out here stand for the nulls in the answer. A null inside "featured" keeps its
  // place as nullopt, so the positions of the other cards hold.
  EXPECT_EQ(read.Stored[0],
            (DeckServer::Deck{.Id = "a",
                              .Name = "Embers",
                              .MainDeck = {"c1", "c1"},
                              .NexusDeck = {"n1"},
                              .MainFinishes = std::vector<std::string>{"foil", "nonfoil"},
                              .Presentation = DeckServer::Presentation{
                                  .Sleeve = "frost", .Featured = {"c1", std::nullopt}}}));
  EXPECT_EQ(read.Stored[1], (DeckServer::Deck{.Id = "b", .Name = "Frost"}));
  EXPECT_EQ(server.Only().Target, "/v1/me/decks");
  EXPECT_EQ(server.Only().Authorization, "Bearer secret");
}

TEST_F(WebDeckServerTest, StoresDeletesAndChoosesOverTheDeckRoutes) {
  // Only the store call has a body queued; the delete and the choice are made without one.
  server.Answer(R"({"id":"a","name":"Embers","mainDeck":["c1"],"nexusDeck":[],
      "mainFinishes":null,"nexusFinishes":null,"presentation":null,"legal":true})");
  decks.StoreDeckAsync({.Id = "a", .Name = "Embers", .MainDeck = {"c1"}}, {}).Get();
  decks.DeleteDeckAsync("b", {}).Get();
  decks.ChooseActiveDeckAsync("a", {}).Get();

  const auto seen = server.Requests();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].Method + " " + seen[0].Target, "PUT /v1/me/decks/a");
  // Unset finishes and presentation are left out of the body, not sent as null, while an empty
  // nexus deck is still sent as [].
  EXPECT_EQ(seen[0].Body, R"({"id":"a","name":"Embers","mainDeck":["c1"],"nexusDeck":[]})");
  EXPECT_EQ(seen[1].Method + " " + seen[1].Target, "DELETE /v1/me/decks/b");
  EXPECT_EQ(seen[2].Method + " " + seen[2].Target, "PUT /v1/me/active-deck");
  EXPECT_EQ(seen[2].Body, R"({"deck":"a"})");
}

TEST_F(WebDeckServerTest, TellsTheWebsFailuresApartWithTheirCauses) {
  // In turn, a refusal with an error code, a body that is not JSON, and JSON of the wrong shape.
  // The expected rows below must keep this order, as each pass takes the next answer.
  server.Answer(Reply{.Status = 409, .Body = R"({"error":"deck_limit_reached"})"});
  server.Answer(Reply{.Status = 500, .Body = "<html>"});
  server.Answer(R"({"decks":"none"})");
  const struct {
    DeckServerError::Why Why;
    std::string Code;
  } expected[] = {{DeckServerError::Why::Refused, "deck_limit_reached"},
                  {DeckServerError::Why::Protocol, ""},
                  {DeckServerError::Why::Protocol, ""}};
  for (const auto& failure : expected) {
    try {
      decks.DecksAsync({}).Get();
      // Without this, a call that succeeded would pass unnoticed.
      ADD_FAILURE() << "no failure";
    } catch (const DeckServerError& error) {
      EXPECT_EQ(error.Reason(), failure.Why);
      EXPECT_EQ(error.Code(), failure.Code);
      EXPECT_TRUE(error.Cause());
    }
  }
}

// A plain TEST under another suite name, since GoogleTest does not let TEST and TEST_F share a
// suite. It relies on nothing listening on the loopback port it names.
TEST(WebDeckServer, ANetworkWithNobodyOnItIsUnreachable) {
  WebDeckServer nobody{
      web::WebLink("http://127.0.0.1:9")
          .SignedIn(web::WebSession("secret", *web::OffsetTime::Parse("2030-01-01T00:00:00Z")))};
  try {
    nobody.DeleteDeckAsync("a", {}).Get();
    ADD_FAILURE() << "no failure";
  } catch (const DeckServerError& error) {
    EXPECT_EQ(error.Reason(), DeckServerError::Why::Unreachable);
  }
}

}  // namespace
}  // namespace quennath::decks
