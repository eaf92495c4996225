/*
 * Checks the two movements a shuffled deck can make: the riffle of the whole pile, and picked
 * cards sliding out of it onto its top. A bench starts with the deck standing alike in both
 * snapshots, so any travel found afterwards comes from the call or was put there by the test.
 * Running travels, held cards and drawn cards must be set up first, because Shuffle and PickOut
 * hand over the events and run the family at once. Results are read from the travels and from the
 * sounds in Flights.Soon, whose second value is the delay in seconds.
 */
#include "presentation/motion/travel/shuffles.h"

#include <gtest/gtest.h>

#include "travel_fixture.h"

namespace quennath::presentation {
namespace {

using testing::Deck;
using testing::ExpectAt;
using testing::FaceDown;
using testing::Hand;
using testing::MovedUnseen;
using testing::Reordered;
using testing::Shuffled;
using testing::StandingOf;
using testing::TravelBench;
using wire::EventView;
using wire::PlayerId;
using wire::ZoneRef;

// The fatal check on the count keeps the loop within the legs, but it leaves only this helper; the
// calling test goes on. Leg::TheRoutes stands in the list for a leg that has no time of its own.
void ExpectSeconds(const std::vector<float>& expected, const Travel& travel,
                   const std::string& what = "") {
  ASSERT_EQ(travel.Legs.size(), expected.size()) << what;
  for (std::size_t leg = 0; leg < expected.size(); ++leg)
    EXPECT_NEAR(travel.Legs[leg].Seconds, expected[leg], 1e-5f) << what << " leg " << leg;
}

const ZoneRef kDeckOne = ZoneRef::MainDeck{PlayerId::One};
const ZoneRef kHandOne = ZoneRef::Hand{PlayerId::One};

/// A face-down card of player one's deck at (4, place × 0.01, 0); face down, its right is +x and
/// its forward +y.
Standing DeckCard(scene::Identity id, int place) {
  Standing card = StandingOf(id, Deck(PlayerId::One), place, std::nullopt,
                             Vec3{4, 0.01f * static_cast<float>(place), 0});
  card.Rotation = FaceDown();
  return card;
}

// Card ids in player one's deck are the place plus one: place 0 at the bottom is card 1, and in a
// deck of ten the top is card 10.
struct ShuffleBench : TravelBench {
  Shuffles shuffles;

  explicit ShuffleBench(int cards) {
    for (int place = 0; place < cards; ++place) {
      Before.Add(DeckCard(1 + place, place));
      Now.Add(DeckCard(1 + place, place));
    }
  }
  /// Player two's deck, cards 21 on, at x = −4.
  void SecondDeck(int cards) {
    for (int place = 0; place < cards; ++place) {
      // Ids start at 21, so a test with this deck must not also draw a card 21.
      Standing card = StandingOf(21 + place, Deck(PlayerId::Two), place, std::nullopt,
                                 Vec3{-4, 0.01f * static_cast<float>(place), 0});
      card.Rotation = FaceDown();
      Before.Add(card);
      Now.Add(card);
    }
  }
  /// A card drawn off the deck after its shuffle, on its way from `from` after `delay`.
  void DrawnAfterTheShuffle(scene::Identity id, Vec3 from, float delay) {
    // The drawn card stands in Now alone, already in the hand; its travel supplies the point on
    // the deck it leaves from.
    const Standing now = StandingOf(id, Hand(PlayerId::One, 0), 0, std::nullopt, Vec3{0, 0, 5});
    Now.Add(now);
    Travel flight = Travel::Along(CardRef{id, {}}, now.At(from, FaceDown(), Vec3{1}),
                                  std::vector<Leg>{Leg::ToStanding(now)}, 0.2f);
    // A negative Elapsed holds the flight back for `delay` seconds.
    flight.Elapsed = -delay;
    Flights.Travels.Set(id, flight);
    // Calls must follow the drawing order. The second entry names the deck whose riffle the card
    // joins.
    Tally.BeingDrawn.Add(id);
    Tally.DrawnAfterTheShuffle.Set(id, Deck(PlayerId::One));
  }
  /// A card leaving the board that lands `seconds` from now.
  void Leaving(float seconds) {
    // This travel goes into Flights.Leaving, not Travels, and its one leg has not begun, so
    // exactly `seconds` remain.
    const Standing gone = StandingOf(99, ZoneAddress(PlayerId::Two, ZoneKind::Discard, 0), 0, 99);
    Flights.Leaving.push_back(
        Travel::Along(gone.Card, gone, std::vector<Leg>{Leg::ToStanding(gone, seconds)}, 0.2f));
  }
  /// A drawing that brings `events`.
  void Shuffle(std::vector<EventView> events) {
    // The events have to be on the table before the family runs, since it reads them from there.
    Table.Hand(std::move(events));
    shuffles.Shuffle(Context());
  }
  void PickOut(std::vector<EventView> events) {
    Table.Hand(std::move(events));
    shuffles.OutOfThePileOntoItsTop(Context());
  }
};

TEST(Shuffles, EachCardGoesToTheSideOfItsHalfAndComesBackTwiceOnceEveryTravelIsDone) {
  ShuffleBench bench(4);
  // Even a card that leaves the board holds the shuffle back until it is gone.
  bench.Leaving(0.7f);
  bench.Shuffle({Shuffled(kDeckOne)});

  // Even places go left, odd places right, beside the card at half their place, a lift up.
  const Vec3 apart[] = {{3.45f, 0.35f, 0}, {4.55f, 0.35f, 0}, {3.45f, 0.36f, 0}, {4.55f, 0.36f, 0}};
  // Places 2 and 3 halve to 1 and lie at 0.35 + 0.01 = 0.36; places 0 and 1 halve to 0 and lie at
  // 0.35.
  for (int place = 0; place < 4; ++place) {
    const Travel* riffle = bench.Flights.Travels.Find(1 + place);
    ASSERT_NE(riffle, nullptr) << place;
    EXPECT_FLOAT_EQ(riffle->Elapsed, -0.7f);
    ExpectSeconds({0.2f, 0.2f, 0.2f, 0.2f}, *riffle);
    const Vec3 home = bench.Now.Find(1 + place)->Position;
    for (int leg : {0, 2}) ExpectAt(apart[place], riffle->Legs[leg].To, std::to_string(place));
    for (int leg : {1, 3}) ExpectAt(home, riffle->Legs[leg].To, std::to_string(place));
    for (const Leg& leg : riffle->Legs) EXPECT_EQ(leg.ToTurn, FaceDown());
  }
  // One sound for the whole deck, timed to the moment the riffle starts.
  ASSERT_EQ(bench.Flights.Soon.size(), 1u);
  EXPECT_EQ(bench.Flights.Soon[0].first, SoundCue::DeckShuffle);
  EXPECT_FLOAT_EQ(bench.Flights.Soon[0].second, 0.7f);
}

TEST(Shuffles, ADeckOfFewerThanTwoCardsThatCanRiffleStaysStill) {
  struct Case {
    const char* name;
    bool held;
    bool newcomer;
    int cards;
  } cases[] = {
      {"one card", false, false, 1},
      {"the second card held", true, false, 2},
      {"the second card new on the deck", false, true, 1},
  };
  for (const Case& c : cases) {
    ShuffleBench bench(c.cards);
    if (c.held) bench.Table.HeldCard = 2;
    // Card 9 is missing from Before, so it does not count towards the two cards a riffle needs.
    if (c.newcomer) bench.Now.Add(DeckCard(9, 1));
    bench.Shuffle({Shuffled(kDeckOne)});
    EXPECT_TRUE(bench.Flights.Travels.Empty()) << c.name;
    EXPECT_TRUE(bench.Flights.Soon.empty()) << c.name;
  }
}

TEST(Shuffles, TwoDecksShuffledInOneDrawingRiffleTogetherWithASoundEach) {
  ShuffleBench bench(2);
  bench.SecondDeck(2);
  bench.Leaving(0.3f);
  bench.Shuffle({Shuffled(kDeckOne), Shuffled(ZoneRef::MainDeck{PlayerId::Two})});

  // The first deck's riffle does not hold the second one back.
  for (scene::Identity card : {1, 2, 21, 22}) {
    ASSERT_TRUE(bench.Flights.Travels.Has(card)) << card;
    // Counting the first riffle would make the second deck wait 0.3 + 4 × 0.2 = 1.1 s.
    EXPECT_FLOAT_EQ(bench.Flights.Travels.Find(card)->Elapsed, -0.3f) << card;
  }
  ASSERT_EQ(bench.Flights.Soon.size(), 2u);
  for (const auto& [cue, after] : bench.Flights.Soon) {
    EXPECT_EQ(cue, SoundCue::DeckShuffle);
    EXPECT_FLOAT_EQ(after, 0.3f);
  }
}

TEST(Shuffles, ADeckCardStillTravellingEndsItsTravelWaitsAndRifflesFromItsPlace) {
  ShuffleBench bench(3);
  const Standing card = *bench.Before.Find(2);
  Travel running = Travel::Along(card.Card, card.At(Vec3{0}, FaceDown(), Vec3{1}),
                                 std::vector<Leg>{Leg::ToStanding(card)}, 0.2f);
  running.Elapsed = 0.05f;
  bench.Flights.Travels.Set(2, running);
  bench.Leaving(1.0f);
  bench.Shuffle({Shuffled(kDeckOne)});

  const Travel& riffled = *bench.Flights.Travels.Find(2);
  // The running leg has 0.2 − 0.05 = 0.15 s to go, so a pause of 0.85 s brings the card to the
  // shuffle's start at 1.0 s. The four riffle legs follow.
  ExpectSeconds({Leg::TheRoutes, 0.85f, 0.2f, 0.2f, 0.2f, 0.2f}, riffled);
  ExpectAt(Vec3{4, 0.01f, 0}, riffled.Legs[1].To);
  EXPECT_FLOAT_EQ(riffled.Elapsed, 0.05f);
  // Start and Elapsed are unchanged: legs were added to the running travel, so the card does not
  // jump.
  ExpectAt(Vec3{0}, riffled.From);
}

TEST(Shuffles, CardsDrawnRightAfterTheShuffleRiffleFromTheTopBeforeTheyFly) {
  ShuffleBench bench(2);
  bench.Tally.ShuffleFrom = 0.5f;
  // Drawn in the order 20, 21; each waits for the shuffle and its four legs, 20 a little longer.
  bench.DrawnAfterTheShuffle(20, Vec3{4, 0.03f, 0}, 1.5f);
  // 1.3 s is the start at 0.5 s plus four legs of 0.2 s; card 20 waits one leg longer.
  bench.DrawnAfterTheShuffle(21, Vec3{4, 0.04f, 0}, 1.3f);
  bench.Leaving(3.0f);
  bench.Shuffle(
      {Shuffled(kDeckOne), MovedUnseen(kDeckOne, kHandOne), MovedUnseen(kDeckOne, kHandOne)});

  // The pile riffles at the time set aside, not after every travel.
  EXPECT_FLOAT_EQ(bench.Flights.Travels.Find(1)->Elapsed, -0.5f);
  ASSERT_EQ(bench.Flights.Soon.size(), 1u);
  EXPECT_FLOAT_EQ(bench.Flights.Soon[0].second, 0.5f);

  // They join the pile in the reverse of the drawing order: 21 at place 2, 20 at place 3.
  const Travel& last = *bench.Flights.Travels.Find(21);
  // The former delay is now spent in legs, 0.5 + 4 × 0.2 = 1.3 s, and the flight to the hand comes
  // last. Elapsed is therefore 0; keeping the negative value would count the wait twice.
  ExpectSeconds({0.5f, 0.2f, 0.2f, 0.2f, 0.2f, Leg::TheRoutes}, last, "21");
  ExpectAt(Vec3{4, 0.04f, 0}, last.Legs[0].To);
  // Place 2 is even and halves to 1: left side, height 0.36.
  ExpectAt(Vec3{3.45f, 0.36f, 0}, last.Legs[1].To);
  ExpectAt(Vec3{4, 0.04f, 0}, last.Legs[2].To);
  ExpectAt(Vec3{0, 0, 5}, last.Legs[5].To);
  EXPECT_EQ(last.Elapsed, 0);

  const Travel& first = *bench.Flights.Travels.Find(20);
  // The extra 0.2 s before the flight is what remains of the 1.5 s delay, spent lying at the
  // card's own starting point.
  ExpectSeconds({0.5f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f, Leg::TheRoutes}, first, "20");
  ExpectAt(Vec3{4.55f, 0.36f, 0}, first.Legs[1].To);
  ExpectAt(Vec3{4, 0.03f, 0}, first.Legs[5].To);
}

TEST(Shuffles, ADeckShuffledAfterTheDrawRifflesAfterEveryTravelWithoutTheDrawnCards) {
  ShuffleBench bench(2);
  bench.Tally.ShuffleFrom = 0.5f;
  bench.DrawnAfterTheShuffle(20, Vec3{4, 0.03f, 0}, 1.5f);
  bench.Leaving(3.0f);
  // The tally is set up as in the test before; the draw now comes ahead of the shuffle in the
  // events, and that alone rules out the reserved 0.5 s and the joint riffle.
  bench.Shuffle({MovedUnseen(kDeckOne, kHandOne), Shuffled(kDeckOne)});
  EXPECT_FLOAT_EQ(bench.Flights.Travels.Find(1)->Elapsed, -3.0f);
  EXPECT_EQ(bench.Flights.Travels.Find(20)->Legs.size(), 1u);
}

TEST(Shuffles, PicksCardsSpreadEvenlyBelowTheTop) {
  const ZoneRef deckTwo = ZoneRef::MainDeck{PlayerId::Two};
  struct Case {
    const char* name;
    int cards;
    std::vector<EventView> events;
    std::vector<scene::Identity> picked;
    int secondDeck = 0;
  } cases[] = {
      {"three of ten", 10, {Shuffled(kDeckOne), Reordered(PlayerId::One, 3)}, {2, 5, 8}},
      {"two reorders adding up to three",
       10,
       {Shuffled(kDeckOne), Reordered(PlayerId::One, 1), Reordered(PlayerId::One, 2)},
       {2, 5, 8}},
      {"more than lie below the top",
       4,
       {Shuffled(kDeckOne), Reordered(PlayerId::One, 9)},
       {1, 2, 3}},
      {"none", 10, {Shuffled(kDeckOne), Reordered(PlayerId::One, 0)}, {}},
      {"a deck of one", 1, {Shuffled(kDeckOne), Reordered(PlayerId::One, 2)}, {}},
      {"reordered before the shuffle", 10, {Reordered(PlayerId::One, 3), Shuffled(kDeckOne)}, {}},
      {"both seats' decks, in the order reordered",
       10,
       {Shuffled(deckTwo), Shuffled(kDeckOne), Reordered(PlayerId::Two, 1),
        Reordered(PlayerId::One, 3)},
       {21, 2, 5, 8},
       2},
      {"after a shuffle of the other seat's deck",
       10,
       {Shuffled(deckTwo), Reordered(PlayerId::One, 3)},
       {}},
  };
  // Not const, because each row's events are moved into the bench.
  for (Case& c : cases) {
    ShuffleBench bench(c.cards);
    bench.SecondDeck(c.secondDeck);
    bench.PickOut(std::move(c.events));
    std::vector<scene::Identity> moved;
    // Travels come out in the order they were set, not by id: the row with both decks expects 21
    // ahead of 2.
    for (const auto& [id, travel] : bench.Flights.Travels) moved.push_back(id);
    // The picks are the middles of equal shares of the cards below the top. Three shares of nine
    // cards have their middles at places 1, 4 and 7, which are cards 2, 5 and 8; asking for more
    // than lie below takes them all.
    EXPECT_EQ(moved, c.picked) << c.name;
  }
}

TEST(Shuffles, APickedCardSlidesOutRisesOverTheTopAndLiesThereUntilTheLastIsDown) {
  ShuffleBench bench(10);
  // The top lies a little turned: the picked cards come out lying as it lies.
  const Rotation topTurn = Rotation::Euler(-90, 10, 0);
  Standing top = DeckCard(10, 9);
  top.Rotation = topTurn;
  // Now is rebuilt so that only the top differs; it goes in last, at place 9.
  bench.Now.Clear();
  for (int place = 0; place < 9; ++place) bench.Now.Add(DeckCard(1 + place, place));
  bench.Now.Add(top);
  bench.PickOut({Shuffled(kDeckOne), Reordered(PlayerId::One, 2)});

  // Two of nine below the top: places 2 and 6.
  const Travel& low = *bench.Flights.Travels.Find(3);
  const Travel& high = *bench.Flights.Travels.Find(7);
  // The legs are wait, out, up, across, down, rest and return. The low card rests one leg while
  // the high one, which started a leg later, comes down.
  ExpectSeconds({0, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0}, low, "low");
  ExpectSeconds({0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0, 0}, high, "high");
  ExpectAt(Vec3{5.15f, 0.02f, 0}, low.Legs[1].To);
  // The lift of the unit-sized top: card width 1 × 0.6, above card height 1.4 × 0.25.
  const float lift = 0.6f;
  ExpectAt(Vec3{5.15f, 0.09f + lift, 0}, low.Legs[2].To);
  ExpectAt(Vec3{4, 0.09f + lift, 0}, low.Legs[3].To);
  // The top lies at 0.09, so the first card down lies at 0.10 and the second on it at 0.11.
  ExpectAt(Vec3{4, 0.10f, 0}, low.Legs[4].To);
  ExpectAt(Vec3{4, 0.11f, 0}, high.Legs[4].To);
  // The last leg takes no time: it puts the card back at its own place and turn in the pile.
  ExpectAt(Vec3{4, 0.02f, 0}, low.Legs[6].To);
  EXPECT_EQ(low.Legs[6].ToTurn, FaceDown());
  for (int leg = 1; leg <= 5; ++leg) EXPECT_EQ(low.Legs[leg].ToTurn, topTurn) << leg;
  // Both settle together, (2 + 3) legs after the drawing.
  EXPECT_NEAR(Remaining(low), 1.0f, 1e-5f);
  EXPECT_NEAR(Remaining(high), 1.0f, 1e-5f);
  EXPECT_FALSE(bench.Flights.Travels.Has(10));
}

TEST(Shuffles, APickedCardStillTravellingFinishesAndLeavesItsPlaceOnTime) {
  ShuffleBench bench(10);
  const Standing card = *bench.Now.Find(3);
  Travel running =
      Travel::Along(card.Card, card, std::vector<Leg>{Leg::ToStanding(card, 0.3f)}, 0.2f);
  bench.Flights.Travels.Set(3, running);
  bench.PickOut({Shuffled(kDeckOne), Reordered(PlayerId::One, 2)});

  const Travel& low = *bench.Flights.Travels.Find(3);
  // The running leg stays in front. It ends just as the picking begins, so the wait after it is 0.
  ExpectSeconds({0.3f, 0, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0}, low, "low");
  // The other picked card waits for the deck's travels and one leg more.
  EXPECT_NEAR(bench.Flights.Travels.Find(7)->Legs[0].Seconds, 0.5f, 1e-5f);
  // 0.3 s for the deck's travel plus (2 + 3) × 0.2 s; both cards still settle together.
  EXPECT_NEAR(Remaining(low), 1.3f, 1e-5f);
  EXPECT_NEAR(Remaining(*bench.Flights.Travels.Find(7)), 1.3f, 1e-5f);
}

}  // namespace
}  // namespace quennath::presentation
