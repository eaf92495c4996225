#include "presentation/motion/travel/recycling.h"

namespace quennath::presentation {

void Recycling::Recycle(const TravelContext&, PileMoves&) { recycling_.Clear(); }
void Recycling::PutBackFirst(const TravelContext&) {}

}  // namespace quennath::presentation
