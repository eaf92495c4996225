#include "presentation/motion/travel/hand_steps.h"

namespace quennath::presentation {

void HandSteps::StepTheHands(const TravelContext&, const HandHolds&) {}

}  // namespace quennath::presentation
