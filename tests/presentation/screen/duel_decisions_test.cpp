/*
 * Checks what DuelDecisions and its DuelPicks publish when a player, or the automatic choice, acts
 * on an offer or a question. The fixture hands offers and questions straight to a board and writes
 * each notification into `heard`; nothing submits them, so the board changes only when a test
 * changes it. That lets a test play the part of a refusal by simply leaving the same offer open.
 * OrderingDuel replaces this with a scripted duel where the loop of submission and verdict itself
 * matters.
 */
#include "presentation/screen/duel_decisions.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "board_views.h"
#include "core/errors.h"
#include "platform/scene/scene.h"
#include "presentation/board/card_entity.h"
#include "presentation/board/card_zone.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/screen/decision_screen.h"
#include "presentation/screen/duel_notifications.h"
#include "presentation/services/duel_preferences.h"
#include "session/duel_session.h"

namespace quennath::presentation {
namespace {

using session::OfferedAction;
using session::OfferedAnswer;
using testing::ElementsAre;
using wire::Asking;
using wire::DuelAction;
using wire::OfferedOption;
using wire::PlayerId;

/// The overlay as the decisions see it, with every answer set by the test.
class Overlay final : public DecisionScreen {
 public:
  bool Driven() const override { return driven; }
  bool ShowingOptions() const override { return showing; }
  bool AutoChoosing() const override { return autoChoosing; }
  bool Looking() const override { return looking; }
  // Compares by address, so `shown` has to hold the very entities of the board that the decisions
  // are built on.
  bool Shows(const CardEntity& card) const override {
    return std::find(shown.begin(), shown.end(), &card) != shown.end();
  }
  void Inspect(CardEntity& card, bool opensAtOnce) override {
    inspected = &card;
    unguarded = opensAtOnce;
  }
  void Marks() override { ++marked; }
  void Reworded() override {}
  void Renumbered() override {}

  bool driven = true;
  bool showing = false;
  bool autoChoosing = true;
  bool looking = false;
  std::vector<const CardEntity*> shown;
  CardEntity* inspected = nullptr;
  bool unguarded = false;
  int marked = 0;
};

std::string Said(const wire::DuelAction& action) { return std::string(action.KindName()); }

/// A seat's board: #1 and #5 in hand, #2 in army slot 0, the opponent's #4 in its slot 1. What
/// the decisions publish is written down in the order it was raised.
class Decisions : public testing::Test {
 protected:
  Decisions() {
    wire::PlayerView view = SeatView(PlayerId::One);
    view.Own.Hand = {Card(1), Card(5)};
    view.Own.Board.Army = {Card(2)};
    view.Opponent.Board.Army = {std::nullopt, Card(4, PlayerId::Two)};
    board.Show(view, std::nullopt, SmallCatalogue(), {});
    // The offer is kept beside the kind because two offers can hold equal actions; only the
    // pointer tells which one was answered.
    notifications.Chosen.connect([this](const OfferedAction& chosen) {
      heard.push_back(Said(chosen.Action()));
      chosenOffers.push_back(chosen.Offer());
    });
    notifications.Answered.connect([this](const OfferedAnswer& answer) {
      heard.push_back("answer " + std::to_string(answer.Ordinal()));
    });
    // Several answers arrive as one notification, written "all 1 2", and so can be told from two
    // single ones, "answer 1" and "answer 2". The numbers are places in the list of options, not
    // card ids.
    notifications.AnsweredAll.connect([this](const std::vector<OfferedAnswer>& answers) {
      std::string all = "all";
      for (const auto& answer : answers) all += " " + std::to_string(answer.Ordinal());
      heard.push_back(all);
    });
    notifications.Cancelled.connect([this] { heard.push_back("cancel"); });
  }

  // Throws for a card the board does not hold, so a wrong id fails the test with its number
  // instead of dereferencing null.
  CardEntity& Entity(int id) {
    CardEntity* entity = board.EntityFor({id});
    if (!entity) throw InvalidOperationError("no card " + std::to_string(id));
    return *entity;
  }

  // Returns the same object that the board was given, so a test can compare offers by identity or
  // hand one in again.
  std::shared_ptr<const session::ActionOffer> Offer(wire::List<DuelAction> actions) {
    auto made = session::ActionOffer::Make(2, PlayerId::One, std::move(actions));
    board.Offered(made);
    return made;
  }

  // A question belongs to the submission that raised it. Here that is the first action of the open
  // offer, so tests list the action that asks first; with no offer open, a bare submission for
  // revision 2 stands in.
  std::shared_ptr<const session::QuestionOffer> Ask(Asking asks,
                                                    wire::List<OfferedOption> options) {
    auto made =
        session::QuestionOffer::Make(2, {.Asks = std::move(asks), .Options = std::move(options)},
                                     board.Offer() ? board.Offer()->At(0).Choose()
                                                   : session::Submission(2, PlayerId::One, 0, {}));
    board.Questioned(made);
    return made;
  }

  // The card must have a play in the open offer: front() of an empty list is undefined.
  std::shared_ptr<const PlayAffordance> PlayOf(const CardEntity& card) {
    return card.Plays().front();
  }

  // The preference is static and outlives the fixture, so it is put back even for tests that never
  // set it; otherwise the outcome would depend on the order in which they run.
  void TearDown() override { DuelPreferences::SetConfirmMultipleChoice(false); }

  DuelPresenter& board = scene::Scenes::Add("board").Add<DuelPresenter>();
  Overlay overlay;
  DuelNotifications notifications;
  // Built from the three members above it, which therefore have to be declared first.
  DuelDecisions decisions{&board, overlay, notifications};
  std::vector<std::string> heard;
  std::vector<std::shared_ptr<const session::ActionOffer>> chosenOffers;
};

TEST_F(Decisions, TheOnlyActionIsTakenOnceForEachOfferObject) {
  // Conceding is not counted as a choice, so passing is the only action here.
  const auto first = Offer({DuelAction::Pass{}, DuelAction::Concede{}});
  EXPECT_TRUE(decisions.Taking());
  decisions.Choose();
  // The second call finds the same offer object and does nothing, as it would on every frame until
  // the duel answers.
  decisions.Choose();
  EXPECT_THAT(heard, ElementsAre("Pass"));

  // An equal offer that follows is another offer, and must not stall the duel.
  const auto second = Offer({DuelAction::Pass{}, DuelAction::Concede{}});
  decisions.Choose();
  EXPECT_THAT(heard, ElementsAre("Pass", "Pass"));
  EXPECT_EQ(chosenOffers.back(), second);
}

TEST_F(Decisions, AChoiceMadeForThePlayerThatIsRefusedIsLeftToThePlayer) {
  Offer({DuelAction::Pass{}, DuelAction::Concede{}});
  decisions.Choose();
  // The engine refused it, and the very same offer stays open.
  EXPECT_FALSE(decisions.Taking());
  decisions.Choose();
  EXPECT_THAT(heard, ElementsAre("Pass"));
}

TEST_F(Decisions, NothingIsChosenForThePlayerWhoHoldsTheOptionsKeyOrHasTurnedItOff) {
  Offer({DuelAction::Pass{}, DuelAction::Concede{}});
  // Each step restores the condition before it, so every call to Choose() is held back by exactly
  // one of them.
  overlay.showing = true;
  decisions.Choose();
  overlay.showing = false;
  overlay.autoChoosing = false;
  decisions.Choose();
  overlay.autoChoosing = true;
  overlay.driven = false;
  decisions.Choose();
  EXPECT_TRUE(heard.empty());
}

TEST_F(Decisions, EndingThePhaseAloneIsTakenOutsideTheActionPhaseOnly) {
  const auto offer = Offer({DuelAction::EndPhase{}, DuelAction::Concede{}});
  // Ending the action phase gives up the chance to act, so it is left to the player; in the other
  // two phases the same offer is settled for them.
  EXPECT_EQ(DuelDecisions::TheOnlyAction(offer.get(), wire::TurnPhase::Action), std::nullopt);
  EXPECT_EQ(DuelDecisions::TheOnlyAction(offer.get(), wire::TurnPhase::Setup), offer->At(0));
  EXPECT_EQ(DuelDecisions::TheOnlyAction(offer.get(), wire::TurnPhase::Cleanup), offer->At(0));
  // The shown view is in its action phase.
  decisions.Choose();
  EXPECT_TRUE(heard.empty());
}

TEST_F(Decisions, AMandatoryTriggerIsTakenWhateverElseIsOffered) {
  wire::PendingTrigger trigger{.Controller = PlayerId::One, .Card = {2}, .CardName = "Wild Boar"};
  // The offer copies the trigger, so making it mandatory afterwards does not change this offer.
  // While it is optional, passing is a second choice and nothing is taken.
  const auto optional = Offer(
      {DuelAction::Pass{}, DuelAction::FireTrigger{.Trigger = trigger}, DuelAction::Concede{}});
  EXPECT_EQ(DuelDecisions::TheOnlyAction(optional.get(), wire::TurnPhase::Action), std::nullopt);
  trigger.Mandatory = true;
  const auto mandatory = Offer(
      {DuelAction::Pass{}, DuelAction::FireTrigger{.Trigger = trigger}, DuelAction::Concede{}});
  // The trigger is taken although Pass stands before it in the offer.
  decisions.Choose();
  EXPECT_THAT(heard, ElementsAre("FireTrigger"));
}

TEST_F(Decisions, AQuestionWithOneOptionIsAnsweredOnce) {
  Offer({DuelAction::PlayCard{.Card = {1}}, DuelAction::Concede{}});
  // The option's value is 2, but the answer is heard as 0, its place in the list.
  Ask(Asking::ArmySlot{}, {OfferedOption::Counted{.Value = 2}});
  decisions.Choose();
  decisions.Choose();
  EXPECT_THAT(heard, ElementsAre("answer 0"));
}

TEST_F(Decisions, ACardDroppedOnASlotAnswersWhereItGoes) {
  const auto offer =
      Offer({DuelAction::PlayCard{.Card = {1}}, DuelAction::Pass{}, DuelAction::Concede{}});
  CardZone* slot = board.Zone({PlayerId::One, ZoneKind::Army, 2});
  ASSERT_TRUE(slot);
  // Publishes the play at once and remembers the slot, since the question of where the card goes
  // comes only afterwards.
  decisions.Take(PlayOf(Entity(1)), slot);
  EXPECT_EQ(decisions.Walking(), wire::CardInstanceId{1});
  Ask(Asking::ArmySlot{}, {OfferedOption::Counted{.Value = 1}, OfferedOption::Counted{.Value = 2}});
  EXPECT_TRUE(decisions.Taking());
  // Slot 2 is the second option, hence "answer 1". The second call finds nothing left to place and
  // publishes nothing.
  decisions.Place();
  decisions.Place();
  EXPECT_THAT(heard, ElementsAre("PlayCard", "answer 1"));
  EXPECT_EQ(decisions.Placing(), nullptr);
}

TEST_F(Decisions, TheStolenCreatureGoingHomeIsPlacedByTheSlotAlone) {
  Offer({DuelAction::ReturnStolenCreature{}, DuelAction::Concede{}});
  // The only action besides conceding, so it is chosen automatically. It names no card, which is
  // why Walking() stays empty below.
  decisions.Choose();
  Ask(Asking::ArmySlot{}, {OfferedOption::Counted{.Value = 1}, OfferedOption::Counted{.Value = 2}});
  EXPECT_EQ(decisions.Walking(), std::nullopt);
  EXPECT_FALSE(decisions.Placeable(&Entity(4))) << "the creature is not the player's to carry";
  // Slot 0 is not among the options, so the press is not taken and nothing is heard for it.
  EXPECT_FALSE(decisions.AnswerWith(board.Zone({PlayerId::One, ZoneKind::Army, 0})));
  EXPECT_TRUE(decisions.AnswerWith(board.Zone({PlayerId::One, ZoneKind::Army, 2})));
  EXPECT_THAT(heard, ElementsAre("ReturnStolenCreature", "answer 1"));
}

TEST_F(Decisions, ConcedingDropsTheOpenQuestionFirst) {
  const auto offer = Offer({DuelAction::PlayCard{.Card = {1}}, DuelAction::Concede{}});
  Ask(Asking::ArmySlot{}, {OfferedOption::Counted{.Value = 1}, OfferedOption::Counted{.Value = 2}});
  // Concede is handed a function that fetches the action, not the action itself. What is heard
  // shows that the question is cancelled before the concession goes out.
  decisions.Concede([&]() -> std::optional<OfferedAction> { return offer->At(1); });
  EXPECT_THAT(heard, ElementsAre("cancel", "Concede"));
}

TEST_F(Decisions, ALongPressOnATileInspectsAndSwallowsTheClickThatEndsIt) {
  Offer({DuelAction::PlayCard{.Card = {1}}, DuelAction::Concede{}});
  Ask(Asking::EquipmentWearer{},
      {OfferedOption::NamedCard{.Card = {2}}, OfferedOption::NamedCard{.Card = {4}}});
  auto tile = ui::Make();
  decisions.PressedOn(tile, &Entity(2));
  EXPECT_EQ(decisions.TakePressedChoice(), &Entity(2));
  // Inspecting ends the press: no card counts as pressed any more, and the click that lifting the
  // pointer will bring is marked to be ignored.
  decisions.InspectChoice(&Entity(2));
  EXPECT_EQ(decisions.TakePressedChoice(), nullptr);
  EXPECT_EQ(overlay.inspected, &Entity(2));
  EXPECT_TRUE(decisions.Swallowed(tile.get()));
  // The mark is used up by the first query, so the next real click on the tile works as usual.
  EXPECT_FALSE(decisions.Swallowed(tile.get()));
}

TEST_F(Decisions, FlipsPayWhatIsOwedAndNoMore) {
  Offer({DuelAction::PlayCard{.Card = {5}}, DuelAction::Concede{}});
  Ask(Asking::ResourcePayment{.Owed = 3},
      {OfferedOption::Flip{{.Card = {1}}, 2}, OfferedOption::Flip{{.Card = {2}}, 2},
       OfferedOption::Flip{{.Card = {4}}, 1}});
  DuelPicks& picks = decisions.Picks();
  // #1 is worth 2 of the 3 owed. Adding #2 would make 4, so that pick is refused and the sum stays
  // at 2.
  EXPECT_TRUE(decisions.AnswerWith(&Entity(1)));
  // Refused, yet the press was the card's own.
  EXPECT_TRUE(decisions.AnswerWith(&Entity(2)));
  EXPECT_EQ(picks.PickedToFlip().size(), 1u);
  EXPECT_EQ(picks.PickedSoFar(), 2);
  // Taking a pick back makes room again.
  EXPECT_TRUE(decisions.AnswerWith(&Entity(1)));
  EXPECT_TRUE(decisions.AnswerWith(&Entity(2)));
  EXPECT_TRUE(heard.empty());

  // Reaching what is owed publishes every pick, in the order picked.
  EXPECT_TRUE(decisions.AnswerWith(&Entity(4)));
  // #2 and #4 make 2 + 1 = 3, the sum owed, and are options 1 and 2. #1, taken back earlier,
  // leaves no trace.
  EXPECT_THAT(heard, ElementsAre("all 1 2"));
}

TEST_F(Decisions, AFlipPlacedAgainIsTheSamePick) {
  Offer({DuelAction::PlayCard{.Card = {5}}, DuelAction::Concede{}});
  const auto question =
      Ask(Asking::ResourcePayment{.Owed = 3},
          {OfferedOption::Flip{{.Card = {1}}, 2}, OfferedOption::Flip{{.Card = {2}}, 2}});
  DuelPicks& picks = decisions.Picks();
  EXPECT_TRUE(decisions.AnswerWith(&Entity(1)));
  // The very question is handed in again, as a narrowing does: its tiles are new.
  board.Questioned(question);
  // The pick is recognised through a tile made after it, so it must not be tied to the tile that
  // was pressed. Pressing the card again therefore removes the pick and brings the sum back to 0.
  EXPECT_TRUE(picks.Marked(*Entity(1).Answers().front()));
  EXPECT_TRUE(decisions.AnswerWith(&Entity(1)));
  EXPECT_EQ(picks.PickedSoFar(), 0);
}

TEST_F(Decisions, ACardAnsweringAQuestionOfSeveralIsPickedNotPublished) {
  Offer({DuelAction::PlayCard{.Card = {5}}, DuelAction::Concede{}});
  Ask(Asking::RefundedCard{.Count = 2},
      {OfferedOption::NamedCard{.Card = {1}}, OfferedOption::NamedCard{.Card = {2}},
       OfferedOption::NamedCard{.Card = {4}}});
  // With a count of 2 the first card is only marked; the second completes the number and publishes
  // both in one notification.
  EXPECT_TRUE(decisions.AnswerWith(&Entity(2)));
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(decisions.AnswerWith(&Entity(4)));
  EXPECT_THAT(heard, ElementsAre("all 1 2"));
}

TEST_F(Decisions, ANarrowedPaymentOfSeveralFlipsIsPaidWithTheNamedCards) {
  const auto offer = Offer({DuelAction::PlayCard{.Card = {5}}, DuelAction::Concede{}});
  const auto question =
      Ask(Asking::ResourcePayment{.Owed = 2},
          {OfferedOption::Flip{{.Card = {1}}, 1}, OfferedOption::Flip{{.Card = {2}}, 1},
           OfferedOption::Flip{{.Card = {4}}, 1}});
  // A tutorial lets only the two flips of its answer be chosen, and nothing of the offer.
  const std::vector<OfferedAnswer> scripted{question->At(0), question->At(1)};
  // Narrowing leaves #4 on the board but without an answer to give. The two flips that remain are
  // worth 1 each, so the first must wait for the second to reach the 2 owed.
  board.Narrow({}, scripted, std::nullopt);
  EXPECT_TRUE(Entity(4).Answers().empty());
  EXPECT_TRUE(decisions.AnswerWith(&Entity(1)));
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(decisions.AnswerWith(&Entity(2)));
  EXPECT_THAT(heard, ElementsAre("all 0 1"));
}

TEST_F(Decisions, WithConfirmationOnFlipsWaitForOk) {
  DuelPreferences::SetConfirmMultipleChoice(true);
  Offer({DuelAction::PlayCard{.Card = {5}}, DuelAction::Concede{}});
  Ask(Asking::RefundedCard{.Count = 1},
      {OfferedOption::NamedCard{.Card = {1}}, OfferedOption::NamedCard{.Card = {2}}});
  DuelPicks& picks = decisions.Picks();
  EXPECT_FALSE(picks.Confirmable());
  // The pick already completes the count of 1, which without the preference would publish it at
  // once.
  decisions.AnswerWith(&Entity(2));
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(picks.Confirmable());
  picks.Confirm();
  // A single confirmed pick goes out as a plain answer, not as a list of one.
  EXPECT_THAT(heard, ElementsAre("answer 1"));
}

TEST_F(Decisions, HandPicksMustStayWithinOneOfferedSet) {
  Offer({DuelAction::ChooseHandPlays{.Cards = {wire::CardInstanceId{1}, wire::CardInstanceId{5}}},
         DuelAction::ChooseHandPlays{.Cards = {wire::CardInstanceId{2}}}, DuelAction::Concede{}});
  DuelPicks& picks = decisions.Picks();
  // #9 is in neither set, so it is refused even as a first pick.
  EXPECT_FALSE(picks.PickHandPlay({9}));
  EXPECT_TRUE(picks.PickHandPlay({1}));
  // Each is in some set, but no set holds both.
  EXPECT_FALSE(picks.PickHandPlay({2}));
  // #1 alone is the start of the set of #1 and #5 but not a whole offered set, so it cannot be
  // confirmed yet.
  EXPECT_FALSE(picks.Confirmable());
  EXPECT_TRUE(picks.PickHandPlay({5}));
  EXPECT_TRUE(picks.Confirmable());
  picks.Confirm();
  EXPECT_THAT(heard, ElementsAre("ChooseHandPlays"));
  // Publishing empties the picks, so they cannot leak into the next choice.
  EXPECT_TRUE(picks.HandPicks().empty());
}

TEST_F(Decisions, AHandSetsSlotQuestionIsAnsweredByPressingTheSlot) {
  Offer({DuelAction::ChooseHandPlays{.Cards = {wire::CardInstanceId{1}, wire::CardInstanceId{5}}},
         DuelAction::Concede{}});
  DuelPicks& picks = decisions.Picks();
  ASSERT_TRUE(picks.PickHandPlay({1}));
  ASSERT_TRUE(picks.PickHandPlay({5}));
  // Publishes the set as one action; the slot question that follows concerns a card of the set,
  // with no single card being carried.
  picks.Confirm();
  Ask(Asking::ArmySlot{}, {OfferedOption::Counted{.Value = 1}, OfferedOption::Counted{.Value = 2}});
  // Only a card played alone is dragged to its place: the slot of a set is pressed.
  EXPECT_FALSE(decisions.Placeable(&Entity(1)));
  EXPECT_TRUE(decisions.AnswerWith(board.Zone({PlayerId::One, ZoneKind::Army, 2})));
  EXPECT_THAT(heard, ElementsAre("ChooseHandPlays", "answer 1"));
}

TEST_F(Decisions, AnOrderedPickIsPlayedAndThenAnswersEachPositionFromTheOrder) {
  for (int id : {1, 2, 5}) overlay.shown.push_back(&Entity(id));
  Offer({DuelAction::PickCardsInOrder{.Revealed = {wire::CardInstanceId{1}, wire::CardInstanceId{2},
                                                   wire::CardInstanceId{5}},
                                      .Picks = 2},
         DuelAction::Concede{}});
  DuelPicks& picks = decisions.Picks();
  EXPECT_TRUE(picks.PickInOrder(&Entity(5)));
  EXPECT_TRUE(picks.PickInOrder(&Entity(1)));
  // Positions of picked cards count from 0, so #1, picked second, is at 1; a card that is not
  // picked gives -1.
  EXPECT_EQ(picks.PositionOf(Entity(1)), 1);
  EXPECT_THAT(heard, ElementsAre("PickCardsInOrder"));
  // Both places are filled and the order has been published, so a third card is refused.
  EXPECT_FALSE(picks.PickInOrder(&Entity(2)));

  const wire::List<OfferedOption> named{OfferedOption::NamedCard{.Card = {1}},
                                        OfferedOption::NamedCard{.Card = {5}}};
  // A position below the first names nothing of the order.
  Ask(Asking::PickedCard{.Position = 0, .Of = 2}, named);
  picks.Ordered();
  // Positions in questions count from 1. The first is #5, option 1 of `named`; the second is #1,
  // option 0.
  Ask(Asking::PickedCard{.Position = 1, .Of = 2}, named);
  picks.Ordered();
  Ask(Asking::PickedCard{.Position = 2, .Of = 2}, named);
  picks.Ordered();
  // Called again with the question still open, it must not answer twice.
  picks.Ordered();
  EXPECT_THAT(heard, ElementsAre("PickCardsInOrder", "answer 1", "answer 0"));
}

/// A duel over the fixture's cards that asks the seat to put two of #1, #2 and #5 in order, and
/// comes to each submission as scripted: a question asked of it, or the verdict given.
class OrderingDuel final : public session::IDuelSession {
 public:
  using Step = std::variant<wire::OfferedQuestion, session::Submitted>;

  // The revision is 4 throughout, so going by the revision alone nothing ever seems to have moved
  // on; only the scripted steps drive the board.
  session::Acting ToAct() override {
    return {.Revision = 4, .ToAct = PlayerId::One, .Result = wire::GameResult::Ongoing{}};
  }
  wire::DuelClock Clock() override { return {}; }
  // The same table as the Decisions fixture lays, so card ids mean the same in both.
  wire::PlayerView View(PlayerId) override {
    wire::PlayerView view = SeatView(PlayerId::One);
    view.Own.Hand = {Card(1), Card(5)};
    view.Own.Board.Army = {Card(2)};
    view.Opponent.Board.Army = {std::nullopt, Card(4, PlayerId::Two)};
    return view;
  }
  std::optional<wire::ControllerReveal> Revealed(PlayerId) override { return std::nullopt; }
  wire::SpectatorView Spectate(PlayerId) override { return {}; }
  // Makes a new offer object on each call, equal in content to the one before.
  std::shared_ptr<const session::ActionOffer> Actions(PlayerId player) override {
    return session::ActionOffer::Make(
        4, player,
        {DuelAction::PickCardsInOrder{.Revealed = {wire::CardInstanceId{1}, wire::CardInstanceId{2},
                                                   wire::CardInstanceId{5}},
                                      .Picks = 2},
         DuelAction::Concede{}});
  }
  session::Recount EventsSince(int, PlayerId) override {
    return session::Recount::Since{.Revision = 4};
  }
  session::Recount SpectatorEventsSince(int) override { return {}; }
  // Takes the next step of the script. A question is wrapped together with the submission that
  // raised it, a verdict is returned as it stands, and an empty script accepts everything. The
  // step is moved out before pop_front(), which destroys the element.
  session::Submitted Submit(const session::Submission& submission) override {
    if (script.empty()) return session::Submitted::Accepted{4};
    Step next = std::move(script.front());
    script.pop_front();
    if (const auto* asked = std::get_if<wire::OfferedQuestion>(&next))
      return session::Submitted::Asks{4, session::QuestionOffer::Make(4, *asked, submission)};
    return std::get<session::Submitted>(next);
  }
  void Dispose() override {}

  // Both positions offer the same two cards, #1 as option 0 and #5 as option 1.
  static wire::OfferedQuestion Position(int position) {
    return {
        .Asks = Asking::PickedCard{.Position = position, .Of = 2},
        .Options = {OfferedOption::NamedCard{.Card = {1}}, OfferedOption::NamedCard{.Card = {5}}}};
  }

  std::deque<Step> script;
};

TEST_F(Decisions, AnOrderTheDuelTurnsDownIsMadeAgainAndConfirmedAgain) {
  struct Case {
    const char* name;
    session::Submitted refusal;
    std::vector<std::string> heard;
  };
  const std::vector<Case> cases{
      // The set was wrong, and the same question is asked again.
      {"refused",
       session::Submitted::Refused{4, wire::ProtocolRule::NoSuchSet, "not that one"},
       {"PickCardsInOrder", "answer 1", "answer 0", "answer 1"}},
      // Against a rule of the game: the question is dropped and the same offer stays.
      {"illegal",
       session::Submitted::Illegal{4, "order.unknown", "no such card"},
       {"PickCardsInOrder", "answer 1", "PickCardsInOrder", "answer 0", "answer 1"}},
  };
  // With confirmation on, filling the last place does not send the order, so the test decides when
  // each attempt starts.
  DuelPreferences::SetConfirmMultipleChoice(true);
  for (const Case& turnedDown : cases) {
    SCOPED_TRACE(turnedDown.name);
    DuelPresenter& seated = scene::Scenes::Add("seated").Add<DuelPresenter>();
    Overlay seen;
    DuelNotifications published;
    DuelDecisions made{&seated, seen, published};
    DuelPicks& picks = made.Picks();
    std::vector<std::string> said;
    // As the seat's owner submits what is published, and the screen's rebuild follows the board.
    published.Chosen.connect([&](const OfferedAction& chosen) {
      said.push_back(Said(chosen.Action()));
      seated.Take(chosen);
    });
    published.Answered.connect([&](const OfferedAnswer& answer) {
      said.push_back("answer " + std::to_string(answer.Ordinal()));
      seated.Answer(answer);
    });
    // Connected before the board is first refreshed, so the picks hear of every change, including
    // the one that brings the verdict.
    seated.Changed.connect([&] { picks.Unordered(); });
    auto duel = std::make_shared<OrderingDuel>();
    duel->script = {OrderingDuel::Position(1), turnedDown.refusal};
    // An illegal verdict drops the question, so the order has to be submitted again and asks for
    // position 1 once more. After a refusal that question is still open and needs no second step.
    if (turnedDown.refusal.Is<session::Submitted::Illegal>())
      duel->script.push_back(OrderingDuel::Position(1));
    duel->script.push_back(OrderingDuel::Position(2));
    seated.Refresh(duel, PlayerId::One, SmallCatalogue());
    const auto card = [&](int id) -> CardEntity& { return *seated.EntityFor({id}); };
    for (int id : {1, 2, 5}) seen.shown.push_back(&card(id));

    ASSERT_TRUE(picks.PickInOrder(&card(5)));
    ASSERT_TRUE(picks.PickInOrder(&card(1)));
    ASSERT_TRUE(picks.Confirmable());
    // #5 goes first and is option 1, so "answer 1" is heard and then turned down by the second
    // step of the script.
    picks.Confirm();
    ASSERT_TRUE(seated.Verdict());

    // Nothing of the refused order stays: numbering starts from the first place again.
    EXPECT_FALSE(picks.OrderConfirmed());
    EXPECT_EQ(picks.PositionOf(card(5)), -1);
    EXPECT_TRUE(picks.PickInOrder(&card(1)));
    EXPECT_TRUE(picks.PickInOrder(&card(5)));
    EXPECT_EQ(picks.PositionOf(card(5)), 1);
    EXPECT_TRUE(picks.Confirmable());
    // Now #1 is first and #5 second, giving "answer 0" and "answer 1". With the script used up the
    // last answer is accepted, and both the verdict and the confirmed order are gone.
    picks.Confirm();

    EXPECT_EQ(said, turnedDown.heard);
    EXPECT_TRUE(duel->script.empty());
    EXPECT_FALSE(seated.Verdict());
    EXPECT_FALSE(picks.OrderConfirmed());
  }
}

TEST_F(Decisions, AnOrderStillBeingSubmittedIsNotTakenForRefused) {
  // A verdict already standing when the order goes out is not the board's word on the order.
  auto duel = std::make_shared<OrderingDuel>();
  duel->script = {session::Submitted::Illegal{4, "order.early", "not yet"}};
  board.Refresh(duel, PlayerId::One, SmallCatalogue());
  // Concedes directly on the board, past the notifications, so `heard` stays empty while the
  // scripted verdict is left standing.
  board.Take(board.Offer()->At(1));
  ASSERT_TRUE(board.Verdict());
  for (int id : {1, 2, 5}) overlay.shown.push_back(&Entity(id));

  // The seat's owner holds what was chosen, and submits it later.
  DuelPicks& picks = decisions.Picks();
  ASSERT_TRUE(picks.PickInOrder(&Entity(2)));
  ASSERT_TRUE(picks.PickInOrder(&Entity(1)));
  ASSERT_THAT(heard, ElementsAre("PickCardsInOrder"));
  // Nothing has been submitted since the order was published, so the standing verdict is older
  // than the order and must not clear it. There is no question to answer yet either, so neither
  // call publishes anything.
  picks.Unordered();
  picks.Ordered();
  EXPECT_TRUE(picks.OrderConfirmed());
  EXPECT_EQ(picks.PositionOf(Entity(1)), 1);
  EXPECT_THAT(heard, ElementsAre("PickCardsInOrder"));
}

TEST_F(Decisions, ANewOfferToOrderIsNumberedAfresh) {
  for (int id : {1, 2, 5}) overlay.shown.push_back(&Entity(id));
  const wire::List<DuelAction> order{
      DuelAction::PickCardsInOrder{.Revealed = {wire::CardInstanceId{1}, wire::CardInstanceId{2}},
                                   .Picks = 1},
      DuelAction::Concede{}};
  Offer(order);
  DuelPicks& picks = decisions.Picks();
  // One pick is all that is asked for, so the first card already sends the order.
  EXPECT_TRUE(picks.PickInOrder(&Entity(1)));
  EXPECT_THAT(heard, ElementsAre("PickCardsInOrder"));

  // Equal in content but a new object, which is what makes the earlier order out of date. Were
  // offers compared by content, #1 would keep its number and #2 would be refused.
  Offer(order);
  picks.Unordered();
  EXPECT_FALSE(picks.OrderConfirmed());
  EXPECT_EQ(picks.PositionOf(Entity(1)), -1);
  EXPECT_TRUE(picks.PickInOrder(&Entity(2)));
  EXPECT_THAT(heard, ElementsAre("PickCardsInOrder", "PickCardsInOrder"));
}

TEST_F(Decisions, TheBudgetIsReadFromTheEffectThatAsked) {
  // The stand-in card set's text carries no budget, so nothing is known.
  Offer({DuelAction::ChooseHandPlays{.Cards = {wire::CardInstanceId{1}}}, DuelAction::Concede{}});
  EXPECT_EQ(decisions.Picks().HandSetBudget(), std::nullopt);
  // An unknown budget does not stop a card from being picked, and the cost is still added up.
  EXPECT_TRUE(decisions.Picks().PickHandPlay({1}));
  EXPECT_EQ(decisions.Picks().HandPicksCost(), Entity(1).Printing()->ResourceValue);
}

TEST_F(Decisions, AfterTheEffectHasLeftTheStackTheBudgetIsReadFromTheNewestPushThatHasOne) {
  wire::CardCatalogue printed = SmallCatalogue();
  // The budget stands only in the rules text, as the number in "total cost is N or less", so it
  // has to be read out of the words.
  auto budgeted = [](std::string id, std::string text) {
    return wire::CatalogueEntry{
        .Id = {std::move(id)}, .Name = "Call", .Kind = wire::CardKind::Spell, .RulesText = text};
  };
  std::vector<wire::CatalogueEntry> printings(printed.Printings.begin(), printed.Printings.end());
  printings.push_back(budgeted("call3", "Play cards whose total cost is 3 or less."));
  printings.push_back(budgeted("call5", "Play cards whose total cost is 5 or less."));
  printed.Printings = wire::List<wire::CatalogueEntry>(printings);
  wire::PlayerView view = SeatView(PlayerId::One);
  view.Own.Hand = {Card(1), Card(5)};
  // #7 carries the budget of 3 and #8 that of 5, so the number returned tells which push was used.
  view.Own.Board.Discard = {Card(7, PlayerId::One, "call3"), Card(8, PlayerId::One, "call5")};
  const auto pushed = [](int card) {
    return wire::EventView::Disclosed{
        .Event = wire::DisclosedEvent::StackPushed{
            .Entry = wire::Resolvable::PendingEffect{.Card = {card}}}};
  };
  // #8 asked last; #1's own push after it names no budget and #7's before it is older.
  board.Show(view, std::nullopt, printed,
             {pushed(7), pushed(8),
              wire::EventView::Disclosed{.Event = wire::DisclosedEvent::StackPopped{}}, pushed(1)});
  ASSERT_TRUE(board.Stack().empty());
  // Reading back from the newest push, #1 names no budget and is passed over, as is the pop; #8 is
  // the next push, giving 5.
  EXPECT_EQ(decisions.Picks().HandSetBudget(), 5);

  // The same cards with #7 pushed after #8 give 3, so it is the order of the events that decides,
  // not the larger budget or the higher id.
  board.Show(view, std::nullopt, printed, {pushed(8), pushed(7), pushed(1)});
  EXPECT_EQ(decisions.Picks().HandSetBudget(), 3);
}

}  // namespace
}  // namespace quennath::presentation
