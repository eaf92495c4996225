/*
 * Gives the game server tests their common ground: an arena that records finished duels, a server
 * over it, and helpers that take seats through the client's own classes. A seat is built in three
 * steps, link, channel and session, and a refusal in one of them leaves as an exception that
 * RefusalOf can turn into a rule. Finished duels pass from the arena's hook to the test through a
 * list guarded by a lock. Start must come before the helpers that connect, because they ask the
 * server for its port.
 */
#include "game_server_fixture.h"

#include <chrono>
#include <utility>

#include "rules/cards/card_set.h"
#include "rules/cards/decks.h"

namespace quennath::sandbox {

GameServerTest::GameServerTest() {
  // The hook may run on a server thread while the test reads the list, hence the lock.
  arena.SetOnFinished([this](const FinishedDuel& duel) {
    const std::lock_guard lock(finishedLock_);
    finished_.push_back(duel);
    finishedWake_.notify_all();
  });
}

// The hook writes to members declared after the server, which would be destroyed before it. Ending
// the server here keeps a late report from reaching them.
GameServerTest::~GameServerTest() { server.reset(); }

GameServer::Options GameServerTest::Quick() {
  return {.BotPause = Seconds::zero(),
          .WatchedBotPause = Seconds::zero(),
          .SparringEffort = {.Deadline = std::chrono::seconds(3), .Scale = 0.25},
          .Seed = 2024};
}

void GameServerTest::Start(GameServer::Options options) {
  server = std::make_unique<GameServer>(arena, std::move(options));
}

std::shared_ptr<session::ServerLink> GameServerTest::Connect() const {
  return session::ServerLink::Connect({.Host = "127.0.0.1", .Port = server->Port()});
}

// Nothing checks the index, so it must name an existing bot deck; SitAs plays deck 0 and Redeem
// deck 1.
wire::DecklistDocument GameServerTest::StarterDeck(int which) {
  const auto& deck = rules::BotDecks()[static_cast<std::size_t>(which)];
  return {.MainDeck = deck.Main, .NexusDeck = deck.Nexus};
}

GameServerTest::Seat GameServerTest::SitAs(const std::string& account,
                                           std::optional<std::int64_t> match) {
  Seat seat{.Link = Connect()};
  seat.Channel = session::SeatedDuelChannel::Take(seat.Link,
                                                  {.Account = account,
                                                   .Decklist = StarterDeck(),
                                                   .CardSetFingerprint = rules::Fingerprint(),
                                                   .Sleeve = account + "-sleeve"},
                                                  match);
  seat.Duel = session::RemoteDuelSession::Open(seat.Channel, seat.Channel->SeatDocument());
  return seat;
}

// Without a fingerprint the true one is sent, so a caller passes one just to provoke a mismatch.
GameServerTest::Seat GameServerTest::Redeem(const std::string& ticket,
                                            std::optional<std::string> fingerprint) {
  Seat seat{.Link = Connect()};
  seat.Channel = session::SeatedDuelChannel::Redeem(
      seat.Link, ticket, StarterDeck(1), fingerprint ? fingerprint : rules::Fingerprint(),
      "ticketed-sleeve");
  seat.Duel = session::RemoteDuelSession::Open(seat.Channel, seat.Channel->SeatDocument());
  return seat;
}

std::int64_t GameServerTest::AgainstTheBot(const std::string& account) {
  return arena.Plan(true, {Sitter{.Account = account}, Sitter{.IsBot = true}}).Match;
}

std::string GameServerTest::TicketOf(std::int64_t match, const std::string& account) {
  auto ticket = arena.TicketFor(match, account);
  // An expectation, because a fatal assertion cannot be used in a function that returns a value;
  // the empty text lets the caller go on.
  EXPECT_TRUE(ticket) << "no ticket for " << account << " in match " << match;
  return ticket ? ticket->Ticket : "";
}

void GameServerTest::CallIfAsked(session::ServerLink& link, wire::PlayerId seat) {
  if (link.Toss().Caller == seat) link.CallCoin(wire::CoinFace::Heads);
}

FinishedDuel GameServerTest::AwaitFinished() {
  std::unique_lock lock(finishedLock_);
  // A bound on real time for a server that never reports, not a pause: the wait ends at the report.
  const bool told =
      finishedWake_.wait_for(lock, std::chrono::minutes(4), [&] { return !finished_.empty(); });
  if (!told) throw std::runtime_error("no duel was reported finished");
  // The report is not taken out of the list, so a second call returns the same first duel at once.
  return finished_.front();
}

std::optional<FinishedDuel> GameServerTest::FinishedSoFar() {
  const std::lock_guard lock(finishedLock_);
  if (finished_.empty()) return std::nullopt;
  return finished_.front();
}

// Other exceptions pass through, so a lost link fails the test instead of looking like a request
// that was granted.
std::optional<wire::ServerRule> RefusalOf(const std::function<void()>& work) {
  try {
    work();
  } catch (const session::ServerRefusedException& refused) {
    return refused.Rule();
  }
  return std::nullopt;
}

}  // namespace quennath::sandbox
