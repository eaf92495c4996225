/*
 * Answers how many copies of a printing may be used in a finish, from the printing's kind and the
 * finish alone. Owned() asks Printed() first and DeckLegalMost() second, while Entitled() looks
 * the printing up in the holdings under the key that KeyOf() builds.
 */
#include "menus/collection/collection.h"

#include "core/errors.h"
#include "decks/deck_guidance.h"
#include "presentation/cards/live/live_card_foil.h"

namespace quennath::menus {
namespace {

// Turns a null printing into an ArgumentError before a field is read, so the callers can go on
// with a reference.
const wire::CatalogueEntry& Present(const wire::CatalogueEntry* printing) {
  if (!printing) throw ArgumentError("printing", "there is no printing to look up");
  return *printing;
}

}  // namespace

const Collection::Holdings& Collection::Nothing() {
  static const Holdings nothing{std::map<std::string, std::int32_t>{}};
  return nothing;
}

Collection::Collection(std::optional<Holdings> holdings)
    : holdings_(holdings ? std::move(*holdings) : Nothing()) {}

std::string Collection::KeyOf(const wire::CatalogueEntry* printing) {
  const wire::CatalogueEntry& card = Present(printing);
  return card.Metadata.Serial + "-" + card.Metadata.Rarity;
}

int Collection::DeckLegalMost(const wire::CatalogueEntry* printing) {
  const wire::CardKind kind = Present(printing).Kind;
  if (decks::DeckGuidance::MainDeckKind(kind)) return 3;
  if (decks::DeckGuidance::NexusDeckKind(kind)) return 1;
  return 0;
}

bool Collection::Printed(const wire::CatalogueEntry* printing, wire::Finish finish) {
  const wire::CatalogueEntry& card = Present(printing);
  switch (finish) {
    case wire::Finish::NonFoil:
    case wire::Finish::Foil: return true;
    case wire::Finish::Signature:
      return presentation::LiveCardFoil::HasSignature(card.Metadata.Serial);
  }
  return false;
}

// A Main Deck kind gives 3 in foil, and 0 in the signature finish when its serial has no
// signature.
int Collection::Owned(const wire::CatalogueEntry* printing, wire::Finish finish) const {
  return Printed(printing, finish) ? DeckLegalMost(printing) : 0;
}

std::int32_t Collection::Entitled(const wire::CatalogueEntry* printing) const {
  const std::int32_t* held = holdings_.Find(KeyOf(printing));
  return held ? *held : 0;
}

}  // namespace quennath::menus
