#pragma once

#include <optional>
#include <vector>

#include "presentation/motion/travel/keyed_list.h"
#include "presentation/motion/travel/travel_context.h"

namespace quennath::presentation {

/// A card used from a hand the viewer cannot read: the hand's last blank rises, shows the used
/// card's face and stays held while the effect is pending or its owner answers it; a swap with a
/// reserve card plays as one exchange, and without one the blank sinks back. Holds live across
/// drawings, by entity handle, until swapped, released or gone. Owned by card travel. Main thread.
class HandHolds {
 public:
  /// Ends, keeps or swaps the holds of earlier drawings, and plays swaps of cards used and swapped
  /// within this drawing; run first in each drawing.
  void HoldUntilTheSwap(const TravelContext& at);
  /// Starts new holds; run after the routing loop.
  void HoldWhatIsUsedFromTheHand(const TravelContext& at);

  const KeyedList<Holding>& Held() const { return holding_; }
  bool Holds(scene::Identity blank) const { return holding_.Has(blank); }
  void Clear() { holding_.Clear(); }

 private:
  KeyedList<Holding> holding_;
  std::vector<scene::Identity> dropped_;
};

}  // namespace quennath::presentation
