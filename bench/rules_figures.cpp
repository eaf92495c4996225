/*
 * Plays a fixed series of seeded duels to their end and reports how many finish in a second.
 * Opening and disposing of each duel count towards the time; loading the decks does not.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "bench/figures.h"
#include "bench/openings.h"
#include "core/errors.h"
#include "core/json_writer.h"
#include "session/native/in_process_bot.h"
#include "session/native/in_process_duel_session.h"
#include "session/runner/duel_runner.h"
#include "session/runner/seeded_duel_choices.h"

namespace quennath::bench {
namespace {

constexpr int kDuels = 40;

void MeasureRandomDuels() {
  const std::vector<session::BotDeck> decks = session::InProcessBot::Decks();
  const Seconds spent = TimeOnce([&] {
    for (int seed = 1; seed <= kDuels; ++seed) {
      // The seed's digits in base deck count pick the pair: with four decks, seed 6 gives decks 2
      // and 1, and seed 5 sets deck 1 against itself.
      const auto duel = session::InProcessDuelSession::Open(
          OpeningOf(decks[seed % decks.size()], decks[seed / decks.size() % decks.size()], seed));
      // Seeds start at 1, so the two values always differ.
      session::SeededDuelChoices choices(seed, -seed);
      const auto outcome = session::DuelRunner::Play(*duel, choices);
      if (outcome.Result.Is<wire::GameResult::Ongoing>())
        throw InvalidOperationError("A seeded duel stopped before it was decided.");
      duel->Dispose();
    }
  });
  Report("rules.random_duels_per_s", kDuels / spent.count());
}

// Whole duels between seeded random players, through the library's boundary and the client's
// runner, as the tests play them.
const Measurement kRandomDuels("rules.random_duels_per_s", MeasureRandomDuels);

}  // namespace
}  // namespace quennath::bench
