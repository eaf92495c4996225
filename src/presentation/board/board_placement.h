#pragma once

#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/math/geometry.h"
#include "platform/math/rotation.h"
#include "platform/scene/handle.h"
#include "presentation/board/card_zone.h"
#include "presentation/board/duel_side.h"
#include "presentation/board/shown_board.h"
#include "presentation/board/table_side.h"
#include "presentation/board/zone_address.h"
#include "presentation/board/zone_layouts.h"
#include "wire/views.h"

namespace quennath::scene {
class Object;
}

namespace quennath::presentation {

class CardEntity;
struct BoardLook;

/// Where a board puts things on the table: its zone groups (those the duel scene authored under
/// the board, and the ones it lacks), the zone slots inside them, the two seats' sides, the layout
/// of every group after a drawing and the stand of every card. A group's origin is at its layout's
/// height on the viewer's side and at the negated height on the other, where it is laid out
/// mirrored. Main thread; owned by the board presenter, whose object is the board it places on.
///
/// Zones and sides are scene objects under the board; this keeps handles to them, and a zone it
/// gives up is retired with whatever still stands in it.
class BoardPlacement {
 public:
  using Groups = std::vector<scene::Handle<CardZoneGroup>>;
  using Zones = std::vector<scene::Handle<CardZone>>;
  using Sides = std::vector<scene::Handle<DuelSide>>;

  /// Reads the viewer and the sight off `shown`, and the dimensions and layouts off `look`; both
  /// outlive it.
  BoardPlacement(const BoardLook& look, const ShownBoard& shown) : look_(look), shown_(shown) {}

  /// Every group, adopted from the scene first, in that order.
  const Groups& AllGroups() const { return groups_; }
  /// Every zone slot, in the order made.
  const Zones& AllZones() const { return ordered_; }
  /// The viewer's side first.
  const Sides& AllSides() const { return sides_; }

  /// The first group of that owner (both absent, or the same seat) and kind, or null.
  CardZoneGroup* Group(std::optional<wire::PlayerId> owner, ZoneKind kind) const;
  /// Null when no drawing made that zone.
  CardZone* Zone(const ZoneAddress& at) const;
  /// Throws `InvalidOperationError` when that seat has no side yet.
  DuelSide& Side(wire::PlayerId player) const;
  /// The first zone whose cards include that very entity; null for equipment, which hangs under
  /// its wearer.
  CardZone* ZoneHolding(const CardEntity& card) const;

  /// At the first drawing: adopts the groups authored under `board` and makes the missing ones.
  /// Throws `InvalidOperationError` for an authored group that cannot be placed or that another
  /// one duplicates, keeping the groups taken before it.
  void EnsureGroups(scene::Object& board);
  /// A side object for the viewer, then one for the opponent, unless they are there.
  void EnsureSides(scene::Object& board);
  /// The zone at that address, made in its group (or under the board for a revealed zone).
  CardZone& ZoneAt(const ZoneAddress& at);
  /// Retires every zone whose address is not `standing`, with whatever still stands in it.
  void RetireZones(const std::unordered_set<ZoneAddress>& standing);

  /// After a drawing: each group by its layout, then each zone's cards stood.
  void LayOutGroups(const TurnedUpCards& turnedUp, const CardEntity* uppermost) const;
  void StandCards(const std::optional<wire::BattleView>& battle) const;
  /// A deck stacked, a fighting card raised, an undrawn zone's cards shrunk away.
  void StandIn(CardZone& zone, const std::optional<wire::BattleView>& battle) const;
  /// Lays out again the rows that show turned-up cards: the Reserves, and in a replay the traps.
  void Restand(const TurnedUpCards& turnedUp, const CardEntity* uppermost,
               const std::optional<wire::BattleView>& battle) const;

  /// Where the place-th of `places` cards of a group of that kind stands in its frame. Throws
  /// `InvalidOperationError` for a kind that has no group.
  Pose PlaceOf(ZoneKind kind, int place, int places, bool showsItsFace, bool mirrored) const;
  /// Where the place-th of `places` cards of that owner's hand stands.
  Pose HandPlaceOf(std::optional<wire::PlayerId> owner, int place, int places) const;
  /// Where the zone's card rests, in the world: a trap's or a Reserve card's resting place in its
  /// row, which a card turned up only by hovering does not change; any other zone's own frame.
  Mat4 RestingFrame(const CardZone& zone, const TurnedUpCards& kept) const;
  /// A hand group, in a replay, of the other seat, authored facing away from the board.
  bool TurnedBack(const CardZoneGroup& group) const;
  /// The owner is a seat other than the viewer's: the far side, laid out mirrored.
  bool Across(std::optional<wire::PlayerId> owner) const;

  /// Decks, drawn as a pile of backs.
  static bool Stacked(ZoneKind kind);
  /// The discard, the exile and revealed zones, which the duel screen shows instead of the table.
  static bool Undrawn(ZoneKind kind);
  /// The arena, of no seat.
  static bool Shared(ZoneKind kind);
  /// Shown as one pile, whatever its cards: the discard, the exile and the two decks.
  static bool Piled(ZoneKind kind);
  /// The card is the battle's attacker or blocker.
  static bool Fighting(const std::optional<wire::BattleView>& battle, const CardEntity& card);
  /// The larger of the card's width and height.
  float CreatureSlotWidth() const;

 private:
  void AdoptTheScenesGroups(scene::Object& board);
  void RefuseAnUnplaceableGroup(const CardZoneGroup& group) const;
  CardZoneGroup& GroupFor(std::optional<wire::PlayerId> owner, ZoneKind kind);
  float HeightOf(std::optional<wire::PlayerId> owner, ZoneKind kind) const;
  TableSide SideOf(std::optional<wire::PlayerId> owner, ZoneKind kind) const;
  void LayOut(CardZoneGroup& group, const TurnedUpCards& turnedUp,
              const CardEntity* uppermost) const;
  void StandGroup(const CardZoneGroup& group, const std::optional<wire::BattleView>& battle) const;

  const BoardLook& look_;
  const ShownBoard& shown_;
  scene::Handle<scene::Object> board_;
  Groups groups_;
  Zones ordered_;
  std::unordered_map<ZoneAddress, scene::Handle<CardZone>> byAddress_;
  Sides sides_;
};

}  // namespace quennath::presentation
