#include "menus/decks/builder/vault_query.h"

#include <algorithm>

#include "menus/collection/collection.h"

namespace quennath::menus {

std::vector<wire::CatalogueEntry> VaultQuery::Listed(const decks::DeckGuidance& guidance) const {
  std::vector<wire::CatalogueEntry> listed;
  for (const wire::CatalogueEntry& printing : guidance.Printings())
    if (Matches(printing)) listed.push_back(printing);
  std::ranges::stable_sort(listed, [this](const wire::CatalogueEntry& a,
                                          const wire::CatalogueEntry& b) { return Compare(a, b); });
  return listed;
}

std::vector<decks::DeckCopy> VaultQuery::Tiles(std::span<const wire::CatalogueEntry> listed) const {
  std::vector<decks::DeckCopy> tiles;
  tiles.reserve(listed.size() * 2);
  for (const wire::CatalogueEntry& printing : listed)
    for (const wire::Finish finish : Finishes)
      if (Shows(printing, finish)) tiles.push_back({printing.Id.Value, finish});
  return tiles;
}

bool VaultQuery::Matches(const wire::CatalogueEntry& printing) const { return ShowsAny(printing); }

bool VaultQuery::Shows(const wire::CatalogueEntry& printing, wire::Finish finish) const {
  return Collection::Printed(&printing, finish);
}

bool VaultQuery::ShowsAny(const wire::CatalogueEntry& printing) const {
  return std::ranges::any_of(Finishes,
                             [&](wire::Finish finish) { return Shows(printing, finish); });
}

bool VaultQuery::Compare(const wire::CatalogueEntry&, const wire::CatalogueEntry&) const {
  return false;
}

}  // namespace quennath::menus
