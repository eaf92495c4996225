#include "presentation/motion/travel/equipment_travel.h"

namespace quennath::presentation {

void EquipmentTravel::Equip(const TravelContext&, InheritedPlaces&) { hung_.Clear(); }
void EquipmentTravel::Prune(const TravelContext&) {}

}  // namespace quennath::presentation
