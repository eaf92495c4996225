/*
 * Runs bots that pause between moves on a driven clock, so that the test decides when a bot may
 * move. The steps alternate: wait until a bot is in its pause, look at or change the duel while it
 * stands still, then advance the clock by that pause. This shows the longer pause of a watched
 * duel, the dress and badge of a planned bot, and a concession that arrives during a pause.
 */
#include <chrono>
#include <optional>
#include <thread>

#include "core/clock.h"
#include "game_server_fixture.h"
#include "session/runner/duel_runner.h"
#include "session/runner/seeded_duel_choices.h"

namespace quennath::sandbox {
namespace {

using namespace std::chrono_literals;
using wire::PlayerId;

// The two spans differ so that waiting for one of them tells which pause the bot has chosen.
constexpr Seconds kPause = 250ms;
constexpr Seconds kWatchedPause = 1500ms;

class PacedBots : public GameServerTest {
 protected:
  // The clock member exists by the time SetUp runs, so the server starts on driven time.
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
  // Nobody is watching yet, so the first pause is the short one.
  clock.AwaitWaiter(kPause);

  const auto link = Connect();
  const auto channel = session::WatchingDuelChannel::Take(link, match);
  const auto duel = session::RemoteDuelSession::Open(channel, channel->WatchDocument());
  const auto hp = [&](PlayerId seat) { return duel->Spectate(seat).Near.Board.Hp; };
  // Ends the short pause that began before the watcher came; the pauses after it are expected to
  // be the longer ones.
  clock.Advance(kPause);

  int moves = 0;
  // Both sides start at 20, so the loop ends with the first change. The cap of 400 moves stops a
  // duel in which nobody is hurt.
  while (hp(PlayerId::One) == 20 && hp(PlayerId::Two) == 20) {
    ASSERT_LT(moves, 400) << "nobody was hurt";
    ASSERT_TRUE(duel->Spectate(PlayerId::One).Result.Is<wire::GameResult::Ongoing>());
    // Waiting before each step makes one Advance release one pause, and so one move; advancing
    // early could run past a bot that is still thinking.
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
  // Shows that the live list carries the loss itself, and not just two equal starting values.
  EXPECT_LT(std::min(live[0].Hp[0], live[0].Hp[1]), 20);
  EXPECT_EQ(live[0].Turn, duel->Spectate(PlayerId::One).TurnNumber);
  EXPECT_EQ(FinishedSoFar(), std::nullopt);
}

TEST_F(PacedBots, APlannedBotDressesAndBadgesItsSideOfTheTableAsPlanned) {
  const std::int64_t match =
      arena
          .Plan(false, {Sitter{.IsBot = true}, Sitter{.Account = "Mirelle",
                                                      .IsBot = true,
                                                      .Sleeve = "tidal",
                                                      .Playmat = "sky-palace",
                                                      .Arena = "the-dark-woods",
                                                      .Rank = SitterRank{"Gold", 1},
                                                      .Avatar = "p1-avatar"}})
          .Match;
  const auto link = Connect();
  // The returned channel is not needed, but the call is: it makes the link a watcher, and a link
  // that neither sits nor watches is refused when it asks for the seats.
  session::WatchingDuelChannel::Take(link, match);
  const wire::ServerResponse::Seating seating = link->Seats();
  // Planned without an account, the first bot gets this standard name, while the second shows the
  // account it was given.
  EXPECT_EQ(seating.One, "SparringBot");
  EXPECT_EQ(seating.OneSleeve, std::nullopt);
  EXPECT_EQ(seating.OnePlaymat, std::nullopt);
  EXPECT_EQ(seating.OneArena, std::nullopt);
  EXPECT_EQ(seating.Two, "Mirelle");
  EXPECT_EQ(seating.TwoSleeve, "tidal");
  EXPECT_EQ(seating.TwoPlaymat, "sky-palace");
  EXPECT_EQ(seating.TwoArena, "the-dark-woods");
  // Each seat's badge as the plan gave it; the first was planned with none.
  EXPECT_EQ(seating.OneRank, std::nullopt);
  EXPECT_EQ(seating.OneAvatar, std::nullopt);
  ASSERT_TRUE(seating.TwoRank);
  EXPECT_EQ(seating.TwoRank->Tier, "Gold");
  EXPECT_EQ(seating.TwoRank->Division, 1);
  EXPECT_EQ(seating.TwoAvatar, "p1-avatar");
}

// The bot reads the duel again after its pause; a concession made meanwhile leaves it nothing to
// play, which once took the whole sandbox down with it.
TEST_F(PacedBots, APlayerWhoConcedesWhileTheBotPausesLosesAndTheServerGoesOn) {
  const std::int64_t match = AgainstTheBot("ada");
  const Seat ada = Redeem(TicketOf(match, "ada"));
  CallIfAsked(*ada.Link, PlayerId::One);
  session::SeededDuelChoices choices(41, 42);
  for (int moves = 0;; ++moves) {
    ASSERT_LT(moves, 400) << "the bot never came to act";
    const session::Acting acting = ada.Duel->ToAct();
    ASSERT_TRUE(session::IsOngoing(acting));
    // Leaves the loop with the bot to act and its move still to come, since its pause cannot end
    // until the clock is moved.
    if (acting.ToAct && *acting.ToAct != PlayerId::One) break;
    // When nothing could be advanced, the thread gives way so that the server can get on before
    // the next look.
    if (!session::DuelRunner::Advance(*ada.Duel, choices, {}, PlayerId::One, acting))
      std::this_thread::yield();
  }
  // The bot must already be in its pause; otherwise the concession could come before it had read
  // the duel.
  clock.AwaitWaiter(kPause);

  const auto offer = ada.Duel->Actions(PlayerId::One);
  std::optional<session::OfferedAction> concession;
  for (const auto& offered : offer->Actions())
    if (offered.Action().Is<wire::DuelAction::Concede>()) concession = offered;
  ASSERT_TRUE(concession) << "no concession was offered while the bot was to act";
  ada.Duel->Submit(concession->Choose());
  // Wakes the bot into a duel that is already over.
  clock.Advance(kPause);

  const FinishedDuel finished = AwaitFinished();
  EXPECT_EQ(finished.Match, match);
  EXPECT_EQ(finished.Winner, PlayerId::Two);
  // The duel is lost, but the server still answers on the same link.
  EXPECT_EQ(ada.Link->Seats().One, "ada");
}

}  // namespace
}  // namespace quennath::sandbox
