#pragma once

#include <span>
#include <unordered_set>

#include "platform/math/rotation.h"
#include "platform/scene/handle.h"
#include "presentation/board/card_zone.h"

namespace quennath::scene {
class Object;
}

namespace quennath::presentation {

class CardEntity;

// Where the cards of a duel board sit. Each layout is a value with one placing rule, which the
// board presenter keeps (the duel scene may store other settings) and calls group by group after a
// drawing. Coordinates are in the zone group's frame, or the wearing card's for a stance and for
// equipment: x across the table, y up it away from the viewer, and z toward the table's back, so
// that a card nearer the viewer has a lower z. Turns are about z, then x, then y. Main thread for
// the layouts that move objects; the placing rules themselves are pure.

/// The cards the viewer has turned face up, for the rows that show them so.
using TurnedUpCards = std::unordered_set<scene::Handle<CardEntity>>;
using ZoneMembers = std::span<const scene::Handle<CardZone>>;
using CardList = std::span<const scene::Handle<CardEntity>>;

/// The hand, fanned on an arc that opens toward the viewer.
class HandFan {
 public:
  static constexpr float HalfTurn = 180;

  struct Settings {
    float HandRadius = 20;
    /// Degrees between neighbouring cards while the hand is small.
    float MaxCardSpreadAngle = 7;
    /// Degrees that the whole hand may span.
    float TotalHandArcLimit = 30;
    /// The height of the hand's group on the table.
    float HeightOffset = -7.5F;
    float DepthStep = 0.05F;
    /// How far each card tilts along the arc, as a factor of its angle on it.
    float FanConcavity = 1;
    float CardYRotation = 0;
    bool InvertFanOrder = true;
  };

  HandFan() = default;
  explicit HandFan(Settings settings) : settings_(settings) {}

  float HandRadius() const { return settings_.HandRadius; }
  float MaxCardSpreadAngle() const { return settings_.MaxCardSpreadAngle; }
  float TotalHandArcLimit() const { return settings_.TotalHandArcLimit; }
  float HeightOffset() const { return settings_.HeightOffset; }
  float DepthStep() const { return settings_.DepthStep; }
  float FanConcavity() const { return settings_.FanConcavity; }
  float CardYRotation() const { return settings_.CardYRotation; }
  bool InvertFanOrder() const { return settings_.InvertFanOrder; }

  /// Each of the hand's zones, one per card, at its place.
  void LayOut(ZoneMembers hand, bool mirrored, bool turnedBack) const;
  /// Where the place-th of `places` cards stands. A hand turned back is laid out for a reader on
  /// its own side, its later cards deeper rather than nearer.
  Pose PlaceOf(int place, int places, bool mirrored, bool turnedBack) const;
  /// Degrees between neighbouring cards of a hand of that size.
  float SpreadOver(int cards) const;

 private:
  Settings settings_;
};

/// Zone slots side by side, centred on their group: the army, the traps, the legend, the arena.
class SlotRow {
 public:
  static constexpr float HalfTurn = 180;

  SlotRow() = default;
  SlotRow(float slotSpacing, float heightOffset)
      : slotSpacing_(slotSpacing), heightOffset_(heightOffset) {}
  /// A row with the default spacing at that height.
  static SlotRow At(float height) { return SlotRow(0.5F, height); }

  float SlotSpacing() const { return slotSpacing_; }
  float HeightOffset() const { return heightOffset_; }

  /// `turnedUp` is null for a row whose cards are never turned up by the viewer.
  void LayOut(ZoneMembers slots, float slotWidth, bool mirrored,
              const TurnedUpCards* turnedUp) const;
  Pose PlaceOf(int place, int places, float slotWidth, bool showsItsFace, bool mirrored) const;
  /// An empty slot and a card known to lie face up show their face; a card face down, or a blank
  /// whose way up is unknown, shows it only when opened or turned up by the viewer.
  static bool ShowsItsFace(const CardZone& slot, const TurnedUpCards* turnedUp);

 private:
  float slotSpacing_ = 0.5F;
  float heightOffset_ = 0;
};

/// The Reserve: cards side by side from the left end of its width, touching while they fit and
/// overlapping evenly once they do not, each later one a card's thickness nearer the viewer.
class ReserveRow {
 public:
  static constexpr float HalfTurn = 180;
  /// How far a lifted card comes toward the viewer, as a share of the card's width.
  static constexpr float LiftFraction = 0.6F;

  ReserveRow() = default;
  ReserveRow(float availableWidth, float heightOffset)
      : availableWidth_(availableWidth), heightOffset_(heightOffset) {}

  float AvailableWidth() const { return availableWidth_; }
  float HeightOffset() const { return heightOffset_; }

  /// `lifted` is the card the player is lifting, if any.
  void LayOut(ZoneMembers reserve, float cardWidth, float cardThickness, bool mirrored,
              const TurnedUpCards* turnedUp, const CardEntity* lifted) const;
  Pose PlaceOf(int place, int places, float cardWidth, float cardThickness, bool showsItsFace,
               bool mirrored) const;
  /// Added to the width between neighbouring cards: 0 while they fit, negative once they overlap.
  float SpacingOver(int cards, float cardWidth) const;
  /// A spent reserve card shows its face and an unspent one its back, unless it is opened or
  /// turned up; a card of unknown spending shows its face when it is known.
  static bool ShowsItsFace(const CardZone& place, const TurnedUpCards* turnedUp);

 private:
  float availableWidth_ = 10;
  float heightOffset_ = -3.5F;
};

/// A card raised off its slot and leaning toward the other side while it fights.
class CardStance {
 public:
  CardStance() = default;
  CardStance(float riseFraction, float leanFraction)
      : riseFraction_(riseFraction), leanFraction_(leanFraction) {}

  /// Shares of the card's height.
  float RiseFraction() const { return riseFraction_; }
  float LeanFraction() const { return leanFraction_; }

  void LayOut(CardEntity& card, float cardHeight, bool fighting) const;
  Pose PlaceOf(float cardHeight, bool fighting) const;

 private:
  float riseFraction_ = 0.6F;
  float leanFraction_ = 0.1F;
};

/// A deck pile of backs, one card's thickness per card, its rim unevenly shaded.
class DeckStack {
 public:
  static constexpr float HalfTurn = 180;
  /// How much a deck card's rim may darken.
  static constexpr float EdgeVariation = 0.14F;

  static void LayOut(CardList deck, float cardThickness);
  static Pose PlaceOf(int place, float cardThickness);
  /// A fixed darkening from 0.86 to 1 for each place, the same at every drawing.
  static float Shade(int place);
};

/// Equipment tucked sideways behind the creature that wears it, spread over its height.
class EquipmentStack {
 public:
  static constexpr float QuarterTurn = 90;

  EquipmentStack() = default;
  explicit EquipmentStack(float depthStep) : depthStep_(depthStep) {}

  float DepthStep() const { return depthStep_; }

  void LayOut(CardList pieces, float cardWidth, float cardHeight) const;
  /// The same for bare objects, such as the copies an inspected card hangs beside it.
  void LayOut(std::span<scene::Object* const> pieces, float cardWidth, float cardHeight) const;
  Pose PlaceOf(int piece, int pieces, float cardWidth, float cardHeight) const;
  /// How far the outermost piece sits from the wearer's middle.
  static float Reach(int pieces, float cardWidth, float cardHeight);

 private:
  float depthStep_ = 0.03F;
};

/// The layouts a board keeps, one of each, with the heights of its rows on the table. The duel
/// scene may store others.
struct BoardLayouts {
  static constexpr float DefaultArmyHeight = -3;
  static constexpr float DefaultTrapHeight = -7;
  static constexpr float DefaultLegendHeight = -5;
  static constexpr float DefaultArenaHeight = 0;

  HandFan Hand;
  SlotRow Army = SlotRow::At(DefaultArmyHeight);
  SlotRow Traps = SlotRow::At(DefaultTrapHeight);
  SlotRow Legend = SlotRow::At(DefaultLegendHeight);
  SlotRow Arena = SlotRow::At(DefaultArenaHeight);
  ReserveRow Reserve;
  CardStance Stance;
  EquipmentStack Equipment;
};

}  // namespace quennath::presentation
