#include "presentation/motion/travel/recycling.h"

#include <gtest/gtest.h>

#include "travel_fixture.h"

namespace quennath::presentation {
namespace {

using testing::FaceDown;
using testing::StandingOf;
using testing::TravelBench;
using wire::PlayerId;

ZoneAddress Deck(PlayerId owner) { return ZoneAddress(owner, ZoneKind::MainDeck, 0); }
ZoneAddress Hand(PlayerId owner, int slot) { return ZoneAddress(owner, ZoneKind::Hand, slot); }

void ExpectAt(Vec3 expected, Vec3 actual) {
  EXPECT_NEAR(expected.x, actual.x, 1e-5f);
  EXPECT_NEAR(expected.y, actual.y, 1e-5f);
  EXPECT_NEAR(expected.z, actual.z, 1e-5f);
}

Move Hidden(Spot from, Spot to, bool bottom) {
  return {.Named = false, .From = from, .To = to, .Bottom = bottom};
}

const Spot kHandOne = Spot::Of(PlayerId::One, ZoneKind::Hand);
const Spot kDeckOne = Spot::Of(PlayerId::One, ZoneKind::MainDeck);

/// Player one's hidden hand of blanks 10 and 11 (at x = 0 and 1, z = 5) over a deck of three
/// face-down cards at (4, 0..0.02, 0). In the new drawing blank 11 stands first in the hand.
struct RecycleBench : TravelBench {
  PileMoves piles;
  Recycling recycling;
  std::vector<bool> spent;

  explicit RecycleBench(bool hidden = true) {
    for (int place = 0; place < 3; ++place) {
      Standing card = StandingOf(1 + place, Deck(PlayerId::One), place, std::nullopt,
                                 Vec3{4, 0.01f * static_cast<float>(place), 0});
      card.Rotation = FaceDown();
      Before.Add(card);
      Now.Add(card);
    }
    const std::optional<int> face = hidden ? std::nullopt : std::optional<int>(7);
    Before.Add(StandingOf(10, Hand(PlayerId::One, 0), 0, face, Vec3{0, 0, 5}));
    Before.Add(StandingOf(11, Hand(PlayerId::One, 1), 0, face, Vec3{1, 0, 5}));
    Now.Add(StandingOf(11, Hand(PlayerId::One, 0), 0, face, Vec3{0, 0, 5}));
    Now.Add(StandingOf(10, Hand(PlayerId::One, 1), 0, face, Vec3{1, 0, 5}));
  }
  void Recycle(const std::vector<Move>& told) {
    spent.assign(told.size(), false);
    recycling.Recycle(Context(), piles, told, spent);
  }
};

TEST(Recycling, OnlyACompletePairThroughAHiddenHandAndARememberedDeckRecycles) {
  const Spot handTwo = Spot::Of(PlayerId::Two, ZoneKind::Hand);
  const Spot deckTwo = Spot::Of(PlayerId::Two, ZoneKind::MainDeck);
  struct Case {
    const char* name;
    bool hidden;
    std::vector<Move> told;
    int recycled;
  } cases[] = {
      {"a pair", true, {Hidden(kHandOne, kDeckOne, false), Hidden(kDeckOne, kHandOne, true)}, 1},
      {"drawn first, put back after",
       true,
       {Hidden(kDeckOne, kHandOne, true), Hidden(kHandOne, kDeckOne, false)},
       1},
      {"a visible hand",
       false,
       {Hidden(kHandOne, kDeckOne, false), Hidden(kDeckOne, kHandOne, true)},
       0},
      {"drawn into the other seat's hand",
       true,
       {Hidden(kHandOne, kDeckOne, false), Hidden(kDeckOne, handTwo, true)},
       0},
      {"a deck with no card remembered",
       true,
       {Hidden(kHandOne, deckTwo, false), Hidden(deckTwo, kHandOne, true)},
       0},
      {"put into a deck only", true, {Hidden(kHandOne, kDeckOne, false)}, 0},
  };
  for (const Case& c : cases) {
    RecycleBench bench(c.hidden);
    bench.Recycle(c.told);
    EXPECT_EQ(bench.recycling.Entries().Size(), c.recycled) << c.name;
    for (bool used : bench.spent) EXPECT_EQ(used, c.recycled == 1) << c.name;
  }
}

TEST(Recycling, AMoveSpentByAnotherFamilyIsNotPairedAgain) {
  RecycleBench bench;
  const std::vector<Move> told{Hidden(kHandOne, kDeckOne, false), Hidden(kDeckOne, kHandOne, true)};
  std::vector<bool> spent{false, true};
  bench.recycling.Recycle(bench.Context(), bench.piles, told, spent);
  EXPECT_TRUE(bench.recycling.Entries().Empty());
  EXPECT_EQ(spent, (std::vector<bool>{false, true}));
}

TEST(Recycling, OneBlankGoesStraightOntoTheDeckTop) {
  RecycleBench bench;
  bench.Recycle({Hidden(kHandOne, kDeckOne, false), Hidden(kDeckOne, kHandOne, true)});

  // The staying blank is the one now lowest in the hand.
  const Recycled* entry = bench.recycling.Of(11);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->Top.Id(), 3u);
  EXPECT_FALSE(entry->Bottom);
  EXPECT_TRUE(entry->Deck.Same(kDeckOne));
  ASSERT_EQ(entry->Back.size(), 1u);
  ExpectAt(Vec3{4, 0.02f, 0}, entry->Back[0].To);
  EXPECT_EQ(entry->Back[0].ToTurn, FaceDown());
  EXPECT_FLOAT_EQ(entry->Back[0].Seconds, 0.2f);
  EXPECT_TRUE(bench.piles.Burials().empty());
}

TEST(Recycling, TwoBlanksUnderOneDeckGatherFirstAndGoUnderOneStepApart) {
  RecycleBench bench;
  bench.Recycle({Hidden(kHandOne, kDeckOne, true), Hidden(kHandOne, kDeckOne, true),
                 Hidden(kDeckOne, kHandOne, true), Hidden(kDeckOne, kHandOne, true)});

  ASSERT_EQ(bench.recycling.Entries().Size(), 2);
  const auto first = bench.recycling.Entries().begin();
  EXPECT_EQ(first->first, 11u);
  EXPECT_EQ((first + 1)->first, 10u);
  for (int i = 0; i < 2; ++i) {
    const Recycled& entry = (first + i)->second;
    EXPECT_TRUE(entry.Bottom);
    ASSERT_EQ(entry.Back.size(), 4u);
    // Both gather where blank 11, now lowest, stood before.
    ExpectAt(Vec3{1, 0, 5}, entry.Back[0].To);
    EXPECT_FLOAT_EQ(entry.Back[0].Seconds, 0.2f);
    const float base = 0.01f * static_cast<float>(i);
    ExpectAt(Vec3{5.15f, base, 0}, entry.Back[1].To);
    ExpectAt(Vec3{4, base, 0}, entry.Back[2].To);
    ExpectAt(Vec3{4, base, 0}, entry.Back[3].To);
  }
  ASSERT_EQ(bench.piles.Burials().size(), 1u);
  EXPECT_EQ(bench.piles.Burials()[0].Count, 2);
  EXPECT_FLOAT_EQ(bench.piles.Burials()[0].At, 0.4f);
}

TEST(Recycling, TheWayBackGoesInFrontAndTheBlankWaitsOnTheDeckForWhatIsLeftOfItsDelay) {
  struct Case {
    const char* name;
    bool bottom;
    float delay;
    std::vector<float> seconds;
  } cases[] = {
      // Onto the top (0.2 s), then the rest of a 0.5 s delay on the deck, then the own leg.
      {"onto the top", false, 0.5f, {0.2f, 0.3f, Leg::TheRoutes}},
      {"no delay left", false, 0.1f, {0.2f, 0.0f, Leg::TheRoutes}},
      // Beside, in, rest; shown on the top at once; the rest of a 1 s delay.
      {"under the deck", true, 1.0f, {0.2f, 0.2f, 0.2f, 0.0f, 0.4f, Leg::TheRoutes}},
  };
  for (const Case& c : cases) {
    RecycleBench bench;
    bench.Recycle({Hidden(kHandOne, kDeckOne, c.bottom), Hidden(kDeckOne, kHandOne, true)});
    const Recycled* entry = bench.recycling.Of(11);
    ASSERT_NE(entry, nullptr) << c.name;
    Travel drawn = Travel::Along(entry->Top.Card, entry->Top,
                                 std::vector<Leg>{Leg::ToStanding(*bench.Now.Find(11))}, 0.2f);
    drawn.Card = CardRef{11, {}};
    drawn.Elapsed = -c.delay;
    drawn.Opening = SoundCue::CardDraw;
    bench.Flights.Travels.Set(11, drawn);
    bench.recycling.PutBackFirst(bench.Context());

    const Travel& travel = *bench.Flights.Travels.Find(11);
    ExpectAt(Vec3{1, 0, 5}, travel.From);
    EXPECT_FLOAT_EQ(travel.Elapsed, 0) << c.name;
    EXPECT_FALSE(travel.Opening) << c.name;
    ASSERT_EQ(travel.Legs.size(), c.seconds.size()) << c.name;
    for (std::size_t leg = 0; leg < c.seconds.size(); ++leg)
      EXPECT_NEAR(travel.Legs[leg].Seconds, c.seconds[leg], 1e-5f) << c.name << " leg " << leg;
    // The wait is on the deck's top; the last leg lands in the hand.
    ExpectAt(Vec3{4, 0.02f, 0}, travel.Legs[c.seconds.size() - 2].To);
    ExpectAt(Vec3{0, 0, 5}, travel.Legs.back().To);
  }
}

TEST(Recycling, ABlankWithoutATravelKeepsWhatItHad) {
  RecycleBench bench;
  bench.Recycle({Hidden(kHandOne, kDeckOne, false), Hidden(kDeckOne, kHandOne, true)});
  bench.recycling.PutBackFirst(bench.Context());
  EXPECT_TRUE(bench.Flights.Travels.Empty());
}

}  // namespace
}  // namespace quennath::presentation
