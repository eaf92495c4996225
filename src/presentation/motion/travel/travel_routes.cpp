#include "presentation/motion/travel/travel_routes.h"

namespace quennath::presentation {

int RouteInto(const TravelFrame&, const Standing&, const Standing& to, RouteShape,
              std::vector<Leg>& into) {
  into.clear();
  into.push_back(Leg::ToStanding(to));
  return 0;
}

Route RouteOf(const TravelFrame& frame, const Standing& from, const Standing& to,
              RouteShape shape) {
  Route route;
  route.WornFor = RouteInto(frame, from, to, shape, route.Legs);
  return route;
}

float Lift(const TravelFrame&, Vec3, Vec3) { return 0; }
bool FacesUp(const TravelFrame&, const Rotation&) { return true; }
Rotation TurnedOver(const Rotation& facing) { return facing; }
bool TurnsOver(const Rotation&, const Rotation&) { return false; }
float Across(Vec3, Vec3) { return 0; }
bool Aloft(const TravelFrame&, const Travel&) { return false; }
void Heard(Travel&, const Standing&, const Standing&) {}
std::optional<SoundCue> Landing(ZoneKind) { return std::nullopt; }
std::vector<Leg> BackTo(const TravelFrame&, const Standing&, const Standing& now) {
  return {Leg::ToStanding(now)};
}
bool Later(const Standing& card, const Standing& than) {
  return card.Zone.Slot() > than.Zone.Slot() ||
         (card.Zone.Slot() == than.Zone.Slot() && card.Place > than.Place);
}
bool OneGroup(const ZoneAddress& one, const ZoneAddress& other) {
  return one.Kind() == other.Kind() && one.Owner() == other.Owner();
}

}  // namespace quennath::presentation
