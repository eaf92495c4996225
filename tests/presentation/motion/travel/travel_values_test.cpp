/*
 * Pins down the small values that card travel is built from: when two standings or spots count as
 * the same, how much time a travel has left, and the order in which a keyed list and a drawing
 * snapshot give back what was stored. The cases need no scene and run no frames.
 */
#include <gtest/gtest.h>

#include "presentation/motion/travel/drawing_snapshot.h"
#include "presentation/motion/travel/keyed_list.h"
#include "presentation/motion/travel/travel_values.h"
#include "travel_fixture.h"

namespace quennath::presentation {
namespace {

using testing::Deck;
using testing::StandingOf;
using wire::PlayerId;

TEST(TravelValues, AStandingRestsOnlyAtTheSamePoseAndOpacity) {
  const Standing here = StandingOf(1, Deck(PlayerId::One), 0, 7, Vec3{1, 2, 3});
  // Comparison is by tolerance, not equality: about 0.000001 off still rests, while 0.001 does
  // not.
  EXPECT_TRUE(here.Rests(here.At(Vec3{1, 2, 3.000001f}, here.Rotation, here.Size)));
  EXPECT_FALSE(here.Rests(here.At(Vec3{1, 2, 3.001f}, here.Rotation, here.Size)));
  EXPECT_FALSE(here.Rests(here.At(here.Position, here.Rotation, here.Size, 0.5f)));
  // A rotation and its negation turn alike but are not the same pose here.
  const Rotation r = here.Rotation;
  EXPECT_FALSE(here.Rests(here.At(here.Position, Rotation{-r.X, -r.Y, -r.Z, -r.W}, here.Size)));
}

TEST(TravelValues, SpotsMatchZonesByKindAndOwnerAndNeverWhenUnknown) {
  EXPECT_TRUE(
      Spot::Of(PlayerId::One, ZoneKind::Hand).Is(ZoneAddress(PlayerId::One, ZoneKind::Hand, 4)));
  EXPECT_FALSE(
      Spot::Of(PlayerId::One, ZoneKind::Hand).Is(ZoneAddress(PlayerId::Two, ZoneKind::Hand, 0)));
  EXPECT_TRUE(Spot::Shared(ZoneKind::Arena).Is(ZoneAddress(std::nullopt, ZoneKind::Arena, 0)));
  EXPECT_FALSE(Spot::Shared(ZoneKind::Arena).Is(ZoneAddress(PlayerId::One, ZoneKind::Arena, 0)));
  // An unknown spot does not even equal itself, so two cards from unknown places are not taken to
  // share one.
  EXPECT_FALSE(Spot::Unknown().Same(Spot::Unknown()));
  EXPECT_TRUE(Spot::Shared(ZoneKind::Arena).Same(Spot::Shared(ZoneKind::Arena)));
  EXPECT_FALSE(Spot::Of(PlayerId::One, ZoneKind::MainDeck)
                   .Same(Spot::Of(PlayerId::Two, ZoneKind::MainDeck)));
  EXPECT_TRUE(Spot::Of(PlayerId::Two, ZoneKind::NexusDeck).Stacked());
  EXPECT_FALSE(Spot::Of(PlayerId::Two, ZoneKind::Discard).Stacked());
  // A spot of nobody is no seat's zone, whatever owner it was left with: a swap never matches it.
  EXPECT_TRUE(Spot::Of(PlayerId::One, ZoneKind::Hand).Is(PlayerId::One, ZoneKind::Hand));
  EXPECT_FALSE(Spot::Shared(ZoneKind::Hand).Is(PlayerId::One, ZoneKind::Hand));
  EXPECT_FALSE(Spot::Shared(ZoneKind::Reserve).Is(PlayerId::One, ZoneKind::Reserve));
  EXPECT_FALSE(Spot::Unknown().Is(PlayerId::One, ZoneKind::Hand));
}

// A negative Elapsed is a wait still to run. With legs of 0.2, 0.5 and 0.2 the first sum is 1 +
// 0.9 = 1.9. On the second leg, 0.1 in, 0.4 + 0.2 = 0.6 is left. Duration fills in its own pace
// for the legs without one: 0.3 + 0.5 + 0.3 = 1.1.
TEST(TravelValues, ATravelCountsItsWaitAndTheLegsStillAhead) {
  const Standing from = StandingOf(1, Deck(PlayerId::One), 0);
  const std::vector<Leg> legs{Leg::ToStanding(from), Leg::ToStanding(from, 0.5f),
                              Leg::ToStanding(from)};
  Travel travel = Travel::Along(from.Card, from, legs, 0.2f);
  travel.Elapsed = -1;
  EXPECT_FLOAT_EQ(Remaining(travel), 1.9f);
  travel.TakeUpTheNextLeg();
  travel.Elapsed = 0.1f;
  EXPECT_FLOAT_EQ(Remaining(travel), 0.6f);
  EXPECT_FALSE(travel.Arriving());
  EXPECT_FLOAT_EQ(Duration(legs, 0.3f), 1.1f);
}

TEST(KeyedList, KeepsTheOrderOfFirstStoringThroughReplacementsAndRemovals) {
  KeyedList<int> list;
  list.Set(30, 1);
  list.Set(10, 2);
  list.Set(20, 3);
  // Storing under a key already present changes the value in place, so 30 stays ahead of 20.
  list.Set(30, 4);
  list.Remove(10);
  std::vector<std::pair<scene::Identity, int>> seen(list.begin(), list.end());
  EXPECT_EQ(seen, (std::vector<std::pair<scene::Identity, int>>{{30, 4}, {20, 3}}));
}

TEST(DrawingSnapshot, ThePileTopIsTheGreatestSlotThenPlaceAndTheFirstOfEquals) {
  DrawingSnapshot drawing;
  drawing.Add(StandingOf(1, Deck(PlayerId::One), 0));
  drawing.Add(StandingOf(2, Deck(PlayerId::One), 2));
  drawing.Add(StandingOf(3, Deck(PlayerId::One), 2));
  drawing.Add(StandingOf(4, Deck(PlayerId::Two), 5));
  ASSERT_TRUE(drawing.TopOf(Spot::Of(PlayerId::One, ZoneKind::MainDeck)));
  // Cards 2 and 3 tie at place 2, and the one added first wins. Card 4 lies higher, but in the
  // other player's deck, so it does not count.
  EXPECT_EQ(drawing.TopOf(Spot::Of(PlayerId::One, ZoneKind::MainDeck))->Id(), 2u);
  EXPECT_FALSE(drawing.TopOf(Spot::Of(PlayerId::One, ZoneKind::NexusDeck)));
}

}  // namespace
}  // namespace quennath::presentation
