#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include "core/clock.h"
#include "rules/bot/bot.h"
#include "sandbox/arena.h"
#include "sandbox/faults.h"

namespace quennath::sandbox {

/// The sandbox's game server: a listener on the loopback address that hosts duels over the rules
/// core, one JSON document per line in each direction, a request and then its answer.
///
/// Seats are taken with a ticket of the `Arena` or, where it allows, by account name; spectators
/// watch; a seat whose link drops is held for its player to come back, and abandoned when the
/// allowance runs out. Seats of the sandbox's own bot are played on threads of the server, with a
/// pause before each move (`Options::BotPause`). Every
/// decided duel goes to `Arena::Finish` with its record.
///
/// Made and destroyed on one thread; destruction closes every connection and joins every thread.
/// All time comes from the `Clock`.
class GameServer {
 public:
  struct Options {
    /// 0 takes a free one.
    int Port = 0;
    /// Whether `RedeemSeat` is served, and whether `CreateMatch` and `JoinMatch` are.
    bool TakesTickets = true;
    bool SeatsByAccount = true;
    /// A connection that sends nothing for this long is closed.
    Seconds Silence = std::chrono::seconds(15);
    /// How long a seat whose link dropped is kept for its player.
    Seconds ReconnectAllowance = std::chrono::seconds(60);
    /// How long the caller has to call the coin before the server calls heads for it.
    Seconds CallWindow = std::chrono::seconds(10);
    /// How long the sandbox's bot waits before each of its moves, so that a person can follow its
    /// duel; the longer pause while anyone watches the match. Zero plays at once.
    Seconds BotPause = std::chrono::milliseconds(500);
    Seconds WatchedBotPause = std::chrono::seconds(1);
    /// The moves and forfeits after which a duel is stopped undecided.
    int MoveLimit = 5000;
    rules::Tier Sparring = rules::Tier::Medium;
    rules::Effort SparringEffort{};
    /// Seeds the duels, tosses and bots, for a test that wants the same matches every time.
    std::optional<std::uint64_t> Seed;
    /// The faults planned for the game server (`FaultTarget::Game`), consulted before each
    /// request is answered; none breaks nothing. Ending the server lets its stalls go for good.
    std::shared_ptr<FaultPlan> Faults;
  };

  explicit GameServer(Arena& arena) : GameServer(arena, Options{}) {}
  /// Listens at once, and sets the arena's `OnPlanned` hook; destruction takes it back.
  GameServer(Arena& arena, Options options);
  ~GameServer();
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  int Port() const;

 private:
  class Host;
  std::unique_ptr<Host> host_;
};

}  // namespace quennath::sandbox
