#pragma once

#include "decks/deck_document.h"
#include "decks/deck_guidance.h"
#include "wire/enumerations.h"

namespace quennath::menus {

/// The order the DECK header's SORT chip puts a deck's lanes in: Creatures, Equipment, Arenas,
/// Spells, Traps, then the Nexus kinds; within a kind by cost, name and id, and copies of one card
/// by finish. Cards the card set does not know go last. Plain functions over values; any thread.
class DeckOrder {
 public:
  /// Creature 0, Equipment 1, Arena 2, Spell 3, Trap 4, any other kind 5.
  static int TypeRank(wire::CardKind kind);
  /// Whether copy `a` comes before copy `b`.
  static bool InOrder(const decks::DeckGuidance& guidance, const decks::DeckCopy& a,
                      const decks::DeckCopy& b);
  /// Each lane sorted by `InOrder`.
  static decks::DeckLanes Sorted(decks::DeckLanes lanes, const decks::DeckGuidance& guidance);
};

}  // namespace quennath::menus
