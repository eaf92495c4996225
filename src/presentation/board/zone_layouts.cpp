/*
 * Computes where cards and zones stand within their group and moves them there. Each `LayOut`
 * walks its members in order, asks the matching `PlaceOf` for a pose and sets it as the object's
 * local pose. Most placings depend on the number of members as well as the index, so a group is
 * laid out again as a whole when its size changes. The rows also choose which side a card shows,
 * from the first card in each zone.
 */
#include "presentation/board/zone_layouts.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/scene/object.h"
#include "presentation/board/card_entity.h"
#include "presentation/board/card_highlight.h"
#include "presentation/board/card_model.h"

namespace quennath::presentation {
namespace {

constexpr float kDegrees = 3.14159265358979323846F / 180;

const CardEntity* FirstCardOf(const CardZone& zone) {
  const auto& cards = zone.Cards();
  return cards.empty() ? nullptr : cards.front().Get();
}

bool FirstIsTurnedUp(const CardZone& zone, const TurnedUpCards* turnedUp) {
  return turnedUp && !zone.Cards().empty() && turnedUp->contains(zone.Cards().front());
}

// A handle that yields no zone is skipped but still counted, so the other zones keep their places
// and the row its width.
template <class Place>
void PlaceEach(ZoneMembers zones, const Place& placeOf) {
  const auto places = static_cast<int>(zones.size());
  for (int place = 0; place < places; ++place) {
    if (CardZone* zone = zones[static_cast<std::size_t>(place)].Get())
      zone->Owner().SetLocalPose(placeOf(place, places, *zone));
  }
}

}  // namespace

void HandFan::LayOut(ZoneMembers hand, bool mirrored, bool turnedBack) const {
  PlaceEach(hand, [&](int place, int places, const CardZone&) {
    return PlaceOf(place, places, mirrored, turnedBack);
  });
}

// With the default settings, card 0 of 5 in an unmirrored hand gets index 4 and angle 14 - 7 × 4 =
// -14 degrees, which puts it at x ≈ 4.84 and y ≈ -0.59. Card 4 lands at x ≈ -4.84.
Pose HandFan::PlaceOf(int place, int places, bool mirrored, bool turnedBack) const {
  const int last = places - 1;
  const float step = SpreadOver(places);
  const float span = step * static_cast<float>(last);
  const int index = mirrored == settings_.InvertFanOrder ? place : last - place;
  const float angle = span / 2 - step * static_cast<float>(index);
  const float tilt = settings_.FanConcavity * angle;

  // Taking the radius off again puts the top of the arc, not its centre, at the group's origin;
  // the outer cards drop below it.
  const float radius = settings_.HandRadius;
  const float up = radius * std::cos(angle * kDegrees) - radius;
  const float depth = settings_.DepthStep * static_cast<float>(place);
  const Vec3 position{-radius * std::sin(angle * kDegrees), mirrored ? -up : up,
                      turnedBack ? depth : -depth};
  // Turning back adds a half turn about y, which reverses the tilt as seen, so the tilt changes
  // sign to keep following the arc.
  const Rotation turn =
      turnedBack ? Rotation::Euler(0, settings_.CardYRotation + HalfTurn,
                                   mirrored ? tilt + HalfTurn : -tilt)
                 : Rotation::Euler(0, settings_.CardYRotation, mirrored ? HalfTurn - tilt : tilt);
  return {position, turn};
}

// By default 5 cards need 28 degrees and keep the step of 7, while 6 would need 35 and get 30 / 5
// = 6. The `max` keeps a lone card from dividing by zero.
float HandFan::SpreadOver(int cards) const {
  const int gaps = cards - 1;
  if (settings_.MaxCardSpreadAngle * static_cast<float>(gaps) > settings_.TotalHandArcLimit)
    return settings_.TotalHandArcLimit / static_cast<float>(std::max(gaps, 1));
  return settings_.MaxCardSpreadAngle;
}

void SlotRow::LayOut(ZoneMembers slots, float slotWidth, bool mirrored,
                     const TurnedUpCards* turnedUp) const {
  PlaceEach(slots, [&](int place, int places, const CardZone& slot) {
    return PlaceOf(place, places, slotWidth, ShowsItsFace(slot, turnedUp), mirrored);
  });
}

// Five slots of width 1 with spacing 0.5 have a pitch of 1.5 and stand at -3, -1.5, 0, 1.5 and 3.
Pose SlotRow::PlaceOf(int place, int places, float slotWidth, bool showsItsFace,
                      bool mirrored) const {
  const float pitch = slotSpacing_ + slotWidth;
  const float across =
      pitch * static_cast<float>(place) - pitch * static_cast<float>(places - 1) / 2;
  return {Vec3{across, 0, 0},
          Rotation::Euler(0, showsItsFace ? 0 : HalfTurn, mirrored ? HalfTurn : 0)};
}

bool SlotRow::ShowsItsFace(const CardZone& slot, const TurnedUpCards* turnedUp) {
  const CardEntity* card = FirstCardOf(slot);
  if (!card) return true;
  // Compared with false rather than negated: an unknown way up is not equal to false and goes on
  // to the next test.
  if (card->FaceDown() == false) return true;
  return card->Opened() || FirstIsTurnedUp(slot, turnedUp);
}

void ReserveRow::LayOut(ZoneMembers reserve, float cardWidth, float cardThickness, bool mirrored,
                        const TurnedUpCards* turnedUp, const CardEntity* lifted) const {
  PlaceEach(reserve, [&](int place, int places, const CardZone& zone) {
    Pose pose =
        PlaceOf(place, places, cardWidth, cardThickness, ShowsItsFace(zone, turnedUp), mirrored);
    // `lifted` is tested first because an empty zone also gives a null card, which would otherwise
    // match when nothing is lifted.
    if (lifted && FirstCardOf(zone) == lifted) pose.Position.z -= LiftFraction * cardWidth;
    return pose;
  });
}

// The last term sets the first card's left edge at the left end of the width. With width 10 and
// cards 2 wide, the first centre is at -4, and nine cards at a pitch of 1 end at 4.
Pose ReserveRow::PlaceOf(int place, int places, float cardWidth, float cardThickness,
                         bool showsItsFace, bool mirrored) const {
  const float at = static_cast<float>(place);
  const float across =
      (SpacingOver(places, cardWidth) + cardWidth) * at + (cardWidth - availableWidth_) / 2;
  return {Vec3{across, 0, -at * cardThickness},
          Rotation::Euler(0, showsItsFace ? 0 : HalfTurn, mirrored ? HalfTurn : 0)};
}

// Nine cards 2 wide in a width of 10 give (10 - 18) / 8 = -1. Three would give 2, which the `min`
// cuts to 0 so that they touch instead of spreading out.
float ReserveRow::SpacingOver(int cards, float cardWidth) const {
  if (cards < 2) return 0;
  const float count = static_cast<float>(cards);
  return std::min((availableWidth_ - count * cardWidth) / (count - 1), 0.F);
}

bool ReserveRow::ShowsItsFace(const CardZone& place, const TurnedUpCards* turnedUp) {
  const CardEntity* card = FirstCardOf(place);
  if (!card) return true;
  // Asked before the spending, so that an opened or turned-up card shows its face even when it is
  // unspent.
  if (card->Opened() || FirstIsTurnedUp(place, turnedUp)) return true;
  if (const std::optional<bool> spent = card->Spent()) return *spent;
  return !card->IsBlank();
}

void CardStance::LayOut(CardEntity& card, float cardHeight, bool fighting) const {
  const Pose place = PlaceOf(cardHeight, fighting);
  card.Owner().SetLocalPose(place);
  // Told whether the card fights or not, so a card that stops fighting passes on its resting
  // position too.
  if (auto* highlight = card.Owner().Get<CardHighlight>()) highlight->Lifted(place.Position);
}

Pose CardStance::PlaceOf(float cardHeight, bool fighting) const {
  if (!fighting) return {};
  return {Vec3{0, leanFraction_ * cardHeight, -riseFraction_ * cardHeight}, {}};
}

// Places count from the bottom: card 0 lies at depth 0 and the last one nearest the viewer. A
// handle without a card leaves its gap in the pile.
void DeckStack::LayOut(CardList deck, float cardThickness) {
  for (std::size_t place = 0; place < deck.size(); ++place) {
    CardEntity* card = deck[place].Get();
    if (!card) continue;
    const int at = static_cast<int>(place);
    card->Owner().SetLocalPose(PlaceOf(at, cardThickness));
    if (CardModel* model = card->Model()) model->SetEdgeShade(Shade(at));
  }
}

Pose DeckStack::PlaceOf(int place, float cardThickness) {
  return {Vec3{0, 0, -static_cast<float>(place) * cardThickness}, Rotation::Euler(0, HalfTurn, 0)};
}

float DeckStack::Shade(int place) {
  // A fixed hash of the place rather than a random draw, so the pile looks the same each drawing.
  const double hashed = std::sin((place + 1) * 12.9898) * 43758.547;
  // `floor` rounds down for negative values too, so -0.3 becomes 0.7 and the fraction never goes
  // below 0.
  const double fraction = hashed - std::floor(hashed);
  return 1 - EdgeVariation * static_cast<float>(std::clamp(fraction, 0.0, 1.0));
}

// Missing pieces are dropped before counting, so the rest close up and spread evenly, unlike the
// cards of a deck.
void EquipmentStack::LayOut(CardList pieces, float cardWidth, float cardHeight) const {
  std::vector<scene::Object*> objects;
  objects.reserve(pieces.size());
  for (const auto& piece : pieces) {
    if (CardEntity* entity = piece.Get()) objects.push_back(&entity->Owner());
  }
  LayOut(objects, cardWidth, cardHeight);
}

// Every pointer must be non-null, since each is used without a test.
void EquipmentStack::LayOut(std::span<scene::Object* const> pieces, float cardWidth,
                            float cardHeight) const {
  const auto count = static_cast<int>(pieces.size());
  for (int piece = 0; piece < count; ++piece)
    pieces[static_cast<std::size_t>(piece)]->SetLocalPose(
        PlaceOf(piece, count, cardWidth, cardHeight));
}

// Three pieces on a card 2 wide and 3 high have a reach of 0.5 and stand at y 0.5, 0 and -0.5.
// Depth starts at one step, not 0, so even the first piece lies behind the wearer.
Pose EquipmentStack::PlaceOf(int piece, int pieces, float cardWidth, float cardHeight) const {
  const float reach = Reach(pieces, cardWidth, cardHeight);
  const float step = pieces >= 2 ? 2 * reach / static_cast<float>(pieces - 1) : 0;
  return {
      Vec3{0, reach - step * static_cast<float>(piece), depthStep_ * static_cast<float>(piece + 1)},
      Rotation::Euler(0, 0, QuarterTurn)};
}

// A piece on its side takes up the card's width along the wearer's height, so half the difference
// brings the outer pieces level with the wearer's top and bottom edges.
float EquipmentStack::Reach(int pieces, float cardWidth, float cardHeight) {
  return pieces < 2 ? 0 : (cardHeight - cardWidth) / 2;
}

}  // namespace quennath::presentation
