#include "presentation/motion/travel/hand_steps.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "presentation/motion/travel/hand_holds.h"
#include "travel_fixture.h"

namespace quennath::presentation {
namespace {

using testing::StandingOf;
using wire::PlayerId;

/// Where the table's fan puts place `place` of `places` in the near hand.
Vec3 Fan(int place, int places) { return Vec3{place - (places - 1) * 0.5f, 0, 5}; }

/// A leg's end, its own time (`Leg::TheRoutes` for the travel's), and the look it ends with.
struct Expected {
  Vec3 To;
  float Seconds;
  Rotation Turn = testing::FaceUp();
  Vec3 Size{1};
  float Shown = 1;
};

void ExpectLegs(const Travel& travel, const std::vector<Expected>& expected) {
  ASSERT_EQ(travel.Legs.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const Leg& leg = travel.Legs[i];
    EXPECT_NEAR(leg.To.x, expected[i].To.x, 1e-5f) << "leg " << i;
    EXPECT_NEAR(leg.To.y, expected[i].To.y, 1e-5f) << "leg " << i;
    EXPECT_NEAR(leg.To.z, expected[i].To.z, 1e-5f) << "leg " << i;
    EXPECT_NEAR(leg.Seconds, expected[i].Seconds, 1e-5f) << "leg " << i;
    EXPECT_GT(Dot(leg.ToTurn, expected[i].Turn), 0.99999f) << "leg " << i;
    EXPECT_NEAR(leg.ToSize.x, expected[i].Size.x, 1e-5f) << "leg " << i;
    EXPECT_NEAR(leg.ToSize.y, expected[i].Size.y, 1e-5f) << "leg " << i;
    EXPECT_NEAR(leg.ToSize.z, expected[i].Size.z, 1e-5f) << "leg " << i;
    EXPECT_FLOAT_EQ(leg.ToShown, expected[i].Shown) << "leg " << i;
  }
}

class HandStepsTest : public ::testing::Test {
 protected:
  /// A card of the near hand that was there in the last drawing.
  void Stays(scene::Identity id, int slot, Vec3 was, Vec3 now) {
    bench.Before.Add(StandingOf(id, ZoneAddress(PlayerId::One, ZoneKind::Hand, slot), 0, id, was));
    bench.Now.Add(StandingOf(id, ZoneAddress(PlayerId::One, ZoneKind::Hand, slot), 0, id, now));
  }
  /// A card drawn into the near hand, flying from afar on three legs of `seconds`, the last one
  /// down onto its standing, after a wait of `waits`.
  void Drawn(scene::Identity id, int slot, Vec3 now, float waits, float seconds = 0.2f) {
    const Standing to =
        StandingOf(id, ZoneAddress(PlayerId::One, ZoneKind::Hand, slot), 0, id, now);
    bench.Now.Add(to);
    const Standing from = to.At(Vec3{9, 0, 0}, to.Rotation, to.Size);
    const std::vector<Leg> legs{Leg::ToStanding(from.At(Vec3{9, 1, 0}, to.Rotation, to.Size)),
                                Leg::ToStanding(to.At(Vec3{8, 1, 0}, to.Rotation, to.Size)),
                                Leg::ToStanding(to)};
    Travel travel = Travel::Along(to.Card, from, legs, seconds);
    travel.Elapsed = -waits;
    bench.Flights.Travels.Set(id, travel);
    bench.Tally.BeingDrawn.Add(id);
  }
  const Travel* Of(scene::Identity id) { return bench.Flights.Travels.Find(id); }
  void Step() { steps.StepTheHands(bench.Context(), holds); }

  static constexpr float R = Leg::TheRoutes;
  testing::TravelBench bench;
  HandHolds holds;
  HandSteps steps;
};

TEST_F(HandStepsTest, OneDrawnCardMakesRoomAsItComesDownAndLandsUnchanged) {
  Stays(1, 0, Fan(0, 2), Fan(0, 3));
  Stays(2, 1, Fan(1, 2), Fan(1, 3));
  Drawn(3, 2, Fan(2, 3), 0);
  Step();
  // Its landing leg begins at 0.4 s: the others wait until then and slide during that leg.
  ASSERT_TRUE(Of(1));
  ExpectLegs(*Of(1), {{Fan(0, 2), 0.4f}, {Fan(0, 3), 0.2f}});
  EXPECT_EQ(Of(1)->From, Fan(0, 2));
  EXPECT_FLOAT_EQ(Of(1)->Seconds, 0.2f);
  ExpectLegs(*Of(2), {{Fan(1, 2), 0.4f}, {Fan(1, 3), 0.2f}});
  ExpectLegs(*Of(3), {{Vec3{9, 1, 0}, R}, {Vec3{8, 1, 0}, R}, {Fan(2, 3), R}});
}

TEST_F(HandStepsTest, TwoLandingsApartStepTheHandTwice) {
  Stays(1, 0, Fan(0, 1), Fan(0, 3));
  Drawn(2, 1, Fan(1, 3), 0);     // lands from 0.4 to 0.6
  Drawn(3, 2, Fan(2, 3), 0.6f);  // lands from 1.0 to 1.2
  Step();
  ExpectLegs(*Of(1), {{Fan(0, 1), 0.4f}, {Fan(0, 2), 0.2f}, {Fan(0, 2), 0.4f}, {Fan(0, 3), 0.2f}});
  // The first lands on its place in a fan of two, and moves on with the second step.
  ExpectLegs(*Of(2), {{Vec3{9, 1, 0}, R},
                      {Vec3{8, 1, 0}, R},
                      {Fan(1, 2), R},
                      {Fan(1, 2), 0.4f},
                      {Fan(1, 3), 0.2f}});
  ExpectLegs(*Of(3), {{Vec3{9, 1, 0}, R}, {Vec3{8, 1, 0}, R}, {Fan(2, 3), R}});
}

TEST_F(HandStepsTest, ALandingThatOverlapsTheNextIsNoStepForTheHand) {
  Stays(1, 0, Fan(0, 1), Fan(0, 3));
  Drawn(2, 1, Fan(1, 3), 0);     // lands from 0.4 to 0.6
  Drawn(3, 2, Fan(2, 3), 0.1f);  // begins landing at 0.5
  Step();
  ExpectLegs(*Of(1), {{Fan(0, 1), 0.5f}, {Fan(0, 3), 0.2f}});
  ExpectLegs(*Of(2), {{Vec3{9, 1, 0}, R}, {Vec3{8, 1, 0}, R}, {Fan(1, 3), R}});
}

TEST_F(HandStepsTest, AStepThatBeginsWhileACardStillMovesPassesThatCardBy) {
  Stays(1, 0, Fan(0, 1), Fan(0, 4));
  Drawn(2, 1, Fan(1, 4), 0);            // lands from 0.4 to 0.6
  Drawn(3, 2, Fan(2, 4), 0.4f, 0.05f);  // lands from 0.5 to 0.55
  Drawn(4, 3, Fan(3, 4), 0.6f);         // lands from 1.0
  Step();
  // Card 1 is still sliding at 0.5, so it skips the second step.
  ExpectLegs(*Of(1), {{Fan(0, 1), 0.4f}, {Fan(0, 2), 0.2f}, {Fan(0, 2), 0.4f}, {Fan(0, 4), 0.2f}});
  // Card 2 is still landing when card 3 begins: it lands on its place in the fan of three.
  ExpectLegs(*Of(2), {{Vec3{9, 1, 0}, R},
                      {Vec3{8, 1, 0}, R},
                      {Fan(1, 3), R},
                      {Fan(1, 3), 0.4f},
                      {Fan(1, 4), 0.2f}});
  // The last step's leg takes that step's time, not the card's own.
  ExpectLegs(*Of(3), {{Vec3{9, 1, 0}, R},
                      {Vec3{8, 1, 0}, R},
                      {Fan(2, 3), R},
                      {Fan(2, 3), 0.45f},
                      {Fan(2, 4), 0.2f}});
}

TEST_F(HandStepsTest, StepsFollowTheOrderOfDrawingNotOfLanding) {
  Stays(1, 0, Fan(0, 1), Fan(0, 3));
  Drawn(2, 1, Fan(1, 3), 0.6f);  // drawn first, lands last
  Drawn(3, 2, Fan(2, 3), 0);
  Step();
  // The second card's step is the last: the hand goes straight to its final fan then.
  ExpectLegs(*Of(1), {{Fan(0, 1), 0.4f}, {Fan(0, 3), 0.2f}});
  ExpectLegs(*Of(2), {{Vec3{9, 1, 0}, R}, {Vec3{8, 1, 0}, R}, {Fan(1, 3), R}});
}

TEST_F(HandStepsTest, AHandWithoutAZoneGroupIsNotStepped) {
  bench.Table.Hands = {PlayerId::Two};
  Stays(1, 0, Fan(0, 1), Fan(0, 2));
  Drawn(2, 1, Fan(1, 2), 0);
  Step();
  EXPECT_FALSE(Of(1));
  ExpectLegs(*Of(2), {{Vec3{9, 1, 0}, R}, {Vec3{8, 1, 0}, R}, {Fan(1, 2), R}});
}

TEST_F(HandStepsTest, CardsRoutedByTheSwapOrNewWithoutATravelKeepWhatTheyHave) {
  Stays(1, 0, Fan(0, 2), Fan(0, 4));
  Stays(2, 1, Fan(1, 2), Fan(1, 4));
  // Routed by a swap ahead of the routing: its own travel stays.
  const Standing swapped = *bench.Now.Find(2);
  bench.Flights.Travels.Set(
      2, Travel::Along(swapped.Card, swapped, std::vector<Leg>{Leg::ToStanding(swapped)}, 0.2f));
  bench.Tally.RoutedFirst.Add(2);
  // New in the hand, with no travel and no standing before: nothing.
  bench.Now.Add(StandingOf(3, ZoneAddress(PlayerId::One, ZoneKind::Hand, 2), 0, 3, Fan(2, 4)));
  Drawn(4, 3, Fan(3, 4), 0);
  Step();
  ExpectLegs(*Of(1), {{Fan(0, 2), 0.4f}, {Fan(0, 4), 0.2f}});
  ExpectLegs(*Of(2), {{Fan(1, 4), R}});
  EXPECT_FALSE(Of(3));
}

TEST_F(HandStepsTest, AHeldBlankStaysUpWhileTheRestOfItsHandSteps) {
  const auto hand = [](int slot) { return ZoneAddress(PlayerId::Two, ZoneKind::Hand, slot); };
  const auto far = [](int place, int places) { return Vec3{place - (places - 1) * 0.5f, 0, -5}; };
  for (int slot = 0; slot < 2; ++slot) {
    bench.Before.Add(StandingOf(1 + slot, hand(slot), 0, std::nullopt, far(slot, 2)));
    bench.Now.Add(StandingOf(1 + slot, hand(slot), 0, std::nullopt, far(slot, 3)));
  }
  // The card used from that hand, shown while its effect is pending.
  bench.Now.Add(StandingOf(9, ZoneAddress(PlayerId::Two, ZoneKind::Revealed, 0), 0, 50));
  bench.Table.PendingCards = {wire::CardInstanceId{50}};
  bench.Table.Hand({testing::UsedFromTheHand(50)});
  // A blank drawn into it in the same drawing.
  const Standing drawn = StandingOf(3, hand(2), 0, std::nullopt, far(2, 3));
  bench.Now.Add(drawn);
  bench.Flights.Travels.Set(
      3, Travel::Along(drawn.Card, drawn.At(Vec3{9, 0, 0}, drawn.Rotation, drawn.Size),
                       std::vector<Leg>(2, Leg::ToStanding(drawn)), 0.2f));
  bench.Tally.BeingDrawn.Add(3);

  holds.HoldWhatIsUsedFromTheHand(bench.Context());
  ASSERT_TRUE(holds.Holds(2));
  const std::vector<Leg> raise = Of(2)->Legs;
  Step();
  EXPECT_EQ(Of(2)->Legs.size(), raise.size());
  EXPECT_EQ(Of(2)->Legs.back().To, raise.back().To);
  ASSERT_TRUE(Of(1));
  ExpectLegs(*Of(1), {{far(0, 2), 0.2f}, {far(0, 3), 0.2f}});
}

TEST_F(HandStepsTest, ACardMakingRoomWaitsAsItWasAndStepsTurnedAsTheFanWithItsOwnLook) {
  // Card 1 lay tilted, smaller and fainter in the last drawing; the new drawing tilts it
  // otherwise, at another size and opacity.
  const Rotation wasTurn = Rotation::Euler(90, 0, 10);
  const Rotation nowTurn = Rotation::Euler(90, 0, 20);
  Standing was = StandingOf(1, ZoneAddress(PlayerId::One, ZoneKind::Hand, 0), 0, 1, Fan(0, 1));
  was.Rotation = wasTurn;
  was.Size = Vec3{0.8f};
  was.Shown = 0.6f;
  Standing now = StandingOf(1, ZoneAddress(PlayerId::One, ZoneKind::Hand, 0), 0, 1, Fan(0, 3));
  now.Rotation = nowTurn;
  now.Size = Vec3{0.9f};
  now.Shown = 0.7f;
  bench.Before.Add(was);
  bench.Now.Add(now);
  Drawn(2, 1, Fan(1, 3), 0);     // lands from 0.4 to 0.6
  Drawn(3, 2, Fan(2, 3), 0.6f);  // lands from 1.0 to 1.2
  Step();
  // It waits in its old pose and look; a step takes the fan's turn with the card's new size and
  // opacity; the last step lands on its standing.
  ExpectLegs(*Of(1), {{Fan(0, 1), 0.4f, wasTurn, Vec3{0.8f}, 0.6f},
                      {Fan(0, 2), 0.2f, testing::FaceUp(), Vec3{0.9f}, 0.7f},
                      {Fan(0, 2), 0.4f, testing::FaceUp(), Vec3{0.9f}, 0.7f},
                      {Fan(0, 3), 0.2f, nowTurn, Vec3{0.9f}, 0.7f}});
}

TEST_F(HandStepsTest, ACardThatNoStepCanMoveKeepsTheTravelItHad) {
  Stays(1, 0, Fan(0, 1), Fan(0, 2));
  const Standing own = *bench.Now.Find(1);
  bench.Flights.Travels.Set(
      1, Travel::Along(own.Card, own, std::vector<Leg>{Leg::ToStanding(own, 0.5f)}, 0.2f));
  // The drawn card is already half a second into its flight: its landing began 0.1 s ago, before
  // card 1 is free to move.
  Drawn(2, 1, Fan(1, 2), -0.5f);
  Step();
  ASSERT_TRUE(Of(1));
  ExpectLegs(*Of(1), {{Fan(0, 2), 0.5f}});
  // Without a travel of its own, it gets none.
  bench.Flights.Travels.Remove(1);
  Step();
  EXPECT_FALSE(Of(1));
}

}  // namespace
}  // namespace quennath::presentation
