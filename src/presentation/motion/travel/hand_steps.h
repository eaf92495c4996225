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
  void StepTheHand(const TravelContext& at, const HandHolds& holds,
                   std::optional<wire::PlayerId> owner);
  /// The card is in the hand at that step: it was there already, or it has landed by then.
  bool Present(const Standing& card, int step) const;
  /// The card's pose at a step: its place in the fan of the cards present then, or at the last
  /// step its own standing.
  Leg Where(const TravelContext& at, std::optional<wire::PlayerId> owner, const Standing& card,
            int step) const;
  /// Appends to `route_` the legs that follow the card through the steps after `after`, from the
  /// time `free` on; `from` is where it waits while `route_` is still empty.
  void Keep(const TravelContext& at, std::optional<wire::PlayerId> owner, const Standing& card,
            int after, float free, const Standing& from);
  /// A card already in the hand waits at its old place and slides from fan place to fan place.
  void MakeRoom(const TravelContext& at, const HandHolds& holds,
                std::optional<wire::PlayerId> owner, const Standing& card);
  /// An arriving card lands on its place in the fan of the step at which it lands, then keeps up.
  void LandAndMakeRoom(const TravelContext& at, std::optional<wire::PlayerId> owner,
                       const Standing& card, int index);
  /// The card's step, or none for a card already in the hand.
  std::optional<int> StepOf(scene::Identity card) const;

  std::vector<Standing> hand_;
  std::vector<scene::Identity> dealing_;
  std::vector<HandStep> steps_;
  std::vector<std::optional<wire::PlayerId>> handsDealt_;
  std::vector<Leg> route_;
};

}  // namespace quennath::presentation
