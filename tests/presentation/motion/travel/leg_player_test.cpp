/*
 * Plays travels frame by frame on a fake table and checks the poses, sounds and looks it records.
 * A test stores travels, leaving cards or queued sounds in the bench's flights, or a held blank in
 * the holding list, and Frame then runs the player's four calls in turn. Elapsed is the clock
 * behind most expectations: below zero a travel still waits, and from zero on it counts the time
 * spent on the current leg. Half of a 0.2 s leg is half of the way, which keeps the expected
 * positions simple.
 */
#include "presentation/motion/travel/leg_player.h"

#include <gtest/gtest.h>

#include "travel_fixture.h"

namespace quennath::presentation {
namespace {

using testing::FaceDown;
using testing::FaceUp;
using testing::StandingOf;
using wire::PlayerId;

const ZoneAddress kArmy(PlayerId::One, ZoneKind::Army, 0);

// Leg::TheRoutes leaves the time to the travel, which is 0.2 s for those made by Fly. Passing 0
// gives a leg that takes no time.
Leg To(Vec3 at, const Rotation& turn = FaceUp(), float seconds = Leg::TheRoutes) {
  return {.To = at, .ToTurn = turn, .ToSize = Vec3{1}, .ToShown = 1, .Seconds = seconds};
}

CardFace Red() { return CardFace::OfColour(Color{1, 0, 0, 1}); }

class LegPlayerTest : public ::testing::Test {
 protected:
  /// A travel of card `id` from the origin, face up, along `legs` of 0.2 s each by default.
  Travel& Fly(scene::Identity id, std::vector<Leg> legs) {
    const Standing from = StandingOf(id, kArmy, 0, 7);
    // Hands back the stored travel itself, so a test can still set its wait, sounds or glimpse
    // before the first frame.
    return bench.Flights.Travels.Set(id, Travel::Along(from.Card, from, legs, 0.2f));
  }
  // Undress comes last, after the calls that may put a face on a card, so that a look no longer
  // worn is gone by the end of the frame.
  void Frame(float seconds) {
    player.Step(bench.Flights, seconds, table);
    player.Leave(bench.Flights, seconds, table);
    player.Hold(holding, bench.Flights, table);
    player.Undress(table);
  }
  // Only for a card that has been put at least once: LastPut is empty before that, and reading it
  // would be undefined.
  Vec3 At(scene::Identity id) const { return table.LastPut(id)->Position; }
  bool Over(scene::Identity id) const { return table.Over.contains(id) && table.Over.at(id); }
  std::optional<CardFace> Showing(scene::Identity id) const {
    return table.Glimpsed.contains(id) ? table.Glimpsed.at(id) : std::nullopt;
  }

  testing::TravelBench bench;
  // Must stay below bench, since members are initialised in the order they are declared and this
  // one refers into it.
  testing::FakeTravelTable& table = bench.Table;
  LegPlayer player;
  KeyedList<Holding> holding;
};

TEST_F(LegPlayerTest, ACardEasesAlongItsLegAndLandsWithItsSound) {
  Fly(1, {To(Vec3{2, 0, 0})}).Landing = SoundCue::PlayCreature;
  // The way is eased by 3t² - 2t³. After 0.05 s of 0.2 s, t is 0.25 and the share is 0.15625,
  // which is 0.3125 of the 2 units; t = 0.75 gives 1.6875.
  const struct {
    float frame;
    float x;
  } frames[] = {{0.05f, 0.3125f}, {0.05f, 1.0f}, {0.05f, 1.6875f}};
  for (const auto& step : frames) {
    Frame(step.frame);
    EXPECT_NEAR(At(1).x, step.x, 1e-4f);
    EXPECT_TRUE(table.Played.empty());
  }
  Frame(0.05f);
  EXPECT_EQ(At(1), (Vec3{2, 0, 0}));
  EXPECT_EQ(table.Played, (std::vector<SoundCue>{SoundCue::PlayCreature}));
  EXPECT_TRUE(bench.Flights.Travels.Empty());
}

TEST_F(LegPlayerTest, AWaitingTravelStandsStillAndSilentUntilItsTime) {
  Travel& travel = Fly(1, {To(Vec3{2, 0, 0})});
  travel.Elapsed = -0.5f;
  travel.Opening = SoundCue::CardDraw;
  // The wait runs from -0.5 to -0.25 and then to -0.05, so the card is still at its start and
  // silent. The next 0.05 s brings it to zero, and that frame plays the opening sound.
  Frame(0.25f);
  Frame(0.2f);
  EXPECT_EQ(At(1), (Vec3{0}));
  EXPECT_TRUE(table.Played.empty());
  Frame(0.05f);
  EXPECT_EQ(table.Played, (std::vector<SoundCue>{SoundCue::CardDraw}));
  Frame(0.1f);
  EXPECT_NEAR(At(1).x, 1.0f, 1e-4f);
  EXPECT_EQ(table.Played.size(), 1u);
}

TEST_F(LegPlayerTest, AWaitingTravelHoldsItsStartEvenWhenItsFirstLegTakesNoTime) {
  // A leg of 0 s could pass for finished at any time, so the wait has to be checked before the
  // legs are. After 0.2 s of the 0.3 s wait the travel must still be on leg 0.
  Travel& travel = Fly(1, {To(Vec3{3, 0, 0}, FaceUp(), 0), To(Vec3{3, 0, 4})});
  travel.Elapsed = -0.3f;
  travel.Opening = SoundCue::CardDraw;
  Frame(0.1f);
  Frame(0.1f);
  EXPECT_EQ(At(1), (Vec3{0}));
  EXPECT_TRUE(table.Played.empty());
  EXPECT_EQ(bench.Flights.Travels.Find(1)->OnLeg, 0);
  // Once its time comes it passes the leg of no time at once.
  Frame(0.2f);
  EXPECT_EQ(table.Played, (std::vector<SoundCue>{SoundCue::CardDraw}));
  // The frame ends 0.1 s past the wait. Leg 0 uses none of that, so the card is half way along leg
  // 1, at z = 2 of 4.
  EXPECT_EQ(bench.Flights.Travels.Find(1)->OnLeg, 1);
  EXPECT_NEAR(At(1).z, 2.0f, 1e-4f);
}

TEST_F(LegPlayerTest, AFirstLegThatTurnsSoundsTheFlipAsTheTravelOpens) {
  for (const bool flips : {true, false}) {
    table.Played.clear();
    Travel& travel = Fly(1, {To(Vec3{0, 1, 0}, FaceDown()), To(Vec3{2, 0, 0}, FaceDown())});
    travel.Elapsed = -0.1f;
    travel.Opening = SoundCue::CardDraw;
    travel.Flips = flips;
    Frame(0.05f);
    EXPECT_TRUE(table.Played.empty()) << flips;
    Frame(0.1f);
    // The opening came in the frame before, at 0.05 s. This one ends at 0.15 s, still on the
    // turning leg, and must not repeat either sound.
    Frame(0.1f);
    const std::vector<SoundCue> opened = flips ? std::vector{SoundCue::CardDraw, SoundCue::CardFlip}
                                               : std::vector{SoundCue::CardDraw};
    EXPECT_EQ(table.Played, opened) << flips;
    bench.Flights.Clear();
  }
}

TEST_F(LegPlayerTest, AFramePlaysTheBoardsTravelsThenTheEquipmentsThenTheQueuedSounds) {
  // Each lands, or comes due, in this frame; the equipment's is stored first.
  const Standing piece = StandingOf(2, kArmy, 0, 8);
  bench.Flights.Equipping
      .Set(2, Travel::Along(piece.Card, piece, std::vector<Leg>{To(Vec3{1, 0, 0})}, 0.2f))
      .Landing = SoundCue::EquipAttach;
  // Due at 0.1 s, ahead of both landings at 0.2 s, yet expected last: within a frame the order
  // goes by kind and not by the time each fell due.
  bench.Flights.Queue(SoundCue::CardDeal, 0.1f);
  Fly(1, {To(Vec3{2, 0, 0})}).Landing = SoundCue::PlayCreature;
  Frame(0.2f);
  EXPECT_EQ(table.Played, (std::vector<SoundCue>{SoundCue::PlayCreature, SoundCue::EquipAttach,
                                                 SoundCue::CardDeal}));
  EXPECT_EQ(At(1), (Vec3{2, 0, 0}));
  EXPECT_EQ(At(2), (Vec3{1, 0, 0}));
}

TEST_F(LegPlayerTest, ALongFrameRunsOnThroughLegsSoundingEachTurnOnce) {
  Travel& travel = Fly(1, {To(Vec3{0, 1, 0}), To(Vec3{0, 1, 0}, FaceDown()),
                           To(Vec3{0, 1, 0}, FaceUp()), To(Vec3{4, 0, 0})});
  travel.Flips = true;
  // Two legs use 0.4 s of the 0.5 s, which leaves 0.1 s on leg 2. Leg 1 turns the card down and
  // leg 2 turns it back up, and each sounds one flip as it begins, even though leg 1 is passed
  // whole within the frame.
  Frame(0.5f);
  EXPECT_EQ(table.Played, (std::vector<SoundCue>{SoundCue::CardFlip, SoundCue::CardFlip}));
  const Travel& on = *bench.Flights.Travels.Find(1);
  EXPECT_EQ(on.OnLeg, 2);
  EXPECT_NEAR(on.Elapsed, 0.1f, 1e-5f);
  // Half way through turning back over, drawn over the others.
  EXPECT_TRUE(Over(1));
  // Ends 0.05 s into the last leg, which does not turn, so the card is no longer drawn over the
  // others and no flip is added.
  Frame(0.15f);
  EXPECT_FALSE(Over(1));
  EXPECT_EQ(table.Played.size(), 2u);
}

TEST_F(LegPlayerTest, ALegOfNoTimeIsPassedAtOnce) {
  Fly(1, {To(Vec3{3, 0, 0}, FaceUp(), 0)}).Landing = SoundCue::CardSlide;
  // Even a frame of no time must carry the card over such a leg and land it.
  Frame(0);
  EXPECT_EQ(At(1), (Vec3{3, 0, 0}));
  EXPECT_EQ(table.Played, (std::vector<SoundCue>{SoundCue::CardSlide}));
  EXPECT_TRUE(bench.Flights.Travels.Empty());
}

TEST_F(LegPlayerTest, AGlimpseShowsForItsLegsAndIsTakenOffAfter) {
  // Worn for all six legs, the face is only taken off by the frame in which the card lands.
  for (const int worn : {5, 6}) {
    Travel& travel = Fly(1, std::vector<Leg>(6, To(Vec3{1, 0, 0})));
    travel.Glimpse = Red();
    // Counts legs from the first one. Worn for 5, the face is already off on leg 5, the last; worn
    // for 6, it stays on until the card lands.
    travel.GlimpseLegs = worn;
    // Frames that end half way through legs 0 to 5.
    Frame(0.1f);
    for (int leg = 0; leg < 6; ++leg) {
      ASSERT_EQ(bench.Flights.Travels.Find(1)->OnLeg, leg);
      EXPECT_EQ(Showing(1), leg < worn ? std::optional(Red()) : std::nullopt) << worn << " " << leg;
      // Frames end at 0.1 s, 0.3 s and so on up to 1.1 s. The sixth pass goes to 1.3 s, beyond the
      // route's 1.2 s, so the travel is gone after the loop.
      Frame(0.2f);
    }
    EXPECT_TRUE(bench.Flights.Travels.Empty());
    EXPECT_EQ(Showing(1), std::nullopt) << worn;
  }
}

TEST_F(LegPlayerTest, ACardTurningClearIsNotDrawnOverTheOthers) {
  Fly(1, {To(Vec3{0}, FaceDown())}).Clear = true;
  Fly(2, {To(Vec3{0}, FaceDown())});
  Frame(0.1f);
  EXPECT_FALSE(Over(1));
  EXPECT_TRUE(Over(2));
  Frame(0.2f);
  EXPECT_FALSE(Over(2));
}

TEST_F(LegPlayerTest, AHeldBlankStaysAtItsHeldPoseShowingTheUsedFace) {
  // Stored under the blank's own id, 5, while Used names card 7, whose face it shows.
  holding.Set(5, {.Card = CardRef{5, {}},
                  .Used = {7},
                  .Owner = PlayerId::One,
                  .Face = Red(),
                  .At = To(Vec3{5, 1, 0})});
  for (int frame = 0; frame < 3; ++frame) {
    Frame(0.1f);
    EXPECT_EQ(At(5), (Vec3{5, 1, 0}));
    EXPECT_EQ(Showing(5), Red());
  }
  // While it travels the travel places it.
  Fly(5, {To(Vec3{2, 0, 0})});
  Frame(0.1f);
  EXPECT_NEAR(At(5).x, 1.0f, 1e-4f);
  EXPECT_EQ(Showing(5), Red());
  holding.Clear();
  Frame(0.1f);
  EXPECT_EQ(Showing(5), std::nullopt);
}

TEST_F(LegPlayerTest, AQueuedSoundPlaysOnceItsTimeHasRunOut) {
  bench.Flights.Queue(SoundCue::CardDeal, 0.3f);
  // Queued second but due first: the time left decides, not the order of queueing.
  bench.Flights.Queue(SoundCue::DeckShuffle, 0.1f);
  Frame(0.1f);
  EXPECT_EQ(table.Played, (std::vector<SoundCue>{SoundCue::DeckShuffle}));
  Frame(0.1f);
  EXPECT_EQ(table.Played.size(), 1u);
  Frame(0.1f);
  EXPECT_EQ(table.Played, (std::vector<SoundCue>{SoundCue::DeckShuffle, SoundCue::CardDeal}));
  EXPECT_TRUE(bench.Flights.Soon.empty());
}

TEST_F(LegPlayerTest, ACardGoneMidFlightIsDroppedUnseen) {
  Fly(1, {To(Vec3{2, 0, 0})});
  Fly(2, {To(Vec3{2, 0, 0})});
  // Makes the table report entity 1 as gone. Its travel is dropped before any pose is put, while
  // entity 2 flies on.
  table.Gone.push_back(1);
  Frame(0.1f);
  EXPECT_FALSE(table.LastPut(1));
  EXPECT_FALSE(bench.Flights.Travels.Has(1));
  EXPECT_TRUE(bench.Flights.Travels.Has(2));
}

TEST_F(LegPlayerTest, ALeavingCardIsDestroyedOnceItLands) {
  const Standing from = StandingOf(1, kArmy, 0, 7);
  bench.Flights.Leaving.push_back(
      Travel::Along(from.Card, from, std::vector<Leg>{To(Vec3{1, 0, 0})}, 0.2f));
  const Standing gone = StandingOf(2, kArmy, 0, 8);
  bench.Flights.Leaving.push_back(
      Travel::Along(gone.Card, gone, std::vector<Leg>{To(Vec3{1, 0, 0})}, 0.2f));
  // Entity 2 drops out of the leaving cards without being retired, as it is gone already. Entity 1
  // is retired only in the frame that puts it at its end.
  table.Gone.push_back(2);
  Frame(0.1f);
  EXPECT_TRUE(table.Retired.empty());
  ASSERT_EQ(bench.Flights.Leaving.size(), 1u);
  Frame(0.1f);
  EXPECT_EQ(table.Retired, (std::vector<scene::Identity>{1}));
  EXPECT_EQ(At(1), (Vec3{1, 0, 0}));
  EXPECT_TRUE(bench.Flights.Leaving.empty());
}

TEST_F(LegPlayerTest, ForgettingRestoresEveryLook) {
  Travel& travel = Fly(1, {To(Vec3{0}, FaceDown())});
  travel.Glimpse = Red();
  travel.GlimpseLegs = 1;
  // Step alone, so Undress has no part in this, and 0.1 s leaves the card in mid-turn with its
  // glimpse on. Both looks are then Forget's to take off.
  player.Step(bench.Flights, 0.1f, table);
  EXPECT_TRUE(Over(1));
  EXPECT_EQ(Showing(1), Red());
  player.Forget(table);
  EXPECT_FALSE(Over(1));
  EXPECT_EQ(Showing(1), std::nullopt);
}

}  // namespace
}  // namespace quennath::presentation
