#include "presentation/motion/travel/shuffles.h"

namespace quennath::presentation {

void Shuffles::Shuffle(const TravelContext&) {}
void Shuffles::OutOfThePileOntoItsTop(const TravelContext&) {}

}  // namespace quennath::presentation
