// Any text reads as a deck or as an outcome with a sentence, and never throws. A deck that reads
// writes a code that reads back to the same cards, and after that to exactly the same deck.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "decks/deck_code.h"
#include "decks/deck_guidance.h"
#include "rules/cards/card_set.h"

namespace quennath::decks {
namespace {

using Counts = std::map<std::string, int>;

Counts CountsOf(const DeckCopies& part) {
  Counts counts;
  for (const std::string& card : part) ++counts[card];
  return counts;
}

DeckDocument Again(const DeckDocument& deck, const DeckGuidance& guidance) {
  const DeckCodeReading reading = DeckCode::Decode(DeckCode::Encode(deck, guidance), guidance);
  if (!reading.Succeeded() || !reading.Deck) std::abort();
  return *reading.Deck;
}

void Check(std::string_view text, const DeckGuidance& guidance) {
  const DeckCodeReading reading = DeckCode::Decode(text, guidance);
  if (reading.Succeeded() != reading.Deck.has_value()) std::abort();
  if (!reading.Succeeded()) {
    if (reading.Message().empty()) std::abort();
    return;
  }

  const DeckDocument& read = *reading.Deck;
  // The code groups copies by card and the lanes by kind, so one trip may reorder them.
  const DeckDocument once = Again(read, guidance);
  if (once.Name != read.Name || CountsOf(once.MainDeck()) != CountsOf(read.MainDeck()) ||
      CountsOf(once.NexusDeck()) != CountsOf(read.NexusDeck()))
    std::abort();
  const DeckDocument twice = Again(once, guidance);
  if (twice.Name != once.Name || twice.MainDeck() != once.MainDeck() ||
      twice.NexusDeck() != once.NexusDeck())
    std::abort();
}

}  // namespace
}  // namespace quennath::decks

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quennath::decks;
  static const DeckGuidance baseSet(quennath::rules::Catalogue());
  static const DeckGuidance nothing;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Check(text, baseSet);
  Check(text, nothing);
  return 0;
}
