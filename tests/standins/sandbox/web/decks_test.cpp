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

  Answered Put(const std::string& id, const std::string& body) {
    return Send("PUT", "/v1/me/decks/" + id, body, token_);
  }
  std::string List() { return Send("GET", "/v1/me/decks", std::nullopt, token_).Body; }

  std::string token_;
};

TEST_F(Decks, EmptyAndIllegalDecksAreStoredAndSaidToBeIllegal) {
  EXPECT_EQ(Put("empty", R"({"id":"empty","name":null,"mainDeck":[],"nexusDeck":[]})").Body,
            R"({"id":"empty","name":"","mainDeck":[],"nexusDeck":[],"legal":false})");
  EXPECT_EQ(Put("odd", R"({"id":"odd","name":"Odd","mainDeck":["no-such-card"],"nexusDeck":[],)"
                       R"("mainFinishes":["foil"],"presentation":{"sleeve":"ember","playmat":null,)"
                       R"("arena":null,"featured":[null,"no-such-card",null]},"extra":1})")
                .Body,
            R"({"id":"odd","name":"Odd","mainDeck":["no-such-card"],"nexusDeck":[],)"
            R"("mainFinishes":["foil"],"presentation":{"sleeve":"ember","playmat":null,)"
            R"("arena":null,"featured":[null,"no-such-card",null]},"legal":false})");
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
  EXPECT_LT(list.find("Renamed"), list.find(R"("id":"second")")) << list;
  EXPECT_EQ(list.find(R"("id":"first")", list.find(R"("id":"first")") + 1), std::string::npos);
}

TEST_F(Decks, DeletingTheActiveDeckClearsItAndDeletingAnUnknownDeckSucceeds) {
  StoreLegalDeck(token_, "chosen");
  EXPECT_EQ(Send("DELETE", "/v1/me/decks/never-stored", std::nullopt, token_).Status, 204);
  EXPECT_TRUE(List().starts_with(R"({"activeDeck":"chosen")"));
  EXPECT_EQ(Send("DELETE", "/v1/me/decks/chosen", std::nullopt, token_).Status, 204);
  EXPECT_EQ(List(), R"({"activeDeck":null,"decks":[]})");
}

TEST_F(Decks, TheActiveDeckIsOneThatIsStoredOrNone) {
  EXPECT_EQ(Send("PUT", "/v1/me/active-deck", R"({"deck":"ghost"})", token_).Error(),
            "no_such_deck");
  StoreLegalDeck(token_, "kept");
  EXPECT_EQ(Send("PUT", "/v1/me/active-deck", "{}", token_).Status, 204);
  EXPECT_TRUE(List().starts_with(R"({"activeDeck":null,)"));
}

TEST_F(Decks, AnIdTravelsEscapedInOneSegment) {
  const Answered stored = Put("a%2Fb%20c", DeckBody("ignored", {}, {}));
  EXPECT_EQ(stored.Text("id"), "a/b c");
  EXPECT_EQ(Send("DELETE", "/v1/me/decks/a%2Fb%20c", std::nullopt, token_).Status, 204);
  EXPECT_EQ(List(), R"({"activeDeck":null,"decks":[]})");
}

TEST_F(Decks, ADeckOfTheWrongShapeIsRefused) {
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

}  // namespace
}  // namespace quennath::sandbox
