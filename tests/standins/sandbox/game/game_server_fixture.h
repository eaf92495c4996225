#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sandbox/arena.h"
#include "sandbox/game/game_server.h"
#include "session/remote_duel_session.h"
#include "session/server/seated_duel_channel.h"
#include "session/server/server_errors.h"
#include "session/server/server_link.h"
#include "session/server/watching_duel_channel.h"
#include "wire/server_messages.h"

namespace quennath::sandbox {

/// A game server of its own on a free loopback port, with an arena that keeps what it finished,
/// talked to through the client's own classes.
class GameServerTest : public testing::Test {
 protected:
  GameServerTest();
  ~GameServerTest() override;

  /// Starts the server; a test that drives the clock makes its `DrivenClock` first.
  void Start(GameServer::Options options = Quick());
  /// Quick bots that play without pausing.
  static GameServer::Options Quick();

  std::shared_ptr<session::ServerLink> Connect() const;
  static wire::DecklistDocument StarterDeck(int which = 0);

  /// A seat as the client holds one: its link, its channel and the session over it.
  struct Seat {
    std::shared_ptr<session::ServerLink> Link;
    std::shared_ptr<session::SeatedDuelChannel> Channel;
    std::unique_ptr<session::RemoteDuelSession> Duel;

    std::int64_t Match() const { return Channel->Match(); }
    wire::PlayerId Chair() const { return Channel->Seat(); }
  };

  /// A seat of `account` in a new match, or in `match`.
  Seat SitAs(const std::string& account, std::optional<std::int64_t> match = {});
  Seat Redeem(const std::string& ticket, std::optional<std::string> fingerprint = std::nullopt);
  /// A match that the web API made between `account` in seat One and the sparring bot.
  std::int64_t AgainstTheBot(const std::string& account);
  std::string TicketOf(std::int64_t match, const std::string& account);

  /// Calls heads when `seat` is the caller, so that no call window is left open.
  static void CallIfAsked(session::ServerLink& link, wire::PlayerId seat);

  /// Waits for the arena to be told that a duel finished.
  FinishedDuel AwaitFinished();
  std::optional<FinishedDuel> FinishedSoFar();

  Arena arena;
  std::unique_ptr<GameServer> server;

 private:
  std::mutex finishedLock_;
  std::condition_variable finishedWake_;
  std::vector<FinishedDuel> finished_;
};

/// Runs `work` and gives the rule of the refusal that it threw; none when it threw nothing.
std::optional<wire::ServerRule> RefusalOf(const std::function<void()>& work);

}  // namespace quennath::sandbox
