/*
 * Checks and keeps both decks of a duel against the computer, then writes them out as the JSON
 * document that opens it. The constructor rejects missing decks, so `Opening` has only the card
 * set left to check.
 */
#include "hosting/held_vs_ai.h"

#include <fmt/format.h>

#include <utility>

#include "core/errors.h"
#include "core/json_writer.h"
#include "wire/record/operations.h"

namespace quennath::hosting {
namespace {

/// A list made from nothing is a deck that was never given; an empty one is an empty deck.
bool Given(const wire::List<std::string>& cards) { return cards.Identity() != nullptr; }

// Writes one seat as an object with two arrays of card ids, such as
// "playerOne":{"mainDeck":["a","b"],"nexusDeck":[]}. The pairs hold pointers, so neither list is
// copied.
void Seat(json::Writer& writer, std::string_view named, const wire::List<std::string>& main,
          const wire::List<std::string>& nexus) {
  writer.Name(named).BeginObject();
  for (const auto& [zone, cards] : {std::pair{"mainDeck", &main}, std::pair{"nexusDeck", &nexus}}) {
    writer.Name(zone).BeginArray();
    for (const std::string& id : *cards) writer.String(id);
    writer.EndArray();
  }
  writer.EndObject();
}

}  // namespace

HeldVsAi::HeldVsAi(session::BotTier tier, std::optional<wire::DecklistDocument> person,
                   std::optional<std::string> personDeck, std::optional<session::BotDeck> bot,
                   std::int64_t seed, std::int64_t botSeed, std::optional<std::string> name,
                   std::optional<std::string> avatar, std::optional<std::string> opponent)
    : tier_(tier),
      personDeck_(std::move(personDeck)),
      seed_(seed),
      botSeed_(botSeed),
      name_(std::move(name)),
      avatar_(std::move(avatar)),
      opponent_(std::move(opponent)) {
  // A deck that was given but is empty passes here and is later written as an empty array; only a
  // list without identity counts as missing.
  if (!person || !Given(person->MainDeck) || !Given(person->NexusDeck))
    throw ArgumentError("person", "a duel against the AI is played with a deck");
  if (!bot) throw ArgumentError("bot", "a duel against the AI is played against one of its decks");
  person_ = std::move(*person);
  bot_ = std::move(*bot);
}

std::string HeldVsAi::Opening(std::optional<std::string_view> cardSet) const {
  if (!cardSet || cardSet->empty())
    throw ArgumentError("cardSet", "a duel against the AI opens over a named card set");
  json::Writer writer({.EscapeForHtml = false});
  // "cards" is always an empty array; the decks refer to their cards by id alone.
  writer.BeginObject().Name("cards").BeginArray().EndArray();
  writer.Name("cardSet").String(*cardSet);
  Seat(writer, "playerOne", person_.MainDeck, person_.NexusDeck);
  Seat(writer, "playerTwo", bot_.Main, bot_.Nexus);
  // Only the duel's seed goes into the document; `botSeed_` is left out and must be read through
  // `BotSeed`.
  writer.Name("seed").Int(seed_);
  writer.Name("untimed").Bool(true);
  return writer.EndObject().Take();
}

std::string HeldVsAi::Printed() const {
  // Both seeds are printed, and a deck without a name falls back to a general phrase.
  return fmt::format("a duel against the {} AI: {} against {}, seed {}, bot seed {}",
                     wire::Name(tier_), personDeck_.value_or("the person's deck"), bot_.Id, seed_,
                     botSeed_);
}

}  // namespace quennath::hosting
