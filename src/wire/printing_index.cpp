/*
 * Builds a lookup table from id to printing once, then answers each search from it.
 */
#include "wire/printing_index.h"

namespace quennath::wire {

PrintingIndex::PrintingIndex(const CardCatalogue& catalogue) : printings_(catalogue.Printings) {
  // Walks the member, not the argument, because the stored pointers must outlast `catalogue`.
  for (const CatalogueEntry& printing : printings_) byId_[printing.Id] = &printing;
}

const CatalogueEntry* PrintingIndex::Find(const CardDefinitionId& id) const {
  const auto found = byId_.find(id);
  return found == byId_.end() ? nullptr : found->second;
}

}  // namespace quennath::wire
