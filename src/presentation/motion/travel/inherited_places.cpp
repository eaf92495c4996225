#include "presentation/motion/travel/inherited_places.h"

namespace quennath::presentation {

void InheritedPlaces::Inherit(const TravelContext&) {
  newcomers_.clear();
  vacated_.clear();
  inherited_.Clear();
  tookMove_.Clear();
}
std::optional<int> InheritedPlaces::InheritedBy(scene::Identity newcomer) const {
  const int* place = inherited_.Find(newcomer);
  return place ? std::optional<int>(*place) : std::nullopt;
}
std::optional<int> InheritedPlaces::TookMove(scene::Identity newcomer) const {
  const int* move = tookMove_.Find(newcomer);
  return move ? std::optional<int>(*move) : std::nullopt;
}
int InheritedPlaces::PlaceIn(const TravelContext&, const Spot&) { return -1; }
void InheritedPlaces::Take(int) {}

}  // namespace quennath::presentation
