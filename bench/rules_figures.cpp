#include <cstdint>
#include <string>
#include <vector>

#include "bench/figures.h"
#include "core/errors.h"
#include "core/json_writer.h"
#include "session/native/in_process_bot.h"
#include "session/native/in_process_duel_session.h"
#include "session/runner/duel_runner.h"
#include "session/runner/seeded_duel_choices.h"

namespace quennath::bench {
namespace {

constexpr int kDuels = 40;

void WriteSeat(json::Writer& writer, std::string_view seat, const session::BotDeck& deck) {
  writer.Name(seat).BeginObject().Name("mainDeck").BeginArray();
  for (const std::string& card : deck.Main) writer.String(card);
  writer.EndArray().Name("nexusDeck").BeginArray();
  for (const std::string& card : deck.Nexus) writer.String(card);
  writer.EndArray().EndObject();
}

/// Two of the computer's decks, as the duel against the computer opens one.
std::string OpeningOf(const session::BotDeck& one, const session::BotDeck& two, std::int64_t seed) {
  json::Writer writer;
  writer.BeginObject().Name("cards").BeginArray().EndArray().Name("cardSet").String("baseset");
  WriteSeat(writer, "playerOne", one);
  WriteSeat(writer, "playerTwo", two);
  return writer.Name("seed").Int(seed).Name("untimed").Bool(true).EndObject().Take();
}

void MeasureRandomDuels() {
  const std::vector<session::BotDeck> decks = session::InProcessBot::Decks();
  const Seconds spent = TimeOnce([&] {
    for (int seed = 1; seed <= kDuels; ++seed) {
      const auto duel = session::InProcessDuelSession::Open(
          OpeningOf(decks[seed % decks.size()], decks[seed / decks.size() % decks.size()], seed));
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
