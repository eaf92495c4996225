#pragma once

#include <optional>
#include <vector>

#include "presentation/motion/travel/hand_holds.h"
#include "presentation/motion/travel/travel_context.h"

namespace quennath::presentation {

/// Several cards landing in one hand in one drawing: each time one begins its landing leg, the
/// cards already there slide to a fan of the cards present then, and it lands on its place in that
/// fan; at the last step every card reaches its own standing. Owned by card travel. Main thread.
class HandSteps {
 public:
  void StepTheHands(const TravelContext& at, const HandHolds& holds);

 private:
  std::vector<Standing> hand_;
  std::vector<scene::Identity> dealing_;
  std::vector<HandStep> steps_;
  std::vector<std::optional<wire::PlayerId>> handsDealt_;
  std::vector<Leg> route_;
};

}  // namespace quennath::presentation
