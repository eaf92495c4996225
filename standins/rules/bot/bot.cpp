#include "rules/bot/bot.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include "rules/bot/foresight.h"
#include "rules/bot/judgement.h"
#include "rules/bot/lines.h"
#include "wire/protocol_json.h"

namespace quennath::rules {
namespace {

using wire::PlayerId;

/// FNV-1a: the seed of one decision follows from everything that the seat sees, and from nothing
/// else, so that the same sight gives the same choice.
std::uint64_t Digest(std::string_view text) {
  std::uint64_t hash = 0xcbf29ce484222325;
  for (const char byte : text) {
    hash ^= static_cast<unsigned char>(byte);
    hash *= 0x100000001b3;
  }
  return hash;
}

BotChoice ChoiceOf(const Move& move) { return {.Ordinal = move.Action, .Answers = move.Answers}; }

struct Weighed {
  Line Candidate;
  double Worth = 0;
};

/// Lays out one decision: the guessed game, its candidate lines and how far thinking got.
class Thought {
 public:
  Thought(const Game& guessed, PlayerId seat, Random random, Patience& patience)
      : guessed_(guessed), seat_(seat), random_(random), patience_(patience) {}

  std::vector<Line> Candidates(std::size_t leaves) {
    std::vector<Line> candidates;
    const int plays = PlaysOffered(guessed_);
    for (int action = 0; action < plays && !patience_.Exhausted(); ++action) {
      for (Line& line : LinesOf(guessed_, action, leaves)) candidates.push_back(std::move(line));
    }
    return candidates;
  }

  /// Easy: what looks best at once, blurred, and now and then any move at all.
  std::optional<Move> Glance() {
    const int plays = PlaysOffered(guessed_);
    if (random_.Below(100) < 20) {
      auto line =
          LineOf(guessed_, static_cast<int>(random_.Below(plays)), Answering::AtRandom, &random_);
      if (line) return line->Taken;
    }
    std::optional<Move> best;
    double bestWorth = 0;
    for (Line& line : Candidates(3)) {
      const double worth = Judge(line.After.Position(), seat_) + Blur(3.0);
      if (!best || worth > bestWorth) {
        bestWorth = worth;
        best = std::move(line.Taken);
      }
    }
    return best;
  }

  /// Medium: each candidate settled until the seat is free again or the turn has passed.
  std::vector<Weighed> Consider(std::vector<Line> candidates) {
    std::vector<Weighed> weighed;
    for (Line& candidate : candidates) {
      if (patience_.Exhausted()) break;
      Game settled = candidate.After;
      Settle(settled, seat_, guessed_.Position().Turn, {.Leaves = 2}, kSettleSteps, random_,
             patience_);
      const double worth = Judge(settled.Position(), seat_);
      weighed.push_back({std::move(candidate), worth});
    }
    std::ranges::stable_sort(weighed, std::greater{}, &Weighed::Worth);
    return weighed;
  }

  /// Hard: the best few by `Consider`, each played on past the opponent's next turn in several
  /// guessed games. Every candidate meets the same guesses and the same draws.
  std::optional<Move> Ponder(const Game& truth, double scale) {
    std::vector<Weighed> weighed = Consider(Candidates(8));
    if (weighed.empty()) return std::nullopt;
    if (weighed.size() == 1 || patience_.Exhausted()) return weighed.front().Candidate.Taken;
    const std::size_t kept = std::min<std::size_t>(weighed.size(), Scaled(5, scale));
    weighed.erase(weighed.begin() + static_cast<std::ptrdiff_t>(kept), weighed.end());
    const int guesses = Scaled(6, scale);
    const int horizon = guessed_.Position().Turn + 2;
    std::vector<double> sums(kept, 0);
    int played = 0;
    for (; played < guesses && !patience_.Exhausted(); ++played) {
      const Game guess = truth.AsGuessedBy(seat_, random_.Next());
      const std::uint64_t draws = random_.Next();
      for (std::size_t index = 0; index < kept && !patience_.Exhausted(); ++index) {
        Game rolled = guess;
        if (!std::holds_alternative<Taken>(rolled.Play(weighed[index].Candidate.Taken, nullptr)))
          continue;
        Random chance(draws);
        PlayOn(rolled, horizon, {.Leaves = 1, .Whim = 0.05}, kRolloutSteps, chance, patience_);
        sums[index] += Judge(rolled.Position(), seat_);
      }
    }
    if (patience_.WasCut()) return weighed.front().Candidate.Taken;
    std::size_t best = 0;
    for (std::size_t index = 1; index < kept; ++index) {
      if (sums[index] > sums[best]) best = index;
    }
    return weighed[best].Candidate.Taken;
  }

 private:
  static constexpr int kSettleSteps = 24;
  static constexpr int kRolloutSteps = 160;

  static int Scaled(int count, double scale) {
    return std::max(1, static_cast<int>(std::lround(count * scale)));
  }

  /// Roughly normal, by the sum of three uniform draws.
  double Blur(double spread) {
    double sum = 0;
    for (int draw = 0; draw < 3; ++draw) sum += static_cast<double>(random_.Below(2001)) / 1000 - 1;
    return sum * spread;
  }

  const Game& guessed_;
  PlayerId seat_;
  Random random_;
  Patience& patience_;
};

}  // namespace

std::optional<Tier> TierNamed(std::string_view name) {
  if (name == "EASY") return Tier::Easy;
  if (name == "MEDIUM") return Tier::Medium;
  if (name == "HARD") return Tier::Hard;
  return std::nullopt;
}

Bot::Bot(Tier tier, PlayerId seat, std::int64_t seed, Effort effort)
    : tier_(tier), seat_(seat), seed_(static_cast<std::uint64_t>(seed)), effort_(effort) {}

BotChoice Bot::Move(const Game& game, std::stop_token stop) {
  Patience patience(std::move(stop), std::chrono::steady_clock::now() + effort_.Deadline);
  Random random(seed_ ^ Digest(wire::ProtocolJson::Encode(game.View(seat_))));
  // Past this line the true game is only ever guessed at.
  const Game guessed = game.AsGuessedBy(seat_, random.Next());
  if (guessed.ToAct() != seat_ || PlaysOffered(guessed) == 0) return {};

  Thought thought(guessed, seat_, random, patience);
  std::optional<rules::Move> chosen;
  if (!patience.Exhausted()) {
    switch (tier_) {
      case Tier::Easy: chosen = thought.Glance(); break;
      case Tier::Medium: {
        auto weighed = thought.Consider(thought.Candidates(8));
        if (!weighed.empty()) chosen = weighed.front().Candidate.Taken;
        break;
      }
      case Tier::Hard: chosen = thought.Ponder(game, effort_.Scale); break;
    }
  }
  BotChoice choice;
  if (chosen) {
    choice = ChoiceOf(*chosen);
  } else if (auto first = LineOf(guessed, 0)) {
    choice = ChoiceOf(first->Taken);
    choice.Fallback = true;
  }
  choice.Deadline = patience.WasCut();
  return choice;
}

}  // namespace quennath::rules
