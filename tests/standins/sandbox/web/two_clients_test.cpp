#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/dispatch.h"
#include "core/task.h"
#include "decks/deck_store.h"
#include "decks/starter_decks.h"
#include "decks/web_deck_server.h"
#include "rules/cards/card_set.h"
#include "sandbox/game/game_server.h"
#include "session/native/in_process_replay.h"
#include "session/remote_duel_session.h"
#include "session/runner/duel_runner.h"
#include "session/runner/seeded_duel_choices.h"
#include "session/server/seated_duel_channel.h"
#include "session/server/server_address.h"
#include "session/server/server_errors.h"
#include "session/server/server_link.h"
#include "support/temporary_folder.h"
#include "web/account_link.h"
#include "web/web_link.h"
#include "web_api_fixture.h"

namespace quennath::sandbox {
namespace {

using namespace std::chrono_literals;
using wire::PlayerId;

/// Runs the main thread's queue until `task` is done, since the deck store resumes there.
template <class T>
T OnTheMainThread(const Task<T>& task) {
  while (!task.IsDone()) {
    MainQueue::Drain();
    std::this_thread::yield();
  }
  return task.Get();
}

/// The cards of a deck as a seat sends them.
wire::DecklistDocument DecklistOf(const decks::DeckDocument& deck) {
  const auto main = deck.MainDeck().Cards();
  const auto nexus = deck.NexusDeck().Cards();
  return {.MainDeck = std::vector<std::string>(main.begin(), main.end()),
          .NexusDeck = std::vector<std::string>(nexus.begin(), nexus.end())};
}

/// What one seat saw of its duel.
struct SeatPlayed {
  PlayerId Seat{};
  wire::ServerResponse::Seating Seating;
  std::optional<session::Acting> End;
  int Commands = 0;
};

/// One seat as the client takes it: connect, ask the cards, redeem the ticket, wait for the other
/// seat, learn who sits, and play this seat's own moves to the end, calling heads when it is this
/// seat's call.
SeatPlayed PlaySeat(const session::ServerAddress& server, std::string ticket,
                    wire::DecklistDocument deck, std::int64_t seed) {
  const auto link = session::ServerLink::Connect(server);
  link->Catalogue();
  const auto channel = session::SeatedDuelChannel::Redeem(link, std::move(ticket), std::move(deck),
                                                          rules::Fingerprint(), std::nullopt);
  const auto duel = session::RemoteDuelSession::Open(channel, channel->SeatDocument());
  SeatPlayed played{.Seat = channel->Seat()};

  std::optional<session::Acting> acting;
  while (!acting) {
    try {
      acting = duel->ToAct();
    } catch (const session::ServerRefusedException& refused) {
      if (refused.Rule() != wire::ServerRule::MatchNotStarted) throw;
      std::this_thread::yield();
    }
  }
  played.Seating = link->Seats();

  // Each seat draws from its own seed; the other seat's generator is never asked.
  session::SeededDuelChoices choices(seed, seed);
  bool tossed = false;
  while (session::IsOngoing(*acting)) {
    if (!tossed) {
      const auto toss = link->Toss();
      if (toss.Call) {
        tossed = true;
      } else if (toss.Caller == played.Seat) {
        link->CallCoin(wire::CoinFace::Heads);
      }
    }
    if (session::DuelRunner::Advance(*duel, choices, {}, played.Seat, *acting)) {
      ++played.Commands;
    } else {
      std::this_thread::yield();
    }
    acting = duel->ToAct();
  }
  played.End = acting;
  duel->Dispose();
  return played;
}

/// Two players on two devices, against one sandbox: its web API and its game server.
class TwoClients : public WebApiTest {
 protected:
  struct Client {
    std::string Username;
    std::optional<web::AccountLink> Account;
    TemporaryFolder Device;
    std::unique_ptr<decks::DeckStore> Decks;
  };

  void SetUp() override {
    game_ = std::make_unique<GameServer>(arena_, GameServer::Options{.Seed = 77});
    // The bot is never offered: only the other client can pair with a player.
    Start({.BotAfter = 1h, .Settle = 0s}, "127.0.0.1:" + std::to_string(game_->Port()));
  }
  void TearDown() override {
    game_.reset();
    web_.reset();
  }

  /// Registers with the mailed code, signs in, and keeps a starter deck as the Active Deck.
  void Join(Client& client, std::string_view activeDeck) {
    const web::WebLink link(web_->Url());
    const std::string email = client.Username + "@example.com";
    const std::string password = "correct horse battery";
    const auto registered =
        link.RegisterAsync(client.Username, password, email, "2025-06-01", "2025-06-01").Get();
    ASSERT_TRUE(registered.VerificationRequired);
    link.VerifyAsync(client.Username, CodeMailedTo(email)).Get();
    client.Account = link.SignedIn(link.SignInAsync(client.Username, password).Get());

    client.Decks = std::make_unique<decks::DeckStore>(client.Device.Path());
    client.Decks->SetStarters(
        std::make_shared<decks::StarterDecks>([] { return rules::Catalogue(); }));
    OnTheMainThread(client.Decks->BeginAsync(
        client.Username, std::make_shared<decks::WebDeckServer>(*client.Account)));
    client.Decks->SetActiveDeck(std::string(activeDeck));
    OnTheMainThread(client.Decks->UploadAsync());
    ASSERT_EQ(client.Decks->Pending(), 0);

    const web::DecksView stored = client.Account->DecksAsync().Get();
    EXPECT_EQ(stored.ActiveDeck, activeDeck);
  }

  std::unique_ptr<GameServer> game_;
};

TEST_F(TwoClients, PlayARankedDuelThroughTheSandboxAndFindItInTheirHistories) {
  Client ada{.Username = "ada"};
  Client bram{.Username = "bram"};
  ASSERT_NO_FATAL_FAILURE(Join(ada, decks::StarterDecks::MercenariesId));
  ASSERT_NO_FATAL_FAILURE(Join(bram, decks::StarterDecks::PhoenixId));

  // Both queue at once, each naming its own Active Deck.
  Client* const clients[] = {&ada, &bram};
  std::vector<Task<>> queued;
  for (Client* client : clients) {
    queued.push_back(client->Account->EnterRankedQueueAsync(rules::Fingerprint(), {},
                                                            client->Decks->ActiveDeck()));
  }
  for (const Task<>& entry : queued) entry.Get();

  for (Client* client : clients) {
    const auto offered =
        client->Account->PollUntilAsync(web::MatchmakingState::Offered, Seconds(30)).Get();
    ASSERT_TRUE(offered) << client->Username << " was offered no match";
    EXPECT_EQ(offered->Opponent, std::string(client == &ada ? "bram" : "ada"));
  }
  for (Client* client : clients) client->Account->AcceptMatchOfferAsync().Get();

  std::vector<web::MatchmakingAnswer> ready;
  for (Client* client : clients) {
    const auto answer =
        client->Account->PollUntilAsync(web::MatchmakingState::Ready, Seconds(30)).Get();
    ASSERT_TRUE(answer && answer->Ticket && answer->Server) << client->Username;
    ready.push_back(*answer);
  }
  ASSERT_EQ(ready[0].MatchId, ready[1].MatchId);
  ASSERT_NE(ready[0].Seat, ready[1].Seat);
  const auto server = session::ServerAddress::Parse(*ready[0].Server);
  ASSERT_TRUE(server) << *ready[0].Server;

  // Each client plays its own seat on a thread of its own, over its own link.
  SeatPlayed played[2];
  std::exception_ptr failed[2];
  std::vector<std::thread> seats;
  for (int client = 0; client < 2; ++client) {
    const auto deck = clients[client]->Decks->Active();
    ASSERT_TRUE(deck);
    seats.emplace_back([&, client, list = DecklistOf(*deck)] {
      try {
        played[client] = PlaySeat(*server, *ready[client].Ticket, list, 500 + client);
      } catch (...) {
        failed[client] = std::current_exception();
      }
    });
  }
  for (std::thread& seat : seats) seat.join();
  for (const std::exception_ptr& failure : failed) {
    if (failure) std::rethrow_exception(failure);
  }

  for (int client = 0; client < 2; ++client) {
    const SeatPlayed& seat = played[client];
    EXPECT_EQ(wire::Name(seat.Seat), wire::Name(*ready[client].Seat));
    EXPECT_EQ(seat.Seat == PlayerId::One ? seat.Seating.One : seat.Seating.Two,
              clients[client]->Username);
    EXPECT_EQ(seat.Seat == PlayerId::One ? seat.Seating.Two : seat.Seating.One,
              clients[1 - client]->Username);
    EXPECT_GT(seat.Commands, 0) << clients[client]->Username << " made no move";
  }
  ASSERT_TRUE(played[0].End && played[1].End);
  const wire::GameResult result = played[0].End->Result;
  EXPECT_EQ(result, played[1].End->Result);
  const web::DuelOutcome outcome = result.Is<wire::GameResult::Draw>() ? web::DuelOutcome::Draw
                                   : result.Get<wire::GameResult::Won>().Player == PlayerId::One
                                       ? web::DuelOutcome::WonByOne
                                       : web::DuelOutcome::WonByTwo;
  const std::string seatOne = played[0].Seat == PlayerId::One ? "ada" : "bram";
  const std::string seatTwo = seatOne == "ada" ? "bram" : "ada";

  // The game server reports the end on its own thread; the histories have it once it has heard.
  std::optional<web::DuelView> found;
  for (Client* client : clients) {
    SCOPED_TRACE(client->Username);
    wire::List<web::DuelView> duels = client->Account->DuelsAsync().Get();
    const auto deadline = std::chrono::steady_clock::now() + 1min;
    while (duels.empty() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::yield();
      duels = client->Account->DuelsAsync().Get();
    }
    ASSERT_EQ(duels.size(), 1u);
    const web::DuelView& duel = duels[0];
    EXPECT_EQ(duel.MatchId, ready[0].MatchId);
    EXPECT_TRUE(duel.Rated);
    EXPECT_TRUE(duel.Yours);
    EXPECT_EQ(duel.Ending, web::DuelEnding::Decided);
    EXPECT_EQ(duel.Outcome, outcome);
    ASSERT_EQ(duel.Seats.size(), 2u);
    EXPECT_EQ(duel.Seats[0].Account, seatOne);
    EXPECT_EQ(duel.Seats[1].Account, seatTwo);
    // A decided ranked duel moves both ratings, the winner's up and the loser's down.
    for (const web::DuelSeatView& seat : duel.Seats) {
      ASSERT_TRUE(seat.RatingBefore && seat.RatingAfter) << seat.Account;
      const bool won = outcome == (seat.Seat == web::DuelSeat::One ? web::DuelOutcome::WonByOne
                                                                   : web::DuelOutcome::WonByTwo);
      if (outcome != web::DuelOutcome::Draw) {
        EXPECT_EQ(*seat.RatingAfter > *seat.RatingBefore, won) << seat.Account;
      }
    }
    EXPECT_EQ(duel.Record, web::ReplayRecord::Kept);
    EXPECT_EQ(client->Account->MatchmakingStateAsync().Get().State, web::MatchmakingState::Idle);
    if (found) EXPECT_EQ(duel.Duel, found->Duel);
    found = duel;
  }

  // The replay, read through the web API, plays again in the rules library to the same end.
  const web::DuelView one = bram.Account->DuelAsync(found->Duel).Get();
  ASSERT_TRUE(one.Replayable && one.Replay);
  const session::ReplayOpening opening =
      session::InProcessReplay::Open("baseset", *one.Replay, PlayerId::One);
  const auto* opened = opening.As<session::ReplayOpening::Opened>();
  ASSERT_TRUE(opened) << opening;
  std::optional<session::ReplayFrame> last;
  int frames = 0;
  while (auto frame = opened->Replay->Next()) {
    ++frames;
    last = std::move(frame);
  }
  EXPECT_EQ(frames, opened->Replay->FrameCount());
  EXPECT_EQ(frames, played[0].Commands + played[1].Commands + 1);
  ASSERT_TRUE(last);
  EXPECT_EQ(last->View.Result, result);
  opened->Replay->Dispose();
}

}  // namespace
}  // namespace quennath::sandbox
