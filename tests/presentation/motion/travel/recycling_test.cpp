/*
 * Checks the case where a hand gives a card to a deck and gets one back in the same list of
 * events, so that a blank in the hand seems never to have left. Recycle pairs the two moves in the
 * log, spends both, picks a blank that stayed and stores its way to the deck; cards going under
 * the deck are also noted as burials in PileMoves. PutBackFirst runs later, once the blank has a
 * travel, and puts the stored way in front of it.
 */
#include "presentation/motion/travel/recycling.h"

#include <gtest/gtest.h>

#include "travel_fixture.h"

namespace quennath::presentation {
namespace {

using testing::Deck;
using testing::ExpectAt;
using testing::FaceDown;
using testing::Hand;
using testing::Moved;
using testing::MovedUnseen;
using testing::Shuffled;
using testing::StandingOf;
using testing::TravelBench;
using wire::EventView;
using wire::PlayerId;
using wire::ZoneRef;

const Spot kDeckOne = Spot::Of(PlayerId::One, ZoneKind::MainDeck);

// Player one's hand into its deck and back: unseen, the card goes to the deck's bottom; named with
// a place, onto its top.
EventView IntoTheDeck() {
  return MovedUnseen(ZoneRef::Hand{PlayerId::One}, ZoneRef::MainDeck{PlayerId::One});
}
EventView OntoTheTop(int card = 7) {
  return Moved(card, ZoneRef::Hand{PlayerId::One}, ZoneRef::MainDeck{PlayerId::One}, 0);
}
EventView DrawnAgain() {
  return MovedUnseen(ZoneRef::MainDeck{PlayerId::One}, ZoneRef::Hand{PlayerId::One});
}

/// Player one's hidden hand of blanks 10 and 11 (at x = 0 and 1, z = 5) over a deck of three
/// face-down cards at (4, 0..0.02, 0). In the new drawing blank 11 stands first in the hand.
struct RecycleBench : TravelBench {
  // Shared with Recycle, which notes here the cards it sends under a deck, so the tests read the
  // burials from this object.
  PileMoves piles;
  Recycling recycling;

  explicit RecycleBench(bool hidden = true) {
    for (int place = 0; place < 3; ++place) {
      Standing card = StandingOf(1 + place, Deck(PlayerId::One), place, std::nullopt,
                                 Vec3{4, 0.01f * static_cast<float>(place), 0});
      card.Rotation = FaceDown();
      Before.Add(card);
      Now.Add(card);
    }
    // The optional has to be spelled out, because nullopt and a bare 7 have no common type for the
    // conditional. With a face the hand is visible and nothing may be recycled.
    const std::optional<int> face = hidden ? std::nullopt : std::optional<int>(7);
    Before.Add(StandingOf(10, Hand(PlayerId::One, 0), 0, face, Vec3{0, 0, 5}));
    Before.Add(StandingOf(11, Hand(PlayerId::One, 1), 0, face, Vec3{1, 0, 5}));
    // The two blanks change slots between the drawings, so a test can tell a choice by the present
    // slot, which gives 11, from one by the old slot, which would give 10.
    Now.Add(StandingOf(11, Hand(PlayerId::One, 0), 0, face, Vec3{0, 0, 5}));
    Now.Add(StandingOf(10, Hand(PlayerId::One, 1), 0, face, Vec3{1, 0, 5}));
  }
  /// A drawing that brings `events`.
  void Recycle(std::vector<EventView> events) {
    Table.Hand(std::move(events));
    recycling.Recycle(Context(), piles);
  }
  // One flag for each told move, in log order. Shuffles are not moves and get none, so the
  // shuffled case below still expects two flags.
  std::vector<bool> Spent() const {
    std::vector<bool> spent;
    for (int move = 0; move < static_cast<int>(Log.Told().size()); ++move)
      spent.push_back(Log.Spent(move));
    return spent;
  }
};

// A pair is one move from a hand into a deck and one from that deck back into the same hand, in
// either order. Whatever is not a full pair must stay unspent, so that other code can still use
// those moves.
TEST(Recycling, OnlyACompletePairThroughAHiddenHandAndARememberedDeckRecycles) {
  const ZoneRef handTwo = ZoneRef::Hand{PlayerId::Two};
  const ZoneRef deckTwo = ZoneRef::MainDeck{PlayerId::Two};
  const ZoneRef handOne = ZoneRef::Hand{PlayerId::One};
  struct Case {
    const char* name;
    bool hidden;
    std::vector<EventView> events;
    std::vector<bool> spent;
    bool bottom;
  } cases[] = {
      {"a pair", true, {OntoTheTop(), DrawnAgain()}, {true, true}, false},
      {"drawn first, put back after", true, {DrawnAgain(), OntoTheTop()}, {true, true}, false},
      {"put under the deck", true, {IntoTheDeck(), DrawnAgain()}, {true, true}, true},
      // The shuffle leaves no bottom to go under.
      {"shuffled in before the draw",
       true,
       {IntoTheDeck(), Shuffled(ZoneRef::MainDeck{PlayerId::One}), DrawnAgain()},
       {true, true},
       false},
      {"a visible hand", false, {OntoTheTop(), DrawnAgain()}, {false, false}, false},
      {"drawn into the other seat's hand",
       true,
       {OntoTheTop(), MovedUnseen(ZoneRef::MainDeck{PlayerId::One}, handTwo)},
       {false, false},
       false},
      {"a deck with no card remembered",
       true,
       {MovedUnseen(handOne, deckTwo), MovedUnseen(deckTwo, handOne)},
       {false, false},
       false},
      {"put into a deck only", true, {OntoTheTop()}, {false}, false},
      {"taken out of the hand for good",
       true,
       {MovedUnseen(handOne, ZoneRef::Discard{PlayerId::One}), DrawnAgain()},
       {false, false},
       false},
  };
  // Not const, because the events are moved out of the case below.
  for (Case& c : cases) {
    RecycleBench bench(c.hidden);
    bench.Recycle(std::move(c.events));
    // A pair is spent whole or not at all, so the first flag tells whether the case recycles.
    const bool recycled = c.spent.front();
    // Asserted before Of is used, which gives null for a blank without an entry.
    ASSERT_EQ(bench.recycling.Entries().Size(), recycled ? 1 : 0) << c.name;
    EXPECT_EQ(bench.Spent(), c.spent) << c.name;
    if (recycled) EXPECT_EQ(bench.recycling.Of(11)->Bottom, c.bottom) << c.name;
  }
}

// Blank 11 has the lower slot now and would win if only the new drawing were asked. Its way back
// would then start in the reserve, not in the hand that gave the card away.
TEST(Recycling, TheBlankThatStaysIsOneThatStoodInThatHandBefore) {
  // Blank 11 comes first in the hand now, but stood in the reserve before; blank 10 stayed.
  TravelBench bench;
  for (int place = 0; place < 3; ++place) {
    const Standing card = StandingOf(1 + place, Deck(PlayerId::One), place, std::nullopt,
                                     Vec3{4, 0.01f * static_cast<float>(place), 0});
    bench.Before.Add(card);
    bench.Now.Add(card);
  }
  const ZoneAddress reserve(PlayerId::One, ZoneKind::Reserve, 0);
  bench.Before.Add(StandingOf(10, Hand(PlayerId::One, 0), 0, std::nullopt, Vec3{0, 0, 5}));
  bench.Before.Add(StandingOf(11, reserve, 0, std::nullopt, Vec3{3, 0, 3}));
  bench.Now.Add(StandingOf(11, Hand(PlayerId::One, 0), 0, std::nullopt, Vec3{0, 0, 5}));
  bench.Now.Add(StandingOf(10, Hand(PlayerId::One, 1), 0, std::nullopt, Vec3{1, 0, 5}));
  bench.Table.Hand({OntoTheTop(), DrawnAgain()});
  PileMoves piles;
  Recycling recycling;
  recycling.Recycle(bench.Context(), piles);
  EXPECT_EQ(recycling.Entries().Size(), 1);
  EXPECT_TRUE(recycling.Of(10));
  EXPECT_FALSE(recycling.Of(11));
}

// Either half may have been taken already. The other half must then stay unspent as well, rather
// than be used up for a pair that cannot be made.
TEST(Recycling, AMoveSpentByAnotherFamilyIsNotPairedAgain) {
  for (int used : {0, 1}) {
    RecycleBench bench;
    bench.Table.Hand({OntoTheTop(), DrawnAgain()});
    // Spend needs the list to be read first. The mark also has to survive until Recycle looks for
    // pairs, which works because the log reads the same list only once.
    bench.Context().HearTheLog();
    bench.Log.Spend(used);
    bench.recycling.Recycle(bench.Context(), bench.piles);
    EXPECT_TRUE(bench.recycling.Entries().Empty()) << used;
    EXPECT_EQ(bench.Spent(), (std::vector<bool>{used == 0, used == 1})) << used;
  }
}

// A single card needs no gathering: one leg of 0.2 s takes it from the hand to the top card, id 3
// at height 0.02. Only cards put under a deck count as burials.
TEST(Recycling, OneBlankGoesStraightOntoTheDeckTop) {
  RecycleBench bench;
  bench.Recycle({OntoTheTop(), DrawnAgain()});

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
  bench.Recycle({IntoTheDeck(), IntoTheDeck(), DrawnAgain(), DrawnAgain()});

  ASSERT_EQ(bench.recycling.Entries().Size(), 2);
  // Entries follow the present slots of the hand, so 11 comes before 10.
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
    // One pile step apart: the first goes in at height 0 and the second at 0.01.
    const float base = 0.01f * static_cast<float>(i);
    ExpectAt(Vec3{5.15f, base, 0}, entry.Back[1].To);
    ExpectAt(Vec3{4, base, 0}, entry.Back[2].To);
    ExpectAt(Vec3{4, base, 0}, entry.Back[3].To);
  }
  ASSERT_EQ(bench.piles.Burials().size(), 1u);
  EXPECT_EQ(bench.piles.Burials()[0].Count, 2);
  // The gathering and the leg to the deck's side take 0.2 s each, so both cards are beside the
  // deck after 0.4 s.
  EXPECT_FLOAT_EQ(bench.piles.Burials()[0].At, 0.4f);
}

// The way back uses up part of the delay the draw already had, and only the remainder is waited on
// the deck: 0.5 - 0.2 = 0.3 s, or 1.0 - 0.6 = 0.4 s after three legs. A delay of 0.1 s is shorter
// than the way, so the wait stops at 0 and does not go negative.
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
    bench.Recycle({c.bottom ? IntoTheDeck() : OntoTheTop(), DrawnAgain()});
    const Recycled* entry = bench.recycling.Of(11);
    ASSERT_NE(entry, nullptr) << c.name;
    Travel drawn = Travel::Along(entry->Top.Card, entry->Top,
                                 std::vector<Leg>{Leg::ToStanding(*bench.Now.Find(11))}, 0.2f);
    // Along was given the deck's top card to start from, so the travel has to be put in the
    // blank's name afterwards.
    drawn.Card = CardRef{11, {}};
    // A negative Elapsed is a delay still to run. PutBackFirst turns it into the waiting leg and
    // sets Elapsed to 0, so the card sets off at once.
    drawn.Elapsed = -c.delay;
    drawn.Opening = SoundCue::CardDraw;
    bench.Flights.Travels.Set(11, drawn);
    bench.recycling.PutBackFirst(bench.Context());

    const Travel& travel = *bench.Flights.Travels.Find(11);
    ExpectAt(Vec3{1, 0, 5}, travel.From);
    EXPECT_FLOAT_EQ(travel.Elapsed, 0) << c.name;
    // The opening sound belonged to the start of the draw, which now comes only after the way
    // back, so it must not play at the new start.
    EXPECT_FALSE(travel.Opening) << c.name;
    ASSERT_EQ(travel.Legs.size(), c.seconds.size()) << c.name;
    for (std::size_t leg = 0; leg < c.seconds.size(); ++leg)
      EXPECT_NEAR(travel.Legs[leg].Seconds, c.seconds[leg], 1e-5f) << c.name << " leg " << leg;
    // The wait is on the deck's top; the last leg lands in the hand.
    ExpectAt(Vec3{4, 0.02f, 0}, travel.Legs[c.seconds.size() - 2].To);
    ExpectAt(Vec3{0, 0, 5}, travel.Legs.back().To);
  }
}

// Recycle did store an entry for blank 11, but without a travel there is nothing to put it in
// front of, and PutBackFirst must not make one up.
TEST(Recycling, ABlankWithoutATravelKeepsWhatItHad) {
  RecycleBench bench;
  bench.Recycle({OntoTheTop(), DrawnAgain()});
  bench.recycling.PutBackFirst(bench.Context());
  EXPECT_TRUE(bench.Flights.Travels.Empty());
}

}  // namespace
}  // namespace quennath::presentation
