/*
 * Feeds hand-written event lists to a MoveLog and checks what it tells the travel code: which
 * moves took place, which are spent, what was shuffled, shown or put back, and where a card
 * started. The fixture tests hand events to a bench's table and let the log read them, while the
 * static helpers are called directly. Look-ups answer with an index into the told moves, which
 * leave out events such as shuffles and reveals, or with -1. Spending a move hides it from later
 * look-ups, so the order of calls within a test matters. The last two tests pass the log on to
 * Glimpses.
 */
#include "presentation/motion/travel/move_log.h"

#include <gtest/gtest.h>

#include "presentation/motion/travel/glimpses.h"
#include "travel_fixture.h"

namespace quennath::presentation {
namespace {

using testing::Moved;
using testing::MovedUnseen;
using testing::Reordered;
using testing::Revealed;
using testing::Shuffled;
using testing::StandingOf;
using testing::UsedFromTheHand;
using wire::CardInstanceId;
using wire::DisclosedEvent;
using wire::EventView;
using wire::PlayerId;
using wire::ZoneRef;

EventView Disclose(DisclosedEvent event) { return EventView::Disclosed{.Event = std::move(event)}; }

ZoneRef Deck(PlayerId seat = PlayerId::One) { return ZoneRef::MainDeck{seat}; }
ZoneRef HandOf(PlayerId seat = PlayerId::One) { return ZoneRef::Hand{seat}; }

// Unwraps the ids into plain ints, keeping their order, so that a whole list can be compared with
// a literal vector and an order mistake shows up as well.
std::vector<int> Cards(const std::vector<CardInstanceId>& cards) {
  std::vector<int> values;
  for (CardInstanceId card : cards) values.push_back(card.Value);
  return values;
}

class MoveLogTest : public ::testing::Test {
 protected:
  // Replaces the table's event list and makes the log read it at once. A test that wants a second
  // reading of the same list calls HearTheLog itself.
  void Hear(std::vector<EventView> events) {
    bench.Table.Hand(std::move(events));
    bench.Context().HearTheLog();
  }

  // Has to stay declared before log: members are initialised in declaration order, and log refers
  // to a part of this bench.
  testing::TravelBench bench;
  MoveLog& log = bench.Log;
};

TEST(MoveLogWhere, NamesEverySpotOfTheTableAndNothingElse) {
  const struct {
    std::optional<ZoneRef> ref;
    Spot spot;
  } cases[] = {
      {ZoneRef::Hand{PlayerId::Two}, Spot::Of(PlayerId::Two, ZoneKind::Hand)},
      {ZoneRef::Army{PlayerId::One}, Spot::Of(PlayerId::One, ZoneKind::Army)},
      {ZoneRef::TrapZone{PlayerId::Two}, Spot::Of(PlayerId::Two, ZoneKind::TrapZone)},
      {ZoneRef::Legend{PlayerId::One}, Spot::Of(PlayerId::One, ZoneKind::Legend)},
      {ZoneRef::Discard{PlayerId::Two}, Spot::Of(PlayerId::Two, ZoneKind::Discard)},
      {ZoneRef::Exile{PlayerId::One}, Spot::Of(PlayerId::One, ZoneKind::Exile)},
      {ZoneRef::Reserve{PlayerId::Two}, Spot::Of(PlayerId::Two, ZoneKind::Reserve)},
      {ZoneRef::MainDeck{PlayerId::One}, Spot::Of(PlayerId::One, ZoneKind::MainDeck)},
      {ZoneRef::NexusDeck{PlayerId::Two}, Spot::Of(PlayerId::Two, ZoneKind::NexusDeck)},
      {ZoneRef::Arena{}, Spot::Shared(ZoneKind::Arena)},
  };
  for (const auto& named : cases) {
    EXPECT_TRUE(MoveLog::Where(named.ref).Same(named.spot)) << named.ref->KindName();
  }
  // A card attached to another card lies in no spot of the table, and an event may carry no zone
  // at all. Both give an unknown Spot rather than a wrong one.
  EXPECT_FALSE(MoveLog::Where(ZoneRef::AttachedTo{{4}}).Known);
  EXPECT_FALSE(MoveLog::Where(std::nullopt).Known);
}

// One Move is reused for all the calls on purpose: a flag left over from the call before, such as
// Hung after the first, would fail the next check.
TEST(MoveLogMoved, TellsNamedAndHiddenMovesApartAndIgnoresTheRest) {
  Move move;
  // Place 0 is the top of the deck, so Bottom stays false. The attached origin sets Hung and
  // leaves From unknown.
  ASSERT_TRUE(MoveLog::Moved(Moved(7, ZoneRef::AttachedTo{{3}}, Deck(), 0), move));
  EXPECT_TRUE(move.Named);
  EXPECT_EQ(move.Card.Value, 7);
  EXPECT_TRUE(move.Hung);
  EXPECT_FALSE(move.Bottom);
  EXPECT_FALSE(move.From.Known);
  EXPECT_TRUE(move.To.Is(PlayerId::One, ZoneKind::MainDeck));

  // The same card without a place counts as put at the bottom.
  ASSERT_TRUE(MoveLog::Moved(Moved(7, HandOf(), Deck()), move));
  EXPECT_TRUE(move.Bottom);
  EXPECT_FALSE(move.Hung);

  // A hidden move has no place either, so Bottom is true here although the card goes into a hand.
  // Bottom alone therefore does not say that a deck was the target.
  ASSERT_TRUE(MoveLog::Moved(MovedUnseen(Deck(PlayerId::Two), HandOf(PlayerId::Two)), move));
  EXPECT_FALSE(move.Named);
  EXPECT_TRUE(move.Bottom);
  EXPECT_TRUE(move.From.Is(PlayerId::Two, ZoneKind::MainDeck));

  // A reveal names a card as well, but it is no move: the call answers false and must not leave
  // Named set.
  EXPECT_FALSE(MoveLog::Moved(Revealed(7), move));
  EXPECT_FALSE(move.Named);
  EXPECT_FALSE(MoveLog::Moved(EventView::HiddenTrapSet{}, move));
}

TEST_F(MoveLogTest, AListIsReadOnceAndKeepsItsSpentMovesUntilANewOneComes) {
  Hear({Moved(7, HandOf(), Deck()), MovedUnseen(Deck(), HandOf())});
  ASSERT_EQ(log.Told().size(), 2u);
  log.Spend(0);
  // The table still holds the same list, so this second reading must neither add moves nor clear
  // the spent mark on move 0.
  bench.Context().HearTheLog();
  EXPECT_TRUE(log.Spent(0));
  EXPECT_FALSE(log.Spent(1));

  // This event equals the first one of the old list, whose move was spent. The mark must go with
  // the old list and not stick to equal content.
  Hear({Moved(7, HandOf(), Deck())});
  EXPECT_EQ(log.Told().size(), 1u);
  EXPECT_FALSE(log.Spent(0));

  // With no event list on the table the log empties itself, and look-ups find nothing instead of
  // answering from the previous list.
  bench.Table.Events.reset();
  bench.Context().HearTheLog();
  EXPECT_TRUE(log.Told().empty());
  EXPECT_EQ(log.NamedMoveFor(StandingOf(1, ZoneAddress(PlayerId::One, ZoneKind::Hand, 0), 0, 7)),
            -1);
}

// ShuffledAlready asks only whether the deck was shuffled, while ShuffledFirst also needs the
// cards to leave after the shuffle. The second can be asked with a Spot or with a ZoneAddress, and
// the seat counts in both.
TEST_F(MoveLogTest, ADeckLeftAfterItsShuffleIsShuffledFirst) {
  const Spot deck = Spot::Of(PlayerId::One, ZoneKind::MainDeck);
  Hear({Shuffled(Deck()), MovedUnseen(Deck(), HandOf()), MovedUnseen(Deck(), HandOf())});
  EXPECT_TRUE(log.ShuffledAlready(deck));
  EXPECT_TRUE(log.ShuffledFirst(deck));
  EXPECT_TRUE(log.ShuffledFirst(ZoneAddress(PlayerId::One, ZoneKind::MainDeck, 0)));
  EXPECT_FALSE(log.ShuffledFirst(ZoneAddress(PlayerId::Two, ZoneKind::MainDeck, 0)));

  // The same kinds of event in the opposite order: the draw came off the unshuffled deck, so only
  // ShuffledAlready still holds.
  Hear({MovedUnseen(Deck(), HandOf()), Shuffled(Deck())});
  EXPECT_TRUE(log.ShuffledAlready(deck));
  EXPECT_FALSE(log.ShuffledFirst(deck));

  // Only decks are remembered as shuffled.
  Hear({Shuffled(ZoneRef::Discard{PlayerId::One}),
        Moved(3, ZoneRef::Discard{PlayerId::One}, HandOf())});
  EXPECT_TRUE(log.Shuffled().empty());
  EXPECT_FALSE(log.ShuffledFirst(Spot::Of(PlayerId::One, ZoneKind::Discard)));
}

// A shuffle mixes in what was put under the deck before it, so moves 0 and 1, named and hidden
// alike, lose Bottom. Move 2 went to the other seat's deck and move 3 came after the shuffle, so
// both keep it.
TEST_F(MoveLogTest, AShuffleForgetsTheBottomOfTheMovesIntoThatDeckAlone) {
  Hear({Moved(7, HandOf(), Deck()), MovedUnseen(HandOf(), Deck()),
        Moved(8, HandOf(), Deck(PlayerId::Two)), Shuffled(Deck()), Moved(9, HandOf(), Deck())});
  ASSERT_EQ(log.Told().size(), 4u);
  EXPECT_FALSE(log.Told()[0].Bottom);
  EXPECT_FALSE(log.Told()[1].Bottom);
  EXPECT_TRUE(log.Told()[2].Bottom);
  EXPECT_TRUE(log.Told()[3].Bottom);
}

// Card 4 is revealed and then used, which takes it off the list shown to both and leaves 3. For
// the hand, 4 comes before 5 although 5 was used earlier, since revealed cards go first. Card 5 is
// used twice but listed once, and card 6, used with the Reveal trigger, is on neither list.
TEST_F(MoveLogTest, CardsUsedFromAHandLeaveTheShownOnesAndComeRevealedFirst) {
  Hear({UsedFromTheHand(5), Revealed(3), Revealed(4), UsedFromTheHand(4),
        UsedFromTheHand(6, wire::Trigger::Reveal), UsedFromTheHand(5)});
  EXPECT_EQ(Cards(log.ShownToBoth()), (std::vector<int>{3}));
  EXPECT_EQ(Cards(log.ShownForTheHand()), (std::vector<int>{4, 5}));
}

TEST_F(MoveLogTest, CardsPutBackOnAShuffledDeckAddUpByDeck) {
  // Without a shuffle of that deck, putting cards back is not recorded.
  Hear({Reordered(PlayerId::One, 2)});
  EXPECT_TRUE(log.PickedOut().empty());

  // Only player one's deck was shuffled, so player two's card is left out and the sum is 2 + 0 + 3
  // = 5 in a single entry.
  Hear({Shuffled(Deck()), Reordered(PlayerId::One, 2), Reordered(PlayerId::Two, 1),
        Reordered(PlayerId::One, 0), Reordered(PlayerId::One, 3)});
  ASSERT_EQ(log.PickedOut().size(), 1u);
  EXPECT_TRUE(log.PickedOut()[0].Deck.Is(PlayerId::One, ZoneKind::MainDeck));
  EXPECT_EQ(log.PickedOut()[0].Count, 5);
  EXPECT_EQ(log.PickedOut()[0].At, 0);
}

// The told moves are 0: card 7 from hand to discard, 1: a hidden card from hand to deck, 2: card 7
// from discard to deck, 3: card 8 from hand to deck. A blank standing has no card to compare, so
// it must not match a named move.
TEST_F(MoveLogTest, LookUpsSkipSpentMovesAndNeverMatchABlank) {
  const ZoneAddress hand(PlayerId::One, ZoneKind::Hand, 0);
  Hear({Moved(7, HandOf(), ZoneRef::Discard{PlayerId::One}), MovedUnseen(HandOf(), Deck()),
        Moved(7, ZoneRef::Discard{PlayerId::One}, Deck()), Moved(8, HandOf(), Deck())});
  const Standing seven = StandingOf(1, hand, 0, 7);
  EXPECT_EQ(log.NamedMoveFor(seven), 0);
  EXPECT_EQ(log.NamedMoveFor(StandingOf(1, hand, 0)), -1);
  // Move 0 leaves this hand too, but for the discard pile, and it is passed over even while
  // unspent.
  EXPECT_EQ(log.MoveLeaving(hand), 1);
  log.Spend(0);
  log.Spend(1);
  // Move 2 leaves the discard pile although the standing is in the hand: the match goes by the
  // card, not by the zone it stood in.
  EXPECT_EQ(log.NamedMoveFor(seven), 2);
  EXPECT_EQ(log.MoveLeaving(hand), 3);
  EXPECT_TRUE(log.Named({7}));
  EXPECT_FALSE(log.Named({9}));
  EXPECT_EQ(log.MoveLeaving(ZoneAddress(PlayerId::Two, ZoneKind::Hand, 0)), -1);
}

// WhereItWasFound is not a plain query: when it finds a pile to start from, it spends the move it
// used. The calls below therefore give different answers for the same arguments.
TEST_F(MoveLogTest, AGlimpsedCardStartsFromTheTopOfThePileItsMoveLeft) {
  const ZoneAddress deck(PlayerId::One, ZoneKind::MainDeck, 0);
  bench.Before.Add(StandingOf(10, deck, 0, std::nullopt, Vec3{0, 0.00f, 0}));
  bench.Before.Add(StandingOf(11, deck, 1, std::nullopt, Vec3{0, 0.01f, 0}));
  const Standing glimpsed = StandingOf(3, ZoneAddress(PlayerId::One, ZoneKind::Revealed, 0), 0, 7);
  const Standing now = StandingOf(3, ZoneAddress(PlayerId::One, ZoneKind::Hand, 0), 0, 7);

  Hear({Moved(7, ZoneRef::Discard{PlayerId::One}, HandOf()), Moved(7, Deck(), HandOf())});
  // The first move leaves a pile with nothing in it: the card starts where it was seen.
  EXPECT_EQ(log.WhereItWasFound(bench.Before, glimpsed, now).Id(), 3);
  // The move out of the empty discard pile was not used, so it stays unspent and keeps blocking
  // the deck move behind it until the test spends it.
  EXPECT_FALSE(log.Spent(0));
  log.Spend(0);
  EXPECT_EQ(log.WhereItWasFound(bench.Before, glimpsed, now).Id(), 11);
  EXPECT_TRUE(log.Spent(1));
  // Both moves are spent by now, so the answer falls back to the glimpsed standing itself.
  EXPECT_EQ(log.WhereItWasFound(bench.Before, glimpsed, now).Id(), 3);
}

// Each refusal changes one thing: the origin is no deck, the card was not revealed, the card is
// blank, or the destination is no hand.
TEST_F(MoveLogTest, ACardIsShownOnTheWayOnlyWhenDrawnIntoAHandWhileRevealed) {
  const Standing deck = StandingOf(1, ZoneAddress(PlayerId::One, ZoneKind::MainDeck, 0), 0);
  const Standing nexus = StandingOf(1, ZoneAddress(PlayerId::One, ZoneKind::NexusDeck, 0), 0);
  const Standing army = StandingOf(1, ZoneAddress(PlayerId::One, ZoneKind::Army, 0), 0, 7);
  const ZoneAddress hand(PlayerId::One, ZoneKind::Hand, 0);
  Hear({Revealed(7)});
  EXPECT_TRUE(log.ShownOnTheWay(deck, StandingOf(1, hand, 0, 7)));
  EXPECT_TRUE(log.ShownOnTheWay(nexus, StandingOf(1, hand, 0, 7)));
  EXPECT_FALSE(log.ShownOnTheWay(army, StandingOf(1, hand, 0, 7)));
  EXPECT_FALSE(log.ShownOnTheWay(deck, StandingOf(1, hand, 0, 8)));
  EXPECT_FALSE(log.ShownOnTheWay(deck, StandingOf(1, hand, 0)));
  EXPECT_FALSE(log.ShownOnTheWay(deck, army));
}

// The event names only the equipment and the creature, so the seat of the hand comes from the zone
// the piece stands in. The first event is about card 8 and must be passed over. No event list, a
// blank piece and an unmentioned card all give no hand.
TEST(MoveLogEquipment, AttachedStraightFromAHandNamesItsOwnersHand) {
  const Standing piece = StandingOf(1, ZoneAddress(PlayerId::Two, ZoneKind::Army, 0), 0, 7);
  const wire::List<EventView> events(std::vector<EventView>{
      Disclose(DisclosedEvent::EquipmentAttached{.Equipment = {8}, .Creature = {2}}),
      Disclose(DisclosedEvent::EquipmentAttached{.Equipment = {7}, .Creature = {2}})});
  const std::optional<Spot> hand = MoveLog::EquippedFromAHand(&events, piece);
  ASSERT_TRUE(hand);
  EXPECT_TRUE(hand->Is(PlayerId::Two, ZoneKind::Hand));
  EXPECT_FALSE(MoveLog::EquippedFromAHand(nullptr, piece));
  EXPECT_FALSE(MoveLog::EquippedFromAHand(&events, StandingOf(1, piece.Zone, 0)));
  EXPECT_FALSE(MoveLog::EquippedFromAHand(&events, StandingOf(1, piece.Zone, 0, 9)));
}

// Player one's later arrival has the earlier time and player two's the later one, so neither
// keeping the first time nor taking the last would pass. The sums are 1 + 3 = 4 and 2 + 1 = 3.
TEST(MoveLogBurials, ArrivalsAtOneDeckAddUpAndKeepTheLaterTime) {
  std::vector<Burial> into;
  MoveLog::Buried(into, Spot::Of(PlayerId::One, ZoneKind::MainDeck), 0.4f, 1);
  MoveLog::Buried(into, Spot::Of(PlayerId::Two, ZoneKind::MainDeck), 0.1f, 2);
  MoveLog::Buried(into, Spot::Of(PlayerId::One, ZoneKind::MainDeck), 0.2f, 3);
  MoveLog::Buried(into, Spot::Of(PlayerId::Two, ZoneKind::MainDeck), 0.6f, 1);
  ASSERT_EQ(into.size(), 2u);
  EXPECT_EQ(into[0].Count, 4);
  EXPECT_FLOAT_EQ(into[0].At, 0.4f);
  EXPECT_EQ(into[1].Count, 3);
  EXPECT_FLOAT_EQ(into[1].At, 0.6f);
}

TEST_F(MoveLogTest, ABlankDrawnHiddenWearsTheFaceOfTheCardRevealedOnTheWay) {
  const ZoneAddress hand(PlayerId::One, ZoneKind::Hand, 0);
  const ZoneAddress theirs(PlayerId::Two, ZoneKind::Hand, 0);
  const Standing seen = StandingOf(20, ZoneAddress(PlayerId::One, ZoneKind::Revealed, 0), 0, 7);
  bench.Now.Add(seen);
  bench.Table.Fronts[20] = CardFace::OfColour(Color{1, 0, 0, 1});
  Hear({Revealed(7), MovedUnseen(Deck(PlayerId::Two), HandOf(PlayerId::Two)),
        MovedUnseen(Deck(), HandOf()), Moved(9, Deck(), HandOf())});
  const std::vector<Standing> newcomers{
      StandingOf(30, hand, 0, 9),  // not blank
      StandingOf(31, theirs, 0),   // the other seat's hand
      StandingOf(32, hand, 1),     // took the named move
      StandingOf(33, hand, 2),     // took no move
      StandingOf(34, hand, 3),     // the hidden draw off its own deck
      StandingOf(35, hand, 4),     // the same, but later
  };
  // The values index the told moves, and the reveal is not one of them: 0 is the other seat's
  // hidden draw, 1 the hidden draw from player one's own deck, 2 the named draw of card 9.
  const std::map<scene::Identity, int> took{{30, 2}, {31, 0}, {32, 2}, {34, 1}, {35, 1}};
  const auto tookMove = [&](scene::Identity card) -> std::optional<int> {
    const auto at = took.find(card);
    return at == took.end() ? std::nullopt : std::optional<int>(at->second);
  };
  Glimpses glimpses;
  glimpses.Find(bench.Context(), newcomers, tookMove);
  for (scene::Identity other : {30, 31, 32, 33, 35}) EXPECT_FALSE(glimpses.For(other)) << other;
  ASSERT_TRUE(glimpses.For(34));
  EXPECT_EQ(*glimpses.For(34), CardFace::OfColour(Color{1, 0, 0, 1}));
  EXPECT_TRUE(glimpses.Lent(20));

  // A revealed card whose own move the log names lends nothing.
  Hear({Revealed(7), Moved(7, Deck(), ZoneRef::Discard{PlayerId::One}),
        MovedUnseen(Deck(), HandOf())});
  // Every newcomer now claims move 1, again a hidden draw from its own deck, so blank 34 would
  // still qualify. Reusing glimpses also shows that Find drops what the search before had lent.
  glimpses.Find(bench.Context(), newcomers, [](scene::Identity) { return std::optional<int>(1); });
  EXPECT_FALSE(glimpses.For(34));
  EXPECT_FALSE(glimpses.Lent(20));
}

// Faces and blanks are paired one to one, in order, so neither a blank nor a revealed card is used
// twice in one search.
TEST_F(MoveLogTest, ABlankWearsOneRevealedFaceAndTheNextRevealedCardFindsAnotherBlank) {
  const ZoneAddress hand(PlayerId::One, ZoneKind::Hand, 0);
  const ZoneAddress revealed(PlayerId::One, ZoneKind::Revealed, 0);
  const CardFace red = CardFace::OfColour(Color{1, 0, 0, 1});
  const CardFace blue = CardFace::OfColour(Color{0, 0, 1, 1});
  bench.Now.Add(StandingOf(20, revealed, 0, 7));
  bench.Now.Add(StandingOf(21, revealed, 1, 8));
  bench.Table.Fronts[20] = red;
  bench.Table.Fronts[21] = blue;
  Hear({Revealed(7), Revealed(8), MovedUnseen(Deck(), HandOf()), MovedUnseen(Deck(), HandOf())});
  const auto tookMove = [](scene::Identity card) { return std::optional<int>(card == 30 ? 0 : 1); };

  // One blank for both: the first revealed card's face, and nothing for the second.
  Glimpses glimpses;
  const std::vector<Standing> one{StandingOf(30, hand, 0)};
  glimpses.Find(bench.Context(), one, tookMove);
  ASSERT_TRUE(glimpses.For(30));
  EXPECT_EQ(*glimpses.For(30), red);
  EXPECT_TRUE(glimpses.Lent(20));
  EXPECT_FALSE(glimpses.Lent(21));

  const std::vector<Standing> two{StandingOf(30, hand, 0), StandingOf(31, hand, 1)};
  glimpses.Find(bench.Context(), two, tookMove);
  ASSERT_TRUE(glimpses.For(30));
  EXPECT_EQ(*glimpses.For(30), red);
  ASSERT_TRUE(glimpses.For(31));
  EXPECT_EQ(*glimpses.For(31), blue);
  EXPECT_TRUE(glimpses.Lent(21));
}

}  // namespace
}  // namespace quennath::presentation
