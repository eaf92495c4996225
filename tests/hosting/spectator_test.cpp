#include "hosting/spectator_watch.h"

#include "hosting/spectator_behaviour.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/errors.h"
#include "sandbox/arena.h"
#include "sandbox/faults.h"
#include "sandbox/game/game_server.h"
#include "session/duel_session.h"
#include "session/remote_duel_session.h"
#include "session/server/server_errors.h"
#include "session/server/server_link.h"
#include "session/server/watching_duel_channel.h"

namespace quennath::hosting {
namespace {

using namespace std::chrono_literals;
using sandbox::Fault;
using sandbox::FaultKind;
using sandbox::FaultTarget;
using wire::PlayerId;

/// Waits in real time for what the watch's thread does; true once `holds`.
bool Settles(const std::function<bool()>& holds, std::chrono::seconds within = 60s) {
  const auto giveUp = std::chrono::steady_clock::now() + within;
  while (!holds()) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

Fault OnPlay(FaultKind kind) {
  return {.Kind = kind, .Target = FaultTarget::Game, .Path = "Play", .Times = 1};
}

/// A game server of the test's own, whose two bots duel each other in one match.
class SpectatorTest : public testing::Test {
 protected:
  ~SpectatorTest() override {
    if (watch) watch->Dispose();
    if (reference) reference->Dispose();
    server.reset();
  }

  /// `pause` is the bots' wait before each move while the match is watched, and before it.
  void Start(Seconds pause) {
    server = std::make_unique<sandbox::GameServer>(
        arena, sandbox::GameServer::Options{
                   .BotPause = pause,
                   .WatchedBotPause = pause,
                   .SparringEffort = {.Deadline = std::chrono::seconds(3), .Scale = 0.25},
                   .Seed = 2024,
                   .Faults = faults});
    match =
        arena.Plan(false, {sandbox::Sitter{.IsBot = true}, sandbox::Sitter{.IsBot = true}}).Match;
    // A spectator of the test's own, whose log from revision 0 is what the server told.
    const auto link = session::ServerLink::Connect(Address());
    const auto channel = session::WatchingDuelChannel::Take(link, match);
    reference = session::RemoteDuelSession::Open(channel, channel->WatchDocument());
  }

  session::ServerAddress Address() const { return {.Host = "127.0.0.1", .Port = server->Port()}; }

  void Watch(std::optional<std::int64_t> watched = std::nullopt) {
    watch = SpectatorWatch::On(Address(), watched.value_or(match), PlayerId::Two, 5ms);
  }

  /// Takes what the watch handed out since the last call.
  void Collect() {
    for (const wire::EventView& event : watch->Heard()) heard.push_back(event);
    if (auto view = watch->Arrived()) {
      last = std::move(view);
      ++views;
    }
  }

  bool Decided() const { return last && !last->Result.Is<wire::GameResult::Ongoing>(); }

  /// Every event the server's spectator log holds, compared with those the watch handed out.
  void ExpectTheServersLog() {
    const session::Recount told = reference->SpectatorEventsSince(0);
    ASSERT_TRUE(told.Is<session::Recount::Since>());
    const auto& events = told.Get<session::Recount::Since>().Events;
    ASSERT_EQ(heard.size(), events.size()) << "an event was lost or told twice";
    for (std::size_t at = 0; at < heard.size(); ++at)
      // Lists compare by identity, so the events compare by what they print.
      EXPECT_EQ(testing::PrintToString(heard[at]), testing::PrintToString(events[at]))
          << "event " << at;
  }

  std::shared_ptr<sandbox::FaultPlan> faults = std::make_shared<sandbox::FaultPlan>();
  sandbox::Arena arena;
  std::unique_ptr<sandbox::GameServer> server;
  std::int64_t match = 0;
  std::unique_ptr<session::RemoteDuelSession> reference;
  std::unique_ptr<SpectatorWatch> watch;
  std::vector<wire::EventView> heard;
  std::optional<wire::SpectatorView> last;
  int views = 0;
};

TEST_F(SpectatorTest, FollowsADuelToItsEndWithEveryEventOnce) {
  Start(20ms);
  Watch();
  ASSERT_TRUE(Settles([&] {
    Collect();
    return Decided();
  }));
  EXPECT_GT(views, 2) << "the duel should have been seen as it went";
  EXPECT_EQ(last->Seat, PlayerId::Two);
  EXPECT_FALSE(watch->Printed().Printings.empty());
  ASSERT_TRUE(watch->Seating());
  EXPECT_EQ(watch->Seating()->Match, match);
  EXPECT_EQ(watch->Health(), LinkHealth::Healthy);
  ExpectTheServersLog();
  EXPECT_EQ(watch->Stopped(), nullptr);
}

TEST_F(SpectatorTest, TakesTheWatchBackAfterDropsWithoutAskingTheCatalogueAgain) {
  Start(20ms);
  Watch();
  ASSERT_TRUE(Settles([&] {
    Collect();
    return views > 0;
  }));
  // Were the catalogue asked again, the reconnection would meet this refusal and stop.
  faults->Add({.Kind = FaultKind::Refuse, .Target = FaultTarget::Game, .Path = "Catalogue"});
  for (int drop = 0; drop < 3; ++drop) {
    faults->Add(OnPlay(FaultKind::Drop));
    ASSERT_TRUE(Settles([&] {
      Collect();
      return faults->Planned().size() == 1;
    })) << "drop "
        << drop;
  }
  ASSERT_TRUE(Settles([&] {
    Collect();
    return Decided();
  }));
  EXPECT_EQ(watch->Stopped(), nullptr);
  EXPECT_EQ(watch->Health(), LinkHealth::Healthy);
  ExpectTheServersLog();
}

TEST_F(SpectatorTest, AViewWhoseEventsWereCutOffIsStillDrawnAfterTheReconnection) {
  // The bots never move, so the view after the reconnection reads exactly as the one before it.
  Start(1h);
  // The first request of the duel (the view) passes; the second (its events) is dropped.
  faults->Add(OnPlay(FaultKind::Delay));
  faults->Add(OnPlay(FaultKind::Drop));
  Watch();
  ASSERT_TRUE(Settles([&] {
    Collect();
    return views > 0;
  })) << "the unchanged view after the reconnection was never drawn";
  EXPECT_TRUE(faults->Planned().empty());
  ExpectTheServersLog();
}

TEST_F(SpectatorTest, ARefusedWatchStopsWithTheServersSentenceOnce) {
  Start(1h);
  Watch(4242);
  std::exception_ptr stopped;
  ASSERT_TRUE(Settles([&] { return (stopped = watch->Stopped()) != nullptr; }));
  EXPECT_EQ(Describe(stopped), "The server refused that: there is no match 4242");
  EXPECT_EQ(watch->Stopped(), nullptr) << "a failure is handed out once";
  EXPECT_FALSE(watch->Arrived());
}

TEST_F(SpectatorTest, LeavingAtAnyMomentEndsAtOnceAndReportsNothing) {
  Start(1h);
  struct Moment {
    const char* name;
    std::optional<Fault> stalled;
    int passes;
  };
  const Moment moments[] = {
      {"at once", std::nullopt, 0},
      {"while the watch is taken",
       Fault{.Kind = FaultKind::Stall, .Target = FaultTarget::Game, .Path = "WatchMatch"}, 0},
      {"in the catalogue",
       Fault{.Kind = FaultKind::Stall, .Target = FaultTarget::Game, .Path = "Catalogue"}, 0},
      {"in an exchange of the duel", OnPlay(FaultKind::Stall), 0},
      {"while it waits out the interval", std::nullopt, 1},
  };
  for (const Moment& moment : moments) {
    SCOPED_TRACE(moment.name);
    faults->Clear();
    if (moment.stalled) faults->Add(*moment.stalled);
    Watch();
    if (moment.stalled) std::this_thread::sleep_for(50ms);
    if (moment.passes) ASSERT_TRUE(Settles([&] { return watch->Arrived().has_value(); }));
    const auto start = std::chrono::steady_clock::now();
    watch->Dispose();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    EXPECT_EQ(watch->Stopped(), nullptr);
    watch.reset();
  }
}

}  // namespace
}  // namespace quennath::hosting

namespace quennath::hosting {
namespace {

TEST(QuennathSpectatorBehaviour, ABehaviourWithNothingToDrawOnReportsItWithoutAWatch) {
  QuennathSpectatorBehaviour behaviour;
  behaviour.Watch(nullptr, nullptr, "127.0.0.1:9001", 7, PlayerId::One, 250);
  EXPECT_FALSE(behaviour.Following());
  EXPECT_EQ(Describe(behaviour.Stopped()),
            "this spectator has no presenter to show the duel on, so there is nothing for a watch "
            "to draw. Point its `presenter` field at the DuelPresenter that draws the board");
  EXPECT_EQ(behaviour.Health(), LinkHealth::Healthy);
}

}  // namespace
}  // namespace quennath::hosting
