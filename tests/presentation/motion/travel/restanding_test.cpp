/*
 * Checks which travels a restanding gives to cards whose standing changed between two drawings,
 * and to a card the player lets go. The tests set standings in the bench's Before and Now
 * snapshots, put running travels, held cards or replay mode in place, then call Turn or CarryBack
 * and read the result from the bench's Flights. That setup has to be complete before the call. A
 * negative Elapsed in the results is a wait before the first leg starts.
 */
#include "presentation/motion/travel/restanding.h"

#include <gtest/gtest.h>

#include "presentation/motion/travel/travel_routes.h"
#include "travel_fixture.h"

namespace quennath::presentation {
namespace {

using testing::FaceDown;
using testing::FaceUp;
using testing::StandingOf;
using wire::PlayerId;

// These helpers place everything on player one's side; the slot tells neighbours in a row apart.
ZoneAddress Reserve(int slot) { return ZoneAddress(PlayerId::One, ZoneKind::Reserve, slot); }
ZoneAddress Army(int slot) { return ZoneAddress(PlayerId::One, ZoneKind::Army, slot); }
ZoneAddress Traps(int slot) { return ZoneAddress(PlayerId::One, ZoneKind::TrapZone, slot); }

// Works on its own copy, so the standing passed in keeps its rotation. StandingOf lays cards face
// up, which is why only the face-down ends in these tests need this.
Standing Facing(Standing standing, const Rotation& facing) {
  standing.Rotation = facing;
  return standing;
}

// GoogleTest builds a new fixture for each TEST_F, so snapshots, flights and holding start empty.
// A test that loops over cases shares one bench and has to clear it itself.
class RestandingTest : public ::testing::Test {
 protected:
  /// The card stood at `was` at the end of the last frame and stands at `now` in the restanding.
  void Lay(const Standing& was, const Standing& now) {
    bench.Before.Add(was);
    bench.Now.Add(now);
  }
  // Puts a travel in flight before the call under test, along the same route RouteOf gives for the
  // two standings. It is filed under the id of `from`, so both standings should belong to one
  // card.
  void Run(const Standing& from, const Standing& to) {
    bench.Flights.Travels.Set(from.Id(),
                              Travel::Along(from.Card, from, RouteOf(bench.Frame, from, to).Legs,
                                            bench.Frame.TravelSeconds));
  }
  // Null when the card has no travel, so tests assert on it before looking at legs.
  const Travel* Of(scene::Identity card) const { return bench.Flights.Travels.Find(card); }

  testing::TravelBench bench;
  Restanding restanding;
  KeyedList<Holding> holding;
};

TEST_F(RestandingTest, AReserveCardComingForwardWaitsForTheOneTurningBack) {
  // The viewer looks along −z: coming forward is going to −z.
  Lay(Facing(StandingOf(1, Reserve(0), 0, 7, Vec3{0, 0, 0}), FaceDown()),
      StandingOf(1, Reserve(0), 0, 7, Vec3{0, 0, -0.5f}));
  // Card 2 makes the opposite move: it stands forward and face up, and has to end face down at the
  // back.
  Lay(StandingOf(2, Reserve(1), 0, 8, Vec3{1, 0, -0.5f}),
      Facing(StandingOf(2, Reserve(1), 0, 8, Vec3{1, 0, 0}), FaceDown()));
  restanding.Turn(bench.Context(), holding);

  const Travel* forward = Of(1);
  ASSERT_TRUE(forward);
  ASSERT_EQ(forward->Legs.size(), 2u);
  // It comes out still turned down, and turns up once it is out.
  EXPECT_EQ(forward->Legs[0].To, (Vec3{0, 0, -0.5f}));
  EXPECT_FALSE(FacesUp(bench.Frame, forward->Legs[0].ToTurn));
  EXPECT_TRUE(FacesUp(bench.Frame, forward->Legs[1].ToTurn));
  EXPECT_TRUE(forward->Clear);
  // The wait covers both legs of the card turning back: 2 × 0.2 s = 0.4 s.
  EXPECT_FLOAT_EQ(forward->Elapsed, -0.4f);

  const Travel* back = Of(2);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->Legs.size(), 2u);
  // It turns down where it stands, then goes back.
  EXPECT_EQ(back->Legs[0].To, (Vec3{1, 0, -0.5f}));
  EXPECT_FALSE(FacesUp(bench.Frame, back->Legs[0].ToTurn));
  EXPECT_EQ(back->Legs[1].To, (Vec3{1, 0, 0}));
  EXPECT_TRUE(back->Clear);
  EXPECT_FLOAT_EQ(back->Elapsed, 0);
}

TEST_F(RestandingTest, AReserveCardMovingWithoutTurningTakesOneLegAndNoWait) {
  // The same half-unit step forward as above, but face up at both ends, so a single sliding leg is
  // enough.
  Lay(StandingOf(1, Reserve(0), 0, 7, Vec3{0, 0, 0}),
      StandingOf(1, Reserve(0), 0, 7, Vec3{0, 0, -0.5f}));
  restanding.Turn(bench.Context(), holding);
  ASSERT_TRUE(Of(1));
  EXPECT_EQ(Of(1)->Legs.size(), 1u);
  EXPECT_TRUE(Of(1)->Clear);
  EXPECT_FLOAT_EQ(Of(1)->Elapsed, 0);
}

TEST_F(RestandingTest, CardsMovedOtherwiseTakeTheirRoute) {
  // Along the row, in another zone kind, and a reserve card turning over all but where it stands:
  // a route, not a clear turn.
  Lay(StandingOf(1, Reserve(0), 0, 7, Vec3{0, 0, 0}),
      StandingOf(1, Reserve(1), 0, 7, Vec3{1, 0, 0}));
  Lay(StandingOf(2, Traps(0), 0, 8, Vec3{0, 0, 2}),
      Facing(StandingOf(2, Traps(0), 0, 8, Vec3{0, 0, 2}), FaceDown()));
  // A shift of 0.00005 is too small to count as moving back or forward, so card 3 turns over by
  // the route, just as card 2 does in its trap zone outside a replay.
  Lay(StandingOf(3, Reserve(2), 0, 9, Vec3{2, 0, 0}),
      Facing(StandingOf(3, Reserve(2), 0, 9, Vec3{2, 0, -0.00005f}), FaceDown()));
  restanding.Turn(bench.Context(), holding);
  ASSERT_TRUE(Of(1));
  EXPECT_EQ(Of(1)->Legs.size(), 1u);
  EXPECT_FALSE(Of(1)->Clear);
  for (const scene::Identity turned : {2, 3}) {
    ASSERT_TRUE(Of(turned)) << turned;
    // Turning over on the route takes four legs, where the sideways move of card 1 takes one.
    EXPECT_EQ(Of(turned)->Legs.size(), 4u) << turned;
    EXPECT_FALSE(Of(turned)->Clear) << turned;
    EXPECT_FALSE(Of(turned)->Landing) << turned;
  }
}

TEST_F(RestandingTest, ACardComingForwardWaitsOnlyForTheClearTravelsStillRunning) {
  Lay(StandingOf(1, Reserve(0), 0, 7, Vec3{0, 0, 0}),
      StandingOf(1, Reserve(0), 0, 7, Vec3{0, 0, -0.5f}));
  // Left from an earlier restanding: turning back, with 0.3 s to go.
  const Standing back = StandingOf(2, Reserve(1), 0, 8, Vec3{1, 0, 0});
  Lay(back.At(Vec3{1, 0, -0.2f}, FaceUp(), Vec3{1}), back);
  // Two legs at 0.2 s make 0.4 s; with 0.1 s elapsed, 0.3 s remain. Clear is what makes card 1
  // wait for it.
  Travel turning = Travel::Along(back.Card, back, std::vector<Leg>(2, Leg::ToStanding(back)), 0.2f);
  turning.Clear = true;
  turning.Elapsed = 0.1f;
  bench.Flights.Travels.Set(2, turning);
  // An army card's route with a whole second to go does not hold the reserve up.
  const Standing army = StandingOf(3, Army(0), 0, 9, Vec3{0, 0, 3});
  // Clear stays unset on this travel, so its longer remaining time is left out of the wait.
  Lay(army.At(Vec3{0, 1, 3}, FaceUp(), Vec3{1}), army);
  bench.Flights.Travels.Set(
      3, Travel::Along(army.Card, army, std::vector<Leg>{Leg::ToStanding(army, 1)}, 0.2f));

  restanding.Turn(bench.Context(), holding);
  ASSERT_TRUE(Of(1));
  EXPECT_FLOAT_EQ(Of(1)->Elapsed, -0.3f);
  // Card 2's travel already ends at its new standing, so it runs on with its progress untouched.
  EXPECT_FLOAT_EQ(Of(2)->Elapsed, 0.1f);
}

TEST_F(RestandingTest, ACardBackInPlaceEndsItsTravelOnlyInTheRowsThatAreRestood) {
  const struct {
    const char* name;
    ZoneAddress zone;
    bool replay;
    bool ended;
  } cases[] = {
      {"a reserve", Reserve(0), false, true},
      {"a trap in a replay", Traps(0), true, true},
      {"a trap in play", Traps(0), false, false},
      {"the army", Army(0), true, false},
  };
  // The reserve is restood even outside a replay, a trap zone only in a replay, and the army in
  // neither case shown: its row has the replay on and the travel still goes on.
  for (const auto& row : cases) {
    // The rows share one bench; a travel or standing left from the row before would decide the
    // next result.
    bench.Before.Clear();
    bench.Now.Clear();
    bench.Flights.Clear();
    bench.Table.Replay = row.replay;
    const Standing here = StandingOf(1, row.zone, 0, 7, Vec3{0});
    Lay(here, here);
    // The running travel heads for x = 2 while the card stands at 0 in both snapshots, so its end
    // no longer matches the standing.
    Run(here.At(Vec3{3, 0, 0}, FaceUp(), Vec3{1}), StandingOf(1, row.zone, 0, 7, Vec3{2, 0, 0}));
    restanding.Turn(bench.Context(), holding);
    EXPECT_EQ(Of(1) == nullptr, row.ended) << row.name;
  }
}

TEST_F(RestandingTest, HeldHoldingUnknownAndArrivingCardsAreLeftAlone) {
  Lay(StandingOf(1, Army(0), 0, 7, Vec3{0}), StandingOf(1, Army(1), 0, 7, Vec3{1, 0, 0}));
  Lay(StandingOf(2, Army(2), 0, 8, Vec3{2, 0, 0}), StandingOf(2, Army(3), 0, 8, Vec3{3, 0, 0}));
  // Card 3 is added to Now alone, so there is no earlier standing to set out from.
  bench.Now.Add(StandingOf(3, Army(4), 0, 9, Vec3{4, 0, 0}));
  Lay(StandingOf(4, Army(5), 0, 6, Vec3{5, 0, 0}), StandingOf(4, Army(6), 0, 6, Vec3{6, 0, 0}));
  // Sets out at x = 9, not at the x = 5 of the Before standing, so the last check can tell this
  // travel from one started afresh.
  Run(StandingOf(4, Army(5), 0, 6, Vec3{9, 0, 0}), StandingOf(4, Army(6), 0, 6, Vec3{6, 0, 0}));
  bench.Table.HeldCard = 1;
  holding.Set(2, {.Card = CardRef{2, {}}});
  restanding.Turn(bench.Context(), holding);
  EXPECT_FALSE(Of(1));
  EXPECT_FALSE(Of(2));
  EXPECT_FALSE(Of(3));
  ASSERT_TRUE(Of(4));
  // The running travel already ends there: it goes on from where it set out.
  EXPECT_EQ(Of(4)->SetOutAt, (Vec3{9, 0, 0}));
}

TEST_F(RestandingTest, ACardLetGoInPlaceStaysAndOneLetGoElsewhereComesBack) {
  const Standing place =
      StandingOf(1, ZoneAddress(PlayerId::One, ZoneKind::Hand, 0), 0, 7, Vec3{1, 0, 5});
  // Only Now is filled: CarryBack is told where the card was let go and needs the snapshot just
  // for the place it belongs to.
  bench.Now.Add(place);
  restanding.CarryBack(bench.Context(), {place.Card, place.Position, place.Rotation, place.Size});
  EXPECT_TRUE(bench.Flights.Travels.Empty());

  restanding.CarryBack(bench.Context(), {place.Card, Vec3{3, 1, 2}, FaceDown(), Vec3{1}});
  const Travel* back = Of(1);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->From, (Vec3{3, 1, 2}));
  ASSERT_EQ(back->Legs.size(), 3u);
  // The lift of 0.6 is counted from the hand place at y = 0, not from y = 1 where the card was let
  // go.
  EXPECT_NEAR(back->Legs[0].To.y, 0.6f, 1e-5f);
  // The card reaches the lifted point still face down, turns up on the second leg and settles on
  // the third.
  EXPECT_FALSE(FacesUp(bench.Frame, back->Legs[0].ToTurn));
  EXPECT_TRUE(FacesUp(bench.Frame, back->Legs[1].ToTurn));
  EXPECT_EQ(back->Legs[2].To, (Vec3{1, 0, 5}));
  EXPECT_TRUE(back->Flips);
  EXPECT_EQ(back->Landing, SoundCue::CardSlide);

  // A card that is no longer on the board is not carried anywhere.
  restanding.CarryBack(bench.Context(), {CardRef{9, {}}, Vec3{3, 1, 2}, FaceDown(), Vec3{1}});
  EXPECT_FALSE(Of(9));
}

TEST_F(RestandingTest, ACardLetGoMidTravelStartsItsRouteOverFromWhereItWasLetGo) {
  const Standing army = StandingOf(1, Army(2), 0, 7, Vec3{2, 0, 1});
  bench.Now.Add(army);
  const Standing hand =
      StandingOf(1, ZoneAddress(PlayerId::One, ZoneKind::Hand, 0), 0, 7, Vec3{0, 0, 5});
  Run(hand, army);
  Travel& running = *bench.Flights.Travels.Find(1);
  running.Landing = SoundCue::PlayCreature;
  running.Opening = SoundCue::CardDraw;
  running.Flips = true;
  running.Glimpse = CardFace::OfColour(Color{1, 0, 0, 1});
  running.GlimpseLegs = 2;
  // Progress is set to values other than a new travel's, so the checks below show that it starts
  // over.
  running.OnLeg = 1;
  running.Elapsed = 0.1f;
  running.Opened = true;

  // Let go face up for a place that is face up: this way back needs no turn, so the Flips checked
  // below comes from the running travel.
  restanding.CarryBack(bench.Context(), {army.Card, Vec3{4, 2, 0}, FaceUp(), Vec3{1}});
  // Looked up again, since the travel may have been replaced by the call.
  const Travel* again = Of(1);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->From, (Vec3{4, 2, 0}));
  EXPECT_EQ(again->SetOutAt, (Vec3{4, 2, 0}));
  EXPECT_EQ(again->Legs.size(), 3u);
  EXPECT_EQ(again->OnLeg, 0);
  EXPECT_EQ(again->Elapsed, 0);
  EXPECT_FALSE(again->Opened);
  // Both cues carry over to the new route, while the glimpse is dropped.
  EXPECT_EQ(again->Opening, SoundCue::CardDraw);
  EXPECT_EQ(again->Landing, SoundCue::PlayCreature);
  EXPECT_TRUE(again->Flips);
  EXPECT_FALSE(again->Glimpse);
}

}  // namespace
}  // namespace quennath::presentation
