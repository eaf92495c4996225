/*
 * Checks how PileMoves works out where a card leaves a pile and how cards fly into one. Some
 * helpers only look at the remembered and the new drawing; the flights go through Claim, which
 * collects leaving cards, and then Depart, which turns them into legs and notes burials under a
 * deck or stackings on top of it. The route depends on whether the card goes under or on top, and
 * whether it comes from the table or a hand. Depart and Abandon both use up the claims, so each
 * claim is acted on once.
 */
#include "presentation/motion/travel/pile_moves.h"

#include <gtest/gtest.h>

#include "presentation/motion/travel/travel_routes.h"
#include "travel_fixture.h"

namespace quennath::presentation {
namespace {

using testing::Deck;
using testing::ExpectAt;
using testing::FaceDown;
using testing::FaceUp;
using testing::Hand;
using testing::StandingOf;
using testing::TravelBench;
using wire::PlayerId;

ZoneAddress Army(PlayerId owner, int slot) { return ZoneAddress(owner, ZoneKind::Army, slot); }
ZoneAddress Discard(PlayerId owner) { return ZoneAddress(owner, ZoneKind::Discard, 0); }

/// A face-down deck card of player one at (4, place × 0.01, 0).
Standing DeckCard(scene::Identity id, int place) {
  Standing card = StandingOf(id, Deck(PlayerId::One), place, std::nullopt,
                             Vec3{4, 0.01f * static_cast<float>(place), 0});
  card.Rotation = FaceDown();
  return card;
}

// The flight tests compare turns with FaceUp and FaceDown, so this pins down what the two mean: a
// card's face looks along its local -Z axis, which points up for one and down for the other.
TEST(TravelFixture, LaysAFaceUpCardWithItsBackwardAxisUp) {
  EXPECT_GT((FaceUp() * Vec3{0, 0, -1}).y, 0.99f);
  EXPECT_LT((FaceDown() * Vec3{0, 0, -1}).y, -0.99f);
}

// Only a card that leaves a main deck for another zone starts from the top. Card 11 at place 1
// starts as card 13 from place 3, but as itself when it merely changes place inside the deck.
TEST(PileMoves, ACardLeavingADeckStartsFromTheTopOfItAsItWas) {
  DrawingSnapshot before;
  for (int place = 0; place < 4; ++place) before.Add(DeckCard(10 + place, place));
  // A second card at the top place: the first of equals stays the start.
  before.Add(DeckCard(20, 3));
  before.Add(StandingOf(30, Deck(PlayerId::Two), 7));
  before.Add(StandingOf(40, Discard(PlayerId::One), 9));

  struct Case {
    const char* name;
    Standing from;
    Standing to;
    scene::Identity start;
  } cases[] = {
      {"drawn into a hand", DeckCard(11, 1), StandingOf(11, Hand(PlayerId::One, 0), 0), 13},
      {"moved within its deck", DeckCard(11, 1), DeckCard(11, 0), 11},
      {"out of a discard pile", StandingOf(40, Discard(PlayerId::One), 0),
       StandingOf(40, Hand(PlayerId::One, 0), 0), 40},
      {"another seat's deck", StandingOf(30, Deck(PlayerId::Two), 2),
       StandingOf(30, Hand(PlayerId::Two, 0), 0), 30},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PileMoves::OffTheTopOfThePile(before, c.from, c.to).Id(), c.start) << c.name;
}

// The remembered card with the greatest slot is taken as the one shown. With 3 cards before and 2
// now, that is slot 2, id 52.
TEST(PileMoves, ACardShownInARevealedZoneLeftItsOwnersHandOnlyWhenTheHandShrank) {
  struct Case {
    const char* name;
    std::optional<PlayerId> owner;
    int before;
    int now;
    bool left;
  } cases[] = {
      {"the hand shrank", PlayerId::Two, 3, 2, true},
      {"the hand kept its size", PlayerId::Two, 2, 2, false},
      {"no hand was remembered", PlayerId::Two, 0, 0, false},
      {"a zone of nobody", std::nullopt, 3, 2, false},
  };
  for (const Case& c : cases) {
    TravelBench bench;
    // Hand slots stored out of order: the greatest slot is the hand's last card.
    for (int slot : {1, 2, 0})
      if (slot < c.before) bench.Before.Add(StandingOf(50 + slot, Hand(PlayerId::Two, slot), 0));
    for (int slot = 0; slot < c.now; ++slot)
      bench.Now.Add(StandingOf(60 + slot, Hand(PlayerId::Two, slot), 0));
    // The viewer's own hand shrinking says nothing of the opponent's.
    bench.Before.Add(StandingOf(70, Hand(PlayerId::One, 0), 0));
    const Standing shown =
        StandingOf(80, ZoneAddress(c.owner, ZoneKind::Revealed, 0), 0, 5, Vec3{1, 2, 3});
    // Filled in on a refusal too: it then holds the shown card itself, id 80, so a caller can
    // start from it either way.
    Standing from;
    EXPECT_EQ(PileMoves::OutOfTheirHand(bench.Context(), shown, from), c.left) << c.name;
    EXPECT_EQ(from.Id(), c.left ? 52u : 80u) << c.name;
  }
}

// The same pile and step are passed to each call, so leftovers from the call before would show.
// Step starts at 9 to prove that an empty pile sets it to zero.
TEST(PileMoves, APileStepsByItsMeanSpacingOrByOneCardThickness) {
  TravelBench bench;
  bench.Frame.CardThickness = 0.02f;
  PileMoves piles;
  std::vector<Standing> pile;
  Vec3 step{9};
  EXPECT_FALSE(
      piles.PileFor(bench.Context(), Spot::Of(PlayerId::One, ZoneKind::MainDeck), pile, step));
  EXPECT_TRUE(pile.empty());
  ExpectAt(Vec3{0}, step);

  Standing thick = DeckCard(1, 0);
  // A single card has no spacing to measure, so the step is the frame's card thickness times the
  // card's Z size: 0.02 × 1.5 = 0.03, straight up.
  thick.Size = Vec3{1, 1, 1.5f};
  bench.Before.Add(thick);
  ASSERT_TRUE(
      piles.PileFor(bench.Context(), Spot::Of(PlayerId::One, ZoneKind::MainDeck), pile, step));
  ExpectAt(Vec3{0, 0.03f, 0}, step);

  TravelBench three;
  // Stored out of order to show that the pile comes back sorted by place. The step is the height
  // from lowest to highest over the gaps, 0.02 / 2 = 0.01; the other seat's card at height 5 would
  // spoil it if it were let in.
  for (int place : {2, 0, 1}) three.Before.Add(DeckCard(place + 1, place));
  three.Before.Add(StandingOf(9, Deck(PlayerId::Two), 5, std::nullopt, Vec3{0, 5, 0}));
  ASSERT_TRUE(
      piles.PileFor(three.Context(), Spot::Of(PlayerId::One, ZoneKind::MainDeck), pile, step));
  ASSERT_EQ(pile.size(), 3u);
  EXPECT_EQ(pile[0].Id(), 1u);
  EXPECT_EQ(pile[2].Id(), 3u);
  ExpectAt(Vec3{0, 0.01f, 0}, step);
}

/// A deck of three face-down cards at (4, 0..0.02, 0) remembered and drawn again.
struct DeckBench : TravelBench {
  PileMoves piles;
  Spot deck = Spot::Of(PlayerId::One, ZoneKind::MainDeck);

  // Both drawings get the same three cards, so the deck has no newcomers, and a card laid on it
  // goes to the old top unless a test adds more to Now.
  DeckBench() {
    for (int place = 0; place < 3; ++place) {
      Before.Add(DeckCard(1 + place, place));
      Now.Add(DeckCard(1 + place, place));
    }
  }
  // Claim gets no context and so cannot start a flight; that waits for Depart, which needs all the
  // claims together to gather and stack them.
  void Claim(const Standing& was, bool bottom) { piles.Claim({was, deck, bottom}); }
};

// The cards stand at x = 0, -2 and -4, and the first one claimed sets the gathering point. Each
// goes in one pile step above the one before, so the third ends at height 0.02.
TEST(PileMoves, CardsPutUnderADeckGatherTurnAndSlideInOneStepAboveTheOther) {
  DeckBench bench;
  for (int i = 0; i < 3; ++i) {
    Standing was = StandingOf(20 + i, Army(PlayerId::One, i), 0, 5 + i, Vec3{-2.0f * i, 0, 3});
    bench.Before.Add(was);
    bench.Claim(was, true);
  }
  bench.piles.Depart(bench.Context());

  ASSERT_EQ(bench.Flights.Leaving.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const Travel& going = bench.Flights.Leaving[i];
    EXPECT_EQ(going.Card.Id, 20u + i);
    ExpectAt(Vec3{-2.0f * i, 0, 3}, going.From);
    ASSERT_EQ(going.Legs.size(), 5u);
    // Gathered on the first leaver, then turned over there.
    ExpectAt(Vec3{0, 0, 3}, going.Legs[0].To);
    ExpectAt(Vec3{0, 0, 3}, going.Legs[1].To);
    EXPECT_EQ(going.Legs[1].ToTurn, TurnedOver(FaceUp()));
    // Beside the deck by 1.15 card widths along the bottom card's right, then under it.
    const float base = 0.01f * static_cast<float>(i);
    ExpectAt(Vec3{5.15f, base, 0}, going.Legs[2].To);
    ExpectAt(Vec3{4, base, 0}, going.Legs[3].To);
    // The last leg ends where the one before did: the card rests under the deck, face down.
    ExpectAt(Vec3{4, base, 0}, going.Legs[4].To);
    EXPECT_EQ(going.Legs[4].ToTurn, FaceDown());
    for (int leg = 2; leg < 5; ++leg) EXPECT_FLOAT_EQ(going.Legs[leg].Seconds, 0.2f);
  }
  // One burial for the deck: three cards, each beside it after three legs.
  ASSERT_EQ(bench.piles.Burials().size(), 1u);
  EXPECT_EQ(bench.piles.Burials()[0].Count, 3);
  EXPECT_FLOAT_EQ(bench.piles.Burials()[0].At, 0.6f);
  EXPECT_TRUE(bench.piles.Burials()[0].Deck.Same(bench.deck));
  EXPECT_TRUE(bench.piles.Stackings().empty());
}

TEST(PileMoves, ACardLeavingAloneFromTheTableRisesWhereItStoodAndSettlesOnTheNewTop) {
  DeckBench bench;
  Standing newcomer = DeckCard(9, 3);
  bench.Now.Add(newcomer);
  Standing was = StandingOf(20, Army(PlayerId::One, 0), 0, 5, Vec3{-3, 0, 2});
  was.Size = Vec3{1.2f};
  was.Rotation = FaceUp();
  bench.Before.Add(was);
  bench.Claim(was, false);
  bench.piles.Depart(bench.Context());

  ASSERT_EQ(bench.Flights.Leaving.size(), 1u);
  const std::vector<Leg>& legs = bench.Flights.Leaving[0].Legs;
  ASSERT_EQ(legs.size(), 4u);
  // The lift takes the larger of the two sizes: 1.2 × card width 1 × 0.6, above 1.2 × 1.4 × 0.25.
  const float lift = 0.72f;
  // The card rises 0.72 where it stood, crosses to 0.03 + 0.72 above the deck, turns over there
  // and only then comes down, so it does not turn while lying on the table or on the pile.
  ExpectAt(Vec3{-3, lift, 2}, legs[0].To);
  ExpectAt(Vec3{4, 0.03f + lift, 0}, legs[1].To);
  ExpectAt(Vec3{4, 0.03f + lift, 0}, legs[2].To);
  ExpectAt(Vec3{4, 0.03f, 0}, legs[3].To);
  EXPECT_EQ(legs[0].ToTurn, FaceUp());
  EXPECT_EQ(legs[1].ToTurn, FaceUp());
  EXPECT_EQ(legs[2].ToTurn, FaceDown());
  EXPECT_EQ(legs[3].ToTurn, FaceDown());
  for (const Leg& leg : legs) {
    // The card stood at size 1.2 but is to have size 1 from the end of the first leg on.
    ExpectAt(Vec3{1}, leg.ToSize);
    EXPECT_EQ(leg.Seconds, Leg::TheRoutes);
  }
  ASSERT_EQ(bench.piles.Stackings().size(), 1u);
  EXPECT_EQ(bench.piles.Stackings()[0].Count, 1);
  // Four legs of 0.2 s each, although the legs themselves carry Leg::TheRoutes instead of a time
  // of their own.
  EXPECT_FLOAT_EQ(bench.piles.Stackings()[0].At, 0.8f);
  EXPECT_TRUE(bench.piles.Burials().empty());
}

TEST(PileMoves, CardsLaidOnADeckTakeItsNewcomersFromTheTopDownThenItsOldTop) {
  DeckBench bench;
  // These two are in the new drawing only, so they are the deck's newcomers, at heights 0.03 and
  // 0.04. The first card claimed takes the higher one.
  bench.Now.Add(DeckCard(9, 3));
  bench.Now.Add(DeckCard(8, 4));
  for (int i = 0; i < 4; ++i) {
    Standing was = StandingOf(20 + i, Army(PlayerId::One, i), 0, 5 + i, Vec3{-3, 0, 2});
    bench.Before.Add(was);
    bench.Claim(was, false);
  }
  bench.piles.Depart(bench.Context());

  ASSERT_EQ(bench.Flights.Leaving.size(), 4u);
  ExpectAt(Vec3{4, 0.04f, 0}, bench.Flights.Leaving[0].Legs.back().To);
  ExpectAt(Vec3{4, 0.03f, 0}, bench.Flights.Leaving[1].Legs.back().To);
  // More cards than newcomers: the rest go to the old top.
  ExpectAt(Vec3{4, 0.02f, 0}, bench.Flights.Leaving[2].Legs.back().To);
  ExpectAt(Vec3{4, 0.02f, 0}, bench.Flights.Leaving[3].Legs.back().To);
  // From the table, no gathering even with several leaving.
  EXPECT_EQ(bench.Flights.Leaving[1].Legs.size(), 4u);
  ASSERT_EQ(bench.piles.Stackings().size(), 1u);
  // All four cards count, including the two that found no newcomer and went to the old top.
  EXPECT_EQ(bench.piles.Stackings()[0].Count, 4);
}

// A card from a hand skips the rise and the crossing above the deck. It is claimed first, so the
// gathering point is its own place and its first leg does not move it. The deck has no newcomers,
// so it lands on the old top at 0.02.
TEST(PileMoves, ACardLaidOnAPileFromAHandGathersTurnsAndGoesStraightDown) {
  DeckBench bench;
  const Standing fromHand = StandingOf(20, Hand(PlayerId::One, 2), 0, 5, Vec3{1, 0, 5});
  Standing other = StandingOf(21, Army(PlayerId::One, 0), 0, 6, Vec3{-3, 0, 2});
  bench.Before.Add(fromHand);
  bench.Before.Add(other);
  bench.Claim(fromHand, false);
  bench.Claim(other, false);
  bench.piles.Depart(bench.Context());

  ASSERT_EQ(bench.Flights.Leaving.size(), 2u);
  const std::vector<Leg>& legs = bench.Flights.Leaving[0].Legs;
  ASSERT_EQ(legs.size(), 3u);
  ExpectAt(Vec3{1, 0, 5}, legs[0].To);
  ExpectAt(Vec3{1, 0, 5}, legs[1].To);
  EXPECT_EQ(legs[1].ToTurn, TurnedOver(FaceUp()));
  ExpectAt(Vec3{4, 0.02f, 0}, legs[2].To);
  EXPECT_EQ(legs[2].ToTurn, FaceDown());
}

// Card 20 goes to a deck with no cards, so there is nowhere to fly and it is retired straight
// away. Card 21 is already gone from the table: it gets no flight, no burial and no retirement.
TEST(PileMoves, ALeaverWithoutAPileIsRetiredAtOnceAndAGoneOneIsForgotten) {
  DeckBench bench;
  const Standing toNothing = StandingOf(20, Army(PlayerId::One, 0), 0, 5);
  const Standing gone = StandingOf(21, Army(PlayerId::One, 1), 0, 6);
  bench.piles.Claim({toNothing, Spot::Of(PlayerId::Two, ZoneKind::MainDeck), false});
  bench.piles.Claim({gone, bench.deck, true});
  bench.Table.Gone.push_back(21);
  bench.piles.Depart(bench.Context());

  EXPECT_TRUE(bench.Flights.Leaving.empty());
  EXPECT_EQ(bench.Table.Retired, std::vector<scene::Identity>{20});
  EXPECT_TRUE(bench.piles.Burials().empty());
  // Nothing stays claimed.
  bench.piles.Depart(bench.Context());
  // Still one: a second Depart must not retire card 20 again.
  EXPECT_EQ(bench.Table.Retired.size(), 1u);
}

// Giving up must not leave claimed cards on the table, nor touch one that is already gone. The
// Depart afterwards shows that the claims were dropped too.
TEST(PileMoves, AbandoningRetiresTheClaimedCardsStillThere) {
  DeckBench bench;
  bench.Claim(StandingOf(20, Army(PlayerId::One, 0), 0, 5), false);
  bench.Claim(StandingOf(21, Army(PlayerId::One, 1), 0, 6), true);
  bench.Table.Gone.push_back(21);
  bench.piles.Abandon(bench.Table);
  EXPECT_EQ(bench.Table.Retired, std::vector<scene::Identity>{20});
  bench.piles.Depart(bench.Context());
  EXPECT_TRUE(bench.Flights.Leaving.empty());
}

}  // namespace
}  // namespace quennath::presentation
