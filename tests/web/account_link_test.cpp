/*
 * Checks how a signed-in player's calls become HTTP requests, and how the answers become values or
 * typed failures. The fixture tests that expect a reply queue it on `server`, make a call on
 * `account` and then wait for the result, so the reply must be queued before the call. The
 * `PlayerAnswers` tests need no server: most hand JSON text straight to a reader function through
 * `WebJson::Read`, which lets them pin down single fields and exact failure sentences.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "signed_in.h"
#include "web/account_link.h"
#include "web/web_errors.h"
#include "web/web_json.h"
#include "web/web_refusal.h"
#include "web_server.h"

namespace quennath::web {
namespace {

using namespace std::chrono_literals;

// A complete player answer, shared by the route table and the reading tests. `extra` has no
// counterpart in `PlayerView`, so each successful read also shows that unknown fields are passed
// over. `ReadThePlayerWithItsRankAndProgress` compares every other value, so a change here must be
// made there too.
constexpr std::string_view kPlayer =
    R"({"username":"ann","displayName":"Ann","rating":1500,"rank":{"tier":"Gold","division":2},)"
    R"("progress":{"next":{"tier":"Gold","division":1},"from":1450,"to":1550},)"
    R"("ratedDuels":30,"wins":20,"losses":9,"draws":1,"avatar":"owl","extra":[1]})";

using AccountCalls = SignedIn;

// Each case gives the call, the answer to serve, and the method, target and body expected. The
// answer has to be one that the call can read; it is empty for calls that read nothing. A body of
// `std::nullopt` marks a request that sends none.
TEST_F(AccountCalls, SendTheirRoutesAndBodiesWithTheBearerToken) {
  // The id holds a space and a slash to exercise the escaping: `d 1/x` must travel as `d%201%2Fx`,
  // because a bare slash would split it into two path segments. In the JSON body the same id stays
  // unescaped.
  const Deck bare{.Id = "d 1/x", .Name = "Ember", .MainDeck = {"c1"}, .NexusDeck = {"n1"}};
  // The answer adds `legal`, which the request does not send but `ReadDeck` requires.
  const std::string stored =
      R"({"id":"d 1/x","name":"Ember","mainDeck":["c1"],"nexusDeck":["n1"],"legal":false})";
  // Absent optional values are left out of the body instead of being sent as null, so wearing no
  // avatar sends `{}`. Letters, digits and `~._-` need no escaping in a path, hence `d~1.a_b-c`
  // goes out unchanged. A limit is passed on as given, even -5, and without one there is no query
  // at all.
  const RouteCase cases[] = {
      {[](const AccountLink& a) { return a.SignOutAsync(); }, "", "POST", "/v1/logout",
       std::nullopt},
      {[](const AccountLink& a) { return a.MeAsync(); }, std::string(kPlayer), "GET", "/v1/me",
       std::nullopt},
      {[](const AccountLink& a) { return a.InventoryAsync(); },
       R"({"runestones":5,"sleeves":[],"playmats":[],"arenas":[],"avatars":[],"collection":{}})",
       "GET", "/v1/me/inventory", std::nullopt},
      {[](const AccountLink& a) { return a.WearAvatarAsync("owl"); }, std::string(kPlayer), "PUT",
       "/v1/me/avatar", R"({"avatar":"owl"})"},
      {[](const AccountLink& a) { return a.WearAvatarAsync(std::nullopt); }, std::string(kPlayer),
       "PUT", "/v1/me/avatar", "{}"},
      {[](const AccountLink& a) { return a.DecksAsync(); }, R"({"decks":[]})", "GET",
       "/v1/me/decks", std::nullopt},
      {[bare](const AccountLink& a) { return a.StoreDeckAsync(bare); }, stored, "PUT",
       "/v1/me/decks/d%201%2Fx",
       R"({"id":"d 1/x","name":"Ember","mainDeck":["c1"],"nexusDeck":["n1"]})"},
      {[](const AccountLink& a) { return a.DeleteDeckAsync("d~1.a_b-c"); }, "", "DELETE",
       "/v1/me/decks/d~1.a_b-c", std::nullopt},
      {[](const AccountLink& a) { return a.ChooseActiveDeckAsync("d1"); }, "", "PUT",
       "/v1/me/active-deck", R"({"deck":"d1"})"},
      {[](const AccountLink& a) { return a.ChooseActiveDeckAsync(std::nullopt); }, "", "PUT",
       "/v1/me/active-deck", "{}"},
      {[](const AccountLink& a) { return a.ServersAsync(); }, R"({"servers":[]})", "GET",
       "/v1/servers", std::nullopt},
      {[](const AccountLink& a) { return a.PopulationAsync(); },
       R"({"online":3,"inQueue":1,"pollAfterMs":2500})", "GET", "/v1/population", std::nullopt},
      {[](const AccountLink& a) { return a.PlayerAsync("an n/b"); }, std::string(kPlayer), "GET",
       "/v1/players/an%20n%2Fb", std::nullopt},
      {[](const AccountLink& a) { return a.LeaderboardAsync(); }, "[]", "GET", "/v1/leaderboard",
       std::nullopt},
      {[](const AccountLink& a) { return a.LeaderboardAsync(25); }, "[]", "GET",
       "/v1/leaderboard?limit=25", std::nullopt},
      {[](const AccountLink& a) { return a.LeaderboardAsync(-5); }, "[]", "GET",
       "/v1/leaderboard?limit=-5", std::nullopt},
  };
  ExpectRoutes(cases);
}

// Escaping cannot protect these values: an empty segment vanishes, and dots are unreserved
// characters that URL normalisation resolves. `/v1/me/decks/..`, for example, would collapse to
// `/v1/me/`, which is another route.
TEST_F(AccountCalls, PathArgumentsThatWouldChangeTheRouteAreRefusedAtTheCall) {
  for (const auto* value : {"", ".", ".."}) {
    EXPECT_THROW(account.DeleteDeckAsync(value), ArgumentError) << value;
    EXPECT_THROW(account.PlayerAsync(value), ArgumentError) << value;
    EXPECT_THROW(account.DuelAsync(value), ArgumentError) << value;
    // `StoreDeckAsync` reports the bad id through its task, so the error shows only once `Get()`
    // is called. The three calls above throw before they return a task.
    EXPECT_THROW(account.StoreDeckAsync(Deck{.Id = value}).Get(), ArgumentError) << value;
  }
  // `EXPECT_THROW` cannot look inside the exception, so a try block reads the parameter name and
  // the sentence; `ADD_FAILURE` covers the case where nothing is thrown.
  try {
    account.DeleteDeckAsync("");
    ADD_FAILURE();
  } catch (const ArgumentError& error) {
    EXPECT_EQ(error.Parameter(), "id");
    EXPECT_EQ(std::string(error.what()), "a path segment is not empty");
  }
  // The error names `deck`, the argument the caller passed, and not the `id` inside it.
  EXPECT_EQ(FailureOf<ArgumentError>(account.StoreDeckAsync(Deck{.Id = ".."}))->Parameter(),
            "deck");
  EXPECT_TRUE(server.Requests().empty());
}

// The same empty 204 is served twice. Deleting a deck has no answer to read and succeeds, while
// `MeAsync` needs a player and fails on the empty text. Only the start of that sentence is
// compared; the detail after the colon is left open.
TEST_F(AccountCalls, AnEmptySuccessIsEnoughOnlyForCallsThatReadNothing) {
  server.Answer(Reply{.Status = 204, .Body = ""});
  EXPECT_NO_THROW(account.DeleteDeckAsync("d1").Get());
  server.Answer(Reply{.Status = 204, .Body = ""});
  EXPECT_TRUE(SentenceOf<WebProtocolException>(account.MeAsync())
                  .starts_with("the web server's answer was not JSON this library could read: "));
}

TEST_F(AccountCalls, ARefusalReachesTheCallerWithItsCode) {
  server.Answer(Reply{.Status = 401, .Body = R"({"error":"unauthenticated"})"});
  // The code comes from the `error` field of the body. The pointer is asserted before it is
  // dereferenced below.
  const auto refused = FailureOf<WebRefusedException>(account.MeAsync());
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->Code(), WebRefusal::Unauthenticated);
}

TEST_F(AccountCalls, ReadThePlayerWithItsRankAndProgress) {
  server.Answer(std::string(kPlayer));
  EXPECT_EQ(account.MeAsync().Get(),
            (PlayerView{.Username = "ann",
                        .DisplayName = "Ann",
                        .Rating = 1500,
                        .Rank = {.Tier = "Gold", .Division = 2},
                        .Progress = RankProgress{.Next = Rank{.Tier = "Gold", .Division = 1},
                                                 .From = 1450,
                                                 .To = 1550},
                        .RatedDuels = 30,
                        .Wins = 20,
                        .Losses = 9,
                        .Draws = 1,
                        .Avatar = "owl"}));
}

TEST_F(AccountCalls, ReadTheLeaderboardInTheOrderAnswered) {
  // The second player leaves out `progress` and `avatar`, which must read as `std::nullopt` and
  // not as a refusal.
  server.Answer(
      "[" + std::string(kPlayer) +
      R"(,{"username":"bo","displayName":"Bo","rating":1400,"rank":{"tier":"Silver","division":1},)"
      R"("ratedDuels":1,"wins":0,"losses":1,"draws":0}])");
  const auto players = account.LeaderboardAsync().Get();
  ASSERT_EQ(players.size(), 2u);
  EXPECT_EQ(players[0].Username, "ann");
  EXPECT_EQ(players[1].Username, "bo");
  EXPECT_EQ(players[1].Progress, std::nullopt);
  EXPECT_EQ(players[1].Avatar, std::nullopt);

  // A single player object where a list belongs is refused, and the sentence names the kind of
  // JSON found.
  server.Answer(std::string(kPlayer));
  EXPECT_EQ(SentenceOf<WebProtocolException>(account.LeaderboardAsync()),
            "the web server answered Object, where the contract carries a list");
}

TEST(PlayerAnswers, RefuseWhatBreaksTheirRules) {
  // Turns both outcomes into text: `read` when the reader accepts the answer, otherwise the
  // failure's sentence. Other exception types are not caught here and fail the test.
  const auto player = [](std::string_view text) {
    try {
      WebJson::Read(text, &ReadPlayer);
    } catch (const WebProtocolException& failure) {
      return std::string(failure.what());
    }
    return std::string("read");
  };
  // Each case varies only what stands between `head` and `tail`. The commas at the joins belong to
  // these two strings, so the middle part neither starts nor ends with one.
  const std::string head = R"({"username":"ann","displayName":"Ann",)";
  const std::string tail = R"(,"ratedDuels":0,"wins":0,"losses":0,"draws":0})";
  EXPECT_EQ(
      player(head + R"("rating":1500,"rank":{"tier":"G","division":1},"progress":null)" + tail),
      "read");
  // A progress without `next` and `to` does not make the player unreadable.
  EXPECT_EQ(
      player(head + R"("rating":1500,"rank":{"tier":"G","division":1},"progress":{"from":3})" +
             tail),
      "read");
  // A null rank is not reported as a missing `rank`: the reader looks for `tier` inside it and
  // says it found `Null`. For an object, as in the next case, the sentence lists the fields
  // present.
  EXPECT_EQ(player(head + R"("rating":1500,"rank":null)" + tail),
            "the web server's answer carries no `tier`, which `docs/WEB_SERVER.md` §10 says one "
            "of these answers carries. What it did carry: Null");
  EXPECT_EQ(player(head + R"("rating":1500,"rank":{"division":1})" + tail),
            "the web server's answer carries no `tier`, which `docs/WEB_SERVER.md` §10 says one "
            "of these answers carries. What it did carry: division");
  // The check goes by how the number is written, not by its value: 1500 is read and 1500.0 is
  // refused.
  EXPECT_EQ(player(head + R"("rating":1500.0,"rank":{"tier":"G","division":1})" + tail),
            "the web server answered `rating` as something that is not a whole number");
  // A number in quotes is not converted.
  EXPECT_EQ(player(head + R"("rating":"1500","rank":{"tier":"G","division":1})" + tail),
            "the web server's answer carried a field as a type `docs/WEB_SERVER.md` §10 does not "
            "document for it: the value asked for is a Number, and the answer's is String");
}

TEST(PlayerAnswers, ReadTheInventoryAndItsCollection) {
  const InventoryView inventory = WebJson::Read(
      R"({"runestones":12,"sleeves":["s1"],"playmats":[],"arenas":["a1","a2"],"avatars":["owl"],)"
      R"("collection":{"c1":3,"c2":1}})",
      &ReadInventory);
  EXPECT_EQ(inventory.Runestones, 12);
  EXPECT_EQ(inventory.Sleeves.ToVector(), std::vector<std::string>{"s1"});
  EXPECT_TRUE(inventory.Playmats.empty());
  EXPECT_EQ(inventory.Arenas.ToVector(), (std::vector<std::string>{"a1", "a2"}));
  EXPECT_EQ(*inventory.Collection.Find("c1"), 3);
  // The size counts distinct cards, not copies: three of `c1` and one of `c2` make 2.
  EXPECT_EQ(inventory.Collection.size(), 2u);
  // One null among the sleeves refuses the whole inventory, unlike a deck's `featured` list, where
  // null marks an empty slot.
  EXPECT_THROW(WebJson::Read(R"({"runestones":1,"sleeves":[null],"playmats":[],"arenas":[],)"
                             R"("avatars":[],"collection":{}})",
                             &ReadInventory),
               WebProtocolException);
}

TEST(PlayerAnswers, ReadDecksWithTheirDressAndEmptySlots) {
  const DecksView decks = WebJson::Read(
      R"({"decks":[{"id":"d1","name":"Ember","mainDeck":["c1","c1"],"nexusDeck":["n1"],)"
      R"("mainFinishes":["foil","nonfoil"],"nexusFinishes":null,)"
      R"("presentation":{"sleeve":"s1","arena":null,"featured":[null,"c1",null]},"legal":true}]})",
      &ReadDecks);
  EXPECT_EQ(decks.ActiveDeck, std::nullopt);
  ASSERT_EQ(decks.Decks.size(), 1u);
  const DeckView& deck = decks.Decks[0];
  EXPECT_EQ(deck.Id, "d1");
  // Repeated cards stay separate entries, so two copies of `c1` are still two.
  EXPECT_EQ(deck.MainDeck.ToVector(), (std::vector<std::string>{"c1", "c1"}));
  EXPECT_EQ(deck.MainFinishes->ToVector(), (std::vector<std::string>{"foil", "nonfoil"}));
  // An explicit null reads the same as a field left out, as `Playmat` below is.
  EXPECT_EQ(deck.NexusFinishes, std::nullopt);
  ASSERT_TRUE(deck.Presentation);
  EXPECT_EQ(deck.Presentation->Sleeve, "s1");
  EXPECT_EQ(deck.Presentation->Playmat, std::nullopt);
  // Empty slots keep their places, so `c1` stays at index 1 instead of moving to the front.
  EXPECT_EQ(deck.Presentation->Featured.ToVector(),
            (std::vector<std::optional<std::string>>{std::nullopt, "c1", std::nullopt}));
  EXPECT_TRUE(deck.Legal);

  // The active deck is read as answered, without a check that it is among the decks: `d9` is kept
  // although the list is empty.
  EXPECT_EQ(WebJson::Read(R"({"activeDeck":"d9","decks":[]})", &ReadDecks).ActiveDeck, "d9");
  // `legal` is required, so a deck without it is refused.
  EXPECT_THROW(WebJson::Read(R"({"id":"d","name":"n","mainDeck":[],"nexusDeck":[]})", &ReadDeck),
               WebProtocolException);
}

// Only the addresses are kept; `region` is passed over. One entry without an `address` refuses the
// whole list.
TEST(PlayerAnswers, ReadServersAndPopulation) {
  EXPECT_EQ(WebJson::Read(R"({"servers":[{"address":"a:1","region":"x"},{"address":"b:2"}]})",
                          &ReadServers)
                .Servers.ToVector(),
            (std::vector<std::string>{"a:1", "b:2"}));
  EXPECT_THROW(WebJson::Read(R"({"servers":[{"address":"a:1"},{"host":"b"}]})", &ReadServers),
               WebProtocolException);
  EXPECT_EQ(WebJson::Read(R"({"online":7,"inQueue":2,"pollAfterMs":2500})", &ReadPopulation),
            (PopulationView{.Online = 7, .InQueue = 2, .PollAfter = 2500ms}));
}

// Lists print as their type and not their contents, and an absent optional prints as nothing after
// its equals sign. `Legal` comes last, after the fields of the deck itself.
TEST(PlayerAnswers, PrintAsRecordsAndADeckViewItsDeckFirst) {
  EXPECT_EQ(wire::Print(Rank{.Tier = "Gold", .Division = 2}), "Rank { Tier = Gold, Division = 2 }");
  DeckView deck;
  deck.Id = "d1";
  deck.Name = "Ember";
  deck.Legal = true;
  EXPECT_EQ(wire::Print(deck),
            "DeckView { Id = d1, Name = Ember, MainDeck = List<string>, NexusDeck = List<string>, "
            "MainFinishes = , NexusFinishes = , Presentation = , Legal = True }");
}

}  // namespace
}  // namespace quennath::web
