/*
 * Turns a pair of standings into the legs a card flies between them, and answers the geometric
 * questions that this needs. A full route rises, turns over where required, glides to a point
 * above the destination and comes down; steps that would change nothing are mostly left out. The
 * legs carry no time of their own, so each takes the leg time of the travel that flies them.
 * `Aloft` recognises a travel that has finished such a rise, and `Heard` picks the sounds by the
 * same zone grouping that lets a plain move skip the lift.
 */
#include "presentation/motion/travel/travel_routes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "presentation/board/board_placement.h"

namespace quennath::presentation {
namespace {

constexpr Vec3 kBackward{0, 0, -1};
/// A lift is at least this share of a card's width, so that a card rises clear of its neighbours.
constexpr float kLiftWidthShare = 0.6f;

bool Undrawn(const ZoneAddress& zone) { return BoardPlacement::Undrawn(zone.Kind()); }
bool Stacked(const ZoneAddress& zone) { return BoardPlacement::Stacked(zone.Kind()); }

/// Builds the legs in the air, which share one size and opacity until the card is over its
/// destination.
class Legs {
 public:
  // Keeps a reference to the caller's list. `Count` is the number of legs of the route only
  // because `RouteInto` empties that list first.
  Legs(std::vector<Leg>& into, Vec3 size, float shown) : into_(into), size_(size), shown_(shown) {}

  void Add(Vec3 at, const Rotation& turn) {
    into_.push_back({.To = at, .ToTurn = turn, .ToSize = size_, .ToShown = shown_});
  }
  void Wear(Vec3 size, float shown) {
    size_ = size;
    shown_ = shown;
  }
  int Count() const { return static_cast<int>(into_.size()); }

 private:
  std::vector<Leg>& into_;
  Vec3 size_;
  float shown_;
};

}  // namespace

int RouteInto(const TravelFrame& frame, const Standing& from, const Standing& to, RouteShape shape,
              std::vector<Leg>& into) {
  into.clear();
  int wornFor = 0;
  const Leg final = Leg::ToStanding(to);
  const bool turns = TurnsOver(from.Rotation, to.Rotation);
  const bool sameGroup = from.Zone == to.Zone || OneGroup(from.Zone, to.Zone);
  const bool fromUndrawn = Undrawn(from.Zone);
  const bool toUndrawn = Undrawn(to.Zone);
  const bool plain = !shape.Shown && !shape.Wearing && !shape.Risen && !turns;
  // A plain move within one group slides straight over in one leg. Between two undrawn zones the
  // shape is ignored as well, and no leg counts as worn.
  if ((plain && sameGroup) || (fromUndrawn && toUndrawn)) {
    into.push_back(final);
    return wornFor;
  }

  const float lift = Lift(frame, from.Size, to.Size);
  // A card that comes out of an undrawn pile has no size of its own to keep in the air.
  Legs legs(into, fromUndrawn ? to.Size : from.Size, fromUndrawn ? to.Shown : from.Shown);
  Rotation turn = from.Rotation;
  Vec3 aloft = from.Position;
  if (!shape.Risen) {
    aloft = from.Position + frame.Up * lift;
    legs.Add(aloft, turn);
  }

  // The face is brought up for a card revealed on its way, and for one that ends known after being
  // blank or lying in a stack. Only the revealed card then holds still, for `ShowingLegs` legs in
  // the same pose.
  if (shape.Shown || (!to.Blank && (from.Blank || Stacked(from.Zone)))) {
    if (!FacesUp(frame, turn)) {
      turn = TurnedOver(turn);
      legs.Add(aloft, turn);
    }
    if (shape.Shown)
      for (int hold = 0; hold < travel::ShowingLegs; ++hold) legs.Add(aloft, turn);
  }

  // A revealed card that ends as a blank must lose its face again, so it is treated like one that
  // wears a face.
  const bool worn = shape.Wearing || (shape.Shown && to.Blank);
  if (!shape.TurnLate) {
    if (worn && FacesUp(frame, turn)) {
      turn = TurnedOver(turn);
      legs.Add(aloft, turn);
      // The count includes the turning leg, so the face lasts until the back is up. A face-down
      // card that is shown and ends blank rises, turns up, holds twice and turns down, which gives
      // 5.
      wornFor = legs.Count();
    }
    if (TurnsOver(turn, to.Rotation)) {
      turn = TurnedOver(turn);
      legs.Add(aloft, turn);
    }
  }

  // From here the legs change to the destination's size and opacity. Over an undrawn zone the card
  // keeps its look in the air until the final leg.
  if (!toUndrawn) legs.Wear(to.Size, to.Shown);
  const Vec3 above = to.Position + frame.Up * lift;

  if (shape.TurnLate) {
    const bool flip = TurnsOver(turn, to.Rotation);
    // The card arrives above its destination with its old side still up, so that the next leg is a
    // pure turn on the spot.
    legs.Add(above, flip ? TurnedOver(to.Rotation) : to.Rotation);
    if (flip) {
      legs.Add(above, to.Rotation);
      if (worn) wornFor = legs.Count();
    }
  } else if (to.Zone.Kind() != ZoneKind::Hand) {
    // A card going into a hand comes down straight from where it is in the air.
    const bool moves = glm::distance(aloft, above) > travel::Instant;
    // Without this test a card already above its destination would hang still for a whole leg
    // time.
    if (moves || AngleBetween(turn, to.Rotation) > travel::Instant) legs.Add(above, to.Rotation);
  }

  into.push_back(final);
  return wornFor;
}

Route RouteOf(const TravelFrame& frame, const Standing& from, const Standing& to,
              RouteShape shape) {
  Route route;
  route.WornFor = RouteInto(frame, from, to, shape, route.Legs);
  return route;
}

float Lift(const TravelFrame& frame, Vec3 one, Vec3 other) {
  // Absolute values keep the lift positive for a mirrored scale. A card of 1 by 1.4 at a rise
  // fraction of 0.25 gives 0.6 from its width against 0.35 from its height, so it lifts 0.6.
  const float wide = std::max(std::abs(one.x), std::abs(other.x)) * frame.CardWidth;
  const float tall = std::max(std::abs(one.y), std::abs(other.y)) * frame.CardHeight;
  return std::max(wide * kLiftWidthShare, tall * frame.RiseFraction);
}

bool FacesUp(const TravelFrame& frame, const Rotation& facing) {
  return glm::dot(facing * kBackward, frame.Up) > 0;
}

Rotation TurnedOver(const Rotation& facing) {
  // Multiplying on the right turns the card about its own axis, whichever way it lies on the
  // table.
  return facing * Rotation::Euler(0, travel::HalfTurn, 0);
}

bool TurnsOver(const Rotation& from, const Rotation& to) {
  // Two faces exactly at right angles do not count as turned over.
  return glm::dot(from * kBackward, to * kBackward) < 0;
}

float Across(Vec3 offset, Vec3 axis) {
  const float axisSquared = glm::dot(axis, axis);
  // The axis need not have unit length, but one near zero has no direction, so the whole offset
  // counts. For offset (3, 4, 0) and axis (0, 2, 0) the part along the axis is (0, 4, 0) and the
  // result is 3.
  if (axisSquared < std::numeric_limits<float>::min()) return glm::length(offset);
  return glm::length(offset - axis * (glm::dot(offset, axis) / axisSquared));
}

bool Aloft(const TravelFrame& frame, const Travel& running) {
  const int legs = static_cast<int>(running.Legs.size());
  // On the first leg the card is still rising and on the last it is coming down, so neither
  // counts.
  if (!running.SetOut || legs < 2 || running.OnLeg == 0 || running.OnLeg >= legs - 1) return false;
  const Leg& rise = running.Legs.front();
  // Measured from `SetOutAt`, because `From` moves on with every finished leg.
  const Vec3 risen = rise.To - running.SetOutAt;
  return glm::length(risen) > travel::Instant && Across(risen, frame.Up) <= travel::Instant &&
         glm::dot(risen, frame.Up) > 0 &&
         AngleBetween(rise.ToTurn, running.SetOutTurn) < travel::Instant;
}

void Heard(Travel& travel, const Standing& from, const Standing& to) {
  // The sounds already set on the travel stay as they are here.
  if (OneGroup(from.Zone, to.Zone)) return;
  if (Stacked(from.Zone) && to.Zone.Kind() == ZoneKind::Hand) {
    travel.Opening = SoundCue::CardDraw;
    return;
  }
  travel.Flips = to.Zone.Kind() != ZoneKind::Reserve;
  travel.Landing = Landing(to.Zone.Kind());
}

std::optional<SoundCue> Landing(ZoneKind kind) {
  switch (kind) {
    case ZoneKind::Army: return SoundCue::PlayCreature;
    case ZoneKind::TrapZone: return SoundCue::TrapSet;
    case ZoneKind::Legend: return SoundCue::PlayLegend;
    case ZoneKind::Discard:
    case ZoneKind::Exile: return SoundCue::CardToDiscard;
    case ZoneKind::Reserve: return SoundCue::CardToReserve;
    case ZoneKind::Arena: return SoundCue::PlayArena;
    case ZoneKind::Hand:
    case ZoneKind::MainDeck:
    case ZoneKind::NexusDeck: return SoundCue::CardSlide;
    case ZoneKind::Revealed: return std::nullopt;
  }
  // Reached only by a value outside the listed kinds.
  return std::nullopt;
}

std::vector<Leg> BackTo(const TravelFrame& frame, const Standing& from, const Standing& now) {
  const Leg final = Leg::ToStanding(now);
  // A card that must turn does so above its place, arriving there with its old side up; otherwise
  // one leg is enough.
  if (!TurnsOver(from.Rotation, now.Rotation)) return {final};
  const Vec3 above = now.Position + frame.Up * Lift(frame, from.Size, now.Size);
  return {
      {.To = above, .ToTurn = TurnedOver(now.Rotation), .ToSize = now.Size, .ToShown = now.Shown},
      {.To = above, .ToTurn = now.Rotation, .ToSize = now.Size, .ToShown = now.Shown},
      final};
}

bool Later(const Standing& card, const Standing& than) {
  // Slot 1 place 5 comes before slot 2 place 0. Kind and owner are not compared, so the order
  // means something only within one group.
  return card.Zone.Slot() > than.Zone.Slot() ||
         (card.Zone.Slot() == than.Zone.Slot() && card.Place > than.Place);
}

bool OneGroup(const ZoneAddress& one, const ZoneAddress& other) {
  // The slot is left out on purpose of the comparison: two slots of one owner's zone are one
  // group.
  return one.Kind() == other.Kind() && one.Owner() == other.Owner();
}

}  // namespace quennath::presentation
