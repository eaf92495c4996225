#pragma once

#include <optional>
#include <vector>

#include "presentation/motion/travel/keyed_list.h"
#include "presentation/motion/travel/recycling.h"
#include "presentation/motion/travel/travel_context.h"

namespace quennath::presentation {

/// Staggers the cards that arrive in hands and reserves in one drawing: after the cards leaving
/// the board, the recycled blanks and a pending shuffle, one after another; in the opening round
/// both hands are dealt at once, each within the opening deal's span, with one deal sound per hand.
/// Owned by card travel. Main thread.
class DrawSequence {
 public:
  void Sequence(const TravelContext& at, const Recycling& recycling);

 private:
  float OneAtATime(const TravelContext& at, const KeyedSet& queue, float from);
  float Deal(const TravelContext& at, const KeyedSet& queue, float from);
  float DealInto(const TravelContext& at, const KeyedSet& queue,
                 std::optional<wire::PlayerId> owner, float from);

  KeyedSet notWaitedFor_;
  std::vector<std::optional<wire::PlayerId>> handsDealt_;
};

}  // namespace quennath::presentation
