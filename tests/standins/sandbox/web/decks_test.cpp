/*
 * Stores, lists, replaces and deletes a player's decks through the web API. The checks separate
 * two kinds of bad deck: one that breaks the game's rules is stored and marked as not legal, while
 * one of the wrong JSON shape or beyond the size bounds is refused and not stored. Every test
 * signs up an account first, and the helpers send their requests with its token.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rules/cards/decks.h"
#include "web_api_fixture.h"

namespace quennath::sandbox {
namespace {

class Decks : public WebApiTest {
 protected:
  void SetUp() override {
    Start();
    token_ = SignUp("builder");
  }

  // The id is put into the path as it stands, so a caller must escape reserved characters itself.
  Answered Put(const std::string& id, const std::string& body) {
    return Send("PUT", "/v1/me/decks/" + id, body, token_);
  }
  std::string List() { return Send("GET", "/v1/me/decks", std::nullopt, token_).Body; }

  std::string token_;
};

TEST_F(Decks, EmptyAndIllegalDecksAreStoredAndSaidToBeIllegal) {
  // A null name is stored as an empty one.
  EXPECT_EQ(Put("empty", R"({"id":"empty","name":null,"mainDeck":[],"nexusDeck":[]})").Body,
            R"({"id":"empty","name":"","mainDeck":[],"nexusDeck":[],"legal":false})");
  // An unknown card, the finishes and the presentation come back as they were sent, nulls
  // included. The unknown field "extra" is dropped.
  EXPECT_EQ(Put("odd", R"({"id":"odd","name":"Odd","mainDeck":["no-such-card"],"nexusDeck":[],)"
                       R"("mainFinishes":["foil"],"presentation":{"sleeve":"ember","playmat":null,)"
                       R"("arena":null,"featured":[null,"no-such-card",null]},"extra":1})")
                .Body,
            R"({"id":"odd","name":"Odd","mainDeck":["no-such-card"],"nexusDeck":[],)"
            R"("mainFinishes":["foil"],"presentation":{"sleeve":"ember","playmat":null,)"
            R"("arena":null,"featured":[null,"no-such-card",null]},"legal":false})");
  // Storing this legal deck also leaves it as the active one, as the start of the list shows.
  StoreLegalDeck(token_, "starter");
  const std::string list = List();
  EXPECT_TRUE(list.starts_with(R"({"activeDeck":"starter","decks":[{"id":"empty",)")) << list;
  EXPECT_NE(list.find(R"({"id":"odd",)"), std::string::npos);
  EXPECT_TRUE(list.ends_with(R"("legal":true}]})")) << list;
}

TEST_F(Decks, StoringADeckAgainReplacesItInItsPlace) {
  Put("first", DeckBody("first", {}, {}));
  Put("second", DeckBody("second", {}, {}));
  Put("first", R"({"id":"first","name":"Renamed","mainDeck":[],"nexusDeck":[]})");
  const std::string list = List();
  // A replaced deck keeps its place before the second one. An appended one would come after it,
  // and a name not found gives npos, the largest value, so that fails too.
  EXPECT_LT(list.find("Renamed"), list.find(R"("id":"second")")) << list;
  // The inner search finds the first match and the outer one starts a character beyond it, so npos
  // means that the id appears just once.
  EXPECT_EQ(list.find(R"("id":"first")", list.find(R"("id":"first")") + 1), std::string::npos);
}

TEST_F(Decks, DeletingTheActiveDeckClearsItAndDeletingAnUnknownDeckSucceeds) {
  StoreLegalDeck(token_, "chosen");
  // Deleting an id that was never stored still succeeds, and it leaves the active deck alone.
  EXPECT_EQ(Send("DELETE", "/v1/me/decks/never-stored", std::nullopt, token_).Status, 204);
  EXPECT_TRUE(List().starts_with(R"({"activeDeck":"chosen")"));
  EXPECT_EQ(Send("DELETE", "/v1/me/decks/chosen", std::nullopt, token_).Status, 204);
  EXPECT_EQ(List(), R"({"activeDeck":null,"decks":[]})");
}

TEST_F(Decks, TheActiveDeckIsOneThatIsStoredOrNone) {
  EXPECT_EQ(Send("PUT", "/v1/me/active-deck", R"({"deck":"ghost"})", token_).Error(),
            "no_such_deck");
  StoreLegalDeck(token_, "kept");
  // Leaving the deck out of the body clears the choice.
  EXPECT_EQ(Send("PUT", "/v1/me/active-deck", "{}", token_).Status, 204);
  EXPECT_TRUE(List().starts_with(R"({"activeDeck":null,)"));
}

TEST_F(Decks, AnIdTravelsEscapedInOneSegment) {
  // The id is taken from the decoded path, "a/b c", whatever id was given for the body.
  const Answered stored = Put("a%2Fb%20c", DeckBody("ignored", {}, {}));
  EXPECT_EQ(stored.Text("id"), "a/b c");
  EXPECT_EQ(Send("DELETE", "/v1/me/decks/a%2Fb%20c", std::nullopt, token_).Status, 204);
  EXPECT_EQ(List(), R"({"activeDeck":null,"decks":[]})");
}

TEST_F(Decks, ADeckOfTheWrongShapeIsRefused) {
  // Each body has one flaw: no main deck, a null card, or a value of the wrong type. These are
  // faults of shape, so they are refused, where an unknown card name would be stored.
  for (const char* body : {
           R"({"id":"x","name":"x","nexusDeck":[]})",
           R"({"id":"x","name":"x","mainDeck":[null],"nexusDeck":[]})",
           R"({"id":"x","name":5,"mainDeck":[],"nexusDeck":[]})",
           R"({"id":"x","name":"x","mainDeck":[],"nexusDeck":[],"mainFinishes":[1]})",
           R"({"id":"x","name":"x","mainDeck":[],"nexusDeck":[],"presentation":"ember"})",
           R"({"id":"x","name":"x","mainDeck":[],"nexusDeck":[],"presentation":{"sleeve":3}})",
       }) {
    const Answered refused = Put("x", body);
    EXPECT_EQ(refused.Status, 400) << body;
    EXPECT_EQ(refused.Error(), "deck_malformed") << body;
  }
  EXPECT_EQ(List(), R"({"activeDeck":null,"decks":[]})");
}

// Counts pieces and not bytes: 256 pieces of a two-byte character give 512 bytes.
std::string Repeated(std::string_view piece, std::size_t times) {
  std::string text;
  for (std::size_t index = 0; index < times; ++index) text += piece;
  return text;
}

// The body carries no id, so the stored deck takes the one in the path.
std::string Named(std::string_view name) {
  return R"({"name":")" + std::string(name) + R"(","mainDeck":[],"nexusDeck":[]})";
}

/// A main deck of `copies` copies of one card, the way a share code may expand.
std::string OfCopies(std::size_t copies) {
  std::string body = R"({"name":"Heap","mainDeck":[)";
  // Every copy but the first brings its own comma, so the array stays valid JSON; zero copies give
  // an empty one.
  for (std::size_t copy = 0; copy < copies; ++copy) body += copy == 0 ? R"("c")" : R"(,"c")";
  return body + R"(],"nexusDeck":[]})";
}

// The cases stand on both sides of each bound: 256 and 257 units for a name, 1024 and 1025 bytes
// for an id, 65,536 and 65,537 cards for a part. Names are measured in UTF-16 units, so 128
// surrogate pairs fill the bound exactly and 129 pairs, at 258 units, exceed it.
TEST_F(Decks, EveryDeckTheClientMayMakeIsStoredUpToItsBounds) {
  struct Case {
    const char* what;
    std::string id;
    std::string body;
    bool stored;
  };
  // "é" is one UTF-16 unit in two bytes, "𝔸" two units in four.
  const Case cases[] = {
      {"a name of 256 units in 512 bytes", "n1", Named(Repeated("é", 256)), true},
      {"a name of 128 pairs, 256 units", "n2", Named(Repeated("𝔸", 128)), true},
      {"a name of 257 units", "n3", Named(Repeated("a", 257)), false},
      {"a name of 129 pairs, 258 units", "n4", Named(Repeated("𝔸", 129)), false},
      {"an id of 1024 bytes", Repeated("i", 1024), Named("x"), true},
      {"an id of 1025 bytes", Repeated("j", 1025), Named("x"), false},
      {"a part of 65,536 copies", "p1", OfCopies(65536), true},
      {"a part of 65,537 copies", "p2", OfCopies(65537), false},
  };
  for (const Case& each : cases) {
    const Answered answer = Put(each.id, each.body);
    if (each.stored) {
      EXPECT_EQ(answer.Status, 200) << each.what;
      EXPECT_EQ(answer.Text("id"), each.id) << each.what;
    } else {
      EXPECT_EQ(answer.Status, 400) << each.what;
      EXPECT_EQ(answer.Error(), "deck_malformed") << each.what;
    }
  }
  const std::string list = List();
  EXPECT_NE(list.find(R"({"id":"p1","name":"Heap","mainDeck":["c","c",)"), std::string::npos);
  // The refused deck must not show up in the list, not even cut down to the bound.
  EXPECT_EQ(list.find(R"("id":"p2")"), std::string::npos);
}

}  // namespace
}  // namespace quennath::sandbox
