#pragma once

#include <unordered_map>

#include "wire/catalogue.h"
#include "wire/identities.h"

namespace quennath::wire {

/// A catalogue's printings by their exact id. Of two with one id, the later counts. Immutable.
class PrintingIndex {
 public:
  PrintingIndex() = default;
  explicit PrintingIndex(const CardCatalogue& catalogue);

  /// Null for a printing that the catalogue lacks.
  const CatalogueEntry* Find(const CardDefinitionId& id) const;

 private:
  // Keeps alive what `byId_` points into.
  List<CatalogueEntry> printings_;
  std::unordered_map<CardDefinitionId, const CatalogueEntry*> byId_;
};

}  // namespace quennath::wire
