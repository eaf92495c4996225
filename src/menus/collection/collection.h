#pragma once

#include <cstdint>
#include <string>

#include "web/player_answers.h"
#include "wire/catalogue.h"

namespace quennath::menus {

/// The player's holdings, as the deck builder and the collection screen ask after them: whether a
/// printing exists in a finish, and how many copies of it the player may use. Every player owns
/// the whole collection, so the deck limit answers whatever the inventory holds; the holdings are
/// kept and can be read, but decide no count.
///
/// Immutable; made on the main thread, any thread may read it.
class Collection {
 public:
  using Holdings = web::CardCounts;

  static constexpr bool FullCollectionForEveryone = true;
  /// The empty holdings, shared.
  static const Holdings& Nothing();

  /// Over the inventory's collection map, taken as it is; `Nothing` for none.
  explicit Collection(std::optional<Holdings> holdings = std::nullopt);
  static Collection Empty() { return Collection(); }

  /// The holdings key of a printing: its serial, a hyphen and its rarity. Throws `ArgumentError`
  /// on "printing" for none; so do the others.
  static std::string KeyOf(const wire::CatalogueEntry* printing);
  /// 3 for a Main Deck kind, 1 for a Legend or a Wish, 0 for any other kind.
  static int DeckLegalMost(const wire::CatalogueEntry* printing);
  /// Every printing exists in non-foil and foil; only some in the signature finish.
  static bool Printed(const wire::CatalogueEntry* printing, wire::Finish finish);

  /// The copies the player may use: the deck limit where the finish exists, else 0.
  int Owned(const wire::CatalogueEntry* printing, wire::Finish finish) const;
  /// What the holdings say of the printing; 0 when its key is absent.
  std::int32_t Entitled(const wire::CatalogueEntry* printing) const;

  const Holdings& Held() const { return holdings_; }

 private:
  Holdings holdings_;
};

}  // namespace quennath::menus
