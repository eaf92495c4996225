/*
 * Checks how a board turns successive views of a duel into card entities, and which entities
 * survive from one view to the next. Each test shows a view, notes entities or identities, shows a
 * changed view and compares. Cards with an id are followed by that id, while cards known only by
 * their number are blanks, matched within their zone. A card that leaves is offered to the taker
 * set on the board, and is retired if the taker refuses it. Tests that ask whether an object is
 * gone first call DestroyDoomed, which carries out pending destruction.
 */
#include "presentation/board/board_drawing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "board_views.h"
#include "core/errors.h"
#include "platform/scene/frame.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "presentation/board/board_cards.h"
#include "presentation/board/card_entity.h"
#include "presentation/board/card_handling.h"
#include "presentation/board/deck_batch.h"
#include "presentation/board/duel_presenter.h"

namespace quennath::presentation {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using wire::PlayerId;

/// Card travel's part: it is offered every leaving card, and keeps them when told to.
class Taker final : public ICardsLeaving {
 public:
  // True means that the taker now keeps the entity; false leaves it to the board to retire.
  bool Take(CardEntity& card) override {
    // A handle turns false once its entity is destroyed, so a test can ask later what became of
    // the card.
    offered.emplace_back(card);
    return keeps;
  }
  std::vector<scene::Handle<CardEntity>> offered;
  bool keeps = false;
};

/// Every object on the board, by its identity, which no two objects of the process share.
std::set<scene::Identity> ObjectsOn(scene::Object& board) {
  std::set<scene::Identity> objects;
  // Gathered before and after a drawing, the sets differ as soon as one object was made or
  // removed, even if their number stayed the same.
  board.Visit([&](scene::Object& object) { objects.insert(object.Id()); });
  return objects;
}

class BoardDrawingTest : public testing::Test {
 protected:
  // Set before the first view is shown, so no departure goes unseen.
  BoardDrawingTest() { board.HandDeparturesTo(&taker); }

  CardEntity* EntityOf(int id) const { return board.EntityFor({id}); }
  const CardZone::Entities& CardsIn(const ZoneAddress& at) const {
    const CardZone* zone = board.Zone(at);
    // A missing zone fails the test here, but the caller still gets an empty list to work with.
    // That list is static because a reference to it is returned.
    EXPECT_TRUE(zone) << at.Print();
    static const CardZone::Entities none;
    return zone ? zone->Cards() : none;
  }
  // Returns copies of the identities, which stay comparable after the zone has been redrawn or
  // removed.
  std::vector<scene::Identity> IdsIn(const ZoneAddress& at) const {
    std::vector<scene::Identity> ids;
    for (const auto& card : CardsIn(at)) ids.push_back(card.Id());
    return ids;
  }
  // The opponent's hand and deck are given as counts without cards, so the board can only draw
  // blanks for them.
  static wire::PlayerView OpponentHolding(int hand, int deck) {
    wire::PlayerView view = SeatView();
    view.Opponent.HandCount = hand;
    view.Opponent.Board.MainDeckSize = deck;
    return view;
  }

  Taker taker;
  DuelPresenter& board = scene::Scenes::Add("board").Add<DuelPresenter>();
  const wire::CardCatalogue printed = SmallCatalogue();
};

TEST_F(BoardDrawingTest, ACardKeepsItsEntityWhereverItMoves) {
  wire::PlayerView view = SeatView();
  view.Own.Hand = {Card(1), Card(2)};
  board.Show(view, std::nullopt, printed, {});
  CardEntity* drawn = EntityOf(1);
  ASSERT_TRUE(drawn);
  EXPECT_EQ(drawn->Owner().Name(), "card 1");
  EXPECT_EQ(drawn->Owner().Layer(), BoardCards::Layer);
  EXPECT_EQ(drawn->StandingIn(), ZoneKind::Hand);
  EXPECT_EQ(drawn->Side(), PlayerId::One);

  view.Own.Hand = {Card(2)};
  // The first army slot is empty and the card goes to the second, so it changes zone and index
  // together.
  view.Own.Board.Army = {std::nullopt, Card(1)};
  board.Show(view, std::nullopt, printed, {});
  EXPECT_EQ(EntityOf(1), drawn);
  EXPECT_THAT(CardsIn(At(PlayerId::One, ZoneKind::Army, 1)),
              ElementsAre(scene::Handle<CardEntity>(*drawn)));
  EXPECT_EQ(drawn->Owner().Parent(), &board.Zone(At(PlayerId::One, ZoneKind::Army, 1))->Owner());
  EXPECT_EQ(drawn->StandingIn(), ZoneKind::Army);
  EXPECT_FALSE(board.Zone(At(PlayerId::One, ZoneKind::Hand, 1))) << "the second hand slot went";
  // The card left its hand slot but is still on the table, so this is a move and no departure.
  EXPECT_THAT(taker.offered, IsEmpty());

  // Worn, it hangs under its wearer and is still the same entity.
  view.Own.Board.Army = {Wearing(Card(3), {Card(1)})};
  board.Show(view, std::nullopt, printed, {});
  EXPECT_EQ(EntityOf(1), drawn);
  EXPECT_EQ(drawn->Wearer(), EntityOf(3));
  EXPECT_THAT(taker.offered, IsEmpty());
}

TEST_F(BoardDrawingTest, BlanksAreReusedZoneByZoneAndTheSparesLeave) {
  board.Show(OpponentHolding(5, 40), std::nullopt, printed, {});
  const auto deck = IdsIn(At(PlayerId::Two, ZoneKind::MainDeck));
  ASSERT_EQ(deck.size(), 40u);
  EXPECT_EQ(CardsIn(At(PlayerId::Two, ZoneKind::MainDeck))[0]->Owner().Name(), "blank");
  const auto firstHandCard = IdsIn(At(PlayerId::Two, ZoneKind::Hand, 0));
  const CardZone* fifthSlot = board.Zone(At(PlayerId::Two, ZoneKind::Hand, 4));
  // Taken now, because the next view removes the slot and fifthSlot must not be used after it.
  const scene::Handle<CardEntity> fifthBlank = fifthSlot->Cards()[0];

  board.Show(OpponentHolding(4, 40), std::nullopt, printed, {});
  EXPECT_EQ(IdsIn(At(PlayerId::Two, ZoneKind::MainDeck)), deck);
  EXPECT_FALSE(board.Zone(At(PlayerId::Two, ZoneKind::Hand, 4)));
  EXPECT_THAT(taker.offered, IsEmpty()) << "a blank goes with its vanished slot";
  scene::DestroyDoomed();
  EXPECT_FALSE(fifthBlank);

  // The hand grows while the deck shrinks, yet the spare deck blank does not move over: blanks are
  // matched inside their own zone.
  board.Show(OpponentHolding(5, 39), std::nullopt, printed, {});
  EXPECT_EQ(IdsIn(At(PlayerId::Two, ZoneKind::Hand, 0)), firstHandCard);
  EXPECT_NE(IdsIn(At(PlayerId::Two, ZoneKind::Hand, 4))[0], fifthBlank.Id()) << "made anew";
  // The last blank of the pile goes and the other 39 keep their order. It is offered because its
  // zone still stands, unlike the blank that went with its hand slot.
  EXPECT_EQ(IdsIn(At(PlayerId::Two, ZoneKind::MainDeck)),
            std::vector(deck.begin(), deck.end() - 1));
  ASSERT_EQ(taker.offered.size(), 1u);
  EXPECT_EQ(taker.offered[0].Id(), deck.back());
  scene::DestroyDoomed();
  EXPECT_FALSE(taker.offered[0]) << "refused by the taker, it is retired";
}

TEST_F(BoardDrawingTest, ACardPutAwayIntoTheRevealedZoneIsANewEntity) {
  wire::PlayerView view = SeatView();
  view.Own.Hand = {Card(1), Card(2)};
  // Card 2 is in the hand as well as in the reveal. It gets one entity, which stands in the hand,
  // and the list of revealed cards points to it.
  const wire::ControllerReveal shownBoth{PlayerId::One, {Card(2)}};
  board.Show(view, shownBoth, printed, {});
  EXPECT_THAT(board.Revealed(), ElementsAre(scene::Handle<CardEntity>(EntityOf(2))))
      << "where the view places it";
  CardEntity* inHand = EntityOf(1);

  view.Own.Hand = {Card(2)};
  const wire::ControllerReveal putAway{PlayerId::One, {Card(1)}};
  // Set before the next view, since the taker is asked during the drawing. The old entity
  // therefore stays alive and can be compared with the new one.
  taker.keeps = true;
  board.Show(view, putAway, printed, {});
  CardEntity* revealed = EntityOf(1);
  // Card 1 is now only in the reveal. Its old entity leaves the hand and is offered, and a second
  // one with the same id takes its place in the revealed zone.
  EXPECT_NE(revealed, inHand);
  EXPECT_EQ(revealed->StandingIn(), ZoneKind::Revealed);
  EXPECT_THAT(board.Revealed(), ElementsAre(scene::Handle<CardEntity>(revealed)));
  EXPECT_EQ(revealed->Owner().LocalScale(), Vec3(0)) << "the duel screen shows it, not the table";
  ASSERT_EQ(taker.offered.size(), 1u);
  EXPECT_EQ(taker.offered[0].Get(), inHand);
  scene::DestroyDoomed();
  EXPECT_TRUE(taker.offered[0]) << "the taker keeps what it took";

  // Shown again there, it stays that entity.
  board.Show(view, putAway, printed, {});
  EXPECT_EQ(EntityOf(1), revealed);
}

TEST_F(BoardDrawingTest, ASeekRetiresLeavingCardsWithoutOfferingThem) {
  wire::OmniscientView step = ReplayOf();
  step.Near.Own.Hand = {Card(1), Card(2)};
  board.Show(step, printed, {});
  step.Near.Own.Hand = {Card(2)};
  // Seek draws the new step like Show but offers nothing. The taker stays set, so the next Show
  // offers card 2 when it leaves.
  board.Seek(step, printed, {});
  EXPECT_THAT(taker.offered, IsEmpty());
  EXPECT_TRUE(board.HandsDeparturesTo(&taker));

  step.Near.Own.Hand = {};
  board.Show(step, printed, {});
  EXPECT_EQ(taker.offered.size(), 1u);
  board.HandDeparturesTo(nullptr);
  EXPECT_FALSE(board.HandsDeparturesTo(&taker));
}

TEST_F(BoardDrawingTest, AViewItCannotShowLeavesTheTableAsItStood) {
  wire::PlayerView good = SeatView();
  good.Own.Hand = {Card(9), Card(8)};
  board.Show(good, std::nullopt, printed, {});
  const std::set<scene::Identity> drawn = ObjectsOn(board.Owner());
  // Card 1 is in the hand and is also worn by card 2, and one id cannot have two entities.
  wire::PlayerView twice = SeatView();
  twice.Own.Hand = {Card(1)};
  twice.Own.Board.Army = {Wearing(Card(2), {Card(1)})};

  EXPECT_THROW(board.Show(twice, std::nullopt, printed, {}), InvalidOperationError);
  // Pending destruction is carried out first, so the comparison would also catch old objects that
  // the failed drawing had marked for removal, besides new ones it had left behind.
  scene::DestroyDoomed();
  EXPECT_EQ(ObjectsOn(board.Owner()), drawn);
  EXPECT_THAT(CardsIn(At(PlayerId::One, ZoneKind::Hand, 1)),
              ElementsAre(scene::Handle<CardEntity>(EntityOf(8))));
  EXPECT_THAT(taker.offered, IsEmpty());
}

TEST_F(BoardDrawingTest, AReplayOpensTheOtherSeatsCardsButForItsTrapsAndReserve) {
  wire::OmniscientView step = ReplayOf();
  step.Far.Own.Hand = {Card(1, PlayerId::Two)};
  step.Far.Own.Board.Army = {Card(2, PlayerId::Two)};
  step.Far.Own.TrapZones = {Card(3, PlayerId::Two)};
  step.Far.Own.Reserve = {{Card(4, PlayerId::Two), false}};
  step.Near.Own.Hand = {Card(5)};
  board.Show(step, printed, {});
  // Only the far seat's hand and army are opened. Card 5 belongs to the near seat and is not
  // opened either.
  const struct {
    int Id;
    bool Opened;
  } cases[] = {{1, true}, {2, true}, {3, false}, {4, false}, {5, false}};
  for (const auto& card : cases) EXPECT_EQ(EntityOf(card.Id)->Opened(), card.Opened) << card.Id;

  // A second board shows a similar army card from a player's own view, which must leave it closed.
  DuelPresenter& seat = scene::Scenes::Add("seat").Add<DuelPresenter>();
  wire::PlayerView view = SeatView();
  view.Opponent.Board.Army = {Card(2, PlayerId::Two)};
  seat.Show(view, std::nullopt, printed, {});
  EXPECT_FALSE(seat.EntityFor({2})->Opened()) << "only a replay opens cards";
}

TEST_F(BoardDrawingTest, ABoardThatDidNotChangeMakesNoObject) {
  // The view has blanks, a hand card, a reserve card, a worn card and a deck of its own, so a
  // needless new object in one of these places would be noticed.
  wire::PlayerView view = OpponentHolding(3, 20);
  view.Own.Hand = {Card(1)};
  view.Own.Reserve = {{Card(2), false}};
  view.Own.Board.Army = {Wearing(Card(3), {Card(4, PlayerId::One, "blade")})};
  view.Own.Board.MainDeckSize = 12;
  board.Show(view, std::nullopt, printed, {});
  // The components are updated before the objects are gathered, so that what they make in their
  // first update is counted. The same steps follow the second drawing.
  scene::BeginFrame();
  scene::UpdateComponents();
  const std::set<scene::Identity> drawn = ObjectsOn(board.Owner());

  board.Show(view, std::nullopt, printed, {});
  scene::BeginFrame();
  scene::UpdateComponents();
  EXPECT_EQ(ObjectsOn(board.Owner()), drawn);
  // The repeated view still counts as a drawing; what it must not do is make or remove objects.
  EXPECT_EQ(board.Drawings(), 2);
  // Every deck card is an entity, yet the pile draws as its top card and one mesh of rims.
  const CardZone& deck = *board.Zone(At(PlayerId::One, ZoneKind::MainDeck));
  ASSERT_EQ(deck.Cards().size(), 12u);
  // Of the 12 cards the top one is drawn by itself and the other 11 are merged.
  EXPECT_EQ(deck.Owner().Get<DeckBatch>()->Merged(), 11);
}

}  // namespace
}  // namespace quennath::presentation
