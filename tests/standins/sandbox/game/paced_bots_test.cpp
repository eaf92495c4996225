#include <chrono>

#include "core/clock.h"
#include "game_server_fixture.h"

namespace quennath::sandbox {
namespace {

using namespace std::chrono_literals;
using wire::PlayerId;

constexpr Seconds kPause = 250ms;
constexpr Seconds kWatchedPause = 1500ms;

class PacedBots : public GameServerTest {
 protected:
  void SetUp() override {
    auto options = Quick();
    options.BotPause = kPause;
    options.WatchedBotPause = kWatchedPause;
    Start(options);
  }

  DrivenClock clock;
};

// Unpaced, the bots would not wait on the clock at all, and `AwaitWaiter` would give up.
TEST_F(PacedBots, AWatchedBotDuelTakesOneMoveForEachLongerPauseAndShowsItsHpLive) {
  const std::int64_t match =
      arena.Plan(false, {Sitter{.IsBot = true}, Sitter{.IsBot = true}}).Match;
  clock.AwaitWaiter(kPause);

  const auto link = Connect();
  const auto channel = session::WatchingDuelChannel::Take(link, match);
  const auto duel = session::RemoteDuelSession::Open(channel, channel->WatchDocument());
  const auto hp = [&](PlayerId seat) { return duel->Spectate(seat).Near.Board.Hp; };
  clock.Advance(kPause);

  int moves = 0;
  while (hp(PlayerId::One) == 20 && hp(PlayerId::Two) == 20) {
    ASSERT_LT(moves, 400) << "nobody was hurt";
    ASSERT_TRUE(duel->Spectate(PlayerId::One).Result.Is<wire::GameResult::Ongoing>());
    clock.AwaitWaiter(kWatchedPause);
    clock.Advance(kWatchedPause);
    ++moves;
  }
  // The bot to act has gone back to its pause, so nothing moves while the two are compared.
  clock.AwaitWaiter(kWatchedPause);
  const auto live = arena.Live();
  ASSERT_EQ(live.size(), 1U);
  EXPECT_EQ(live[0].Hp[0], hp(PlayerId::One));
  EXPECT_EQ(live[0].Hp[1], hp(PlayerId::Two));
  EXPECT_LT(std::min(live[0].Hp[0], live[0].Hp[1]), 20);
  EXPECT_EQ(live[0].Turn, duel->Spectate(PlayerId::One).TurnNumber);
  EXPECT_EQ(FinishedSoFar(), std::nullopt);
}

TEST_F(PacedBots, APlannedBotDressesItsSideOfTheTableAsPlanned) {
  const std::int64_t match =
      arena
          .Plan(false, {Sitter{.IsBot = true}, Sitter{.Account = "Mirelle",
                                                      .IsBot = true,
                                                      .Sleeve = "tidal",
                                                      .Playmat = "sky-palace",
                                                      .Arena = "the-dark-woods"}})
          .Match;
  const auto link = Connect();
  session::WatchingDuelChannel::Take(link, match);
  const wire::ServerResponse::Seating seating = link->Seats();
  EXPECT_EQ(seating.One, "Sparring bot");
  EXPECT_EQ(seating.OneSleeve, std::nullopt);
  EXPECT_EQ(seating.OnePlaymat, std::nullopt);
  EXPECT_EQ(seating.OneArena, std::nullopt);
  EXPECT_EQ(seating.Two, "Mirelle");
  EXPECT_EQ(seating.TwoSleeve, "tidal");
  EXPECT_EQ(seating.TwoPlaymat, "sky-palace");
  EXPECT_EQ(seating.TwoArena, "the-dark-woods");
}

}  // namespace
}  // namespace quennath::sandbox
