#pragma once

#include <optional>
#include <vector>

#include "platform/math/geometry.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "presentation/board/affordance.h"
#include "presentation/board/table_side.h"
#include "presentation/board/zone_address.h"
#include "wire/enumerations.h"

namespace quennath::scene {
class Object;
}

namespace quennath::presentation {

class CardEntity;

/// One zone slot of the table: a hand card's place, an army or trap slot, a pile, the arena. It
/// holds the card entities standing in it, in the view's order, and the answers that pick it. It
/// keeps its blanks from one drawing to the next, so that hidden cards neither flicker nor spawn
/// again when a view is redrawn; known cards the presenter finds again by their id. Main thread; a
/// component on the zone's object, made and destroyed by the board presenter.
///
/// A drawing of the zone is always `Begin`, any number of `TakeBlank` and `Place`, then `End`.
class CardZone final : public scene::Component {
 public:
  using Entities = std::vector<scene::Handle<CardEntity>>;

  CardZone() = default;
  explicit CardZone(ZoneAddress address) : address_(address) {}

  const Entities& Cards() const { return cards_; }
  const AnswerAffordances& Answers() const { return answers_; }
  AnswerAffordances& AnswerEntries() { return answers_; }
  /// Throws `InvalidOperationError` for a zone that was never stood anywhere.
  const ZoneAddress& Address() const;
  bool HasAddress() const { return address_.has_value(); }
  /// What the last drawn view counted in a hidden pile; none for a zone it lists in full.
  std::optional<int> Count() const { return count_; }

  /// A deck's zone also draws its pile with a `DeckBatch`.
  void StandAt(ZoneAddress at);

  /// The zone's blanks become its spares, in their order, and its card list empties.
  void Begin();
  /// The next spare blank not yet reused, or null when they are used up.
  CardEntity* TakeBlank();
  /// Appends the entity and makes its object the zone's child at that place, keeping its pose.
  void Place(CardEntity& entity);
  /// Records `stated` and appends to `into` every spare blank that this drawing did not reuse.
  void End(std::optional<int> stated, Entities& into);

 private:
  void OnWake() override { BatchADeck(); }
  void BatchADeck();

  Entities cards_;
  Entities spareBlanks_;
  std::size_t blanksTaken_ = 0;
  AnswerAffordances answers_;
  std::optional<ZoneAddress> address_;
  std::optional<int> count_;
};

/// The zone slots of one owner and one zone kind: all of a seat's army slots, its whole hand, the
/// arena. Its transform is where the board's layout for that kind places them; it is authored in
/// the duel scene with a side and a kind, or made by the presenter. It keeps itself scaled the same
/// along all three axes, whichever one was changed. Main thread; a component on the group's
/// object, which lives as long as the board.
class CardZoneGroup final : public scene::Component {
 public:
  using Zones = std::vector<scene::Handle<CardZone>>;

  CardZoneGroup() = default;
  CardZoneGroup(TableSide side, ZoneKind kind) : side_(side), kind_(kind) {}

  /// In ascending slot order: the presenter inserts each zone before the first whose slot is not
  /// lower, and gives the zone's object the same sibling index.
  const Zones& Members() const { return zones_; }
  Zones& Members() { return zones_; }
  /// Every card its zones hold, zone by zone in slot order.
  std::vector<CardEntity*> Cards() const;
  /// The seat whose zones these are; none for the arena's. It hides the component's own
  /// `Owner`, whose object `GroupObject` gives.
  std::optional<wire::PlayerId> Owner() const { return owner_; }
  scene::Object& GroupObject() const { return scene::Component::Owner(); }
  TableSide Side() const { return side_; }
  ZoneKind Kind() const { return kind_; }
  float UniformScale() const { return uniformScale_; }
  /// How many slots a well-formed view gives this group.
  std::optional<int> FixedSize() const { return FixedSizeOf(kind_); }

  /// When the presenter adopts or makes the group.
  void Collect(std::optional<wire::PlayerId> whose, ZoneKind what, TableSide which);
  /// The one component of `scale` that differs from the uniform scale: x first, then y, and z
  /// when neither does.
  float Dragged(Vec3 scale) const;
  /// Applies the changed component to all three, when they are not all equal. Once per frame.
  void KeepUniform();

  /// The army's 5, the traps' 3, one for each single pile and zone; none for the hand, the
  /// Reserve and a revealed zone, which have one slot per card.
  static std::optional<int> FixedSizeOf(ZoneKind kind);

 private:
  void OnUpdate() override { KeepUniform(); }

  Zones zones_;
  TableSide side_ = TableSide::Near;
  ZoneKind kind_ = ZoneKind::Hand;
  float uniformScale_ = 1;
  std::optional<wire::PlayerId> owner_;
};

}  // namespace quennath::presentation
