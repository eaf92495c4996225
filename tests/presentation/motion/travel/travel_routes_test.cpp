/*
 * Checks how the way of a card between two standings is cut into legs, and which sounds go with
 * it. A test builds the two standings, asks RouteOf, RouteInto or BackTo for the legs, and
 * compares their number, end points and facings. The sound tests wrap legs in a Travel first and
 * then pass it to Heard, which sets Opening, Landing and Flips on it. The default TravelFrame
 * lifts a card of size one by 0.6, so that height recurs in the expected points.
 */
#include "presentation/motion/travel/travel_routes.h"

#include <gtest/gtest.h>

#include <limits>

#include "travel_fixture.h"

namespace quennath::presentation {
namespace {

using testing::FaceDown;
using testing::FaceUp;
using testing::StandingOf;
using wire::PlayerId;

// Leaving the owner out means player One, not nobody; a zone without an owner needs an explicit
// std::nullopt.
ZoneAddress Zone(ZoneKind kind, int slot = 0, std::optional<PlayerId> owner = PlayerId::One) {
  return ZoneAddress(owner, kind, slot);
}

Standing Facing(Standing standing, const Rotation& facing) {
  standing.Rotation = facing;
  return standing;
}

// Looks at where a leg ends, not where it starts. Of the turn it compares just the side that is
// up, so a spin flat on the table goes unnoticed. Seconds must equal Leg::TheRoutes, since routed
// legs carry no duration of their own and run at the pace given to the travel.
void ExpectAt(const Leg& leg, Vec3 at, bool facesUp, const TravelFrame& frame) {
  EXPECT_NEAR(leg.To.x, at.x, 1e-5f);
  EXPECT_NEAR(leg.To.y, at.y, 1e-5f);
  EXPECT_NEAR(leg.To.z, at.z, 1e-5f);
  EXPECT_EQ(FacesUp(frame, leg.ToTurn), facesUp);
  EXPECT_EQ(leg.Seconds, Leg::TheRoutes);
}

TEST(TravelRoutes, TheTestsFaceUpAndFaceDownFaceAsTheyAreNamed) {
  const TravelFrame frame;
  EXPECT_TRUE(FacesUp(frame, FaceUp()));
  EXPECT_FALSE(FacesUp(frame, FaceDown()));
  EXPECT_FALSE(FacesUp(frame, TurnedOver(FaceUp())));
  EXPECT_TRUE(FacesUp(frame, TurnedOver(FaceDown())));
  // The board lays a card that shows its face with no turn of its own under a table turned a
  // quarter about x, whose up is +y.
  EXPECT_TRUE(FacesUp(frame, Rotation::Euler(90, 0, 0) * Rotation{}));
}

// What counts is where the face points, not how large the rotation is: 180 degrees about z still
// leaves the same side up.
TEST(TravelRoutes, ACardTurnsOverOnlyWhenItsFaceAndBackSwap) {
  EXPECT_TRUE(TurnsOver(FaceUp(), FaceDown()));
  EXPECT_TRUE(TurnsOver(FaceUp(), TurnedOver(FaceUp())));
  EXPECT_FALSE(TurnsOver(FaceUp(), FaceUp()));
  // Spinning flat on the table, even half way round, keeps the face up.
  EXPECT_FALSE(TurnsOver(FaceUp(), FaceUp() * Rotation::Euler(0, 0, 180)));
  EXPECT_FALSE(TurnsOver(FaceUp(), FaceUp() * Rotation::Euler(0, 0, 60)));
  // A turn of exactly a quarter is not over.
  EXPECT_FALSE(TurnsOver(FaceUp(), Rotation{}));
}

// The expected heights fit the larger of 0.6 × width × |size.x| and height × |size.y| ×
// RiseFraction, taking the larger of the two ends.
TEST(TravelRoutes, ALiftClearsTheCardsWidthOrItsRiseWhicheverIsHigher) {
  TravelFrame frame;
  frame.CardWidth = 1;
  frame.CardHeight = 1.4f;
  frame.RiseFraction = 0.25f;
  EXPECT_FLOAT_EQ(Lift(frame, Vec3{1}, Vec3{1}), 0.6f);
  // One end is twice as tall, so the rise is 1.4 × 2 × 0.25 = 0.7 and passes the width's 0.6.
  EXPECT_FLOAT_EQ(Lift(frame, Vec3{1, 2, 1}, Vec3{1}), 0.7f);
  // A mirrored end counts by its magnitude, 2 × 0.6 = 1.2; with the sign kept, the other end would
  // win with 0.6.
  EXPECT_FLOAT_EQ(Lift(frame, Vec3{1}, Vec3{-2, 1, 1}), 1.2f);
  frame.RiseFraction = 1;
  EXPECT_FLOAT_EQ(Lift(frame, Vec3{1}, Vec3{1}), 1.4f);
}

// The second argument is the axis and need not be of unit length: {0, 2, 0} leaves 1 of {1, 2, 0}.
// A zero axis leaves the full length, 5 for {3, 4, 0}.
TEST(TravelRoutes, AcrossMeasuresTheDistanceFromTheAxisLine) {
  EXPECT_FLOAT_EQ(Across(Vec3{3, 4, 0}, Vec3{0}), 5);
  EXPECT_FLOAT_EQ(Across(Vec3{1, 2, 0}, Vec3{0, 2, 0}), 1);
  EXPECT_FLOAT_EQ(Across(Vec3{0, -3, 0}, Vec3{0, 1, 0}), 0);
  // A quarter of the least normal float is subnormal, and its square underflows to zero. Such an
  // axis has to count as none, because dividing by its squared length would give no usable number.
  const float tiny = std::numeric_limits<float>::min() / 4;
  EXPECT_FLOAT_EQ(Across(Vec3{3, 4, 0}, Vec3{tiny, 0, 0}), 5);
}

// The single leg ends at the destination itself, with no lifted point between. Discard to exile
// also changes owner here, so a new owner alone forces no rise between these piles.
TEST(TravelRoutes, MovesWithinOneGroupOrBetweenUndrawnPilesGlideInOneLeg) {
  const TravelFrame frame;
  const struct {
    const char* name;
    ZoneAddress from, to;
  } cases[] = {
      {"within a hand", Zone(ZoneKind::Hand, 0), Zone(ZoneKind::Hand, 3)},
      {"along the army", Zone(ZoneKind::Army, 1), Zone(ZoneKind::Army, 2)},
      {"discard to exile", Zone(ZoneKind::Discard), Zone(ZoneKind::Exile, 0, PlayerId::Two)},
      {"revealed to discard", Zone(ZoneKind::Revealed), Zone(ZoneKind::Discard)},
  };
  for (const auto& move : cases) {
    const Standing from = StandingOf(1, move.from, 0, 7, Vec3{0});
    const Standing to = StandingOf(1, move.to, 1, 7, Vec3{2, 0, 1});
    const Route route = RouteOf(frame, from, to);
    ASSERT_EQ(route.Legs.size(), 1u) << move.name;
    ExpectAt(route.Legs[0], Vec3{2, 0, 1}, true, frame);
    EXPECT_EQ(route.WornFor, 0) << move.name;
  }
}

// The turn happens above the deck, before any sideways movement, so the legs are rise, turn and
// descent, and the card crosses the table with its face showing.
TEST(TravelRoutes, ADrawnCardRisesTurnsUpAndComesStraightDownIntoTheHand) {
  const TravelFrame frame;
  const Standing from =
      Facing(StandingOf(1, Zone(ZoneKind::MainDeck), 0, std::nullopt, Vec3{4, 0, 0}), FaceDown());
  const Standing to = StandingOf(1, Zone(ZoneKind::Hand, 2), 0, 7, Vec3{1, 0, 5});
  const Route route = RouteOf(frame, from, to);
  ASSERT_EQ(route.Legs.size(), 3u);
  ExpectAt(route.Legs[0], Vec3{4, 0.6f, 0}, false, frame);
  ExpectAt(route.Legs[1], Vec3{4, 0.6f, 0}, true, frame);
  ExpectAt(route.Legs[2], Vec3{1, 0, 5}, true, frame);
  EXPECT_EQ(route.WornFor, 0);

  Travel travel = Travel::Along(from.Card, from, route.Legs, 0.2f);
  // A draw sounds at its start and lands silently. Flips stays false although the second leg turns
  // the card over, so it must not be read as a report of that turn.
  Heard(travel, from, to);
  EXPECT_EQ(travel.Opening, SoundCue::CardDraw);
  EXPECT_FALSE(travel.Landing);
  EXPECT_FALSE(travel.Flips);
}

// Legs 1 to 3 end in the same pose: the first of them turns the card up, the other two move
// nothing and exist to spend time. That makes 5 legs against the 3 of a plain draw.
TEST(TravelRoutes, ACardShownOnItsWayHoldsItsFaceUpForTwoLegs) {
  const TravelFrame frame;
  const Standing from =
      Facing(StandingOf(1, Zone(ZoneKind::MainDeck), 0, std::nullopt, Vec3{4, 0, 0}), FaceDown());
  const Standing to = StandingOf(1, Zone(ZoneKind::Hand, 2), 0, 7, Vec3{1, 0, 5});
  const Route route = RouteOf(frame, from, to, {.Shown = true});
  ASSERT_EQ(route.Legs.size(), 5u);
  ExpectAt(route.Legs[0], Vec3{4, 0.6f, 0}, false, frame);
  for (int hold = 1; hold <= 3; ++hold) ExpectAt(route.Legs[hold], Vec3{4, 0.6f, 0}, true, frame);
  ExpectAt(route.Legs[4], Vec3{1, 0, 5}, true, frame);
  EXPECT_EQ(route.WornFor, 0);
}

// The hand belongs to player Two and the card lies face down in it, so the legs run rise, turn up,
// hold, hold, turn down, descend.
TEST(TravelRoutes, ABlankWearingARevealedFaceTurnsItDownBeforeItLands) {
  const TravelFrame frame;
  const Standing from =
      Facing(StandingOf(1, Zone(ZoneKind::MainDeck), 0, std::nullopt, Vec3{4, 0, 0}), FaceDown());
  const Standing to =
      Facing(StandingOf(1, Zone(ZoneKind::Hand, 0, PlayerId::Two), 0, std::nullopt, Vec3{0, 0, -5}),
             FaceDown());
  const Route route = RouteOf(frame, from, to, {.Shown = true, .Wearing = true});
  ASSERT_EQ(route.Legs.size(), 6u);
  const bool up[] = {false, true, true, true, false, false};
  for (int leg = 0; leg < 5; ++leg) ExpectAt(route.Legs[leg], Vec3{4, 0.6f, 0}, up[leg], frame);
  ExpectAt(route.Legs[5], Vec3{0, 0, -5}, false, frame);
  // WornFor counts legs from the start. The fifth leg turns the face away, so the worn face has to
  // last through it; dropped one leg sooner, it would vanish while still in view.
  EXPECT_EQ(route.WornFor, 5);
  // Shown alone on the way into a hidden hand, it is worn the same.
  EXPECT_EQ(RouteOf(frame, from, to, {.Shown = true}).WornFor, 5);
}

// A play crosses at the lifted height and then drops straight onto the slot. A face-down card
// turns before it crosses, which makes 4 legs instead of 3.
TEST(TravelRoutes, ACardPlayedRisesTurnsIfItMustAndComesDownFromAboveItsSlot) {
  const TravelFrame frame;
  const Standing hand = StandingOf(1, Zone(ZoneKind::Hand, 0), 0, 7, Vec3{0, 0, 5});
  const Standing army = StandingOf(1, Zone(ZoneKind::Army, 2), 0, 7, Vec3{2, 0, 1});

  const Route straight = RouteOf(frame, hand, army);
  ASSERT_EQ(straight.Legs.size(), 3u);
  ExpectAt(straight.Legs[0], Vec3{0, 0.6f, 5}, true, frame);
  ExpectAt(straight.Legs[1], Vec3{2, 0.6f, 1}, true, frame);
  ExpectAt(straight.Legs[2], Vec3{2, 0, 1}, true, frame);

  const Route turning = RouteOf(frame, Facing(hand, FaceDown()), army);
  ASSERT_EQ(turning.Legs.size(), 4u);
  ExpectAt(turning.Legs[0], Vec3{0, 0.6f, 5}, false, frame);
  ExpectAt(turning.Legs[1], Vec3{0, 0.6f, 5}, true, frame);
  ExpectAt(turning.Legs[2], Vec3{2, 0.6f, 1}, true, frame);
  ExpectAt(turning.Legs[3], Vec3{2, 0, 1}, true, frame);

  Travel travel = Travel::Along(hand.Card, hand, straight.Legs, 0.2f);
  Heard(travel, hand, army);
  EXPECT_FALSE(travel.Opening);
  // True although no leg of this route turns the card: the move from hand to army sets it, not a
  // change of facing.
  EXPECT_TRUE(travel.Flips);
  EXPECT_EQ(travel.Landing, SoundCue::PlayCreature);
}

TEST(TravelRoutes, ACardTurningLateTurnsOverAboveItsDestination) {
  const TravelFrame frame;
  const Standing hand = StandingOf(1, Zone(ZoneKind::Hand, 0), 0, 7, Vec3{0, 0, 5});
  const Standing trap =
      Facing(StandingOf(1, Zone(ZoneKind::TrapZone, 1), 0, 7, Vec3{3, 0, 2}), FaceDown());
  const Route route = RouteOf(frame, hand, trap, {.TurnLate = true});
  ASSERT_EQ(route.Legs.size(), 4u);
  ExpectAt(route.Legs[0], Vec3{0, 0.6f, 5}, true, frame);
  ExpectAt(route.Legs[1], Vec3{3, 0.6f, 2}, true, frame);
  ExpectAt(route.Legs[2], Vec3{3, 0.6f, 2}, false, frame);
  ExpectAt(route.Legs[3], Vec3{3, 0, 2}, false, frame);
  EXPECT_EQ(route.WornFor, 0);
  // Wearing a face it will lose, it wears it until it has turned.
  EXPECT_EQ(RouteOf(frame, hand, trap, {.Wearing = true, .TurnLate = true}).WornFor, 3);
}

// Risen leaves out just the first of the usual three legs. The crossing runs at 0.6, the height
// the card already has, so it does not jump.
TEST(TravelRoutes, ACardAlreadyAloftDoesNotRiseAgain) {
  const TravelFrame frame;
  const Standing midair = StandingOf(1, Zone(ZoneKind::Hand, 0), 0, 7, Vec3{0, 0.6f, 5});
  const Standing army = StandingOf(1, Zone(ZoneKind::Army, 2), 0, 7, Vec3{2, 0, 1});
  const Route route = RouteOf(frame, midair, army, {.Risen = true});
  ASSERT_EQ(route.Legs.size(), 2u);
  ExpectAt(route.Legs[0], Vec3{2, 0.6f, 1}, true, frame);
  ExpectAt(route.Legs[1], Vec3{2, 0, 1}, true, frame);
  // Risen within one group, it still comes down over its place.
  const Standing slot = StandingOf(1, Zone(ZoneKind::Hand, 1), 0, 7, Vec3{1, 0, 5});
  EXPECT_EQ(RouteOf(frame, midair, slot, {.Risen = true}).Legs.size(), 1u);
}

// The discard end has size zero and is not shown. Taking the size in the air from that end would
// make the card vanish during the crossing, so the drawn end decides.
TEST(TravelRoutes, TheLegsInTheAirKeepTheSizeOfTheDrawnEnd) {
  const TravelFrame frame;
  Standing discard = StandingOf(1, Zone(ZoneKind::Discard), 0, 7, Vec3{6, 0, 0});
  discard.Size = Vec3{0};
  discard.Shown = 0;
  Standing hand = StandingOf(1, Zone(ZoneKind::Hand, 0), 0, 7, Vec3{0, 0, 5});
  hand.Size = Vec3{2};
  // Out of an undrawn pile the card wears the size it lands with all the way.
  const Route out = RouteOf(frame, discard, hand);
  ASSERT_EQ(out.Legs.size(), 2u);
  EXPECT_EQ(out.Legs[0].ToSize, Vec3{2});
  EXPECT_EQ(out.Legs[0].ToShown, 1);
  // Into one, it keeps its own until the last leg.
  const Route in = RouteOf(frame, hand, discard);
  ASSERT_EQ(in.Legs.size(), 3u);
  EXPECT_EQ(in.Legs[0].ToSize, Vec3{2});
  EXPECT_EQ(in.Legs[1].ToSize, Vec3{2});
  EXPECT_EQ(in.Legs[2].ToSize, Vec3{0});
  EXPECT_EQ(in.Legs[2].ToShown, 0);
  // Lifted by the larger of the two sizes: 2 × 0.6.
  EXPECT_NEAR(in.Legs[0].To.y, 1.2f, 1e-5f);
}

// The list goes in holding 4 legs and must come out with the 3 of a play, not 7, so a caller can
// reuse it without clearing it.
TEST(TravelRoutes, RoutingIntoAKeptListReplacesWhatItHeld) {
  const TravelFrame frame;
  std::vector<Leg> into(4);
  const Standing hand = StandingOf(1, Zone(ZoneKind::Hand, 0), 0, 7, Vec3{0, 0, 5});
  const Standing army = StandingOf(1, Zone(ZoneKind::Army, 2), 0, 7, Vec3{2, 0, 1});
  EXPECT_EQ(RouteInto(frame, hand, army, {}, into), 0);
  EXPECT_EQ(into.size(), 3u);
}

TEST(TravelRoutes, EachZoneKindLandsWithItsSound) {
  const struct {
    ZoneKind kind;
    std::optional<SoundCue> cue;
  } cases[] = {
      {ZoneKind::Army, SoundCue::PlayCreature},   {ZoneKind::TrapZone, SoundCue::TrapSet},
      {ZoneKind::Legend, SoundCue::PlayLegend},   {ZoneKind::Discard, SoundCue::CardToDiscard},
      {ZoneKind::Exile, SoundCue::CardToDiscard}, {ZoneKind::Reserve, SoundCue::CardToReserve},
      {ZoneKind::Arena, SoundCue::PlayArena},     {ZoneKind::Revealed, std::nullopt},
      {ZoneKind::Hand, SoundCue::CardSlide},      {ZoneKind::MainDeck, SoundCue::CardSlide},
      {ZoneKind::NexusDeck, SoundCue::CardSlide},
  };
  for (const auto& landing : cases)
    EXPECT_EQ(Landing(landing.kind), landing.cue) << NameOf(landing.kind);
}

// One plain leg per travel is enough, as the expectations turn on the zones. A move within one
// group is silent, while a change of owner sounds like a fresh arrival in the army.
TEST(TravelRoutes, TravelSoundsFollowTheZonesLeftAndReached) {
  const Standing army = StandingOf(1, Zone(ZoneKind::Army, 0), 0, 7);
  const Standing reserve = StandingOf(1, Zone(ZoneKind::Reserve, 0), 0, 7);
  const Standing otherArmy = StandingOf(1, Zone(ZoneKind::Army, 3), 0, 7);
  const Standing theirArmy = StandingOf(1, Zone(ZoneKind::Army, 0, PlayerId::Two), 0, 7);

  Travel banked = Travel::Along(army.Card, army, std::vector<Leg>{Leg::ToStanding(reserve)}, 0.2f);
  Heard(banked, army, reserve);
  EXPECT_FALSE(banked.Flips);
  EXPECT_EQ(banked.Landing, SoundCue::CardToReserve);

  Travel along = Travel::Along(army.Card, army, std::vector<Leg>{Leg::ToStanding(otherArmy)}, 0.2f);
  Heard(along, army, otherArmy);
  EXPECT_FALSE(along.Flips);
  EXPECT_FALSE(along.Landing);
  EXPECT_FALSE(along.Opening);

  Travel stolen =
      Travel::Along(army.Card, army, std::vector<Leg>{Leg::ToStanding(theirArmy)}, 0.2f);
  Heard(stolen, army, theirArmy);
  EXPECT_TRUE(stolen.Flips);
  EXPECT_EQ(stolen.Landing, SoundCue::PlayCreature);
}

// Being aloft takes a finished first leg that went straight up without a turn, and a last leg not
// yet begun. The cases after the first break these conditions.
TEST(TravelRoutes, ATravelIsAloftOnlyMidwayAfterAStraightRise) {
  const TravelFrame frame;
  const Standing from = StandingOf(1, Zone(ZoneKind::Hand, 0), 0, 7, Vec3{1, 0, 5});
  const auto travelOver = [&](Vec3 firstTo, const Rotation& firstTurn, int legs, int onLeg) {
    // The legs all begin as copies of the landing, then the first is overwritten, so legs must be
    // at least 1.
    std::vector<Leg> route(legs, Leg::ToStanding(from.At(Vec3{2, 0, 1}, FaceUp(), Vec3{1})));
    route[0].To = firstTo;
    route[0].ToTurn = firstTurn;
    Travel travel = Travel::Along(from.Card, from, route, 0.2f);
    travel.OnLeg = onLeg;
    return travel;
  };
  const struct {
    const char* name;
    Travel travel;
    bool aloft;
  } cases[] = {
      {"after a rise", travelOver(Vec3{1, 0.6f, 5}, FaceUp(), 3, 1), true},
      {"on the rise", travelOver(Vec3{1, 0.6f, 5}, FaceUp(), 3, 0), false},
      {"coming down", travelOver(Vec3{1, 0.6f, 5}, FaceUp(), 3, 2), false},
      {"a glide", travelOver(Vec3{1, 0.6f, 5}, FaceUp(), 1, 0), false},
      {"a first leg aside", travelOver(Vec3{1.5f, 0.6f, 5}, FaceUp(), 3, 1), false},
      {"a first leg down", travelOver(Vec3{1, -0.6f, 5}, FaceUp(), 3, 1), false},
      {"a first leg in place", travelOver(Vec3{1, 0, 5}, FaceUp(), 3, 1), false},
      {"a turn on the rise", travelOver(Vec3{1, 0.6f, 5}, FaceDown(), 3, 1), false},
  };
  for (const auto& tried : cases) EXPECT_EQ(Aloft(frame, tried.travel), tried.aloft) << tried.name;
  Travel never = travelOver(Vec3{1, 0.6f, 5}, FaceUp(), 3, 1);
  // These are the values of the case that holds, so SetOut alone makes the difference here.
  never.SetOut = false;
  EXPECT_FALSE(Aloft(frame, never));
}

// The card sets off from {3, 1, 2}, where it was let go, without a rise. If it has to turn, it
// goes to 0.6 above its place first, so the turn has room over the table.
TEST(TravelRoutes, ACardLetGoComesBackTurningAboveItsPlaceWhenItWasTurned) {
  const TravelFrame frame;
  const Standing place = StandingOf(1, Zone(ZoneKind::Hand, 0), 0, 7, Vec3{1, 0, 5});
  const std::vector<Leg> same = BackTo(frame, place.At(Vec3{3, 1, 2}, FaceUp(), Vec3{1}), place);
  ASSERT_EQ(same.size(), 1u);
  ExpectAt(same[0], Vec3{1, 0, 5}, true, frame);

  const std::vector<Leg> turned =
      BackTo(frame, place.At(Vec3{3, 1, 2}, FaceDown(), Vec3{1}), place);
  ASSERT_EQ(turned.size(), 3u);
  ExpectAt(turned[0], Vec3{1, 0.6f, 5}, false, frame);
  ExpectAt(turned[1], Vec3{1, 0.6f, 5}, true, frame);
  ExpectAt(turned[2], Vec3{1, 0, 5}, true, frame);
}

// The slot decides before the place: slot 0 with place 9 is still earlier than slot 1 with place
// 4. Equal positions are not later, which keeps the comparison strict. Groups go by kind and
// owner, ignoring the slot.
TEST(TravelRoutes, ZoneOrderAndGroups) {
  const Standing first = StandingOf(1, Zone(ZoneKind::Hand, 1), 4);
  EXPECT_TRUE(Later(StandingOf(2, Zone(ZoneKind::Hand, 2), 0), first));
  EXPECT_TRUE(Later(StandingOf(2, Zone(ZoneKind::Hand, 1), 5), first));
  EXPECT_FALSE(Later(StandingOf(2, Zone(ZoneKind::Hand, 1), 4), first));
  EXPECT_FALSE(Later(StandingOf(2, Zone(ZoneKind::Hand, 0), 9), first));

  EXPECT_TRUE(OneGroup(Zone(ZoneKind::Army, 0), Zone(ZoneKind::Army, 4)));
  EXPECT_FALSE(OneGroup(Zone(ZoneKind::Army, 0), Zone(ZoneKind::Army, 0, PlayerId::Two)));
  EXPECT_FALSE(OneGroup(Zone(ZoneKind::Army, 0), Zone(ZoneKind::Reserve, 0)));
  EXPECT_TRUE(
      OneGroup(Zone(ZoneKind::Arena, 0, std::nullopt), Zone(ZoneKind::Arena, 1, std::nullopt)));
  EXPECT_FALSE(OneGroup(Zone(ZoneKind::Arena, 0, std::nullopt), Zone(ZoneKind::Arena, 0)));
}

}  // namespace
}  // namespace quennath::presentation
