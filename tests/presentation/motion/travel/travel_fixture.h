#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "presentation/motion/travel/drawing_snapshot.h"
#include "presentation/motion/travel/move_log.h"
#include "presentation/motion/travel/travel_context.h"
#include "presentation/motion/travel/travel_frame.h"
#include "presentation/motion/travel/travel_table.h"

namespace quennath::presentation::testing {

/// A standing of entity `id` in a zone, with a card or blank, at a position; the rotation faces
/// the card up on a table whose up is +y (its backward axis, −z, turned to +y).
Standing StandingOf(scene::Identity id, ZoneAddress zone, int place,
                    std::optional<int> card = std::nullopt, Vec3 position = Vec3{0});
/// The rotation that lays a card on the table face up, and face down.
Rotation FaceUp();
Rotation FaceDown();

/// The first Main Deck of `owner`, and a place in its hand.
ZoneAddress Deck(wire::PlayerId owner);
ZoneAddress Hand(wire::PlayerId owner, int slot);
/// Fails unless the two points agree to within a hundred-thousandth; `what` names the point.
void ExpectAt(Vec3 expected, Vec3 actual, const std::string& what = "");

// The events of a log, as the game hands them to the viewer.

/// A card moved where the viewer sees it; without a position it goes to the bottom of a pile.
wire::EventView Moved(int card, wire::ZoneRef from, wire::ZoneRef to,
                      std::optional<int> position = std::nullopt);
/// A card moved where the viewer cannot see which it is.
wire::EventView MovedUnseen(wire::ZoneRef from, wire::ZoneRef to);
wire::EventView Shuffled(wire::ZoneRef deck);
/// A card shown to both players.
wire::EventView Revealed(int card);
/// A card's effect put on the stack, by default used from its owner's hand.
wire::EventView UsedFromTheHand(int card, wire::Trigger trigger = wire::Trigger::Hand);
/// That many revealed cards put back by the player, on top of a deck it has just shuffled.
wire::EventView Reordered(wire::PlayerId player, int cards);

/// The board and the stage of card travel without a scene: what the families read is set by the
/// test, and what they do to the stage is recorded.
class FakeTravelTable final : public ITravelBoard, public ITravelStage {
 public:
  // What the board answers; set freely.
  std::optional<wire::List<wire::EventView>> Events;
  int Serial = 0;
  bool View = true;
  int Turn = 1;
  std::optional<wire::BattleView> Fight;
  std::vector<wire::CardInstanceId> PendingCards;
  std::optional<wire::PlayerId> ResolvingSeat;
  bool Replay = false;
  std::optional<scene::Identity> HeldCard;
  std::map<int, CardRef> Entities;
  std::map<scene::Identity, CardFace> Fronts;
  std::vector<std::optional<wire::PlayerId>> Hands{wire::PlayerId::One, wire::PlayerId::Two};
  Vec3 Toward{0, 0, -1};

  /// Hands a new list of events, as a drawing does.
  void Hand(std::vector<wire::EventView> events);

  const wire::List<wire::EventView>* Since() const override { return Events ? &*Events : nullptr; }
  int SinceSerial() const override { return Serial; }
  bool HasView() const override { return View; }
  int TurnNumber() const override { return Turn; }
  std::optional<wire::BattleView> Battle() const override { return Fight; }
  bool Pending(wire::CardInstanceId card) const override;
  bool Resolving(wire::PlayerId owner) const override { return ResolvingSeat == owner; }
  bool Replaying() const override { return Replay; }
  std::optional<scene::Identity> Held() const override { return HeldCard; }
  std::optional<CardRef> EntityFor(wire::CardInstanceId card) const override;
  CardFace FrontOf(const CardRef& card) const override;
  bool HasHand(std::optional<wire::PlayerId> owner) const override;
  /// Fan places stand one card width apart along x, at the hand's depth z = 5 (one) or −5 (two).
  std::optional<Pose> FanPose(std::optional<wire::PlayerId> owner, int place, int places,
                              const CardRef& card) const override;
  Vec3 TowardTheViewer(const CardRef&) const override { return Toward; }

  // What the stage did.
  struct Placed {
    scene::Identity Card;
    Vec3 Position;
    Rotation Rotation;
    Vec3 Size;
    float Shown;
  };
  std::vector<Placed> Puts;
  std::vector<SoundCue> Played;
  std::vector<scene::Identity> Retired;
  std::map<scene::Identity, bool> Over;
  std::map<scene::Identity, std::optional<CardFace>> Glimpsed;
  /// Entities that no longer exist.
  std::vector<scene::Identity> Gone;

  bool Exists(const CardRef& card) const override;
  void Put(const CardRef& card, Vec3 position, Rotation rotation, Vec3 size, float shown) override;
  void Prioritise(const CardRef& card, bool over) override { Over[card.Id] = over; }
  void Glimpse(const CardRef& card, const std::optional<CardFace>& face) override {
    Glimpsed[card.Id] = face;
  }
  void Play(SoundCue cue) override { Played.push_back(cue); }
  void Retire(const CardRef& card) override;
  /// The last pose put for a card.
  std::optional<Placed> LastPut(scene::Identity card) const;
};

/// Card travel's shared state for one call of a family, with the frame's measures.
struct TravelBench {
  TravelFrame Frame;
  DrawingSnapshot Before;
  DrawingSnapshot Now;
  MoveLog Log;
  Flights Flights;
  DrawingTally Tally;
  FakeTravelTable Table;

  TravelContext Context() { return {Frame, Before, Now, Log, Flights, Tally, Table, Table}; }
};

}  // namespace quennath::presentation::testing
