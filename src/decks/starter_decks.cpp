/*
 * Turns the built-in share codes into deck documents by decoding them against a card catalogue
 * fetched anew for each request. A failure costs only what it touches: a catalogue that throws
 * gives an empty list, while a code that does not decode loses that one deck.
 */
#include "decks/starter_decks.h"

#include <exception>
#include <string>
#include <utility>

#include "core/errors.h"
#include "core/log.h"
#include "decks/deck_code.h"

namespace quennath::decks {

StarterDecks::StarterDecks(Catalogue catalogue) : catalogue_(std::move(catalogue)) {
  // An empty function would otherwise throw only when `Decks` calls it, and be logged there as an
  // unreadable card set.
  if (!catalogue_) throw ArgumentError("catalogue", "the starter decks need a card catalogue");
}

std::vector<DeckDocument> StarterDecks::Decks() const {
  std::optional<DeckGuidance> guidance;
  try {
    guidance.emplace(catalogue_());
  } catch (...) {
    log::Warning("the starter decks are not seeded: this build's card set could not be read — {}",
                 MessageOf(std::current_exception()));
    return {};
  }
  return Read(*guidance);
}

std::vector<DeckDocument> StarterDecks::Read(const DeckGuidance& guidance) {
  std::vector<DeckDocument> decks;
  for (const StarterDeck& starter : Contract) {
    const DeckCodeReading reading = DeckCode::Decode(starter.Code, guidance);
    if (!reading.Succeeded()) {
      log::Warning("the starter deck {} is not seeded: its code reads as {}", starter.Id,
                   DeckCode::NameOf(reading.Outcome));
      continue;
    }
    decks.push_back(reading.Deck->CopyAs(std::string(starter.Id), std::string(starter.Name)));
  }
  return decks;
}

}  // namespace quennath::decks
