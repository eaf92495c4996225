#include "presentation/motion/travel/burying.h"

namespace quennath::presentation {

void Burying::Bury(const TravelContext&, PileMoves&, const Recycling&) {}
void Burying::PutInFront(const TravelContext& at, scene::Identity card, Travel running,
                         std::vector<Leg>) {
  at.Flights.Travels.Set(card, std::move(running));
}

}  // namespace quennath::presentation
