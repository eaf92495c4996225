#include "presentation/motion/travel/restanding.h"

namespace quennath::presentation {

void Restanding::Turn(const TravelContext&, const KeyedList<Holding>&) {}
void Restanding::CarryBack(const TravelContext&, const LetGo&) {}

}  // namespace quennath::presentation
