#include "presentation/motion/travel/burying.h"

#include <gtest/gtest.h>

#include "travel_fixture.h"

namespace quennath::presentation {
namespace {

using testing::Deck;
using testing::ExpectAt;
using testing::FaceDown;
using testing::Hand;
using testing::StandingOf;
using testing::TravelBench;
using wire::PlayerId;

const Spot kDeckOne = Spot::Of(PlayerId::One, ZoneKind::MainDeck);
const Spot kDeckTwo = Spot::Of(PlayerId::Two, ZoneKind::MainDeck);

Standing DeckCard(scene::Identity id, int place, PlayerId owner = PlayerId::One) {
  Standing card =
      StandingOf(id, Deck(owner), place, std::nullopt,
                 Vec3{owner == PlayerId::One ? 4.0f : -4.0f, 0.01f * static_cast<float>(place), 0});
  card.Rotation = FaceDown();
  return card;
}

/// Player one's deck of three cards at (4, 0..0.02, 0), drawn again with a newcomer, card 9, on
/// top; player two's deck of two at x = −4.
struct BuryBench : TravelBench {
  PileMoves piles;
  Recycling recycling;
  Burying burying;

  BuryBench() {
    for (int place = 0; place < 3; ++place) {
      Before.Add(DeckCard(1 + place, place));
      Now.Add(DeckCard(1 + place, place));
    }
    Now.Add(DeckCard(9, 3));
    for (int place = 0; place < 2; ++place) {
      Before.Add(DeckCard(5 + place, place, PlayerId::Two));
      Now.Add(DeckCard(5 + place, place, PlayerId::Two));
    }
  }
  void Bury() { burying.Bury(Context(), piles, recycling); }
  /// A card drawn off a deck, now in the hand, on its way from `from` after `delay`.
  void Drawn(scene::Identity id, const Standing& from, const ZoneAddress& deck, float delay) {
    const Standing now = StandingOf(id, Hand(PlayerId::One, 0), 0, std::nullopt, Vec3{0, 0, 5});
    Now.Add(now);
    Travel flight =
        Travel::Along(CardRef{id, {}}, from, std::vector<Leg>{Leg::ToStanding(now)}, 0.2f);
    flight.Elapsed = -delay;
    flight.Opening = SoundCue::CardDraw;
    flight.Glimpse = CardFace::OfColour(Color{1, 0, 0, 1});
    flight.GlimpseLegs = 1;
    Flights.Travels.Set(id, flight);
    Tally.BeingDrawn.Add(id);
    Tally.DrawnOff.Set(id, deck);
  }
};

void ExpectSeconds(const std::vector<float>& expected, const Travel& travel,
                   const char* name = "") {
  ASSERT_EQ(travel.Legs.size(), expected.size()) << name;
  for (std::size_t leg = 0; leg < expected.size(); ++leg)
    EXPECT_NEAR(travel.Legs[leg].Seconds, expected[leg], 1e-5f) << name << " leg " << leg;
}

TEST(Burying, ADeckRisesByTheBuriedCardsAndComesDownAsTheyArrive) {
  for (int count : {1, 2}) {
    BuryBench bench;
    bench.piles.Burials().push_back({kDeckOne, 0.6f, count});
    bench.Bury();

    for (scene::Identity id : {1u, 2u, 3u}) {
      const Travel* riding = bench.Flights.Travels.Find(id);
      ASSERT_NE(riding, nullptr) << id;
      // It starts one leg before the card comes beside the deck.
      EXPECT_FLOAT_EQ(riding->Elapsed, -0.4f);
      ExpectSeconds({0.2f, 0.2f, 0.2f, 0}, *riding);
      const Vec3 place = bench.Now.Find(id)->Position;
      const Vec3 room{0, 0.01f * static_cast<float>(count), 0};
      // Raised by the room the cards need and a share of a lift, held, then down to the room.
      const Vec3 raised = riding->Legs[0].To - place;
      EXPECT_NEAR(raised.x, 0, 1e-6f);
      EXPECT_NEAR(raised.z, 0, 1e-6f);
      // The share is 0.35 of the lift of a unit card, 0.6 (card width 1 × 0.6 over 1.4 × 0.25).
      EXPECT_NEAR(raised.y, room.y + 0.21f, 1e-5f);
      ExpectAt(riding->Legs[0].To, riding->Legs[1].To);
      ExpectAt(place + room, riding->Legs[2].To);
      ExpectAt(place, riding->Legs[3].To);
      EXPECT_EQ(riding->Legs[3].ToTurn, FaceDown());
    }
    // The newcomer stays unseen until the buried card has come to rest.
    const Travel* hidden = bench.Flights.Travels.Find(9);
    ASSERT_NE(hidden, nullptr);
    ExpectAt(Vec3{0}, hidden->FromSize);
    EXPECT_EQ(hidden->FromShown, 0);
    ASSERT_EQ(hidden->Legs.size(), 2u);
    EXPECT_FLOAT_EQ(hidden->Legs[0].Seconds, 1.0f);
    ExpectAt(Vec3{0}, hidden->Legs[0].ToSize);
    EXPECT_EQ(hidden->Legs[0].ToShown, 0);
    EXPECT_EQ(hidden->Legs[1].Seconds, 0);
    ExpectAt(Vec3{1}, hidden->Legs[1].ToSize);
    EXPECT_EQ(hidden->Legs[1].ToShown, 1);
    // The other seat's deck is not moved.
    EXPECT_FALSE(bench.Flights.Travels.Has(5));
    EXPECT_FALSE(bench.Flights.Travels.Has(6));
  }
}

TEST(Burying, NothingMovesForADeckWithNoCardRemembered) {
  BuryBench bench;
  bench.piles.Burials().push_back({Spot::Of(PlayerId::Two, ZoneKind::NexusDeck), 0.6f, 1});
  bench.Bury();
  EXPECT_TRUE(bench.Flights.Travels.Empty());
}

TEST(Burying, ADeckCardThatAlreadyTravelsIsLeftAlone) {
  BuryBench bench;
  const Standing card = *bench.Now.Find(2);
  bench.Flights.Travels.Set(2, Travel::Along(card.Card, card, std::vector<Leg>{Leg{}}, 0.2f));
  bench.piles.Burials().push_back({kDeckOne, 0.6f, 1});
  bench.Bury();
  EXPECT_EQ(bench.Flights.Travels.Find(2)->Legs.size(), 1u);
  EXPECT_EQ(bench.Flights.Travels.Find(1)->Legs.size(), 4u);
}

TEST(Burying, ACardDrawnOffTheDeckRidesWithItThenTakesItsOwnFlight) {
  struct Case {
    const char* name;
    float at;
    float delay;
    std::vector<float> seconds;
  } cases[] = {
      // Waits 0.4 s on the pile, rides 0.6 s, holds the 0.5 s left of its delay, then flies.
      {"with a wait and a hold", 0.6f, 1.5f, {0.4f, 0.2f, 0.2f, 0.2f, 0, 0.5f, Leg::TheRoutes}},
      // A burial at 0.1 s starts the pile at once: no wait; the delay is shorter than the ride.
      {"without a wait", 0.1f, 0.3f, {0.2f, 0.2f, 0.2f, 0, Leg::TheRoutes}},
  };
  for (const Case& c : cases) {
    BuryBench bench;
    const Standing offTheTop = DeckCard(20, 2).At(Vec3{4, 0.02f, 0}, FaceDown(), Vec3{1});
    bench.Drawn(20, offTheTop, Deck(PlayerId::One), c.delay);
    bench.piles.Burials().push_back({kDeckOne, c.at, 1});
    bench.Bury();

    const Travel& flight = *bench.Flights.Travels.Find(20);
    ExpectSeconds(c.seconds, flight, c.name);
    EXPECT_EQ(flight.OnLeg, 0) << c.name;
    EXPECT_EQ(flight.Elapsed, 0) << c.name;
    // The glimpse still covers the flight's own first leg.
    EXPECT_EQ(flight.GlimpseLegs, static_cast<int>(c.seconds.size())) << c.name;
    // The opening cue moves to the queue, to sound when the flight itself begins.
    EXPECT_FALSE(flight.Opening) << c.name;
    ASSERT_EQ(bench.Flights.Soon.size(), 1u) << c.name;
    EXPECT_EQ(bench.Flights.Soon[0].first, SoundCue::CardDraw);
    EXPECT_FLOAT_EQ(bench.Flights.Soon[0].second, c.delay) << c.name;
    // It rides from where its flight begins, on the deck's top.
    const int ride = c.at > 0.2f ? 1 : 0;
    ExpectAt(Vec3{4, 0.03f, 0}, flight.Legs[ride + 2].To);
    ExpectAt(Vec3{4, 0.02f, 0}, flight.Legs[ride + 3].To);
    ExpectAt(Vec3{0, 0, 5}, flight.Legs.back().To);
  }
}

TEST(Burying, ARecycledBlankOrACardOfAnotherDeckDoesNotRideWithThePile) {
  BuryBench bench;
  // Blank 30 stays in a hidden hand and is recycled through player one's deck.
  bench.Before.Add(StandingOf(30, Hand(PlayerId::One, 0), 0, std::nullopt, Vec3{0, 0, 5}));
  bench.Now.Add(StandingOf(30, Hand(PlayerId::One, 0), 0, std::nullopt, Vec3{0, 0, 5}));
  bench.Table.Hand({testing::MovedUnseen(wire::ZoneRef::Hand{PlayerId::One},
                                         wire::ZoneRef::MainDeck{PlayerId::One}),
                    testing::MovedUnseen(wire::ZoneRef::MainDeck{PlayerId::One},
                                         wire::ZoneRef::Hand{PlayerId::One})});
  bench.recycling.Recycle(bench.Context(), bench.piles);
  ASSERT_NE(bench.recycling.Of(30), nullptr);
  const Standing top = *bench.Before.Find(3);
  bench.Flights.Travels.Set(
      30, Travel::Along(CardRef{30, {}}, top, std::vector<Leg>{Leg::ToStanding(top)}, 0.2f));
  bench.Tally.BeingDrawn.Add(30);
  bench.Tally.DrawnOff.Set(30, Deck(PlayerId::One));
  bench.Drawn(21, DeckCard(21, 1, PlayerId::Two), Deck(PlayerId::Two), 0.5f);
  bench.Bury();

  EXPECT_EQ(bench.Flights.Travels.Find(30)->Legs.size(), 1u);
  EXPECT_EQ(bench.Flights.Travels.Find(21)->Legs.size(), 1u);
  EXPECT_TRUE(bench.Flights.Soon.empty());
}

TEST(Burying, ANewcomerUnderACardLaidOnTheDeckAppearsAsItLands) {
  BuryBench bench;
  const Standing laid = StandingOf(40, ZoneAddress(PlayerId::One, ZoneKind::Army, 0), 0, 8);
  bench.Before.Add(laid);
  bench.piles.Claim({laid, kDeckOne, false});
  bench.piles.Depart(bench.Context());
  ASSERT_EQ(bench.piles.Stackings().size(), 1u);
  bench.Bury();
  const Travel* hidden = bench.Flights.Travels.Find(9);
  ASSERT_NE(hidden, nullptr);
  EXPECT_FLOAT_EQ(hidden->Legs[0].Seconds, 0.8f);
  // The deck's remembered cards do not move for a card laid on top.
  EXPECT_FALSE(bench.Flights.Travels.Has(1));
}

TEST(Burying, PuttingLegsInFrontOfATravelHoldsOnlyForTheDelayLeft) {
  struct Case {
    const char* name;
    float delay;
    std::size_t legs;
  } cases[] = {
      {"a longer delay holds", 1.0f, 4},
      {"a shorter delay does not", 0.1f, 3},
  };
  for (const Case& c : cases) {
    TravelBench bench;
    const Standing from = StandingOf(1, Hand(PlayerId::One, 0), 0);
    Travel running = Travel::Along(from.Card, from, std::vector<Leg>{Leg::ToStanding(from)}, 0.25f);
    running.Elapsed = -c.delay;
    Burying::PutInFront(bench.Context(), 1, running,
                        {Leg::ToStanding(from, 0.3f), Leg::ToStanding(from)});
    const Travel& put = *bench.Flights.Travels.Find(1);
    ASSERT_EQ(put.Legs.size(), c.legs) << c.name;
    if (c.legs == 4) EXPECT_FLOAT_EQ(put.Legs[2].Seconds, 0.45f) << c.name;
    EXPECT_TRUE(bench.Flights.Soon.empty()) << c.name;
  }
}

}  // namespace
}  // namespace quennath::presentation
