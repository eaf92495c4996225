#include "presentation/motion/travel/glimpses.h"

namespace quennath::presentation {

void Glimpses::Find(const TravelContext&, const InheritedPlaces&) { Clear(); }
void Glimpses::Clear() {
  glimpses_.Clear();
  glimpsed_.Clear();
}

}  // namespace quennath::presentation
