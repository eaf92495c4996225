#pragma once

#include <span>
#include <string>
#include <vector>

#include "decks/deck_document.h"
#include "decks/deck_guidance.h"
#include "wire/catalogue.h"

namespace quennath::menus {

/// What the deck builder's vault lists and in which order: the printings of the card set that pass
/// the vault's test, and one tile for each finish each of them is shown in. It knows no interface.
///
/// The filters, the search and the sort orders narrow and order it through `Matches`, `Shows` and
/// `Compare`; with none of them set, every printing is listed in catalogue order in every finish
/// it exists in. Main thread; owned by `DeckBuilderScreen`.
class VaultQuery {
 public:
  /// The finishes in the order the vault shows them.
  static constexpr wire::Finish Finishes[] = {wire::Finish::NonFoil, wire::Finish::Foil,
                                              wire::Finish::Signature};

  /// The search as typed.
  std::string Search;

  /// The printings listed, in shown order.
  std::vector<wire::CatalogueEntry> Listed(const decks::DeckGuidance& guidance) const;
  /// One copy per tile: each listed printing in each finish it is shown in.
  std::vector<decks::DeckCopy> Tiles(std::span<const wire::CatalogueEntry> listed) const;

  /// The vault's test of one printing.
  bool Matches(const wire::CatalogueEntry& printing) const;
  /// The printing exists in that finish, and the vault shows that finish.
  bool Shows(const wire::CatalogueEntry& printing, wire::Finish finish) const;
  bool ShowsAny(const wire::CatalogueEntry& printing) const;
  /// Whether `left` is shown before `right`; false for none, which keeps catalogue order.
  bool Compare(const wire::CatalogueEntry& left, const wire::CatalogueEntry& right) const;
};

}  // namespace quennath::menus
