#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wire/catalogue.h"

namespace quennath::menus {

/// The card set that every menu screen shares: the base set's catalogue and fingerprint, which the
/// rules library computes. It is described once per process, where possible on the thread pool
/// while the boot scene loads the menus, and kept for every later load of the menu scene.
///
/// Main thread: the description ahead runs on the pool and touches nothing here.
class CardSetAhead {
 public:
  /// What describes a staged opening document's card set; the rules library's by default.
  using Describer = std::function<wire::CataloguedCardSet(std::string_view openingDocument)>;

  /// Starts describing the set of `openingDocument` on the pool, unless the set is known or a
  /// description is already under way.
  static void DescribeAhead(std::optional<std::string> openingDocument);
  /// The set, waiting for the description ahead if need be. A description ahead that failed is
  /// logged and made again here, on this thread, whose failure reaches the caller.
  static const wire::CataloguedCardSet& Described();
  static wire::CardCatalogue Catalogue() { return Described().Catalogue; }
  static std::optional<std::string> Fingerprint() { return Described().Fingerprint; }
  /// A new list of the catalogue's printings, in catalogue order.
  static std::vector<wire::CatalogueEntry> Printings();

  /// Whether a description ahead is under way and has not finished yet.
  static bool Pending();
  /// Whether the set has been described and kept.
  static bool Known();

  /// Replaces the rules library, for tests; the state resets with the process state.
  static void DescribeWith(Describer describer);
};

}  // namespace quennath::menus
