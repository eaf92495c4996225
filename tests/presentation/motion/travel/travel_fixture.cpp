#include "travel_fixture.h"

#include <algorithm>

namespace quennath::presentation::testing {

// A quarter turn about x takes the card's backward axis, −z, to +y.
Rotation FaceUp() { return Rotation::Euler(90, 0, 0); }
Rotation FaceDown() { return Rotation::Euler(-90, 0, 0); }

Standing StandingOf(scene::Identity id, ZoneAddress zone, int place, std::optional<int> card,
                    Vec3 position) {
  Standing standing;
  standing.Card = CardRef{id, {}};
  standing.Zone = zone;
  standing.Place = place;
  standing.Blank = !card.has_value();
  if (card) {
    standing.Known = wire::CardInstanceId{*card};
    standing.CardOwner = zone.Owner();
  }
  standing.Position = position;
  standing.Rotation = FaceUp();
  return standing;
}

void FakeTravelTable::Hand(std::vector<wire::EventView> events) {
  Events = wire::List<wire::EventView>(std::move(events));
  ++Serial;
}

bool FakeTravelTable::Pending(wire::CardInstanceId card) const {
  return std::ranges::find(PendingCards, card) != PendingCards.end();
}

std::optional<CardRef> FakeTravelTable::EntityFor(wire::CardInstanceId card) const {
  const auto at = Entities.find(card.Value);
  if (at == Entities.end()) return std::nullopt;
  return at->second;
}

CardFace FakeTravelTable::FrontOf(const CardRef& card) const {
  const auto at = Fronts.find(card.Id);
  return at == Fronts.end() ? CardFace::OfColour(Color{0.5f, 0.5f, 0.5f, 1}) : at->second;
}

bool FakeTravelTable::HasHand(std::optional<wire::PlayerId> owner) const {
  return std::ranges::find(Hands, owner) != Hands.end();
}

std::optional<Pose> FakeTravelTable::FanPose(std::optional<wire::PlayerId> owner, int place,
                                             int places, const CardRef&) const {
  if (!HasHand(owner)) return std::nullopt;
  const float depth = owner == wire::PlayerId::Two ? -5.0f : 5.0f;
  return Pose{Vec3{place - (places - 1) * 0.5f, 0, depth}, FaceUp()};
}

bool FakeTravelTable::Exists(const CardRef& card) const {
  return std::ranges::find(Gone, card.Id) == Gone.end() &&
         std::ranges::find(Retired, card.Id) == Retired.end();
}

void FakeTravelTable::Put(const CardRef& card, Vec3 position, Rotation rotation, Vec3 size,
                          float shown) {
  Puts.push_back({card.Id, position, rotation, size, shown});
}

void FakeTravelTable::Retire(const CardRef& card) { Retired.push_back(card.Id); }

std::optional<FakeTravelTable::Placed> FakeTravelTable::LastPut(scene::Identity card) const {
  for (auto put = Puts.rbegin(); put != Puts.rend(); ++put)
    if (put->Card == card) return *put;
  return std::nullopt;
}

}  // namespace quennath::presentation::testing
