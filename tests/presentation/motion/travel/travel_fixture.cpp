/*
 * Supplies the card travel tests with standings, events and a table that needs no scene. The event
 * functions wrap their arguments in the wire types, and a test hands the resulting list to
 * FakeTravelTable. The table answers questions from fields the test sets and records what is done
 * to cards; a retirement also feeds back into its answers.
 */
#include "travel_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace quennath::presentation::testing {

// A quarter turn about x takes the card's backward axis, −z, to +y: its face looks up.
Rotation FaceUp() { return Rotation::Euler(90, 0, 0); }
// The opposite quarter turn takes −z to −y, so the face looks down at the table.
Rotation FaceDown() { return Rotation::Euler(-90, 0, 0); }

ZoneAddress Deck(wire::PlayerId owner) { return ZoneAddress(owner, ZoneKind::MainDeck, 0); }
ZoneAddress Hand(wire::PlayerId owner, int slot) {
  return ZoneAddress(owner, ZoneKind::Hand, slot);
}

void ExpectAt(Vec3 expected, Vec3 actual, const std::string& what) {
  // Each axis has its own non-fatal check, so one failing call can report all three.
  EXPECT_NEAR(expected.x, actual.x, 1e-5f) << what;
  EXPECT_NEAR(expected.y, actual.y, 1e-5f) << what;
  EXPECT_NEAR(expected.z, actual.z, 1e-5f) << what;
}

namespace {

wire::EventView Disclose(wire::DisclosedEvent event) {
  return wire::EventView::Disclosed{.Event = std::move(event)};
}

}  // namespace

wire::EventView Moved(int card, wire::ZoneRef from, wire::ZoneRef to, std::optional<int> position) {
  return Disclose(wire::DisclosedEvent::CardMoved{.Card = {card},
                                                  .From = std::move(from),
                                                  .To = std::move(to),
                                                  .Position = position,
                                                  .Cast = false});
}

wire::EventView MovedUnseen(wire::ZoneRef from, wire::ZoneRef to) {
  // Carries the two zones and no card number, unlike Moved.
  return wire::EventView::HiddenCardMoved{.From = std::move(from), .To = std::move(to)};
}

wire::EventView Shuffled(wire::ZoneRef deck) {
  return Disclose(wire::DisclosedEvent::Shuffled{.Zone = std::move(deck)});
}

wire::EventView Revealed(int card) {
  return Disclose(wire::DisclosedEvent::CardRevealed{.Card = {card}});
}

wire::EventView UsedFromTheHand(int card, wire::Trigger trigger) {
  return Disclose(wire::DisclosedEvent::StackPushed{
      .Entry = wire::Resolvable::PendingEffect{.Card = {card}, .EffectId = 0, .Targets = {}},
      .Trigger = trigger});
}

wire::EventView Reordered(wire::PlayerId player, int cards) {
  return Disclose(wire::DisclosedEvent::RevealedCardsReordered{.Player = player, .Cards = cards});
}

Standing StandingOf(scene::Identity id, ZoneAddress zone, int place, std::optional<int> card,
                    Vec3 position) {
  Standing standing;
  standing.Card = CardRef{id, {}};
  standing.Zone = zone;
  standing.Place = place;
  standing.Blank = !card.has_value();
  // Without a card, Known and CardOwner keep the defaults of Standing. With one, the owner is
  // taken from the zone, so a test that needs a card in another player's zone must set CardOwner
  // afterwards.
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
  // Goes up on each call, even for an equal or empty list, so a repeated list still counts as a
  // new drawing.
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
  // A card without a front set by the test shows plain grey instead of failing.
  return at == Fronts.end() ? CardFace::OfColour(Color{0.5f, 0.5f, 0.5f, 1}) : at->second;
}

bool FakeTravelTable::HasHand(std::optional<wire::PlayerId> owner) const {
  return std::ranges::find(Hands, owner) != Hands.end();
}

std::optional<Pose> FakeTravelTable::FanPose(std::optional<wire::PlayerId> owner, int place,
                                             int places, const CardRef&) const {
  if (!HasHand(owner)) return std::nullopt;
  const float depth = owner == wire::PlayerId::Two ? -5.0f : 5.0f;
  // Centres the fan on x = 0: three places lie at −1, 0 and 1, two at −0.5 and 0.5. A hand without
  // an owner, if listed, lies at player one's depth.
  return Pose{Vec3{place - (places - 1) * 0.5f, 0, depth}, FaceUp()};
}

bool FakeTravelTable::Exists(const CardRef& card) const {
  // A card stops existing once the test lists it in Gone or the stage has retired it.
  return std::ranges::find(Gone, card.Id) == Gone.end() &&
         std::ranges::find(Retired, card.Id) == Retired.end();
}

void FakeTravelTable::Put(const CardRef& card, Vec3 position, Rotation rotation, Vec3 size,
                          float shown) {
  // Appends without replacing, so the whole sequence of poses stays readable.
  Puts.push_back({card.Id, position, rotation, size, shown});
}

void FakeTravelTable::Retire(const CardRef& card) { Retired.push_back(card.Id); }

std::optional<FakeTravelTable::Placed> FakeTravelTable::LastPut(scene::Identity card) const {
  // Walks from the newest entry back; a card that was not put gives nullopt.
  for (auto put = Puts.rbegin(); put != Puts.rend(); ++put)
    if (put->Card == card) return *put;
  return std::nullopt;
}

}  // namespace quennath::presentation::testing
