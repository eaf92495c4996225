/*
 * Keeps each zone's card list across redraws and holds a group's scale equal on its three axes. In
 * a redraw, Begin sets the blanks aside as spares, TakeBlank hands them out again, Place rebuilds
 * the list, and End passes the leftovers to the caller. The spare list and its cursor carry
 * meaning only between Begin and End.
 */
#include "presentation/board/card_zone.h"

#include "core/errors.h"
#include "platform/scene/object.h"
#include "presentation/board/card_entity.h"
#include "presentation/board/deck_batch.h"

namespace quennath::presentation {

const ZoneAddress& CardZone::Address() const {
  if (!address_)
    throw InvalidOperationError("the zone " + Owner().Path() +
                                " has not been stood at any address, so it names no zone slot");
  return *address_;
}

void CardZone::StandAt(ZoneAddress at) {
  address_ = at;
  BatchADeck();
}

// Runs from both OnWake and StandAt, because the address can come with the constructor or later.
// The check for an existing DeckBatch keeps the second run from adding another.
void CardZone::BatchADeck() {
  if (!address_) return;
  const ZoneKind kind = address_->Kind();
  if ((kind == ZoneKind::MainDeck || kind == ZoneKind::NexusDeck) && !Owner().Get<DeckBatch>())
    Owner().Add<DeckBatch>();
}

void CardZone::Begin() {
  spareBlanks_.clear();
  for (const auto& card : cards_) {
    // A blank destroyed behind the zone's back cannot be reused, and is not given up twice.
    if (const CardEntity* entity = card.Get(); entity && entity->IsBlank())
      spareBlanks_.push_back(card);
  }
  blanksTaken_ = 0;
  cards_.clear();
}

CardEntity* CardZone::TakeBlank() {
  if (blanksTaken_ >= spareBlanks_.size()) return nullptr;
  return spareBlanks_[blanksTaken_++].Get();
}

void CardZone::Place(CardEntity& entity) {
  cards_.emplace_back(entity);
  scene::Object& card = entity.Owner();
  card.SetParent(&Owner(), scene::Keep::LocalPose);
  card.SetSiblingIndex(cards_.size() - 1);
}

void CardZone::End(std::optional<int> stated, Entities& into) {
  count_ = stated;
  // With five spares and three taken, the spares at indices 3 and 4 go to the caller; the zone
  // destroys none itself.
  for (std::size_t spare = blanksTaken_; spare < spareBlanks_.size(); ++spare)
    into.push_back(spareBlanks_[spare]);
  spareBlanks_.clear();
  blanksTaken_ = 0;
}

void CardZoneGroup::Collect(std::optional<wire::PlayerId> whose, ZoneKind what, TableSide which) {
  owner_ = whose;
  kind_ = what;
  side_ = which;
}

std::vector<CardEntity*> CardZoneGroup::Cards() const {
  std::vector<CardEntity*> cards;
  for (const auto& zone : zones_)
    if (zone)
      for (const auto& card : zone->Cards())
        if (card) cards.push_back(card.Get());
  return cards;
}

float CardZoneGroup::Dragged(Vec3 scale) const {
  // From a uniform scale of 1, (1, 2, 1) gives 2, and (2, 3, 1) also gives 2 because x is compared
  // first.
  if (scale.x != uniformScale_) return scale.x;
  if (scale.y != uniformScale_) return scale.y;
  return scale.z;
}

void CardZoneGroup::KeepUniform() {
  scene::Object& group = GroupObject();
  const Vec3 scale = group.LocalScale();
  if (scale.x == scale.y && scale.y == scale.z) {
    // An even scale set from outside becomes the reference that the next uneven one is compared
    // with.
    uniformScale_ = scale.x;
    return;
  }
  const float applied = Dragged(scale);
  group.SetLocalScale(Vec3{applied});
  uniformScale_ = applied;
}

std::optional<int> CardZoneGroup::FixedSizeOf(ZoneKind kind) {
  switch (kind) {
    case ZoneKind::Army: return 5;
    case ZoneKind::TrapZone: return 3;
    case ZoneKind::Legend:
    case ZoneKind::Discard:
    case ZoneKind::Exile:
    case ZoneKind::MainDeck:
    case ZoneKind::NexusDeck:
    case ZoneKind::Arena: return 1;
    case ZoneKind::Hand:
    case ZoneKind::Reserve:
    case ZoneKind::Revealed: break;
  }
  return std::nullopt;
}

}  // namespace quennath::presentation
