/*
 * Plays whole duels against the sandbox's bot, from the HTTP request that plans the match to the
 * end of play. The web API and the game server share one arena, and the ticket the web API hands
 * out is redeemed over a link to the game server. Both tests then open the duel, call the coin if
 * the call is theirs, and advance until the duel is no longer ongoing. One comes through the
 * ranked queue and also reads the stored history; the other comes through the sparring route.
 */
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "rules/cards/card_set.h"
#include "rules/cards/decks.h"
#include "sandbox/game/game_server.h"
#include "session/remote_duel_session.h"
#include "session/runner/duel_runner.h"
#include "session/runner/seeded_duel_choices.h"
#include "session/server/seated_duel_channel.h"
#include "session/server/server_link.h"
#include "web_api_fixture.h"

namespace quennath::sandbox {
namespace {

using namespace std::chrono_literals;

/// The web API with the game server beside it, as the program runs them.
class WholeRoad : public WebApiTest {
 protected:
  void SetUp() override {
    game_ = std::make_unique<GameServer>(
        arena_,
        GameServer::Options{.BotPause = Seconds::zero(),
                            .WatchedBotPause = Seconds::zero(),
                            .SparringEffort = {.Deadline = std::chrono::seconds(3), .Scale = 0.25},
                            .Seed = 2024});
    // With no wait before the bot, a lone player is offered a match at the first look. The game
    // address is left at its default, so the tests take the port from `game_`.
    Start({.BotAfter = 0s, .Settle = 0s});
  }
  void TearDown() override {
    game_.reset();
    web_.reset();
  }

  std::unique_ptr<GameServer> game_;
};

TEST_F(WholeRoad, ALoneRankedPlayerPlaysTheBotAndFindsTheDuelInTheHistory) {
  const std::string ada = SignUp("ada");
  StoreLegalDeck(ada);
  ASSERT_EQ(Send("POST", "/v1/matchmaking/ranked", QueueBody(), ada).Status, 204);
  EXPECT_EQ(Send("GET", "/v1/matchmaking/state", std::nullopt, ada).Text("opponent"),
            "SparringBot");
  ASSERT_EQ(Send("POST", "/v1/matchmaking/ranked/accept", std::nullopt, ada).Status, 204);
  // Read once without polling: the player's own acceptance is the last step before the ticket.
  const Answered ready = Send("GET", "/v1/matchmaking/state", std::nullopt, ada);
  ASSERT_EQ(ready.Text("state"), "Ready") << ready.Body;

  const auto link = session::ServerLink::Connect({.Host = "127.0.0.1", .Port = game_->Port()});
  const wire::BotDeckDocument& deck = *rules::BotDecks().begin();
  const auto channel = session::SeatedDuelChannel::Redeem(
      link, ready.Text("ticket"), {.MainDeck = deck.Main, .NexusDeck = deck.Nexus},
      rules::Fingerprint(), "ember");
  const auto duel = session::RemoteDuelSession::Open(channel, channel->SeatDocument());
  // This test plays as seat One throughout: in the coin call, in the loop below, and in the
  // history, where the bot is expected at index 1.
  if (link->Toss().Caller == wire::PlayerId::One) link->CallCoin(wire::CoinFace::Heads);

  session::SeededDuelChoices choices(41, 42);
  for (;;) {
    const session::Acting acting = duel->ToAct();
    if (!session::IsOngoing(acting)) break;
    // False means that no move was made for this seat, so the thread yields and asks again who is
    // to act.
    if (!session::DuelRunner::Advance(*duel, choices, {}, wire::PlayerId::One, acting)) {
      std::this_thread::yield();
    }
  }

  // The game server reports the end on its own thread; the history has it once it has heard.
  const auto deadline = std::chrono::steady_clock::now() + 2min;
  json::Document duels = Send("GET", "/v1/me/duels", std::nullopt, ada).Json();
  // An empty list means the end has not been recorded yet. The deadline turns a report that never
  // comes into a failed size check instead of a hang.
  while (duels.Root().Children().empty() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::yield();
    duels = Send("GET", "/v1/me/duels", std::nullopt, ada).Json();
  }
  ASSERT_EQ(duels.Root().Children().size(), 1u);
  // Refers into `duels`, which must not be assigned again while `kept` is in use.
  const json::Value& kept = duels.Root().Children()[0];
  EXPECT_EQ(kept.Find("rated")->Bool(), true);
  EXPECT_EQ(*kept.Find("record")->String(), "Kept");
  EXPECT_EQ(*kept.Find("seats")->Children()[1].Find("account")->String(), "SparringBot");
  EXPECT_EQ(Send("GET", "/v1/matchmaking/state", std::nullopt, ada).Text("state"), "Idle");
  const Answered one =
      Send("GET", "/v1/duels/" + std::string(*kept.Find("duel")->String()), std::nullopt, ada);
  EXPECT_NE(one.Body.find(R"("replay":)"), std::string::npos);
}

TEST_F(WholeRoad, ASparringMatchIsPlannedAtOnceAndPlayedOnItsTicket) {
  const std::string ada = SignUp("ada");
  EXPECT_EQ(Send("POST", "/sandbox/sparring", R"({"username":"nobody"})").Status, 404);
  const Answered planned = Send("POST", "/sandbox/sparring", R"({"username":"ada"})");
  ASSERT_EQ(planned.Status, 200) << planned.Body;
  // Asked again before the first match is played, so the player still has a seat and a second plan
  // is refused.
  EXPECT_EQ(Send("POST", "/sandbox/sparring", R"({"username":"ada"})").Status, 409);
  // The web API knows the seat, as it knows one that a search found.
  const Answered seat = Send("GET", "/v1/me/seat", std::nullopt, ada);
  ASSERT_EQ(seat.Status, 200) << seat.Body;
  EXPECT_EQ(seat.Text("ticket"), planned.Text("ticket"));
  EXPECT_EQ(seat.Text("seat"), planned.Text("seat"));

  const auto link = session::ServerLink::Connect({.Host = "127.0.0.1", .Port = game_->Port()});
  const wire::BotDeckDocument& deck = *rules::BotDecks().begin();
  const auto channel = session::SeatedDuelChannel::Redeem(
      link, planned.Text("ticket"), {.MainDeck = deck.Main, .NexusDeck = deck.Nexus},
      rules::Fingerprint(), "ember");
  const auto duel = session::RemoteDuelSession::Open(channel, channel->SeatDocument());
  // The seat comes from the channel, and the coin call and the loop must both use it.
  const wire::PlayerId mine = channel->Seat();
  if (link->Toss().Caller == mine) link->CallCoin(wire::CoinFace::Tails);
  session::SeededDuelChoices choices(7, 8);
  for (;;) {
    const session::Acting acting = duel->ToAct();
    if (!session::IsOngoing(acting)) break;
    if (!session::DuelRunner::Advance(*duel, choices, {}, mine, acting)) std::this_thread::yield();
  }
  EXPECT_FALSE(duel->ToAct().Result.Is<wire::GameResult::Ongoing>());
}

}  // namespace
}  // namespace quennath::sandbox
