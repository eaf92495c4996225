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

}  // namespace
}  // namespace quennath::presentation
