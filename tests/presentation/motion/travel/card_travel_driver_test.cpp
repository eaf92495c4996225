// Card travel over a real presenter, one drawing at a time: what the driver routes, what it
// leaves alone, and that each family of moves runs on the drawings that call for it.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <utility>
#include <vector>

#include "board_views.h"
#include "core/clock.h"
#include "platform/scene/object.h"
#include "presentation/board/card_entity.h"
#include "presentation/board/card_zone.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/motion/travel/card_travel.h"
#include "travel_fixture.h"
#include "travelling_board.h"

namespace quennath::presentation {
namespace {

using wire::PlayerId;

/// A board with card travel beside it on a clock the test drives, shown from seat one: its hand,
/// a deck, a ready reserve card 8 and the other seat's hidden hand.
class TravelDriver : public ::testing::Test {
 protected:
  static wire::List<wire::CardView> Cards(const std::vector<int>& ids) {
    std::vector<wire::CardView> cards;
    for (const int id : ids) cards.push_back(Card(id));
    return wire::List<wire::CardView>(std::move(cards));
  }

  /// Seat one's view of turn 1: its hand, its deck of that many cards, its reserve card 8 and
  /// the other seat's hand of `theirs` hidden cards.
  static wire::PlayerView View(const std::vector<int>& hand, int deck, int theirs = 2) {
    wire::PlayerView view = SeatView();
    view.Own.Hand = Cards(hand);
    view.Own.Board.MainDeckSize = deck;
    view.Own.Reserve = {wire::ReserveCardView{.Card = Card(8), .Spent = false}};
    view.Opponent.HandCount = theirs;
    return view;
  }

  /// Seat one's view; `revealed` are shown to it alone, in its revealed zone.
  void Show(const std::vector<int>& hand, int deck, int theirs = 2,
            std::vector<wire::EventView> events = {}, const std::vector<int>& revealed = {}) {
    std::optional<wire::ControllerReveal> reveal;
    if (!revealed.empty())
      reveal = wire::ControllerReveal{.Controller = PlayerId::One, .Cards = Cards(revealed)};
    board.board.Show(View(hand, deck, theirs), reveal, printed,
                     wire::List<wire::EventView>(std::move(events)));
  }
  void Show(const wire::PlayerView& view, std::vector<wire::EventView> events) {
    board.board.Show(view, std::nullopt, printed, wire::List<wire::EventView>(std::move(events)));
  }

  void ShowReplay(const std::vector<int>& hand, bool seek = false) {
    wire::OmniscientView view = ReplayOf();
    view.Near.Own.Hand = Cards(hand);
    if (seek)
      board.board.Seek(view, printed, {});
    else
      board.board.Show(view, printed, {});
  }

  /// One frame that many seconds after the last.
  void Pass(double seconds = 1.0 / 60) {
    clock.Advance(std::chrono::duration_cast<Seconds>(std::chrono::duration<double>(seconds)));
    Frame();
  }

  CardEntity& EntityOf(int id) { return *board.board.EntityFor({id}); }
  scene::Identity IdOf(int id) { return EntityOf(id).Id(); }
  const Flights& Flying() const { return board.travel.Flying(); }
  /// Where the top card of seat one's deck stands, and the card of its hand of the greatest slot.
  Vec3 TopOfTheDeck() const {
    const auto& cards = board.board.Zone(At(PlayerId::One, ZoneKind::MainDeck))->Cards();
    return cards.back()->Owner().Position();
  }
  Vec3 LastOfTheHand() const {
    const CardZone* last = nullptr;
    for (const auto& zone : board.board.Zones()) {
      if (!zone || !zone->HasAddress() || zone->Cards().empty()) continue;
      const ZoneAddress& at = zone->Address();
      if (at.Kind() != ZoneKind::Hand || at.Owner() != PlayerId::One) continue;
      if (!last || at.Slot() > last->Address().Slot()) last = zone.Get();
    }
    return last->Cards().front()->Owner().Position();
  }
  bool Travels(scene::Identity card) const { return Flying().Travels.Has(card); }
  bool Leaves(scene::Identity card) const {
    for (const Travel& leaving : Flying().Leaving)
      if (leaving.Card.Id == card) return true;
    return false;
  }

  DrivenClock clock;
  const wire::CardCatalogue printed = SmallCatalogue();
  TravellingBoard board{"driven"};
};

TEST_F(TravelDriver, ADrawingInWhichNothingMovedStartsNoTravel) {
  Show({1, 2, 3}, 3);
  Pass(0);
  Pass();
  const int drawings = board.board.Drawings();
  Show({1, 2, 3}, 3);
  ASSERT_NE(board.board.Drawings(), drawings);
  Pass();
  EXPECT_TRUE(Flying().Travels.Empty());
  EXPECT_TRUE(Flying().Equipping.Empty());
  EXPECT_TRUE(Flying().Leaving.empty());
}

// A card shown to seat one alone stands unseen in its revealed zone; when it then stands in the
// hand, it comes from where it really was.

TEST_F(TravelDriver, ACardGlimpsedInTheRevealedZoneComesIntoTheHandOffThePileTheLogNames) {
  Show({1, 2}, 3, 2, {}, {9});
  Pass(0);
  const Vec3 top = TopOfTheDeck();
  ASSERT_GT(glm::distance(top, EntityOf(9).Owner().Position()), 0.01f);
  Show({1, 2, 9}, 2, 2,
       {MovedTo(9, wire::ZoneRef::MainDeck{PlayerId::One}, wire::ZoneRef::Hand{PlayerId::One})});
  Pass(0);
  const Travel* drawn = Flying().Travels.Find(IdOf(9));
  ASSERT_NE(drawn, nullptr);
  EXPECT_NEAR(glm::distance(drawn->From, top), 0, 1e-5f);
}

TEST_F(TravelDriver, ACardGlimpsedInTheRevealedZoneComesOutOfTheHandThatShrank) {
  Show({1, 2, 3}, 3, 2, {}, {9});
  Pass(0);
  const Vec3 last = LastOfTheHand();
  Show({1, 9}, 3);
  Pass(0);
  const Travel* back = Flying().Travels.Find(IdOf(9));
  ASSERT_NE(back, nullptr);
  EXPECT_NEAR(glm::distance(back->From, last), 0, 1e-5f);
}

TEST_F(TravelDriver, ACardGlimpsedInTheRevealedZoneWithNoPlaceToComeFromDoesNotTravel) {
  // The hand holds as many cards as before: none of them left it for the revealed zone.
  Show({1, 2}, 3, 2, {}, {9});
  Pass(0);
  Show({9, 1}, 3);
  Pass(0);
  EXPECT_FALSE(Travels(IdOf(9)));
}

TEST_F(TravelDriver, ACardIntoADeckFliesThereAndGoesWhenItLandsAndOneIntoAHandGoesAtOnce) {
  Show({1, 2, 3}, 3);
  Pass(0);
  const scene::Handle<CardEntity> intoTheDeck(EntityOf(2));
  const scene::Handle<CardEntity> intoTheirHand(EntityOf(3));
  const scene::Identity flying = intoTheDeck->Id();
  Show({1}, 4, 3,
       {MovedTo(2, wire::ZoneRef::Hand{PlayerId::One}, wire::ZoneRef::MainDeck{PlayerId::One}),
        MovedTo(3, wire::ZoneRef::Hand{PlayerId::One}, wire::ZoneRef::Hand{PlayerId::Two})});
  Pass(0);
  EXPECT_FALSE(intoTheirHand) << "the presenter destroys what travel does not keep";
  ASSERT_TRUE(Leaves(flying));
  int frames = 0;
  while (Leaves(flying) && frames++ < 600) {
    EXPECT_TRUE(intoTheDeck) << "destroyed in flight, frame " << frames;
    Pass();
  }
  EXPECT_FALSE(Leaves(flying));
  EXPECT_GT(frames, 1);
  EXPECT_FALSE(intoTheDeck) << "still there once it landed";
}

TEST_F(TravelDriver, DisablingDestroysTheCardsFlyingOntoADeckAndLeavesDeparturesToThePresenter) {
  Show({1, 2, 3}, 3);
  Pass(0);
  const scene::Handle<CardEntity> flying(EntityOf(2));
  const scene::Identity two = flying->Id();
  Show({1, 3}, 4, 2,
       {MovedTo(2, wire::ZoneRef::Hand{PlayerId::One}, wire::ZoneRef::MainDeck{PlayerId::One})});
  Pass();
  ASSERT_TRUE(Leaves(two));
  board.travel.SetEnabled(false);
  EXPECT_TRUE(Flying().Leaving.empty());
  Pass(0);
  EXPECT_FALSE(flying);

  const scene::Handle<CardEntity> next(EntityOf(3));
  Show({1}, 5, 2,
       {MovedTo(3, wire::ZoneRef::Hand{PlayerId::One}, wire::ZoneRef::MainDeck{PlayerId::One})});
  Pass(0);
  EXPECT_FALSE(next);

  // Enabled again, it takes them again.
  board.travel.SetEnabled(true);
  Pass();
  const scene::Identity one = IdOf(1);
  Show({}, 6, 2,
       {MovedTo(1, wire::ZoneRef::Hand{PlayerId::One}, wire::ZoneRef::MainDeck{PlayerId::One})});
  Pass(0);
  EXPECT_TRUE(Leaves(one));
}

TEST_F(TravelDriver, ACardHeldByThePointerHasNoTravel) {
  Show({1, 2, 3}, 3);
  Pass(0);
  const scene::Identity one = IdOf(1);
  const scene::Identity three = IdOf(3);
  // Taken by the pointer in mid-flight, it follows the pointer from then on.
  Show({3, 2, 1}, 3);
  Pass();
  ASSERT_TRUE(Travels(one));
  ASSERT_TRUE(board.board.Hold(&EntityOf(1)));
  Pass();
  EXPECT_FALSE(Travels(one));
  EXPECT_TRUE(Travels(three));
  // Held while a drawing moves it, it gets no travel from that drawing.
  Show({1, 2, 3}, 3);
  Pass();
  EXPECT_FALSE(Travels(one));
  EXPECT_TRUE(Travels(three));
}

TEST_F(TravelDriver, AReplayJumpIsNotAnimatedButTheDrawingAfterItIs) {
  ShowReplay({1, 2, 3});
  Pass(0);
  ShowReplay({3, 2, 1}, true);
  Pass();
  EXPECT_TRUE(Flying().Travels.Empty());
  ShowReplay({1, 2, 3});
  Pass();
  EXPECT_TRUE(Travels(IdOf(1)));
  EXPECT_TRUE(Travels(IdOf(3)));
}

TEST_F(TravelDriver, ADrawingAndARestandingInOneFramePlayOnlyTheDrawingsTravels) {
  Show({1, 2, 3}, 3);
  Pass(0);
  const scene::Identity reserve = IdOf(8);
  Show({3, 2, 1}, 3);
  const int restandings = board.board.Restandings();
  board.board.Hover(&EntityOf(8));
  ASSERT_NE(board.board.Restandings(), restandings);
  Pass();
  EXPECT_TRUE(Travels(IdOf(1)));
  const Travel* raised = Flying().Travels.Find(reserve);
  ASSERT_NE(raised, nullptr);
  EXPECT_FALSE(raised->Clear);
  // A restanding of its own turns the row clear of the others.
  board.board.Hover(nullptr);
  Pass();
  raised = Flying().Travels.Find(reserve);
  ASSERT_NE(raised, nullptr);
  EXPECT_TRUE(raised->Clear);
}

// Each family of moves runs on the drawings that call for it.

const wire::ZoneRef kDeckOne = wire::ZoneRef::MainDeck{PlayerId::One};
const wire::ZoneRef kHandOne = wire::ZoneRef::Hand{PlayerId::One};
const wire::ZoneRef kDeckTwo = wire::ZoneRef::MainDeck{PlayerId::Two};
const wire::ZoneRef kHandTwo = wire::ZoneRef::Hand{PlayerId::Two};

TEST_F(TravelDriver, CardsDrawnTogetherLeaveTheDecksTopOneAfterAnother) {
  Show({1}, 5);
  Pass(0);
  const Vec3 top = TopOfTheDeck();
  Show({1, 2, 3}, 3, 2, {MovedTo(2, kDeckOne, kHandOne), MovedTo(3, kDeckOne, kHandOne)});
  Pass(0);
  const Travel* first = Flying().Travels.Find(IdOf(2));
  const Travel* second = Flying().Travels.Find(IdOf(3));
  ASSERT_TRUE(first && second);
  EXPECT_NEAR(glm::distance(first->From, top), 0, 1e-5f);
  EXPECT_NEAR(glm::distance(second->From, top), 0, 1e-5f);
  EXPECT_EQ(first->Opening, SoundCue::CardDraw);
  // The first goes at once; the second sets out once the first has risen off the deck, turned
  // face up and come down into the hand, three legs of 0.2 s.
  EXPECT_FLOAT_EQ(first->Elapsed, 0);
  EXPECT_FLOAT_EQ(second->Elapsed, -0.6f);
}

TEST_F(TravelDriver, TheOpeningRoundDealsBothHandsAtOnceWithinTheDealsSpan) {
  const auto opening = [](const std::vector<int>& hand, int deck, int theirs) {
    wire::PlayerView view = View(hand, deck, theirs);
    view.TurnNumber = 0;
    view.Opponent.Board.MainDeckSize = 10 - theirs;
    return view;
  };
  Show(opening({}, 10, 0), {});
  Pass(0);
  std::vector<wire::EventView> deal;
  for (int card = 1; card <= 5; ++card) deal.push_back(MovedTo(card, kDeckOne, kHandOne));
  for (int card = 1; card <= 5; ++card) deal.push_back(testing::MovedUnseen(kDeckTwo, kHandTwo));
  Show(opening({1, 2, 3, 4, 5}, 5, 5), deal);
  Pass(0);
  // Five cards of three legs fit the deal's second: one sets out every 1/7 s, its legs as long,
  // and none sounds a flip or a landing.
  for (int card = 1; card <= 5; ++card) {
    SCOPED_TRACE(card);
    const Travel* dealt = Flying().Travels.Find(IdOf(card));
    ASSERT_TRUE(dealt);
    EXPECT_NEAR(dealt->Elapsed, -static_cast<float>(card - 1) / 7, 1e-5f);
    EXPECT_NEAR(dealt->Seconds, 1.0f / 7, 1e-5f);
    EXPECT_FALSE(dealt->Flips);
    EXPECT_FALSE(dealt->Landing);
  }
  // The other hand is dealt from the same moment.
  const CardZone& theirs = *board.board.Zone(At(PlayerId::Two, ZoneKind::Hand, 0));
  const Travel* far = Flying().Travels.Find(theirs.Cards().front()->Id());
  ASSERT_TRUE(far);
  EXPECT_FLOAT_EQ(far->Elapsed, 0);
}

TEST_F(TravelDriver, ACardDrawnRightAfterTheShuffleRifflesWithTheDeckBeforeItFlies) {
  Show({1}, 4);
  Pass(0);
  Show({1, 2}, 3, 2, {testing::Shuffled(kDeckOne), MovedTo(2, kDeckOne, kHandOne)});
  Pass(0);
  const Travel* drawn = Flying().Travels.Find(IdOf(2));
  ASSERT_TRUE(drawn);
  // The deck's cards riffle out and back twice, once the card moving in the hand is done...
  const auto& deck = board.board.Zone(At(PlayerId::One, ZoneKind::MainDeck))->Cards();
  ASSERT_EQ(deck.size(), 3u);
  for (const auto& card : deck) {
    const Travel* riffle = Flying().Travels.Find(card->Id());
    ASSERT_TRUE(riffle);
    EXPECT_EQ(riffle->Legs.size(), 4u);
    EXPECT_FLOAT_EQ(riffle->Elapsed, -0.2f);
  }
  // ...and the drawn card waits as long on the deck's top, riffles with it, then takes its own
  // legs.
  ASSERT_GT(drawn->Legs.size(), 5u);
  EXPECT_FLOAT_EQ(drawn->Elapsed, 0);
  EXPECT_FLOAT_EQ(drawn->Legs[0].Seconds, 0.2f);
  for (int leg = 1; leg < 5; ++leg) EXPECT_FLOAT_EQ(drawn->Legs[leg].Seconds, 0.2f) << leg;
  EXPECT_EQ(drawn->Legs[5].Seconds, Leg::TheRoutes);
}

TEST_F(TravelDriver, ACardPutUnderTheDeckLiftsThePileAndItsNewCardAppearsOnceItIsIn) {
  Show({1, 2}, 3);
  Pass(0);
  KeyedSet inTheDeck;
  for (const auto& card : board.board.Zone(At(PlayerId::One, ZoneKind::MainDeck))->Cards())
    inTheDeck.Add(card->Id());
  const scene::Identity two = IdOf(2);
  Show({1}, 4, 2, {MovedTo(2, kHandOne, kDeckOne)});
  Pass(0);
  ASSERT_TRUE(Leaves(two));
  // The card turns over where it stood and comes beside the pile by 0.4 s: the pile rises one
  // leg before, and the card new to it stays unseen until the buried one has slid in and rested.
  int newcomers = 0;
  for (const auto& card : board.board.Zone(At(PlayerId::One, ZoneKind::MainDeck))->Cards()) {
    const Travel* travel = Flying().Travels.Find(card->Id());
    ASSERT_TRUE(travel);
    if (inTheDeck.Has(card->Id())) {
      EXPECT_EQ(travel->Legs.size(), 4u);
      EXPECT_FLOAT_EQ(travel->Elapsed, -0.2f);
      continue;
    }
    ++newcomers;
    EXPECT_EQ(travel->Legs[0].ToShown, 0);
    EXPECT_FLOAT_EQ(travel->Legs[0].Seconds, 0.8f);
  }
  EXPECT_EQ(newcomers, 1);
}

TEST_F(TravelDriver, CardsPutBackOnTheShuffledDecksTopArePickedOutOfItAfterTheRiffle) {
  Show({1}, 6);
  Pass(0);
  Show({1}, 6, 2, {testing::Shuffled(kDeckOne), testing::Reordered(PlayerId::One, 2)});
  Pass(0);
  // Two of the five cards below the top, spread evenly: places 1 and 3 riffle, then are picked.
  const auto& deck = board.board.Zone(At(PlayerId::One, ZoneKind::MainDeck))->Cards();
  ASSERT_EQ(deck.size(), 6u);
  for (std::size_t place = 0; place < deck.size(); ++place) {
    const Travel* travel = Flying().Travels.Find(deck[place]->Id());
    ASSERT_TRUE(travel) << place;
    EXPECT_EQ(travel->Legs.size(), place == 1 || place == 3 ? 11u : 4u) << place;
  }
}

TEST_F(TravelDriver, ABlankPutIntoTheDeckAndDrawnAgainGoesUnderItAndComesBack) {
  wire::PlayerView view = View({1}, 3, 2);
  view.Opponent.Board.MainDeckSize = 4;
  Show(view, {});
  Pass(0);
  const CardEntity& staying = *board.board.Zone(At(PlayerId::Two, ZoneKind::Hand, 0))->Cards()[0];
  const auto& deck = board.board.Zone(At(PlayerId::Two, ZoneKind::MainDeck))->Cards();
  const Vec3 stood = staying.Owner().Position();
  const Vec3 bottom = deck.front()->Owner().Position();
  const Vec3 top = deck.back()->Owner().Position();
  Show(view, {testing::MovedUnseen(kHandTwo, kDeckTwo), testing::MovedUnseen(kDeckTwo, kHandTwo)});
  Pass(0);
  // From its place in the hand: beside the deck, in under it, a rest, at once onto its top, and
  // from there into the hand.
  const Travel* recycled = Flying().Travels.Find(staying.Id());
  ASSERT_TRUE(recycled);
  EXPECT_NEAR(glm::distance(recycled->From, stood), 0, 1e-5f);
  ASSERT_GT(recycled->Legs.size(), 5u);
  EXPECT_NEAR(glm::distance(recycled->Legs[1].To, bottom), 0, 1e-5f);
  EXPECT_NEAR(glm::distance(recycled->Legs[3].To, top), 0, 1e-5f);
  EXPECT_FLOAT_EQ(recycled->Legs[3].Seconds, 0);
  EXPECT_NEAR(glm::distance(recycled->Legs.back().To, stood), 0, 1e-5f);
}

TEST_F(TravelDriver, ACardTakenFromInsideAPileStartsFromItsTop) {
  wire::PlayerView view = View({1}, 3);
  view.Own.NexusDeck = Cards({11, 12, 13});
  Show(view, {});
  Pass(0);
  const Vec3 top = EntityOf(13).Owner().Position();
  ASSERT_GT(glm::distance(top, EntityOf(11).Owner().Position()), 0.001f);
  view.Own.Hand = Cards({1, 11});
  view.Own.NexusDeck = Cards({12, 13});
  Show(view, {MovedTo(11, wire::ZoneRef::NexusDeck{PlayerId::One}, kHandOne)});
  Pass(0);
  const Travel* taken = Flying().Travels.Find(IdOf(11));
  ASSERT_TRUE(taken);
  EXPECT_NEAR(glm::distance(taken->From, top), 0, 1e-5f);
}

TEST_F(TravelDriver, ACardPutInTheReserveWaitsForTheCardDrawnWithIt) {
  Show({1}, 5);
  Pass(0);
  wire::PlayerView view = View({2}, 4);
  view.Own.Reserve = {wire::ReserveCardView{.Card = Card(8), .Spent = false},
                      wire::ReserveCardView{.Card = Card(1), .Spent = false}};
  Show(view, {MovedTo(2, kDeckOne, kHandOne),
              MovedTo(1, kHandOne, wire::ZoneRef::Reserve{PlayerId::One})});
  Pass(0);
  const Travel* banked = Flying().Travels.Find(IdOf(1));
  ASSERT_TRUE(banked);
  // The drawn card's three legs of 0.2 s come first.
  EXPECT_FLOAT_EQ(banked->Elapsed, -0.6f);
}

TEST_F(TravelDriver, ACardDrawnOffADeckThatACardGoesUnderRidesUpAndDownWithIt) {
  Show({1, 2}, 3);
  Pass(0);
  Show({1, 3}, 3, 2, {MovedTo(2, kHandOne, kDeckOne), MovedTo(3, kDeckOne, kHandOne)});
  Pass(0);
  // It waits on the pile while the buried card turns, rises with the pile, holds, comes down and
  // settles, and only then takes its own legs.
  const Travel* drawn = Flying().Travels.Find(IdOf(3));
  ASSERT_TRUE(drawn);
  ASSERT_GT(drawn->Legs.size(), 6u);
  const float seconds[] = {0.2f, 0.2f, 0.2f, 0.2f, 0};
  for (int leg = 0; leg < 5; ++leg) EXPECT_FLOAT_EQ(drawn->Legs[leg].Seconds, seconds[leg]) << leg;
  EXPECT_EQ(drawn->Legs[5].Seconds, Leg::TheRoutes);
}

TEST_F(TravelDriver, ACardStillInTheAirWhenItIsMovedAgainDoesNotRiseASecondTime) {
  Show({1, 2, 3}, 3);
  Pass(0);
  wire::PlayerView view = View({1, 2}, 3);
  view.Own.Board.Army = {Card(3)};
  Show(view, {});
  // Risen off the hand and on its way over the army.
  Pass(0.3);
  view.Own.Board.Army = {std::nullopt, Card(3)};
  Show(view, {});
  const Vec3 slot = EntityOf(3).Owner().Position();
  Pass(0);
  // From where it is in the air, over its new slot and down: no rise, and no mere glide either.
  const Travel* moved = Flying().Travels.Find(IdOf(3));
  ASSERT_TRUE(moved);
  ASSERT_EQ(moved->Legs.size(), 2u);
  const Vec3 up = -board.board.Owner().Forward();
  EXPECT_GT(glm::dot(moved->Legs[0].To - slot, up), 0.1f);
  EXPECT_LT(glm::length(glm::cross(moved->Legs[0].To - slot, up)), 1e-4f);
}

}  // namespace
}  // namespace quennath::presentation
