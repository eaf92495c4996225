#include "presentation/motion/travel/hand_holds.h"

namespace quennath::presentation {

void HandHolds::HoldUntilTheSwap(const TravelContext&) {}
void HandHolds::HoldWhatIsUsedFromTheHand(const TravelContext&) {}

}  // namespace quennath::presentation
