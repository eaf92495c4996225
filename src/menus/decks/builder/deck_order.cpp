/*
 * Sorts a deck's lanes with one comparison that looks up both printings and falls through from
 * kind to cost, name, id and finish, stopping at the first difference.
 */
#include "menus/decks/builder/deck_order.h"

#include <algorithm>
#include <array>
#include <vector>

#include "menus/decks/builder/vault_query.h"

namespace quennath::menus {
int DeckOrder::TypeRank(wire::CardKind kind) {
  // Indexed by Creature, Spell, Trap, Equipment, Arena.
  constexpr std::array<int, 5> ranks{0, 3, 4, 1, 2};
  // The range test on the plain number lets kinds outside the table share rank 5. Trap, at index
  // 2, gets rank 4.
  const int at = static_cast<int>(kind);
  return at >= 0 && at < static_cast<int>(ranks.size()) ? ranks[static_cast<std::size_t>(at)] : 5;
}

bool DeckOrder::InOrder(const decks::DeckGuidance& guidance, const decks::DeckCopy& a,
                        const decks::DeckCopy& b) {
  const wire::CatalogueEntry* left = guidance.Printing(a.Card);
  const wire::CatalogueEntry* right = guidance.Printing(b.Card);
  // Cards the set does not know go last, among themselves by id alone.
  if (!left && !right) return a.Card < b.Card;
  // Exactly one card is unknown here, and the known one comes first whichever side it is on, which
  // keeps the order consistent for sorting.
  if (!left || !right) return left != nullptr;
  if (const int ra = TypeRank(left->Kind), rb = TypeRank(right->Kind); ra != rb) return ra < rb;
  if (left->ResourceValue != right->ResourceValue)
    return left->ResourceValue < right->ResourceValue;
  if (const int named = VaultQuery::Named(left->Name, right->Name); named != 0) return named < 0;
  if (a.Card != b.Card) return a.Card < b.Card;
  return static_cast<int>(a.Finish) < static_cast<int>(b.Finish);
}

decks::DeckLanes DeckOrder::Sorted(decks::DeckLanes lanes, const decks::DeckGuidance& guidance) {
  const auto inOrder = [&guidance](const decks::DeckCopy& a, const decks::DeckCopy& b) {
    return InOrder(guidance, a, b);
  };
  // Two unknown copies of one id compare equal even when their finishes differ; the stable sort
  // leaves such ties as they stood.
  for (std::vector<decks::DeckCopy>* lane : {&lanes.Main, &lanes.Legends, &lanes.Wishes})
    std::ranges::stable_sort(*lane, inOrder);
  return lanes;
}

}  // namespace quennath::menus
