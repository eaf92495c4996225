#pragma once

#include <optional>
#include <vector>

#include "presentation/motion/travel/keyed_list.h"
#include "presentation/motion/travel/pile_moves.h"
#include "presentation/motion/travel/travel_context.h"

namespace quennath::presentation {

/// A card put from a hidden hand into a deck and drawn again: the blank that stays in the hand
/// travels into the deck and, after a wait, out of it into its new place. Rebuilt once per
/// drawing. Owned by card travel. Main thread.
class Recycling {
 public:
  /// Finds the pairs of moves of the log that no family used yet, spends them and prepares the
  /// ways back; run before the routing loop.
  void Recycle(const TravelContext& at, PileMoves& piles);
  /// Puts the way back in front of each recycled blank's travel; run after the hands are stepped.
  void PutBackFirst(const TravelContext& at);

  /// The recycled blanks by entity, in the order found.
  const KeyedList<Recycled>& Entries() const { return recycling_; }
  const Recycled* Of(scene::Identity blank) const { return recycling_.Find(blank); }

 private:
  /// The blank of the new drawing that stood in that hand before and stays there, not yet
  /// recycled: the one of the lowest slot.
  std::optional<Standing> AStayingBlankOf(const TravelContext& at, const Spot& hand) const;
  void BuildTheWaysBack(const TravelContext& at, PileMoves& piles);

  KeyedList<Recycled> recycling_;
  std::vector<Leg> route_;
};

}  // namespace quennath::presentation
