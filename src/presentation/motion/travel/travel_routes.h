#pragma once

#include <optional>
#include <span>
#include <vector>

#include "presentation/motion/travel/travel_frame.h"
#include "presentation/motion/travel/travel_values.h"

namespace quennath::presentation {

/// How a card goes from one standing to the next: plain functions over values, in world space.
/// The table's up is the frame's. A card faces up when its local backward axis (0, 0, −1) points
/// up: the board lays a card that shows its face with that axis along the table's up.

/// What a route's card shows on its way.
struct RouteShape {
  /// It was revealed as it went: it shows its face in the air.
  bool Shown = false;
  /// It wears a face it will lose (a glimpse, or the face of a card that became hidden).
  bool Wearing = false;
  /// It is in the air already: no rising leg.
  bool Risen = false;
  /// It turns over above its destination instead of above its start.
  bool TurnLate = false;
};

/// The legs of a route, and how many of them the card still wears the face it showed before.
struct Route {
  std::vector<Leg> Legs;
  int WornFor = 0;
};

/// The legs from `from` to `to`, each taking the travel's leg time; appended to `into` (which is
/// emptied first), so that a caller that keeps one list allocates nothing. Returns `WornFor`.
int RouteInto(const TravelFrame& frame, const Standing& from, const Standing& to, RouteShape shape,
              std::vector<Leg>& into);
Route RouteOf(const TravelFrame& frame, const Standing& from, const Standing& to,
              RouteShape shape = {});

/// The height of a lift for two card sizes.
float Lift(const TravelFrame& frame, Vec3 one, Vec3 other);
/// The card's face looks up.
bool FacesUp(const TravelFrame& frame, const Rotation& facing);
/// Turned over: a half turn about the card's own vertical axis.
Rotation TurnedOver(const Rotation& facing);
/// One rotation shows the face where the other shows the back.
bool TurnsOver(const Rotation& from, const Rotation& to);
/// The distance of `offset` from the line along `axis`.
float Across(Vec3 offset, Vec3 axis);
/// The travel is in the air after a straight rise from where it set out: a new route starts from
/// its height.
bool Aloft(const TravelFrame& frame, const Travel& running);
/// The travel's sounds for a move between the two zones.
void Heard(Travel& travel, const Standing& from, const Standing& to);
std::optional<SoundCue> Landing(ZoneKind kind);
/// The way back of a card let go at `from` onto `now`.
std::vector<Leg> BackTo(const TravelFrame& frame, const Standing& from, const Standing& now);
/// `card` comes after `than` in zone order: a greater slot, or the same slot and a greater place.
bool Later(const Standing& card, const Standing& than);
/// The same kind and the same owner, both without owner counting as the same.
bool OneGroup(const ZoneAddress& one, const ZoneAddress& other);

}  // namespace quennath::presentation
