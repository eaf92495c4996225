// The duel's words read a real drawing through the board presenter.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "board_views.h"
#include "core/errors.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "presentation/board/duel_presenter.h"
#include "session/offers.h"
#include "words/duel/event_words.h"
#include "words/duel/play_words.h"

namespace quennath::presentation {
namespace {

using wire::DisclosedEvent;
using wire::DuelAction;
using wire::EventView;
using wire::PlayerId;
using wire::ZoneRef;
using words::EventWords;
using words::PlayWords;

// Renames the effective card to match the "boar" printing, since Card alone would call it "Card".
wire::CardView Boar(int id) {
  wire::CardView card = Card(id);
  card.Effective->Name = "Wild Boar";
  return card;
}

EventView Drawn(int card) {
  return EventView::Disclosed{DisclosedEvent::CardMoved{.Card = {card},
                                                        .From = ZoneRef::MainDeck{PlayerId::One},
                                                        .To = ZoneRef::Hand{PlayerId::One}}};
}

// The starting table has boar 7 in One's hand, boar 5 in One's army wearing blade 6, and two cards
// in the opponent's hand known by count alone.
class BoardWordsTest : public testing::Test {
 protected:
  BoardWordsTest() {
    view.Own.Hand = {Boar(7)};
    view.Own.Board.Army = {Wearing(Boar(5), {Card(6, PlayerId::One, "blade")})};
    view.Opponent.HandCount = 2;
  }

  DuelPresenter& board = scene::Scenes::Add("board").Add<DuelPresenter>();
  // The same object as the board, seen through the interface that the words use, so each Show
  // changes what it answers.
  const words::IBoardWords& words = board;
  const wire::CardCatalogue printed = SmallCatalogue();
  wire::PlayerView view = SeatView();
};

TEST_F(BoardWordsTest, NamesTheCardsTheBoardShowsFaceUpAndNoOthers) {
  // Before the first Show there is no viewer to name, so Viewer throws, while Attacker simply
  // answers with nothing.
  EXPECT_THROW((void)words.Viewer(), InvalidOperationError);
  EXPECT_FALSE(words.Attacker());
  const wire::ControllerReveal shown{PlayerId::One, {Card(8)}};
  // Card 8 is in none of the view's zones and reaches the board through the reveal alone.
  board.Show(view, shown, printed, {Drawn(7)});

  const auto inHand = words.CardFor({7});
  ASSERT_TRUE(inHand);
  EXPECT_EQ(inHand->DisplayName, "Wild Boar");
  EXPECT_EQ(inHand->Card->Id, wire::CardInstanceId{7});
  ASSERT_TRUE(inHand->Printing);
  EXPECT_EQ(inHand->Printing->Name, "Wild Boar");
  EXPECT_EQ(inHand->Standing, ZoneRef(ZoneRef::Hand{PlayerId::One}));
  EXPECT_EQ(words.CardFor({6})->Standing, ZoneRef(ZoneRef::Army{PlayerId::One}))
      << "equipment stands at its wearer's zone";
  // With no zone to stand in, the revealed card gets an empty reference but can still be looked
  // up.
  EXPECT_EQ(words.CardFor({8})->Standing, ZoneRef()) << "revealed to the viewer alone";
  EXPECT_FALSE(words.CardFor({99}));
  EXPECT_EQ(words.Viewer(), PlayerId::One);

  EXPECT_EQ(EventWords::Happened(Drawn(7), words), "WILD BOAR WAS DRAWN");
  // Only a board that reads its own session recounts a recent batch; a shown one has none.
  EXPECT_TRUE(words.Recent().empty());
  EXPECT_EQ(EventWords::Latest(&words), std::nullopt);
  EXPECT_EQ(PlayWords::Action(DuelAction::PlayCard{.Card = {7}}, words).Label, "Play Wild Boar");
  // An id the board does not know gets a face-down wording, so the label gives no name away and
  // does not fail.
  EXPECT_EQ(PlayWords::Action(DuelAction::PlayCard{.Card = {99}}, words).Label,
            "Play a face-down card");
  const auto offer = session::ActionOffer::Make(
      3, PlayerId::One,
      {DuelAction::PlayCard{.Card = {7}}, DuelAction::EndPhase{}, DuelAction::Concede{}});
  // The offer has three entries but the sentence names two: conceding is left out of what the
  // player is expected to do.
  EXPECT_EQ(PlayWords::Expected(*offer, words), "Play a card from your hand or end the phase");

  // Once the card goes back into the deck it is a blank there, and no card to the words.
  view.Own.Hand = {};
  view.Own.Board.MainDeckSize = 1;
  board.Show(view, std::nullopt, printed, {});
  EXPECT_FALSE(words.CardFor({7}));
  // The very event that had a sentence above has none now, because its wording depends on the card
  // still being known to the board.
  EXPECT_EQ(EventWords::Happened(Drawn(7), words), std::nullopt);
  EXPECT_EQ(PlayWords::Action(DuelAction::PlayCard{.Card = {7}}, words).Label,
            "Play a face-down card");
}

TEST_F(BoardWordsTest, ReadsTheBattlesAttackerAndTheToss) {
  // Card 5 is the boar in One's army, so the attacker can be both identified and named.
  view.Battle = wire::BattleView{.AttackingPlayer = PlayerId::One, .Attacker = {5}};
  board.Show(view, std::nullopt, printed, {});
  EXPECT_EQ(words.Attacker(), wire::CardInstanceId{5});
  EXPECT_EQ(PlayWords::Action(DuelAction::Attack{.Attacker = {5}}, words).Label,
            "Attack with Wild Boar");
  EXPECT_FALSE(words.Toss());
  const wire::CoinToss toss(PlayerId::Two, PlayerId::One, std::nullopt, 10.0, std::nullopt);
  // The toss is handed over separately and is not part of the view, so showing a view alone leaves
  // it empty.
  board.SetToss(toss, 1);
  EXPECT_EQ(words.Toss(), toss);
  EXPECT_FALSE(words.Redirecting());
}

}  // namespace
}  // namespace quennath::presentation
