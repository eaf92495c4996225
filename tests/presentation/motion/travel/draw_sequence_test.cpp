#include "presentation/motion/travel/draw_sequence.h"

#include <gtest/gtest.h>

#include <vector>

#include "presentation/motion/travel/recycling.h"
#include "travel_fixture.h"

namespace quennath::presentation {
namespace {

using testing::StandingOf;
using wire::PlayerId;

ZoneAddress HandOf(PlayerId owner, int slot) { return ZoneAddress(owner, ZoneKind::Hand, slot); }
ZoneAddress ReserveOf(PlayerId owner, int slot) {
  return ZoneAddress(owner, ZoneKind::Reserve, slot);
}

class DrawSequenceTest : public ::testing::Test {
 protected:
  /// A card now standing in `zone` with a travel of `legs` legs at the default leg time.
  void Arrives(scene::Identity id, ZoneAddress zone, int legs) {
    const Standing now = StandingOf(id, zone, 0);
    bench.Now.Add(now);
    bench.Flights.Travels.Set(id, Travel::Along(now.Card, now, Legs(now, legs), 0.2f));
    if (zone.Kind() == ZoneKind::Hand) bench.Tally.BeingDrawn.Add(id);
    if (zone.Kind() == ZoneKind::Reserve) bench.Tally.Banked.Add(id);
  }
  static std::vector<Leg> Legs(const Standing& to, int count) {
    return std::vector<Leg>(count, Leg::ToStanding(to));
  }
  const Travel& Of(scene::Identity id) { return *bench.Flights.Travels.Find(id); }
  void Sequence() { sequence.Sequence(bench.Context(), recycling); }

  testing::TravelBench bench;
  Recycling recycling;
  DrawSequence sequence;
};

TEST_F(DrawSequenceTest, CardsDrawnInTurnGoOneAfterAnotherAndTheBankedFollowTheLast) {
  Arrives(1, HandOf(PlayerId::One, 3), 3);
  Arrives(2, HandOf(PlayerId::One, 4), 2);
  Arrives(3, ReserveOf(PlayerId::One, 0), 2);
  Arrives(4, HandOf(PlayerId::One, 5), 2);
  // Drawn, but its travel was taken away: it neither waits nor delays the next.
  bench.Tally.BeingDrawn.Add(5);
  Sequence();
  EXPECT_FLOAT_EQ(Of(1).Elapsed, 0);
  EXPECT_FLOAT_EQ(Of(2).Elapsed, -0.6f);
  EXPECT_FLOAT_EQ(Of(4).Elapsed, -1.0f);
  EXPECT_FLOAT_EQ(Of(3).Elapsed, -1.4f);
  // Outside the opening round the leg times, sounds and flips are left alone.
  EXPECT_FLOAT_EQ(Of(1).Seconds, 0.2f);
  EXPECT_TRUE(bench.Flights.Soon.empty());
}

TEST_F(DrawSequenceTest, TheDrawnWaitForTheCardsLeavingTheBoard) {
  const Standing gone = StandingOf(9, ZoneAddress(PlayerId::One, ZoneKind::Army, 0), 0);
  Travel leaving = Travel::Along(gone.Card, gone, Legs(gone, 2), 0.2f);
  leaving.Elapsed = -0.3f;  // 0.3 s of waiting and two legs: 0.7 s to go
  bench.Flights.Leaving.push_back(leaving);
  Arrives(1, HandOf(PlayerId::One, 0), 2);
  Arrives(2, HandOf(PlayerId::One, 1), 2);
  Sequence();
  EXPECT_FLOAT_EQ(Of(1).Elapsed, -0.7f);
  EXPECT_FLOAT_EQ(Of(2).Elapsed, -1.1f);
}

TEST_F(DrawSequenceTest, TheDrawnWaitForTheRecycledBlanksToGoBackIntoTheirDeck) {
  using wire::ZoneRef;
  const wire::EventView under =
      testing::MovedUnseen(ZoneRef::Hand{PlayerId::One}, ZoneRef::MainDeck{PlayerId::One});
  const wire::EventView onTop =
      testing::Moved(7, ZoneRef::Hand{PlayerId::One}, ZoneRef::MainDeck{PlayerId::One}, 0);
  const wire::EventView drawnAgain =
      testing::MovedUnseen(ZoneRef::MainDeck{PlayerId::One}, ZoneRef::Hand{PlayerId::One});
  // A blank goes back under the deck in three legs (beside it, under it, resting), onto its top
  // in one; a card leaving the board meanwhile has 0.4 s to go.
  struct Case {
    const char* name;
    wire::EventView out;
    size_t back;
    float wait;
  } cases[] = {{"under the deck", under, 3, 0.6f}, {"onto the deck's top", onTop, 1, 0.4f}};
  for (const Case& c : cases) {
    testing::TravelBench fresh;
    Recycling blanks;
    for (int place = 0; place < 3; ++place) {
      const Standing card = StandingOf(1 + place, ZoneAddress(PlayerId::One, ZoneKind::MainDeck, 0),
                                       place, std::nullopt, Vec3{4, 0.01f * place, 0});
      fresh.Before.Add(card);
      fresh.Now.Add(card);
    }
    // Blank 10 stays in the hidden hand: it is the one recycled.
    fresh.Before.Add(StandingOf(10, HandOf(PlayerId::One, 0), 0));
    fresh.Now.Add(StandingOf(10, HandOf(PlayerId::One, 0), 0));
    const Standing drawn = StandingOf(20, HandOf(PlayerId::One, 1), 0);
    fresh.Now.Add(drawn);
    fresh.Flights.Travels.Set(20, Travel::Along(drawn.Card, drawn, Legs(drawn, 2), 0.2f));
    fresh.Tally.BeingDrawn.Add(20);
    const Standing gone = StandingOf(9, ZoneAddress(PlayerId::One, ZoneKind::Army, 0), 0);
    fresh.Flights.Leaving.push_back(Travel::Along(gone.Card, gone, Legs(gone, 2), 0.2f));
    fresh.Table.Hand({c.out, drawnAgain});
    PileMoves piles;
    blanks.Recycle(fresh.Context(), piles);
    ASSERT_NE(blanks.Of(10), nullptr) << c.name;
    ASSERT_EQ(blanks.Of(10)->Back.size(), c.back) << c.name;

    sequence.Sequence(fresh.Context(), blanks);
    EXPECT_NEAR(fresh.Flights.Travels.Find(20)->Elapsed, -c.wait, 1e-6f) << c.name;
  }
}

TEST_F(DrawSequenceTest, CardsDrawnAfterAShuffleWaitForTheRiffleOfWhatElseIsFlying) {
  // Another card of the board still flies for 0.5 s; the drawn and banked cards' own travels are
  // longer and must not hold the shuffle back.
  const Standing other = StandingOf(8, ZoneAddress(PlayerId::Two, ZoneKind::Army, 0), 0);
  bench.Flights.Travels.Set(8, Travel::Along(other.Card, other, Legs(other, 2), 0.25f));
  Arrives(1, HandOf(PlayerId::One, 0), 10);
  Arrives(2, ReserveOf(PlayerId::One, 0), 10);
  bench.Tally.DrawnAfterTheShuffle.Set(1, ZoneAddress(PlayerId::One, ZoneKind::MainDeck, 0));
  Sequence();
  EXPECT_FLOAT_EQ(bench.Tally.ShuffleFrom, 0.5f);
  // Four legs of riffle after it.
  EXPECT_FLOAT_EQ(Of(1).Elapsed, -1.3f);
  EXPECT_FLOAT_EQ(Of(2).Elapsed, -3.3f);
}

TEST_F(DrawSequenceTest, TheOpeningDealDealsBothHandsAtOnceEachWithinTheDealsSpan) {
  bench.Table.Turn = travel::OpeningRound;
  // Interleaved in the queue: each hand keeps its own order.
  for (int i = 0; i < 5; ++i) {
    Arrives(10 + i, HandOf(PlayerId::One, i), 2);
    if (i < 3) Arrives(20 + i, HandOf(PlayerId::Two, i), 2);
  }
  Travel& flipper = *bench.Flights.Travels.Find(10);
  flipper.Flips = true;
  flipper.Landing = SoundCue::CardSlide;
  Arrives(30, ReserveOf(PlayerId::One, 0), 1);
  Sequence();

  // Five cards of two legs: six beats in one second.
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(Of(10 + i).Elapsed, -i / 6.0f, 1e-6f) << i;
    EXPECT_NEAR(Of(10 + i).Seconds, 1 / 6.0f, 1e-6f) << i;
  }
  EXPECT_FALSE(Of(10).Flips);
  EXPECT_FALSE(Of(10).Landing);
  // Three cards: four beats, but no leg longer than usual.
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(Of(20 + i).Elapsed, -0.2f * i, 1e-6f) << i;
    EXPECT_FLOAT_EQ(Of(20 + i).Seconds, 0.2f) << i;
  }
  // The reserve follows the slower hand's deal; it is not dealt.
  EXPECT_NEAR(Of(30).Elapsed, -1.0f, 1e-6f);
  EXPECT_FLOAT_EQ(Of(30).Seconds, 0.2f);
  ASSERT_EQ(bench.Flights.Soon.size(), 2u);
  for (const auto& [cue, after] : bench.Flights.Soon) {
    EXPECT_EQ(cue, SoundCue::CardDeal);
    EXPECT_FLOAT_EQ(after, 0);
  }
}

TEST_F(DrawSequenceTest, ADealOfOneCardWithoutLegsTakesTheLegTimeAndNoTimeAtAll) {
  bench.Table.Turn = travel::OpeningRound;
  const Standing gone = StandingOf(9, ZoneAddress(PlayerId::One, ZoneKind::Army, 0), 0);
  bench.Flights.Leaving.push_back(Travel::Along(gone.Card, gone, Legs(gone, 1), 0.5f));
  Arrives(1, HandOf(PlayerId::Two, 0), 1);
  bench.Flights.Travels.Find(1)->Legs.clear();
  Arrives(2, ReserveOf(PlayerId::Two, 0), 1);
  Sequence();
  EXPECT_FLOAT_EQ(Of(1).Elapsed, -0.5f);
  EXPECT_FLOAT_EQ(Of(1).Seconds, 0.2f);
  EXPECT_FLOAT_EQ(Of(2).Elapsed, -0.5f);
  ASSERT_EQ(bench.Flights.Soon.size(), 1u);
  EXPECT_FLOAT_EQ(bench.Flights.Soon[0].second, 0.5f);
}

TEST_F(DrawSequenceTest, TheOpeningDealScalesWithTheTravelPreferences) {
  bench.Table.Turn = travel::OpeningRound;
  bench.Frame.TravelSeconds = 0.3f;
  bench.Frame.OpeningDealSeconds = 1.5f;
  for (int i = 0; i < 3; ++i) Arrives(10 + i, HandOf(PlayerId::One, i), 2);
  Sequence();
  // Four beats in 1.5 s would be 0.375 s each: held to the leg time.
  EXPECT_FLOAT_EQ(Of(12).Elapsed, -0.6f);
  EXPECT_FLOAT_EQ(Of(12).Seconds, 0.3f);
}

}  // namespace
}  // namespace quennath::presentation
