/*
 * Plays duels between a Hard bot and a weaker player to report how often it wins, and times how
 * quickly a thinking bot obeys a stop request. Players are made for each duel from a seat and a
 * seed, and must hand PlayDuel complete moves, since one that is not taken throws. ShareWon
 * spreads the duels over threads that share a counter. MeasureCancelling starts instead from a
 * position that two Medium bots reach in MidDuel.
 */
#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <mutex>
#include <stop_token>
#include <thread>
#include <variant>
#include <vector>

#include "bench/figures.h"
#include "core/errors.h"
#include "rules/bot/bot.h"
#include "rules/cards/decks.h"
#include "rules/game/game.h"
#include "rules/game/opening.h"
#include "rules/game/random.h"

namespace quennath::bench {
namespace {

using rules::Game;
using rules::Tier;
using wire::PlayerId;

// Each opening takes four duels, so 200 cover 50 openings; a count that is not a multiple of four
// would leave the last opening unbalanced.
constexpr int kDuels = 200;
/// Far more than any duel takes: a duel still going by then is a draw.
constexpr int kMostMoves = 4000;

/// Plays one seat of a duel: a move that the game takes.
using Player = std::function<rules::Move(const Game&)>;
using MakePlayer = std::function<Player(PlayerId seat, std::int64_t seed)>;

/// Picks uniformly among the offered actions that do not concede, and among each question's
/// options.
Player RandomPlayer(PlayerId seat, std::int64_t seed) {
  return
      [seat, random = rules::Random(static_cast<std::uint64_t>(seed))](const Game& game) mutable {
        const auto actions = game.Actions(seat);
        // Leaves the last action out of the draw: with five offered, the ordinal is 0 to 3. A
        // single action is taken as 0 without drawing from an empty range.
        rules::Move move{
            .Player = seat,
            .Action = actions.size() > 1 ? static_cast<int>(random.Below(actions.size() - 1)) : 0};
        // Questions come to light by playing, so the move is tried on a copy, and tried again with
        // one more answer each time until no question comes back. The caller's game stays
        // untouched.
        Game scratch = game;
        for (auto verdict = scratch.Play(move, nullptr);
             const auto* question = std::get_if<wire::OfferedQuestion>(&verdict);
             verdict = scratch.Play(move, nullptr)) {
          move.Answers.push_back({static_cast<int>(random.Below(question->Options.size()))});
        }
        return move;
      };
}

MakePlayer BotPlayer(Tier tier) {
  return [tier](PlayerId seat, std::int64_t seed) -> Player {
    // std::function needs a copyable callable, so copies share one bot through the pointer.
    return [bot = std::make_shared<rules::Bot>(tier, seat, seed)](const Game& game) {
      const rules::BotChoice choice = bot->Move(game, {});
      return rules::Move{
          .Player = bot->Seat(), .Action = choice.Ordinal, .Answers = choice.Answers};
    };
  };
}

rules::OpeningSide DeckAt(std::size_t index) {
  const auto& deck = rules::BotDecks()[index % rules::BotDecks().size()];
  return rules::OpeningSide::OfDeck(deck.Main, deck.Nexus);
}

/// 1 when seat One wins, 0.5 for a draw.
double PlayDuel(const rules::Opening& opening, std::array<Player, 2>& players) {
  Game game = Game::Open(opening, nullptr);
  for (int moves = 0; moves < kMostMoves; ++moves) {
    const auto seat = game.ToAct();
    if (!seat) break;
    const rules::Move move = players[wire::SeatIndex(*seat)](game);
    if (!std::holds_alternative<rules::Taken>(game.Play(move, nullptr)))
      throw InvalidOperationError("A player chose a move that the game did not take.");
  }
  const auto result = game.Result();
  if (const auto* won = result.As<wire::GameResult::Won>())
    return won->Player == PlayerId::One ? 1 : 0;
  return 0.5;
}

/// The share of duels that `first` wins against `second`. Each opening is played four times,
/// so that either player sits in either seat with either deck.
double ShareWon(const MakePlayer& first, const MakePlayer& second) {
  std::atomic<int> next = 0;
  std::vector<double> points(kDuels);
  const auto work = [&] {
    // The atomic counter gives each number to one worker, so no two write the same element of
    // points and no lock is needed.
    for (int duel = next++; duel < kDuels; duel = next++) {
      const int opening = duel / 4;
      const bool swapSeats = duel % 2 == 1;
      const bool swapDecks = (duel / 2) % 2 == 1;
      const std::size_t deck = static_cast<std::size_t>(opening) % 4;
      // The offset runs from 1 to 3, so other differs from deck. Duel 6 is opening 1 with decks
      // swapped and seats not: deck is 1, other is (1 + 1 + 0) % 4 = 2, and side One gets deck 2.
      const std::size_t other = (deck + 1 + static_cast<std::size_t>(opening) / 4 % 3) % 4;
      rules::Opening start{
          .Seed = 1000 + opening,
          .Sides = {DeckAt(swapDecks ? other : deck), DeckAt(swapDecks ? deck : other)}};
      const PlayerId firstSeat = swapSeats ? PlayerId::Two : PlayerId::One;
      std::array<Player, 2> players;
      players[wire::SeatIndex(firstSeat)] = first(firstSeat, 7 * duel + 1);
      players[wire::SeatIndex(wire::Other(firstSeat))] =
          second(wire::Other(firstSeat), 7 * duel + 2);
      const double one = PlayDuel(start, players);
      // PlayDuel scores for seat One, so the score is turned round when first sat in seat Two; a
      // draw stays 0.5.
      points[duel] = swapSeats ? 1 - one : one;
    }
  };
  // hardware_concurrency may return 0, which the lower bound turns into one worker.
  const unsigned threads = std::clamp(std::thread::hardware_concurrency() / 2, 1u, 8u);
  std::vector<std::jthread> workers;
  for (unsigned thread = 0; thread < threads; ++thread) workers.emplace_back(work);
  // Destroying the jthreads joins them, so the scores are all written before they are summed.
  workers.clear();
  double won = 0;
  for (double point : points) won += point;
  return won / kDuels;
}

void MeasureHardAgainstRandom() {
  Report("rules.hard_beats_random", ShareWon(BotPlayer(Tier::Hard), RandomPlayer));
}

void MeasureHardAgainstEasy() {
  Report("rules.hard_beats_easy", ShareWon(BotPlayer(Tier::Hard), BotPlayer(Tier::Easy)));
}

/// A position in the middle of a duel, with much to weigh.
Game MidDuel() {
  std::array<Player, 2> players{BotPlayer(Tier::Medium)(PlayerId::One, 1),
                                BotPlayer(Tier::Medium)(PlayerId::Two, 2)};
  Game game = Game::Open({.Seed = 3, .Sides = {DeckAt(0), DeckAt(1)}}, nullptr);
  for (int moves = 0; game.ToAct(); ++moves) {
    const auto& position = game.Position();
    if (moves > 40 && position.Turn >= 6 && position.Deciding == rules::Decision::OfTheMoment &&
        game.Actions(*game.ToAct()).size() >= 5)
      return game;
    if (!std::holds_alternative<rules::Taken>(
            game.Play(players[wire::SeatIndex(*game.ToAct())](game), nullptr)))
      break;
  }
  throw InvalidOperationError("The duel ended before a position worth thinking about.");
}

/// From a stop request to the end of a Hard think that would otherwise go on for hours.
void MeasureCancelling() {
  const Game game = MidDuel();
  Seconds longest{0};
  for (int trial = 0; trial < 20; ++trial) {
    rules::Bot bot(Tier::Hard, *game.ToAct(), trial,
                   {.Deadline = std::chrono::hours{1}, .Scale = 1e6});
    std::stop_source stop;
    std::future<rules::BotChoice> thinking =
        std::async(std::launch::async, [&] { return bot.Move(game, stop.get_token()); });
    // The wait grows from 30 to 220 ms over the trials, so the request lands at different points
    // of the think.
    Clock::Sleep(std::chrono::milliseconds{30 + 10 * trial});
    // Timed from just before the request until get returns, which blocks until the bot has
    // answered.
    const Seconds waited = TimeOnce([&] {
      stop.request_stop();
      if (!thinking.get().Deadline)
        throw InvalidOperationError("A think that should have lasted for hours ended by itself.");
    });
    longest = std::max(longest, waited);
  }
  Report("rules.bot_cancel_ms", longest.count() * 1000);
}

const Measurement kAgainstRandom("rules.hard_beats_random", MeasureHardAgainstRandom);
const Measurement kAgainstEasy("rules.hard_beats_easy", MeasureHardAgainstEasy);
const Measurement kCancelling("rules.bot_cancel_", MeasureCancelling);

}  // namespace
}  // namespace quennath::bench
