/*
 * Plays whole duels against a running game server and compares what the players or spectators saw
 * with what the server reports afterwards. One helper moves a seat until the duel is decided; the
 * other reopens the finished record and returns the result in its final frame. The tests start the
 * server, sit down or watch, then wait for the finished duel, and only then read its record.
 */
#include <thread>
#include <variant>

#include "game_server_fixture.h"
#include "rules/replay/replay.h"
#include "session/runner/duel_runner.h"
#include "session/runner/seeded_duel_choices.h"

namespace quennath::sandbox {
namespace {

using session::Acting;
using session::DuelRunner;
using testing::Contains;
using testing::Field;
using testing::Optional;
using wire::PlayerId;
using wire::ServerRule;

/// Plays `seat` at random until the duel is decided, while the server's bot plays the other.
Acting PlaySeat(session::IDuelSession& duel, PlayerId seat) {
  // Constant seeds keep this seat's choices free of any random source that changes from run to
  // run.
  session::SeededDuelChoices choices(41, 42);
  for (;;) {
    const Acting acting = duel.ToAct();
    if (!session::IsOngoing(acting)) return acting;
    // A false answer means that nothing was moved for this seat, as while the bot is to act. The
    // loop then gives up its time slice and asks again, so it polls until the duel is decided.
    if (!DuelRunner::Advance(duel, choices, {}, seat, acting)) std::this_thread::yield();
  }
}

/// The result that the last frame of `record` shows, played again from seat One.
wire::GameResult ReplayedResult(const std::string& record) {
  // Opening gives either a replay or the reason the record is out of date. The reason is thrown,
  // so the test fails with its text and the null pointer is not followed.
  auto opened = rules::Replay::Open("baseset", record, PlayerId::One);
  auto* replay = std::get_if<rules::Replay>(&opened);
  if (!replay) throw std::runtime_error(std::get<rules::Replay::OutOfDate>(opened).Detail);
  EXPECT_GT(replay->FrameCount(), 2);
  // Each frame overwrites the one before it, so when the frames run out this holds the final one.
  std::optional<rules::Replay::Frame> last;
  while (auto frame = replay->Next()) last = std::move(frame);
  return last->View.Result;
}

TEST_F(GameServerTest, ATicketedSeatPlaysAWholeDuelAgainstTheBotAndTheArenaGetsItsReplay) {
  Start();
  // The ticket belongs to one match and one account, so the match has to exist before its ticket
  // can be redeemed.
  const std::int64_t match = AgainstTheBot("ada");
  const Seat ada = Redeem(TicketOf(match, "ada"));
  EXPECT_EQ(ada.Match(), match);
  EXPECT_EQ(ada.Chair(), PlayerId::One);
  const auto& link = ada.Link;

  const auto seating = link->Seats();
  EXPECT_EQ(seating.One, "ada");
  EXPECT_EQ(seating.Two, "SparringBot");
  EXPECT_EQ(seating.OneSleeve, "ticketed-sleeve");
  EXPECT_THAT(arena.Live(), Contains(Field(&LiveDuel::Match, match)));
  // Seat One calls the coin only if it is asked to. In either case the toss must hold a call
  // afterwards.
  CallIfAsked(*link, PlayerId::One);
  EXPECT_TRUE(link->Toss().Call);

  const Acting end = PlaySeat(*ada.Duel, PlayerId::One);

  const FinishedDuel finished = AwaitFinished();
  EXPECT_EQ(finished.Match, match);
  EXPECT_TRUE(finished.Ranked);
  EXPECT_EQ(finished.Seats[0].Account, "ada");
  EXPECT_TRUE(finished.Seats[1].IsBot);
  // Only a won result carries a player. For any other outcome the report must name no winner.
  if (const auto* won = end.Result.As<wire::GameResult::Won>()) {
    EXPECT_EQ(finished.Winner, won->Player);
  } else {
    EXPECT_EQ(finished.Winner, std::nullopt);
  }
  EXPECT_THAT(finished.Ending, testing::AnyOf("Hp", "Declared"));
  EXPECT_GE(finished.Turns, 1);
  EXPECT_EQ(ReplayedResult(finished.Record), end.Result);
  // The match was listed as live before play. Once its report has arrived it must be gone from
  // that list, and its ticket with it.
  EXPECT_THAT(arena.Live(), testing::IsEmpty());
  EXPECT_EQ(arena.TicketFor(match, "ada"), std::nullopt);
}

TEST_F(GameServerTest, ASpectatorWatchesTwoBotsToTheEndAndMayNotPlay) {
  Start();
  const std::int64_t match =
      arena.Plan(false, {Sitter{.IsBot = true}, Sitter{.IsBot = true}}).Match;
  const auto link = Connect();
  const auto channel = session::WatchingDuelChannel::Take(link, match);
  const auto duel = session::RemoteDuelSession::Open(channel, channel->WatchDocument());

  EXPECT_EQ(duel->Spectate(PlayerId::Two).Seat, PlayerId::Two);
  EXPECT_THAT(arena.Live(), Contains(Field(&LiveDuel::Spectators, 1)));
  // Calls reserved for a seat, kept as closures so that one loop can expect the same refusal from
  // each. The label tells which call broke the rule.
  const std::pair<const char*, std::function<void()>> seatsOnly[] = {
      {"view", [&] { duel->View(PlayerId::One); }},
      {"revealed", [&] { duel->Revealed(PlayerId::Two); }},
      {"actions", [&] { duel->Actions(PlayerId::One); }},
      {"events", [&] { duel->EventsSince(0, PlayerId::Two); }},
      {"call", [&] { link->CallCoin(wire::CoinFace::Tails); }},
  };
  for (const auto& [what, ask] : seatsOnly)
    EXPECT_EQ(RefusalOf(ask), ServerRule::NotForSpectators) << what;

  const FinishedDuel finished = AwaitFinished();
  EXPECT_EQ(finished.Match, match);
  // This view is taken after the report has arrived, so the watching session must still answer
  // once the duel is over, and with a decided result.
  const wire::SpectatorView last = duel->Spectate(PlayerId::One);
  EXPECT_FALSE(last.Result.Is<wire::GameResult::Ongoing>());
  EXPECT_EQ(ReplayedResult(finished.Record), last.Result);
  const auto heard = duel->SpectatorEventsSince(0);
  // The answer may take another form than a list of events, so its kind is settled before the list
  // is read.
  ASSERT_TRUE(heard.Is<session::Recount::Since>());
  EXPECT_GT(heard.Get<session::Recount::Since>().Events.size(), 10U);
}

TEST_F(GameServerTest, ADuelPastItsMoveLimitIsStoppedUndecided) {
  auto options = Quick();
  options.MoveLimit = 6;
  Start(options);
  const Seat one = SitAs("ada");
  // Passing the first seat's match puts both players in the same duel.
  const Seat two = SitAs("bo", one.Match());
  session::SeededDuelChoices choices(1, 2);

  std::optional<ServerRule> refused;
  // The limit is 6, so a refusal is due well within 50 rounds; the bound ends the loop if none
  // comes.
  for (int commands = 0; !refused && commands < 50; ++commands) {
    const Acting acting = one.Duel->ToAct();
    ASSERT_TRUE(acting.ToAct);
    // A seat is moved through its own session, so the mover changes with the side to act.
    auto& mover = acting.ToAct == PlayerId::One ? *one.Duel : *two.Duel;
    refused = RefusalOf([&] { DuelRunner::Advance(mover, choices, {}, *acting.ToAct, acting); });
  }
  EXPECT_EQ(refused, ServerRule::MatchMoveLimitReached);
  const FinishedDuel finished = AwaitFinished();
  EXPECT_EQ(finished.Ending, "MoveLimitReached");
  EXPECT_EQ(finished.Winner, std::nullopt);
  // The stop decides nothing on the board: the report has no winner, and the record's last frame
  // still shows a duel in progress.
  EXPECT_THAT(ReplayedResult(finished.Record), testing::Truly([](const wire::GameResult& result) {
                return result.Is<wire::GameResult::Ongoing>();
              }));
}

}  // namespace
}  // namespace quennath::sandbox
