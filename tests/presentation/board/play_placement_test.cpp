// Offers and questions handed to a drawn board, and where each entry hangs.

#include "presentation/board/play_placement.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board_views.h"
#include "core/errors.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "presentation/board/card_entity.h"
#include "presentation/board/card_zone.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/board/duel_side.h"
#include "session/offers.h"

namespace quennath::presentation {
namespace {

using session::OfferedAction;
using session::OfferedAnswer;
using testing::ElementsAre;
using testing::IsEmpty;
using wire::Asking;
using wire::DuelAction;
using wire::OfferedOption;
using wire::PlayerId;

/// Stands in for a card's highlight: counts its refreshes and what the card offered at the last.
class Glow final : public CardCompanion {
 public:
  // Reads the lists at the moment of the refresh, so `shown` tells whether the card was refreshed
  // after its lists were filled or emptied. A count of refreshes alone could not show that order.
  void Refresh() override {
    ++refreshes;
    const auto& card = Owner().Get<CardEntity>();
    shown = card ? card->Plays().size() + card->Answers().size() : 0;
  }
  int refreshes = 0;
  std::size_t shown = 0;
};

// The controller is seat One even when the card is the opponent's #4, so a trigger that hangs on
// #4 shows that the card decides the place and not the controller.
wire::PendingTrigger TriggerOf(int card) {
  return {.Controller = PlayerId::One, .Card = {card}, .CardName = "Wild Boar"};
}

/// One seat's board: #1 in hand, #2 in army slot 0 wearing #3, the opponent's #4 in its slot 1.
class Placement : public testing::Test {
 protected:
  Placement() {
    wire::PlayerView view = SeatView(PlayerId::One);
    view.Own.Hand = {Card(1)};
    view.Own.Board.Army = {Wearing(Card(2), {Card(3, PlayerId::One, "blade")})};
    view.Opponent.Board.Army = {std::nullopt, Card(4, PlayerId::Two)};
    board.Show(view, std::nullopt, SmallCatalogue(), {});
    // Connected after the first drawing, so `changes` starts at zero for every test.
    board.Changed.connect([this] { ++changes; });
    // Entities can be looked up once the view is drawn. The glows are added in id order, so
    // glows[i] belongs to card #(i + 1).
    for (int id : {1, 2, 3, 4}) {
      CardEntity& card = Entity(id);
      Glow& glow = card.Owner().Add<Glow>();
      card.LitBy(glow);
      glows.push_back(&glow);
    }
  }

  // Throws on a missing card instead of using ASSERT_TRUE, which cannot stand in a function that
  // returns a value.
  CardEntity& Entity(int id) {
    CardEntity* entity = board.EntityFor({id});
    EXPECT_TRUE(entity) << id;
    if (!entity) throw InvalidOperationError("no card " + std::to_string(id));
    return *entity;
  }

  // Gives the kind of each action, not its worded label, in list order, so that ElementsAre checks
  // the order as well.
  static std::vector<std::string> Labels(const PlayAffordances& plays) {
    std::vector<std::string> labels;
    for (const auto& play : plays) labels.push_back(std::string(play->Action().KindName()));
    return labels;
  }

  // An ordinal is the option's position in its question. Reading it shows which option landed in a
  // list even when several look alike.
  static std::vector<int> Ordinals(const AnswerAffordances& answers) {
    std::vector<int> ordinals;
    for (const auto& answer : answers) ordinals.push_back(answer->Offered().Ordinal());
    return ordinals;
  }

  CardZone& ArmySlot(PlayerId owner, int slot) {
    CardZone* zone = board.Zone({owner, ZoneKind::Army, slot});
    if (!zone) throw InvalidOperationError("no army slot " + std::to_string(slot));
    return *zone;
  }

  /// Every affordance anywhere on the board.
  std::size_t Everywhere() {
    // Cards are counted by id and not by zone, so the equipment #3 counts on its own although #2
    // wears it. Compared with the size of an offer, the sum shows that no entry was dropped or
    // hung twice. All four cards must be on the board, as Entity throws otherwise.
    std::size_t count = board.Plays().size() + board.Answers().size();
    for (const auto& side : board.Sides()) count += side->Answers().size();
    for (const auto& zone : board.Zones()) count += zone->Answers().size();
    for (int id : {1, 2, 3, 4}) count += Entity(id).Plays().size() + Entity(id).Answers().size();
    return count;
  }

  // Every question follows from the offer's first action, EndPhase, whatever it asks. These tests
  // look at where its options hang, not at the action that led to it.
  std::shared_ptr<const session::QuestionOffer> Question(Asking asks,
                                                         wire::List<OfferedOption> options) {
    return session::QuestionOffer::Make(2, {.Asks = std::move(asks), .Options = std::move(options)},
                                        offer->At(0).Choose());
  }

  DuelPresenter& board = scene::Scenes::Add("board").Add<DuelPresenter>();
  std::vector<Glow*> glows;
  int changes = 0;
  // The tests pick entries by ordinal: 0 EndPhase, 1 PlayCard #1, 2 Attack, 3 Equip, 4
  // FireTrigger, 5 DeclineTrigger, 6 UseQuickEffect, 7 PlayCard #99, 8 ChooseHandPlays, 9 Concede.
  // Card #99 is in no zone of the view and stands for a card the board cannot show. A new action
  // belongs at the end, or these numbers shift.
  const std::shared_ptr<const session::ActionOffer> offer = session::ActionOffer::Make(
      2, PlayerId::One,
      {DuelAction::EndPhase{}, DuelAction::PlayCard{.Card = {1}},
       DuelAction::Attack{.Attacker = {2}, .Target = wire::CardInstanceId{4}},
       DuelAction::Equip{.Equipment = {3}}, DuelAction::FireTrigger{.Trigger = TriggerOf(2)},
       DuelAction::DeclineTrigger{.Trigger = TriggerOf(2)},
       DuelAction::UseQuickEffect{.Effect = TriggerOf(4)}, DuelAction::PlayCard{.Card = {99}},
       DuelAction::ChooseHandPlays{.Cards = {wire::CardInstanceId{1}}}, DuelAction::Concede{}});
};

TEST_F(Placement, EachActionHangsOnTheCardItIsAboutInTheOrderOfTheOffer) {
  board.Offered(offer);

  // ChooseHandPlays stays on the board although it lists #1, because it is about a set of cards
  // and not about one. The four entries here and the 1 + 3 + 1 + 1 on the cards make up the ten of
  // the offer.
  EXPECT_THAT(Labels(board.Plays()),
              ElementsAre("EndPhase", "PlayCard", "ChooseHandPlays", "Concede"));
  EXPECT_EQ(board.Plays()[1]->Action().Get<DuelAction::PlayCard>().Card.Value, 99);
  EXPECT_THAT(Labels(Entity(1).Plays()), ElementsAre("PlayCard"));
  // The attack hangs on its attacker, never on its target.
  EXPECT_THAT(Labels(Entity(2).Plays()), ElementsAre("Attack", "FireTrigger", "DeclineTrigger"));
  EXPECT_THAT(Labels(Entity(3).Plays()), ElementsAre("Equip"));
  EXPECT_THAT(Labels(Entity(4).Plays()), ElementsAre("UseQuickEffect"));
  EXPECT_EQ(Everywhere(), offer->Count());
  EXPECT_EQ(changes, 1);
  // Worded through the play wording: a card the board cannot show is a face-down card.
  EXPECT_EQ(board.Plays()[1]->Label(), "Play a face-down card");
  EXPECT_EQ(Entity(1).Plays()[0]->Label(), "Play Card");
  // Every card was repainted with its lists in place, equipment included.
  for (Glow* glow : glows) EXPECT_GE(glow->refreshes, 1);
  // glows[1] is on #2, which holds Attack, FireTrigger and DeclineTrigger; glows[2] is on #3,
  // which holds Equip alone.
  EXPECT_EQ(glows[1]->shown, 3u);
  EXPECT_EQ(glows[2]->shown, 1u);
}

TEST_F(Placement, ALaterOfferLeavesNothingOfTheFirstAnywhere) {
  board.Offered(offer);
  const auto next = session::ActionOffer::Make(3, PlayerId::One, {DuelAction::Pass{}});
  board.Offered(next);

  EXPECT_EQ(Everywhere(), 1u);
  ASSERT_EQ(board.Plays().size(), 1u);
  EXPECT_EQ(board.Plays()[0]->Offered(), next->At(0));
  // A card that loses its plays has to be refreshed after its list is emptied, or its glow would
  // still hold the count from the first offer.
  for (Glow* glow : glows) EXPECT_EQ(glow->shown, 0u);
  EXPECT_EQ(changes, 2);
}

TEST_F(Placement, AnswersHangOnTheirCardSideOrSlotAndTheRestOnTheBoard) {
  board.Offered(offer);
  // The ordinals run from 0 for card #4 to 7 for the count. Card #99 is again one the board does
  // not show.
  board.Questioned(
      Question(Asking::PayloadChoice{},
               {OfferedOption::NamedCard{.Card = {4}}, OfferedOption::NamedCard{.Card = {99}},
                OfferedOption::NamedPlayer{.Player = PlayerId::One},
                OfferedOption::NamedPlayer{.Player = PlayerId::Two},
                OfferedOption::NamedCard{.Card = {3}}, OfferedOption::Flip{{.Card = {1}}, 2},
                OfferedOption::NamedPosition{.Position = 0}, OfferedOption::Counted{.Value = 1}}));

  EXPECT_THAT(Ordinals(Entity(4).Answers()), ElementsAre(0));
  EXPECT_THAT(Ordinals(Entity(3).Answers()), ElementsAre(4));
  // A Reserve card to flip hangs on its card, where the player presses to pick it.
  EXPECT_THAT(Ordinals(Entity(1).Answers()), ElementsAre(5));
  EXPECT_THAT(Ordinals(board.Side(PlayerId::One).Answers()), ElementsAre(2));
  EXPECT_THAT(Ordinals(board.Side(PlayerId::Two).Answers()), ElementsAre(3));
  // A count outside a slot question is a number.
  EXPECT_THAT(Ordinals(board.Answers()), ElementsAre(1, 6, 7));
  EXPECT_EQ(board.Answers()[0]->Label(), "A face-down card");
  EXPECT_EQ(Entity(4).Answers()[0]->Label(), "Card");
  // The count of 1 would point at army slot 1 if the question asked for a slot. A payload choice
  // does not, so the slot stays empty.
  EXPECT_THAT(Ordinals(ArmySlot(PlayerId::One, 1).Answers()), IsEmpty());
  EXPECT_EQ(Everywhere(), 8u);
  // The offer stays open under its question, and its plays are gone.
  EXPECT_EQ(board.Offer(), offer);
  EXPECT_THAT(Entity(1).Plays(), IsEmpty());
  EXPECT_EQ(changes, 2);
}

TEST_F(Placement, ACountedAnswerToASlotQuestionHangsOnTheViewersSlotAndAnyOtherOnTheBoard) {
  for (auto asks : {Asking(Asking::ArmySlot{}), Asking(Asking::TrapZone{})}) {
    const ZoneKind kind = asks.Is<Asking::ArmySlot>() ? ZoneKind::Army : ZoneKind::TrapZone;
    SCOPED_TRACE(NameOf(kind));
    // The engine's word is not trusted to be a slot: a negative one hangs on the board like a slot
    // the board lacks, and the rest of the question is still placed.
    board.Questioned(
        Question(asks, {OfferedOption::Counted{.Value = 2}, OfferedOption::Counted{.Value = -1},
                        OfferedOption::Counted{.Value = 0}, OfferedOption::Counted{.Value = 7}}));

    // Value and ordinal are different things here: ordinal 0 counts 2 and goes to slot 2, ordinal
    // 2 counts 0 and goes to slot 0. The values -1 and 7 match no slot, which leaves ordinals 1
    // and 3 to the board.
    EXPECT_THAT(Ordinals(board.Zone({PlayerId::One, kind, 2})->Answers()), ElementsAre(0));
    EXPECT_THAT(Ordinals(board.Zone({PlayerId::One, kind, 0})->Answers()), ElementsAre(2));
    EXPECT_THAT(Ordinals(board.Zone({PlayerId::Two, kind, 2})->Answers()), IsEmpty());
    EXPECT_THAT(Ordinals(board.Answers()), ElementsAre(1, 3));
    // In the second round this also shows that the army slots gave up the answers of the first
    // question.
    EXPECT_EQ(Everywhere(), 4u);
  }
}

TEST_F(Placement, ANarrowingPlacesOnlyWhatItAdmitsAndRedistributesOnlyWhenItChanges) {
  board.Offered(offer);
  const std::vector<OfferedAction> attack{offer->At(2)};
  board.Narrow(attack, {}, 3);

  EXPECT_THAT(Labels(Entity(2).Plays()), ElementsAre("Attack"));
  EXPECT_EQ(Everywhere(), 1u);
  EXPECT_EQ(changes, 2);
  // The same entries with another landing slot: nothing is hung anew and no change is raised, yet
  // Lands follows the new slot at once.
  board.Narrow(attack, {}, 4);
  EXPECT_EQ(changes, 2);
  EXPECT_FALSE(board.Lands(&ArmySlot(PlayerId::One, 3)));
  EXPECT_TRUE(board.Lands(&ArmySlot(PlayerId::One, 4)));

  // A narrowing to nothing leaves every list empty and drops every glow.
  board.Narrow({}, {}, std::nullopt);
  EXPECT_EQ(Everywhere(), 0u);
  for (Glow* glow : glows) EXPECT_EQ(glow->shown, 0u);
  EXPECT_FALSE(board.Conceding());
  EXPECT_EQ(changes, 3);

  board.Widen();
  EXPECT_EQ(Everywhere(), offer->Count());
  EXPECT_EQ(board.Conceding(), offer->At(9));
  EXPECT_EQ(changes, 4);
  // With no narrowing left to lift, a second Widen raises nothing.
  board.Widen();
  EXPECT_EQ(changes, 4);
}

TEST_F(Placement, ANarrowingWithNothingOpenIsKeptSilentlyAndHoldsForTheNextOffer) {
  board.Narrow({}, {}, std::nullopt);
  // No offer or question is open yet, so there is nothing to redistribute and no change to raise.
  EXPECT_EQ(changes, 0);
  board.Offered(offer);
  EXPECT_EQ(Everywhere(), 0u);
  // A drawing keeps the narrowing, but drops the offer and its affordances without a word.
  board.Widen();
  board.Show(SeatView(PlayerId::One), std::nullopt, SmallCatalogue(), {});
  EXPECT_FALSE(board.Offer());
  // Reads the board's own list instead of Everywhere(), which needs the fixture's four cards; this
  // view is not given them.
  EXPECT_EQ(board.Plays().size(), 0u);
  // One change came from Offered and one from Widen; Show added none.
  EXPECT_EQ(changes, 2);
}

TEST_F(Placement, HandingInSetsTheOfferAndQuestionAndEachRaisesOneChange) {
  const auto question = Question(Asking::FoundCard{}, {OfferedOption::NamedCard{.Card = {1}}});
  board.Offered(offer);
  board.Questioned(question);
  EXPECT_EQ(board.Offer(), offer);
  EXPECT_EQ(board.Question(), question);
  EXPECT_EQ(changes, 2);

  // Settled clears the offer and the question together and raises a single change for both.
  board.Settled();
  EXPECT_FALSE(board.Offer());
  EXPECT_FALSE(board.Question());
  EXPECT_EQ(Everywhere(), 0u);
  EXPECT_EQ(changes, 3);
  // Announce raises a change although nothing on the board is different.
  board.Announce();
  EXPECT_EQ(changes, 4);

  // The null is refused before anything is touched: the error names the parameter and the count of
  // changes stays at 4.
  EXPECT_THAT([&] { board.Offered(nullptr); }, testing::Throws<ArgumentError>(testing::Property(
                                                   &ArgumentError::Parameter, "offered")));
  EXPECT_EQ(changes, 4);
}

TEST_F(Placement, TheWordsOfTheOpenOfferAndQuestionAndTheCardsTheyName) {
  EXPECT_FALSE(board.Expected());
  EXPECT_FALSE(board.Asked());
  board.Offered(offer);
  EXPECT_TRUE(board.Expected());
  EXPECT_FALSE(board.Asked());
  board.Questioned(Question(Asking::ArmySlot{}, {OfferedOption::Counted{.Value = 0}}));
  EXPECT_TRUE(board.Asked());

  // The attack gives its attacker #2 and the quick effect its card #4. Null comes back for two
  // reasons: #99 is named but not shown, and EndPhase names no card.
  EXPECT_EQ(board.CardNamedBy(offer->At(2).Action()), &Entity(2));
  EXPECT_EQ(board.CardNamedBy(offer->At(6).Action()), &Entity(4));
  EXPECT_EQ(board.CardNamedBy(offer->At(7).Action()), nullptr);
  EXPECT_EQ(board.CardNamedBy(offer->At(0).Action()), nullptr);
  EXPECT_EQ(board.CardNamedBy(OfferedOption(OfferedOption::NamedCard{.Card = {4}})), &Entity(4));
  EXPECT_EQ(board.CardNamedBy(OfferedOption(OfferedOption::NamedPlayer{})), nullptr);
}

TEST(PlayPlacementNames, TheCardEachActionIsAbout) {
  // Names reads the action alone and needs no board, so the ids are free. Almost every case has
  // its own id to show which field was read: the attack carries 2 and 3 and must give 2, the
  // attacker.
  const struct {
    DuelAction action;
    std::optional<int> card;
  } cases[] = {
      {DuelAction::PlayCard{.Card = {1}}, 1},
      {DuelAction::Attack{.Attacker = {2}, .Target = wire::CardInstanceId{3}}, 2},
      {DuelAction::Block{.Blocker = {4}}, 4},
      {DuelAction::Equip{.Equipment = {5}}, 5},
      {DuelAction::SetTrap{.Card = {6}}, 6},
      {DuelAction::FireTrigger{.Trigger = TriggerOf(7)}, 7},
      {DuelAction::DeclineTrigger{.Trigger = TriggerOf(8)}, 8},
      {DuelAction::UseQuickEffect{.Effect = TriggerOf(9)}, 9},
      {DuelAction::ChooseHandPlays{.Cards = {wire::CardInstanceId{1}}}, std::nullopt},
      {DuelAction::Concede{}, std::nullopt},
      {DuelAction{}, std::nullopt},
  };
  for (const auto& [action, card] : cases) {
    // An action that holds no kind at all, the last case, gives no card and does not throw.
    const auto named = PlayPlacement::Names(action);
    EXPECT_EQ(named ? std::optional(named->Value) : std::nullopt, card) << action;
  }
}

}  // namespace
}  // namespace quennath::presentation
