#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/math/geometry.h"
#include "platform/math/rotation.h"
#include "platform/scene/handle.h"
#include "presentation/board/zone_address.h"
#include "presentation/cards/card_face.h"
#include "presentation/services/sound_cue.h"
#include "wire/enumerations.h"
#include "wire/identities.h"

namespace quennath::presentation {

class CardEntity;

/// The numbers every family of card travel shares. Distances are world units, angles degrees,
/// times seconds of scaled game time.
namespace travel {
/// Distance and angle below which a leg is left out, and the slack of comparing times.
inline constexpr float Instant = 0.0001f;
/// The half turn about the card's own vertical axis that turns it over.
inline constexpr float HalfTurn = 180;
/// Leg times during which a card revealed on its way holds its face up in the air.
inline constexpr int ShowingLegs = 2;
inline constexpr int OpeningRound = 0;
inline constexpr float DefaultTravelSeconds = 0.2f;
inline constexpr float DefaultOpeningDealSeconds = 1.0f;
inline constexpr float DefaultRiseFraction = 0.25f;
/// A riffle: how far a card goes aside in card widths, and how many passes.
inline constexpr float ShuffleSpread = 0.55f;
inline constexpr int Riffles = 2;
/// Burying and picking out: how far aside in card widths, and the share of a lift a pile rises.
inline constexpr float BuryAside = 1.15f;
inline constexpr float BuryLiftShare = 0.35f;
/// Battle blows; the times are multiplied by the travel pace, not by the leg time.
inline constexpr float WindUpSeconds = 0.12f;
inline constexpr float LungeSeconds = 0.1f;
inline constexpr float ImpactSeconds = 0.08f;
inline constexpr float WindUpReach = 0.08f;
inline constexpr float UnblockedReach = 0.5f;
inline constexpr float KnockBackReach = 0.12f;
inline constexpr float ImpactSwell = 1.08f;
}  // namespace travel

/// A card entity as card travel keys it: the entity's identity, which stays valid as a key once the
/// entity is gone, and a handle that tests false then. Values built without a scene (by the
/// families' tests) carry an identity and an empty handle.
struct CardRef {
  scene::Identity Id = 0;
  scene::Handle<CardEntity> Entity;

  static CardRef Of(CardEntity& entity);
  bool operator==(const CardRef& other) const { return Id == other.Id; }
};

/// Where one card entity stood in one drawing, with its world pose. A plain value.
struct Standing {
  CardRef Card;
  ZoneAddress Zone{std::nullopt, ZoneKind::Hand, 0};
  /// The card's index in its zone's card list; for equipment, in its wearer's attached list.
  int Place = 0;
  /// The entity shows no card: a hidden card drawn by its back.
  bool Blank = true;
  /// The card's identity in the duel; none for a blank.
  std::optional<wire::CardInstanceId> Known;
  /// The seat that owns the card; none for a blank.
  std::optional<wire::PlayerId> CardOwner;
  Vec3 Position{0};
  Rotation Rotation;
  /// World scale of the card object.
  Vec3 Size{1};
  /// The model's opacity, 0 to 1.
  float Shown = 1;

  scene::Identity Id() const { return Card.Id; }
  /// The same standing at another pose; `Shown` kept unless given.
  Standing At(Vec3 position, quennath::Rotation rotation, Vec3 size) const;
  Standing At(Vec3 position, quennath::Rotation rotation, Vec3 size, float shown) const;
  /// The same pose: positions and sizes within 1e-5, rotations by a plain dot above 0.999999 (a
  /// rotation and its negation do not match), and exactly the same opacity.
  bool Rests(const Standing& other) const;
};

/// A zone as the event log names it, without a slot.
struct Spot {
  /// False for a card attached to a creature, or no zone.
  bool Known = false;
  /// The zone has no owner (the arena).
  bool Nobodys = false;
  wire::PlayerId Owner = wire::PlayerId::One;
  ZoneKind Kind = ZoneKind::Hand;

  static Spot Of(wire::PlayerId owner, ZoneKind kind);
  static Spot Shared(ZoneKind kind);
  static Spot Unknown() { return {}; }
  /// Known, of the zone's kind, and both without owner or both of one owner.
  bool Is(const ZoneAddress& zone) const;
  /// Both known, of one kind, and of one owner or both of none.
  bool Same(const Spot& other) const;
  /// Known, owned, and of that owner and kind.
  bool Is(wire::PlayerId owner, ZoneKind kind) const;
  /// Known and a deck.
  bool Stacked() const;
};

/// A card the presenter gave up that flies onto a pile before it is destroyed.
struct Leaving {
  Standing Was;
  Spot Onto;
  /// It goes under the pile.
  bool Bottom = false;
};

/// One card movement read from the event log.
struct Move {
  /// The log names the card.
  bool Named = false;
  wire::CardInstanceId Card{};
  Spot From;
  Spot To;
  /// It came off a creature it was attached to.
  bool Hung = false;
  /// The log gave no position in the destination: the card goes under a pile. A later shuffle of
  /// that pile clears it.
  bool Bottom = false;
};

/// One straight stretch of a travel.
struct Leg {
  /// `Seconds` of a leg that takes the travel's own leg time.
  static constexpr float TheRoutes = -1;

  Vec3 To{0};
  Rotation ToTurn;
  Vec3 ToSize{1};
  float ToShown = 1;
  float Seconds = TheRoutes;

  /// A leg to the standing's pose, size and opacity.
  static Leg ToStanding(const Standing& at, float seconds = TheRoutes);
  /// Its duration: its own seconds, or `route` when it takes the travel's.
  float Taking(float route) const { return Seconds >= 0 ? Seconds : route; }
  Leg Over(float seconds) const;
};

/// A blank of a hand held up while the card used from it is pending.
struct Holding {
  CardRef Card;
  wire::CardInstanceId Used{};
  wire::PlayerId Owner = wire::PlayerId::One;
  /// The used card's face, which the blank shows while held; kept as the stage takes it, so that
  /// showing it every frame copies nothing.
  std::optional<CardFace> Face;
  /// Its end is the held pose.
  Leg At;
};

/// A blank that goes back into a deck and comes out again.
struct Recycled {
  /// The deck's top card as it was.
  Standing Top;
  /// The way back into the deck.
  std::vector<Leg> Back;
  Spot Deck;
  bool Bottom = false;
};

/// Cards arriving at one pile.
struct Burial {
  Spot Deck;
  /// Seconds from now at which they arrive.
  float At = 0;
  int Count = 0;
};

/// One card landing in a hand.
struct HandStep {
  /// Seconds from now until its landing leg starts.
  float At = 0;
  /// The length of its legs.
  float Seconds = 0;
};

/// A card in flight: where its current leg started, its legs, and what it shows and sounds.
struct Travel {
  CardRef Card;
  Vec3 From{0};
  Rotation FromTurn;
  Vec3 FromSize{1};
  float FromShown = 1;
  /// At least one leg.
  std::vector<Leg> Legs;
  int OnLeg = 0;
  /// Seconds spent on the current leg; negative while the travel waits to start.
  float Elapsed = 0;
  /// The leg time of legs without their own.
  float Seconds = travel::DefaultTravelSeconds;
  /// A face the card shows while `OnLeg` is below `GlimpseLegs`.
  std::optional<CardFace> Glimpse;
  int GlimpseLegs = 0;
  /// Played when the travel starts moving.
  std::optional<SoundCue> Opening;
  /// A leg that turns the card over sounds a flip as it begins.
  bool Flips = false;
  /// Played when the card arrives.
  std::optional<SoundCue> Landing;
  bool Opened = false;
  /// The card is not drawn over the others while it turns.
  bool Clear = false;
  Vec3 SetOutAt{0};
  Rotation SetOutTurn;
  bool SetOut = false;

  /// Starts at `from` with no glimpse, no sounds and every flag down.
  static Travel Along(const CardRef& card, const Standing& from, std::span<const Leg> legs,
                      float seconds);
  const Leg& Running() const { return Legs[OnLeg]; }
  /// On its last leg.
  bool Arriving() const { return OnLeg + 1 >= static_cast<int>(Legs.size()); }
  /// Its last leg ends at the standing's pose, by the tests of `Standing::Rests`.
  bool Rests(const Standing& standing) const;
  /// The current leg's end becomes the start, and the next leg the current one. `Elapsed` is the
  /// caller's.
  void TakeUpTheNextLeg();
};

/// Seconds until the travel ends: its wait, the rest of its current leg and every later one.
float Remaining(const Travel& travel);
/// The sum of the legs' times, `route` for those that take the travel's.
float Duration(std::span<const Leg> legs, float route);

}  // namespace quennath::presentation
