/*
 * Exercises how a worn piece of equipment gets its travel when one drawing replaces another. Each
 * test describes the last drawing in `bench.Before` and the next in `bench.Now`, adds told events
 * or travels already running, and then runs the fixture's `Equip`. The result is read back from
 * `bench.Flights.Equipping`, keyed by the piece's entity id rather than its card number. Travels
 * of free cards, wearers among them, sit apart in `bench.Flights.Travels`.
 */
#include "presentation/motion/travel/equipment_travel.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "travel_fixture.h"

namespace quennath::presentation {
namespace {

using testing::StandingOf;
using wire::CardInstanceId;
using wire::DisclosedEvent;
using wire::EventView;
using wire::PlayerId;
using wire::ZoneRef;

const ZoneAddress kArmy0(PlayerId::One, ZoneKind::Army, 0);
const ZoneAddress kArmy1(PlayerId::One, ZoneKind::Army, 1);

ZoneAddress HandSlot(int slot) { return ZoneAddress(PlayerId::One, ZoneKind::Hand, slot); }

EventView Attached(int equipment, int creature) {
  return EventView::Disclosed{DisclosedEvent::EquipmentAttached{
      .Equipment = CardInstanceId{equipment}, .Creature = CardInstanceId{creature}}};
}

EventView MovedOnto(int card, ZoneRef from, int creature) {
  return EventView::Disclosed{
      DisclosedEvent::CardMoved{.Card = CardInstanceId{card},
                                .From = std::move(from),
                                .To = ZoneRef::AttachedTo{CardInstanceId{creature}}}};
}

// Compares within a small tolerance, since positions are floats; `what` tells which case or end of
// the travel failed.
void ExpectAt(Vec3 at, Vec3 expected, const char* what) {
  EXPECT_NEAR(at.x, expected.x, 1e-5f) << what;
  EXPECT_NEAR(at.y, expected.y, 1e-5f) << what;
  EXPECT_NEAR(at.z, expected.z, 1e-5f) << what;
}

/// A wearer in the army with a hand of two named cards beside it; the drawings are filled by each
/// test.
class EquipmentTravelTest : public ::testing::Test {
 protected:
  EquipmentTravelTest() {
    bench.Frame.TravelSeconds = 0.25f;
    bench.Before.Add(StandingOf(1, HandSlot(0), 0, 11, Vec3{-1, 0, 5}));
    // Entity 2 shows card 12, the card most tests hang on a wearer, so its place (0, 0, 5) is the
    // expected start of a flight from the hand.
    bench.Before.Add(StandingOf(2, HandSlot(1), 0, 12, Vec3{0, 0, 5}));
  }

  /// Inherits, then equips, as a drawing does.
  void Equip() {
    // `places` outlives a single call: a test that loops over cases reuses it, and `Inherit` has
    // to start it afresh for the current pair of drawings before `Equip` takes places from it.
    places.Inherit(bench.Context());
    equipment.Equip(bench.Context(), places);
  }

  // Null means that the piece has no travel and simply stands at its place.
  const Travel* Equipping(scene::Identity piece) const {
    return bench.Flights.Equipping.Find(piece);
  }

  testing::TravelBench bench;
  InheritedPlaces places;
  EquipmentTravel equipment;
};

TEST_F(EquipmentTravelTest, APiecePlayedFromTheHandFliesFromTheHandsLastPlace) {
  bench.Before.Add(StandingOf(90, kArmy0, 0, 5, Vec3{0, 0, 2}));
  const struct {
    const char* name;
    std::vector<EventView> events;
    bool spent;
  } cases[] = {
      {"a move names it", {MovedOnto(12, ZoneRef::Hand{PlayerId::One}, 5)}, true},
      // A move off another wearer tells no zone: the attachment tells the hand, and the move is
      // left for others.
      {"a move off a wearer names it",
       {MovedOnto(12, ZoneRef::AttachedTo{CardInstanceId{6}}, 5), Attached(12, 5)},
       false},
  };
  for (const auto& c : cases) {
    // `Before` stays, as both cases start from the same hand. The flights must go, or the first
    // case's travel for entity 95 would still be running in the second.
    bench.Now.Clear();
    bench.Flights.Clear();
    bench.Now.Add(StandingOf(1, HandSlot(0), 0, 11, Vec3{-1, 0, 5}));
    bench.Now.Add(StandingOf(90, kArmy0, 0, 5, Vec3{0, 0, 2}));
    // The piece is a new entity, 95, while entity 2 is gone from this drawing. Only the card
    // number 12 links the two, which is why the log has to tell where the piece came from.
    bench.Now.Hang(StandingOf(95, kArmy0, 0, 12, Vec3{0, 0.01f, 2.3f}), 90);
    bench.Table.Hand(c.events);
    Equip();

    const Travel* piece = Equipping(95);
    ASSERT_NE(piece, nullptr) << c.name;
    ExpectAt(piece->SetOutAt, Vec3{0, 0, 5}, c.name);
    ExpectAt(piece->Legs.back().To, Vec3{0, 0.01f, 2.3f}, c.name);
    EXPECT_EQ(piece->Landing, SoundCue::EquipAttach) << c.name;
    EXPECT_FLOAT_EQ(piece->Elapsed, 0) << c.name;
    EXPECT_FLOAT_EQ(piece->Seconds, 0.25f) << c.name;
    // Event 0 is the move in both cases. In the second the piece flies because of event 1, the
    // attachment, so the move must remain unspent.
    EXPECT_EQ(bench.Log.Spent(0), c.spent) << c.name;
    // The hand's place is taken for the steps after: the next one is added anew.
    EXPECT_EQ(places.PlaceIn(bench.Context(), Spot::Of(PlayerId::One, ZoneKind::Hand)), 1)
        << c.name;
  }
}

TEST_F(EquipmentTravelTest, ANewPieceWithoutATellingLogOrWithoutAFaceStaysPut) {
  bench.Before.Add(StandingOf(90, kArmy0, 0, 5, Vec3{0, 0, 2}));
  const struct {
    const char* name;
    std::optional<int> card;
    std::vector<EventView> events;
  } cases[] = {
      {"nothing told", 12, {}},
      {"another card attached", 12, {Attached(13, 5)}},
      {"a blank", std::nullopt, {Attached(12, 5)}},
  };
  for (const auto& c : cases) {
    bench.Now.Clear();
    // Both hand cards are missing here, so places in the hand are free to take. The piece must
    // still not fly without an event that matches a card it shows.
    bench.Now.Add(StandingOf(90, kArmy0, 0, 5, Vec3{0, 0, 2}));
    bench.Now.Hang(StandingOf(95, kArmy0, 0, c.card, Vec3{0, 0.01f, 2.3f}), 90);
    bench.Table.Hand(c.events);
    Equip();
    EXPECT_EQ(Equipping(95), nullptr) << c.name;
  }
}

TEST_F(EquipmentTravelTest, AFreeCardNowWornStartsWhereItStood) {
  bench.Now.Add(StandingOf(1, HandSlot(0), 0, 11, Vec3{-1, 0, 5}));
  bench.Now.Add(StandingOf(90, kArmy0, 0, 5, Vec3{0, 0, 2}));
  // The entity keeps its id 2 from the hand to the wearer, so its start is found in the last
  // drawing and no event is needed.
  bench.Now.Hang(StandingOf(2, kArmy0, 0, 12, Vec3{0, 0.01f, 2.3f}), 90);
  Equip();
  const Travel* piece = Equipping(2);
  ASSERT_NE(piece, nullptr);
  ExpectAt(piece->SetOutAt, Vec3{0, 0, 5}, "set out");
  ExpectAt(piece->Legs.back().To, Vec3{0, 0.01f, 2.3f}, "lands");
  EXPECT_EQ(piece->Landing, SoundCue::EquipAttach);
}

TEST_F(EquipmentTravelTest, APieceChangingWearersSlidesFromItsOldPlaceInOneLeg) {
  bench.Before.Add(StandingOf(90, kArmy0, 0, 5, Vec3{0, 0, 2}));
  bench.Before.Add(StandingOf(91, kArmy1, 0, 6, Vec3{3, 0, 2}));
  bench.Before.Hang(StandingOf(95, kArmy0, 0, 12, Vec3{0, 0.01f, 2.3f}), 90);
  bench.Now.Add(StandingOf(90, kArmy0, 0, 5, Vec3{0, 0, 2}));
  bench.Now.Add(StandingOf(91, kArmy1, 0, 6, Vec3{3, 0, 2}));
  // Entity 95 hung on 90 before and hangs on 91 now; the change of wearer alone starts the slide,
  // with no event told.
  bench.Now.Hang(StandingOf(95, kArmy1, 0, 12, Vec3{3, 0.01f, 2.3f}), 91);
  Equip();
  const Travel* piece = Equipping(95);
  ASSERT_NE(piece, nullptr);
  ASSERT_EQ(piece->Legs.size(), 1u);
  ExpectAt(piece->SetOutAt, Vec3{0, 0.01f, 2.3f}, "set out");
  ExpectAt(piece->Legs[0].To, Vec3{3, 0.01f, 2.3f}, "lands");
  // The leg carries no time of its own and takes the travel's.
  EXPECT_EQ(piece->Legs[0].Seconds, Leg::TheRoutes);
  EXPECT_EQ(piece->Landing, SoundCue::EquipAttach);
}

TEST_F(EquipmentTravelTest, APieceWaitsForItsTravellingWearerToArrive) {
  bench.Before.Add(StandingOf(90, kArmy0, 0, 5, Vec3{0, 0, 2}));
  bench.Before.Add(StandingOf(91, kArmy1, 0, 6, Vec3{3, 0, 2}));
  bench.Before.Hang(StandingOf(95, kArmy0, 0, 12, Vec3{0, 0.01f, 2.3f}), 90);
  bench.Now.Add(StandingOf(90, kArmy0, 0, 5, Vec3{0, 0, 2}));
  const Standing wearer = StandingOf(91, kArmy1, 0, 6, Vec3{3, 0, -2});
  bench.Now.Add(wearer);
  bench.Now.Hang(StandingOf(95, kArmy1, 0, 12, Vec3{3, 0.01f, -1.7f}), 91);
  // The wearer has waited half a second and has two legs of its own to go, one a second long.
  const std::vector<Leg> legs{Leg::ToStanding(wearer), Leg::ToStanding(wearer, 1)};
  Travel carried = Travel::Along(wearer.Card, wearer, legs, 0.25f);
  carried.Elapsed = -0.5f;
  // This has to be in place before `Equip`, which works out the piece's wait from the wearer's
  // travel.
  bench.Flights.Travels.Set(91, carried);
  Equip();
  const Travel* piece = Equipping(95);
  ASSERT_NE(piece, nullptr);
  // A negative `Elapsed` is time still to wait: 0.5 s of the wearer's own wait, 0.25 s for the leg
  // on the travel's time and 1 s for the other make 1.75 s.
  EXPECT_FLOAT_EQ(piece->Elapsed, -1.75f);
}

TEST_F(EquipmentTravelTest, APieceOnTheSameWearerKeepsOrRedirectsOnlyARunningTravel) {
  bench.Before.Add(StandingOf(90, kArmy0, 0, 5, Vec3{0, 0, 2}));
  // The piece was at place 1 of the stack and is at place 0 now, so it shifts from z 2.6 to 2.3
  // under an unmoved wearer.
  bench.Before.Hang(StandingOf(95, kArmy0, 1, 12, Vec3{0, 0.02f, 2.6f}), 90);
  bench.Now.Add(StandingOf(90, kArmy0, 0, 5, Vec3{0, 0, 2}));
  const Standing now = StandingOf(95, kArmy0, 0, 12, Vec3{0, 0.01f, 2.3f});
  bench.Now.Hang(now, 90);

  // The shift within the stack does not start a travel by itself.
  Equip();
  EXPECT_EQ(Equipping(95), nullptr) << "no running travel";

  Travel onTime = Travel::Along(now.Card, now, std::vector<Leg>{Leg::ToStanding(now)}, 0.25f);
  onTime.Elapsed = 0.1f;
  bench.Flights.Equipping.Set(95, onTime);
  Equip();
  ASSERT_NE(Equipping(95), nullptr);
  EXPECT_FLOAT_EQ(Equipping(95)->Elapsed, 0.1f) << "a travel ending here runs on";

  const Standing elsewhere = now.At(Vec3{5, 0, 5}, now.Rotation, now.Size);
  Travel astray = Travel::Along(now.Card, now, std::vector<Leg>{Leg::ToStanding(elsewhere)}, 0.25f);
  astray.Elapsed = 0.1f;
  // Replaces the travel that was on time with one ending at (5, 0, 5), which no longer matches the
  // piece's place.
  bench.Flights.Equipping.Set(95, astray);
  Equip();
  const Travel* redirected = Equipping(95);
  ASSERT_NE(redirected, nullptr);
  ASSERT_EQ(redirected->Legs.size(), 1u);
  // The new travel sets out from the place in the last drawing, not from where the stray one had
  // got to, and its clock restarts at 0.
  ExpectAt(redirected->SetOutAt, Vec3{0, 0.02f, 2.6f}, "from its old place in the stack");
  ExpectAt(redirected->Legs[0].To, Vec3{0, 0.01f, 2.3f}, "to its place now");
  EXPECT_FLOAT_EQ(redirected->Elapsed, 0);
}

TEST_F(EquipmentTravelTest, ARunningTravelOfAPieceThatDidNotHangBeforeIsDroppedWhenItStrays) {
  bench.Now.Add(StandingOf(90, kArmy0, 0, 5, Vec3{0, 0, 2}));
  const Standing now = StandingOf(95, kArmy0, 0, std::nullopt, Vec3{0, 0.01f, 2.3f});
  bench.Now.Hang(now, 90);
  const Standing elsewhere = now.At(Vec3{5, 0, 5}, now.Rotation, now.Size);
  // The piece has no standing in the last drawing to set out from again, and neither a face nor an
  // event to give it another start, so the stray travel cannot be redirected.
  bench.Flights.Equipping.Set(
      95, Travel::Along(now.Card, now, std::vector<Leg>{Leg::ToStanding(elsewhere)}, 0.25f));
  Equip();
  EXPECT_EQ(Equipping(95), nullptr);
}

TEST_F(EquipmentTravelTest, PruningDropsTheTravelsOfCardsNoLongerDrawnOrWorn) {
  const Standing wearer = StandingOf(90, kArmy0, 0, 5, Vec3{0, 0, 2});
  const Standing piece = StandingOf(95, kArmy0, 0, 12, Vec3{0, 0.01f, 2.3f});
  bench.Now.Add(wearer);
  bench.Now.Hang(piece, 90);
  const std::vector<Leg> toWearer{Leg::ToStanding(wearer)};
  const std::vector<Leg> toPiece{Leg::ToStanding(piece)};
  bench.Flights.Travels.Set(90, Travel::Along(wearer.Card, wearer, toWearer, 0.25f));
  // Entities 7 and 96 are in neither drawing; their travels borrow the standings of 90 and 95 just
  // to have valid legs.
  bench.Flights.Travels.Set(7, Travel::Along(CardRef{7, {}}, wearer, toWearer, 0.25f));
  bench.Flights.Equipping.Set(95, Travel::Along(piece.Card, piece, toPiece, 0.25f));
  bench.Flights.Equipping.Set(96, Travel::Along(CardRef{96, {}}, piece, toPiece, 0.25f));
  Equip();
  // Pruning covers both maps. The travel of 95 reaches it intact because it ends where the piece
  // now stands, so `Equip` lets it run on.
  equipment.Prune(bench.Context());
  EXPECT_TRUE(bench.Flights.Travels.Has(90));
  EXPECT_FALSE(bench.Flights.Travels.Has(7));
  EXPECT_TRUE(bench.Flights.Equipping.Has(95));
  EXPECT_FALSE(bench.Flights.Equipping.Has(96));
}

}  // namespace
}  // namespace quennath::presentation
