/*
 * Gives the plain values of card travel their comparisons, copies and timing. A travel is a start
 * pose plus a list of legs; finishing a leg makes its end the new start, and `Remaining` adds up
 * what is left from there. Legs without their own seconds take the travel's, so every sum goes
 * through `Leg::Taking`.
 */
#include "presentation/motion/travel/travel_values.h"

#include <glm/geometric.hpp>

#include "presentation/board/card_entity.h"

namespace quennath::presentation {
namespace {

/// The squared distance below which two positions or sizes are one.
constexpr float kSameSquared = 9.9999994e-11f;
// For unit quaternions this allows a difference of about 0.16 degrees.
constexpr float kSameTurn = 0.999999f;

bool SamePose(Vec3 position, const Rotation& rotation, Vec3 size, float shown, Vec3 otherPosition,
              const Rotation& otherRotation, Vec3 otherSize, float otherShown) {
  const Vec3 moved = position - otherPosition;
  const Vec3 grown = size - otherSize;
  // Opacity is compared exactly, so a card in the middle of a fade does not pass as resting.
  return glm::dot(moved, moved) < kSameSquared && Dot(rotation, otherRotation) > kSameTurn &&
         glm::dot(grown, grown) < kSameSquared && shown == otherShown;
}

}  // namespace

CardRef CardRef::Of(CardEntity& entity) { return {entity.Id(), scene::Handle<CardEntity>(entity)}; }

Standing Standing::At(Vec3 position, quennath::Rotation rotation, Vec3 size) const {
  return At(position, rotation, size, Shown);
}

Standing Standing::At(Vec3 position, quennath::Rotation rotation, Vec3 size, float shown) const {
  Standing moved = *this;
  moved.Position = position;
  moved.Rotation = rotation;
  moved.Size = size;
  moved.Shown = shown;
  return moved;
}

bool Standing::Rests(const Standing& other) const {
  return SamePose(Position, Rotation, Size, Shown, other.Position, other.Rotation, other.Size,
                  other.Shown);
}

Spot Spot::Of(wire::PlayerId owner, ZoneKind kind) {
  return {.Known = true, .Nobodys = false, .Owner = owner, .Kind = kind};
}

Spot Spot::Shared(ZoneKind kind) { return {.Known = true, .Nobodys = true, .Kind = kind}; }

bool Spot::Is(const ZoneAddress& zone) const {
  // An unknown spot matches no zone, and the slot is never looked at.
  if (!Known || Kind != zone.Kind()) return false;
  if (Nobodys) return !zone.Owner().has_value();
  return zone.Owner() == Owner;
}

bool Spot::Same(const Spot& other) const {
  // Two unknown spots are not the same either.
  if (!Known || !other.Known || Kind != other.Kind || Nobodys != other.Nobodys) return false;
  // The owner of a shared spot is just the default value, so it must not be compared.
  return Nobodys || Owner == other.Owner;
}

bool Spot::Is(wire::PlayerId owner, ZoneKind kind) const {
  return Known && !Nobodys && Owner == owner && Kind == kind;
}

bool Spot::Stacked() const {
  return Known && (Kind == ZoneKind::MainDeck || Kind == ZoneKind::NexusDeck);
}

Leg Leg::ToStanding(const Standing& at, float seconds) {
  return {.To = at.Position,
          .ToTurn = at.Rotation,
          .ToSize = at.Size,
          .ToShown = at.Shown,
          .Seconds = seconds};
}

Leg Leg::Over(float seconds) const {
  Leg timed = *this;
  // A negative value would hand the leg back to the travel's own time, so callers keep their waits
  // at zero or more.
  timed.Seconds = seconds;
  return timed;
}

Travel Travel::Along(const CardRef& card, const Standing& from, std::span<const Leg> legs,
                     float seconds) {
  Travel travel;
  travel.Card = card;
  travel.From = from.Position;
  travel.FromTurn = from.Rotation;
  travel.FromSize = from.Size;
  travel.FromShown = from.Shown;
  // `From` advances with each leg while `SetOutAt` and `SetOutTurn` stay, which is what `Aloft`
  // measures the first rise against.
  travel.SetOutAt = from.Position;
  travel.SetOutTurn = from.Rotation;
  travel.SetOut = true;
  // The legs are copied, so a caller can reuse its own list for the next card.
  travel.Legs.assign(legs.begin(), legs.end());
  travel.Seconds = seconds;
  return travel;
}

bool Travel::Rests(const Standing& standing) const {
  // Needs at least one leg.
  const Leg& last = Legs.back();
  return SamePose(last.To, last.ToTurn, last.ToSize, last.ToShown, standing.Position,
                  standing.Rotation, standing.Size, standing.Shown);
}

void Travel::TakeUpTheNextLeg() {
  const Leg& done = Running();
  From = done.To;
  FromTurn = done.ToTurn;
  FromSize = done.ToSize;
  FromShown = done.ToShown;
  // After the last leg `OnLeg` equals the number of legs, and `Running` must not be called any
  // more.
  ++OnLeg;
}

float Remaining(const Travel& travel) {
  // Three legs of 0.2 with 0.05 spent on the second leave 0.35. A travel still waiting 0.3 has a
  // negative `Elapsed`, so the wait is added and 0.9 remain.
  float left = -travel.Elapsed;
  for (std::size_t leg = travel.OnLeg; leg < travel.Legs.size(); ++leg)
    left += travel.Legs[leg].Taking(travel.Seconds);
  return left;
}

float Duration(std::span<const Leg> legs, float route) {
  float sum = 0;
  for (const Leg& leg : legs) sum += leg.Taking(route);
  return sum;
}

}  // namespace quennath::presentation
