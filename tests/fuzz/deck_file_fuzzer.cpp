// Any text is a deck document or none, and never throws. A document writes a text that reads back
// to the same document and writes the same text again.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "decks/deck_document.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using quennath::decks::DeckDocument;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto deck = DeckDocument::Parse(text);
  if (!deck) return 0;
  if (deck->Id().empty()) std::abort();

  const std::string written = deck->Write();
  const auto again = DeckDocument::Parse(written);
  if (!again || *again != *deck || again->Write() != written) std::abort();
  for (const std::string& card : deck->Printings()) static_cast<void>(deck->Finest(card));
  return 0;
}
