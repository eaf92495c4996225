/*
 * Checks TutorialChoices, which answers a duel's decisions from a script, either unattended or
 * together with a person. A chooser call matches the step at the cursor against the offer,
 * publishes a moment for it, waits for callouts, pace or the person as the step requires, and
 * returns the index of the matching entry; the cursor, read through Next, then moves on. In the
 * attended tests that call runs on a worker thread, while the test thread reads Current,
 * acknowledges callouts and moves through the HandedChoices both sides share. An abandoned call
 * returns -1 or Abandoned, and a decision that does not fit the step throws
 * TutorialDivergedException and leaves the cursor where it was.
 */
#include "hosting/tutorials/tutorial_choices.h"

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/clock.h"
#include "core/errors.h"
#include "core/json.h"
#include "hosting/handed_choices.h"
#include "hosting/tutorials/tutorial.h"
#include "hosting/tutorials/tutorial_wire.h"
#include "session/offers.h"
#include "wire/actions.h"
#include "wire/questions.h"

namespace quennath::hosting {
namespace {

using namespace std::chrono_literals;
using session::ActionOffer;
using session::OfferedAction;
using session::OfferedAnswer;
using session::QuestionOffer;
using wire::CardInstanceId;
using wire::DuelAction;
using wire::OfferedOption;
using wire::PlayerId;

DuelAction Play(PlayerId seat, int card) {
  return DuelAction::PlayCard{.Player = seat, .Card = CardInstanceId{card}};
}

DuelAction Pass(PlayerId seat) { return DuelAction::Pass{.Player = seat}; }

OfferedOption Slot(int value) { return OfferedOption::Counted{.Value = value}; }

OfferedOption Card(int card) { return OfferedOption::NamedCard{.Card = CardInstanceId{card}}; }

// The texts count from 1 but a moment's Showing counts from 0, so "callout 1" is up while Showing
// is 0.
std::vector<TutorialCallout> Says(int count) {
  std::vector<TutorialCallout> callouts;
  for (int at = 1; at <= count; ++at)
    callouts.push_back(
        {TutorialText::InEnglish("callout " + std::to_string(at)), std::nullopt, std::nullopt});
  return callouts;
}

/// A tutorial the person plays from seat One, with `steps`.
std::shared_ptr<const Tutorial> Script(std::vector<TutorialStep> steps) {
  // The decklists are empty because no duel is opened in these tests; the offers are built by
  // hand, and what matters is the person's seat and the steps.
  return std::make_shared<const Tutorial>(
      7, PlayerId::One, json::Document::Parse(R"({"mainDeck":[],"nexusDeck":[]})"),
      json::Document::Parse(R"({"mainDeck":[],"nexusDeck":[]})"),
      TutorialOpponent{TutorialText::InEnglish("Mora"), std::nullopt}, std::move(steps));
}

std::vector<OfferedAction> Offer(PlayerId seat, wire::List<DuelAction> actions) {
  // The offer keeps the order of `actions`, and the tests read the chooser's results as indexes
  // into it.
  return ActionOffer::Make(3, seat, std::move(actions))->Actions();
}

std::vector<OfferedAnswer> Question(wire::Asking asks, std::vector<OfferedOption> options,
                                    PlayerId seat = PlayerId::One) {
  return QuestionOffer::Make(4, {.Asks = std::move(asks), .Options = std::move(options)},
                             {3, seat, 0, {}})
      ->Options();
}

std::vector<OfferedAnswer> Slots(int count, PlayerId seat = PlayerId::One) {
  std::vector<OfferedOption> options;
  // Values start at 1 and indexes at 0, so Slot(2) is entry 1 of the question.
  for (int value = 1; value <= count; ++value) options.push_back(Slot(value));
  return Question(wire::Asking::ArmySlot{}, options, seat);
}

// Gives the same texts, in the same order, as a divergence lists for an offer of actions.
std::vector<std::string> TextsOf(std::span<const OfferedAction> offered) {
  std::vector<std::string> texts;
  for (const OfferedAction& each : offered) texts.push_back(TutorialWire::Encode(each.Action()));
  return texts;
}

/// Real time, for what the seat thread does on its own: it has no clock of ours to wait on.
template <class Condition>
bool Eventually(Condition condition) {
  // Gives up after 3000 sleeps of a millisecond, so three seconds or somewhat more, and returns as
  // soon as the condition holds.
  for (int round = 0; round < 3000; ++round) {
    if (condition()) return true;
    std::this_thread::sleep_for(1ms);
  }
  // One more look after the last sleep, so a change made during it still counts.
  return condition();
}

/// The seat thread asks on a worker, while the test plays the scene: it reads the moment,
/// acknowledges callouts and answers through the person's chooser.
class TutorialSeat : public testing::Test {
 protected:
  // Has to come before Acts or Answers, which use `choices` on the worker. With the default pace
  // of zero, no step is held back by time.
  void Make(std::vector<TutorialStep> steps, Seconds pace = Seconds::zero()) {
    choices = std::make_shared<TutorialChoices>(Script(std::move(steps)), person, pace);
  }

  // The offer is moved into the task because the worker goes on after this function has returned.
  // The future's destructor waits for the worker, so a test must let the call end, by a move or by
  // Dispose, before the future goes out of scope.
  std::future<int> Acts(PlayerId seat, std::vector<OfferedAction> offered) {
    return std::async(std::launch::async, [this, seat, offered = std::move(offered)] {
      return choices->ChooseAction(seat, offered);
    });
  }

  // Choose gives one index and ChooseSeveral a list. The single index is wrapped so that both come
  // back alike; a question given up reads as {-1}.
  std::future<std::vector<int>> Answers(PlayerId seat, std::vector<OfferedAnswer> options,
                                        bool several) {
    return std::async(std::launch::async, [this, seat, options = std::move(options), several] {
      if (several) return choices->ChooseSeveral(seat, options);
      return std::vector<int>{choices->Choose(seat, options)};
    });
  }

  /// The moment published for `step`, once the seat thread has published it.
  std::shared_ptr<const TutorialMoment> MomentOf(int step) {
    // Polls Current until the step matches. If that never happens, the last value read is
    // returned, which is null or the moment of another step.
    std::shared_ptr<const TutorialMoment> moment;
    Eventually([&] {
      moment = choices->Current();
      return moment && moment->Step() == step;
    });
    return moment;
  }

  // The worker asks in its own time, so a test waits here before it takes a move or answers for
  // the person.
  bool PersonAsked() {
    return Eventually([&] { return person->Pending().has_value(); });
  }

  // Shared with the chooser: what the chooser asks shows up in Pending, and what the test takes
  // here goes back to the waiting worker.
  std::shared_ptr<HandedChoices> person = std::make_shared<HandedChoices>();
  std::shared_ptr<TutorialChoices> choices;
};

// True when the call has not returned within 30 milliseconds of real time. This relies on the
// tasks being started with std::launch::async, as a deferred future would report that state and
// never a timeout.
template <class T>
bool Waiting(std::future<T>& future) {
  return future.wait_for(30ms) == std::future_status::timeout;
}

TEST(TutorialChooser, RefusesNoScriptNoPersonAndANegativePace) {
  const auto script = Script({});
  const auto person = std::make_shared<HandedChoices>();
  EXPECT_THAT(
      [&] { TutorialChoices(nullptr, person); },
      testing::Throws<ArgumentError>(testing::Property(&ArgumentError::Parameter, "tutorial")));
  EXPECT_THAT(
      [&] { TutorialChoices(script, nullptr); },
      testing::Throws<ArgumentError>(testing::Property(&ArgumentError::Parameter, "person")));
  // A plain catch is used here so that both the parameter and the message can be checked on the
  // same error.
  try {
    TutorialChoices(script, person, Seconds(-0.5));
    ADD_FAILURE() << "took a negative pace";
  } catch (const ArgumentOutOfRangeError& error) {
    EXPECT_EQ(error.Parameter(), "pace");
    EXPECT_THAT(error.what(), testing::HasSubstr("a pace is no time or some"));
  }
  // Zero is the lowest pace accepted.
  EXPECT_NO_THROW(TutorialChoices(script, person, Seconds::zero()));
  EXPECT_EQ(TutorialChoices::Unattended(script)->Person(), nullptr);
  EXPECT_EQ(TutorialChoices(script, person).Person(), person);
  EXPECT_THAT(
      [&] { TutorialChoices::Unattended(script)->Acknowledge(nullptr); },
      testing::Throws<ArgumentError>(testing::Property(&ArgumentError::Parameter, "shown")));
}

TEST_F(TutorialSeat, WithoutStepsItIsFinishedAndThePersonsSeatWaitsUntilDisposed) {
  // With no person to wait for, a decision past the end of the script is given up at once: -1 for
  // a single choice, Abandoned for several.
  const auto unattended = TutorialChoices::Unattended(Script({}));
  EXPECT_TRUE(unattended->Finished());
  EXPECT_EQ(unattended->ChooseAction(PlayerId::One, Offer(PlayerId::One, {Pass(PlayerId::One)})),
            -1);
  EXPECT_EQ(unattended->Choose(PlayerId::Two, Slots(2, PlayerId::Two)), -1);
  EXPECT_EQ(unattended->ChooseSeveral(PlayerId::One, Slots(2)), TutorialChoices::Abandoned());

  Make({});
  EXPECT_TRUE(choices->Finished());
  // With a person, the same decision blocks instead, and only Dispose releases it with -1.
  std::future<int> acting = Acts(PlayerId::One, Offer(PlayerId::One, {Pass(PlayerId::One)}));
  EXPECT_TRUE(Waiting(acting)) << "a person's seat went on past the end of the script";
  EXPECT_FALSE(person->Pending()) << "past the end, the person is asked nothing";
  choices->Dispose();
  EXPECT_EQ(acting.get(), -1);
  // This asks the person's chooser directly. It would wait for a move if it were still open, so
  // the immediate -1 shows that it was disposed too.
  EXPECT_EQ(person->ChooseAction(PlayerId::One, Offer(PlayerId::One, {Pass(PlayerId::One)})), -1)
      << "disposing the chooser disposes the person's";
  // Disposing a second time must do no harm.
  choices->Dispose();
}

TEST_F(TutorialSeat, AnOpponentsStepShowsEachCalloutUntilReadAndIsPacedFromItsPublication) {
  // The pace is measured on this clock, which moves only when the test advances it.
  DrivenClock clock;
  Make({TutorialStep::Acting(PlayerId::Two, Play(PlayerId::Two, 40), "the wolf", false, Says(2))},
       TutorialChoices::FramePace);
  // The script's move is put last, so the expected result is 2, its index in the whole offer.
  const auto offered = Offer(PlayerId::Two, {DuelAction::Concede{.Player = PlayerId::Two},
                                             Pass(PlayerId::Two), Play(PlayerId::Two, 40)});
  std::future<int> acting = Acts(PlayerId::Two, offered);

  const auto first = MomentOf(0);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Seat(), PlayerId::Two);
  EXPECT_FALSE(first->PersonMoves());
  EXPECT_EQ(first->Showing(), 0);
  ASSERT_TRUE(first->Actions());
  // The moment holds only the entry the script is about to take, not everything that was offered.
  EXPECT_EQ(*first->Actions(), std::vector<OfferedAction>{offered[2]});
  EXPECT_FALSE(first->Answers());
  EXPECT_EQ(first->Callouts().size(), 2u);

  // Reading counts towards the pace.
  clock.Advance(1s);
  ASSERT_TRUE(choices->Acknowledge(first));
  const auto second = choices->Current();
  ASSERT_TRUE(second);
  EXPECT_EQ(second->Showing(), 1);
  // Each acknowledgement publishes a new moment, and only the latest can be acknowledged. Reading
  // one callout twice therefore cannot skip the next.
  EXPECT_FALSE(choices->Acknowledge(first)) << "a moment read before the latest was taken";
  ASSERT_TRUE(choices->Acknowledge(second));
  const auto read = choices->Current();
  ASSERT_TRUE(read);
  // -1 means that no callout is up any more; the moment itself stays until the move is made.
  EXPECT_EQ(read->Showing(), -1);
  EXPECT_FALSE(choices->Acknowledge(read)) << "a moment that shows nothing is acknowledged";

  // The pace counts from the moment's publication, and one second went by while reading, so a pace
  // of 1.5 seconds has 0.5 left. The test waits until the seat thread is waiting for that rest
  // before it moves the clock on.
  clock.AwaitWaiter(0.5s);
  clock.Advance(0.4s);
  EXPECT_TRUE(Waiting(acting)) << "the move came before the pace had passed";
  // The cursor moves only when the step is done, not while its move is held back.
  EXPECT_EQ(choices->Next(), 0);
  // Together 1 + 0.4 + 0.1 seconds reach the pace exactly, and that is enough to release the move.
  clock.Advance(0.1s);
  EXPECT_EQ(acting.get(), 2);
  EXPECT_EQ(choices->Current(), nullptr);
  EXPECT_TRUE(choices->Finished());
  EXPECT_FALSE(person->Pending()) << "the opponent's move went through the person";
}

TEST_F(TutorialSeat, APersonsStepKeepsItsLastCalloutUpAndAsksAgainUntilTheScriptsMove) {
  Make({TutorialStep::Acting(PlayerId::One, Play(PlayerId::One, 12), "play the squire", false,
                             Says(1))});
  const auto offered =
      Offer(PlayerId::One, {Pass(PlayerId::One), Play(PlayerId::One, 12), Play(PlayerId::One, 13)});
  std::future<int> acting = Acts(PlayerId::One, offered);

  const auto moment = MomentOf(0);
  ASSERT_TRUE(moment);
  EXPECT_TRUE(moment->PersonMoves());
  EXPECT_EQ(moment->Showing(), 0);
  // On a step the person moves, the last callout cannot be acknowledged away. With a single
  // callout, the first is also the last.
  EXPECT_FALSE(choices->Acknowledge(moment)) << "the last callout of the person's move went";
  ASSERT_TRUE(PersonAsked());

  // Another offered action is not the script's: the person is asked again, and the moment stays.
  ASSERT_TRUE(person->Take(offered[2]));
  // The person's chooser accepted the move because it was offered, but the tutorial's chooser does
  // not pass it on and keeps the call open.
  EXPECT_TRUE(Waiting(acting));
  ASSERT_TRUE(PersonAsked());
  // Compares pointers: asking again publishes no new moment, so a scene that follows Current sees
  // no change.
  EXPECT_EQ(choices->Current(), moment);
  EXPECT_EQ(choices->Next(), 0);

  ASSERT_TRUE(person->Take(offered[1]));
  EXPECT_EQ(acting.get(), 1);
  EXPECT_EQ(choices->Current(), nullptr);
  EXPECT_EQ(choices->Next(), 1);
}

TEST_F(TutorialSeat, ThePersonIsAskedOnlyOnceEveryCalloutButTheLastIsRead) {
  // The long pace is a trap: if it were applied to the person's step, the wait at the end of the
  // test would time out.
  Make({TutorialStep::Acting(PlayerId::One, Pass(PlayerId::One), "pass", false, Says(3))}, 1000s);
  const auto offered = Offer(PlayerId::One, {Pass(PlayerId::One)});
  std::future<int> acting = Acts(PlayerId::One, offered);

  auto moment = MomentOf(0);
  ASSERT_TRUE(moment);
  ASSERT_TRUE(choices->Acknowledge(moment));
  moment = choices->Current();
  EXPECT_EQ(moment->Showing(), 1);
  // That nothing happens cannot be waited for, so the worker gets a short time in which it could
  // have asked too early.
  std::this_thread::sleep_for(30ms);
  EXPECT_FALSE(person->Pending()) << "the person was asked before reading the second callout";
  ASSERT_TRUE(choices->Acknowledge(moment));
  moment = choices->Current();
  EXPECT_EQ(moment->Showing(), 2);
  // Of three callouts, 0 and 1 are acknowledged and 2 stays up, and only then is the person asked.
  EXPECT_FALSE(choices->Acknowledge(moment));
  ASSERT_TRUE(PersonAsked());
  EXPECT_EQ(choices->Current()->Showing(), 2) << "the last callout stays up during the move";

  // The person's own steps are not paced.
  ASSERT_TRUE(person->Take(offered[0]));
  // Ten seconds is only a limit, far below the pace; the wait ends as soon as the move is there.
  EXPECT_EQ(acting.wait_for(10s), std::future_status::ready);
  EXPECT_EQ(acting.get(), 0);
}

TEST_F(TutorialSeat, APersonsStepTakenByTheScriptWaitsForEveryCalloutAndNoPace) {
  // The true flag lets the script make the person's move. PersonMoves is then false, the last
  // callout has to be acknowledged like the others, and the person is never asked.
  Make({TutorialStep::Acting(PlayerId::One, Pass(PlayerId::One), "watch", true, Says(2))}, 1000s);
  std::future<int> acting = Acts(PlayerId::One, Offer(PlayerId::One, {Pass(PlayerId::One)}));
  auto moment = MomentOf(0);
  ASSERT_TRUE(moment);
  EXPECT_FALSE(moment->PersonMoves());
  ASSERT_TRUE(choices->Acknowledge(moment));
  EXPECT_TRUE(Waiting(acting));
  // This acknowledges the second and last callout, which is what lets the move go.
  ASSERT_TRUE(choices->Acknowledge(choices->Current()));
  EXPECT_EQ(acting.wait_for(10s), std::future_status::ready) << "a step of the person was paced";
  EXPECT_EQ(acting.get(), 0);
  EXPECT_FALSE(person->Pending());
}

TEST(TutorialChooser, AnUnattendedRunNeverWaits) {
  // The calls run on the test's own thread with nobody to acknowledge anything, so a wait for a
  // callout would hang the test. The person's step is taken by the script as well, although it is
  // not flagged for that.
  const auto choices = TutorialChoices::Unattended(Script({
      TutorialStep::Acting(PlayerId::Two, Play(PlayerId::Two, 5), "theirs", false, Says(3)),
      TutorialStep::Answering(PlayerId::Two, {Slot(3), Slot(1)}, "slots", false, Says(1)),
      TutorialStep::Acting(PlayerId::One, Pass(PlayerId::One), "mine", false, Says(2)),
  }));
  EXPECT_EQ(choices->ChooseAction(
                PlayerId::Two, Offer(PlayerId::Two, {Pass(PlayerId::Two), Play(PlayerId::Two, 5)})),
            1);
  // The script names slots 3 and 1, which are entries 2 and 0, and the result keeps the script's
  // order.
  EXPECT_EQ(choices->ChooseSeveral(PlayerId::Two, Slots(3, PlayerId::Two)),
            (std::vector<int>{2, 0}));
  EXPECT_EQ(choices->ChooseAction(PlayerId::One, Offer(PlayerId::One, {Pass(PlayerId::One)})), 0);
  EXPECT_TRUE(choices->Finished());
  EXPECT_EQ(choices->Current(), nullptr);
  EXPECT_EQ(choices->ChooseAction(PlayerId::One, Offer(PlayerId::One, {Pass(PlayerId::One)})), -1);
}

TEST_F(TutorialSeat, ACancelledQuestionGoesBackToTheActionThatRaisedIt) {
  Make({TutorialStep::Acting(PlayerId::One, Play(PlayerId::One, 12), "play"),
        TutorialStep::Answering(PlayerId::One, {Slot(2)}, "where")});
  const auto offered = Offer(PlayerId::One, {Pass(PlayerId::One), Play(PlayerId::One, 12)});
  std::future<int> acting = Acts(PlayerId::One, offered);
  ASSERT_TRUE(PersonAsked());
  ASSERT_TRUE(person->Take(offered[1]));
  EXPECT_EQ(acting.get(), 1);

  const auto slots = Slots(3);
  // `false` asks for a single choice, so the index comes back wrapped in a list of one.
  std::future<std::vector<int>> asking = Answers(PlayerId::One, slots, false);
  const auto moment = MomentOf(1);
  ASSERT_TRUE(moment);
  ASSERT_TRUE(moment->Answers());
  EXPECT_EQ(*moment->Answers(), std::vector<OfferedAnswer>{slots[1]});
  EXPECT_FALSE(moment->Actions());
  ASSERT_TRUE(PersonAsked());
  // Giving up the question undoes the step before it: the chooser returns -1 and the cursor goes
  // from 1 back to 0, ready for the action to be offered again.
  ASSERT_TRUE(person->GiveUp());
  EXPECT_EQ(asking.get(), std::vector<int>{-1});
  EXPECT_EQ(choices->Next(), 0);
  EXPECT_EQ(choices->Current(), nullptr);

  // The action is offered again, and taken again as the same step.
  std::future<int> again = Acts(PlayerId::One, offered);
  // The moment of step 0 is published anew, as if the step had not been played.
  EXPECT_TRUE(MomentOf(0));
  ASSERT_TRUE(PersonAsked());
  ASSERT_TRUE(person->Take(offered[1]));
  EXPECT_EQ(again.get(), 1);
  EXPECT_EQ(choices->Next(), 1);
  // Step 1 is left unanswered on purpose; no call is waiting at this point.
  choices->Dispose();
}

TEST_F(TutorialSeat, SeveralAnswersMatchInAnyOrderAndDisposalAbandonsAWaitingStep) {
  Make({TutorialStep::Answering(PlayerId::One, {Card(8), Card(6)}, "pay"),
        TutorialStep::Acting(PlayerId::One, Pass(PlayerId::One), "pass", false, Says(2))});
  // The cards 6, 7 and 8 are entries 0, 1 and 2, so the script's answer of 8 and then 6 is {2, 0}.
  const auto options =
      Question(wire::Asking::ResourcePayment{.Owed = 2}, {Card(6), Card(7), Card(8)});
  std::future<std::vector<int>> paying = Answers(PlayerId::One, options, true);
  ASSERT_TRUE(PersonAsked());
  EXPECT_EQ(*choices->Current()->Answers(), (std::vector<OfferedAnswer>{options[2], options[0]}));
  // Cards 7 and 6: both are offered, but they are not the script's pair, so the person is asked
  // again.
  const std::vector<OfferedAnswer> wrong{options[1], options[0]};
  ASSERT_TRUE(person->AnswerAll(wrong));
  ASSERT_TRUE(PersonAsked());
  // The right pair in the other order. The picks are compared without regard to order, but the
  // result below follows the script.
  const std::vector<OfferedAnswer> picks{options[0], options[2]};
  ASSERT_TRUE(person->AnswerAll(picks));
  EXPECT_EQ(paying.get(), (std::vector<int>{2, 0})) << "the script's order is what is submitted";

  std::future<int> acting = Acts(PlayerId::One, Offer(PlayerId::One, {Pass(PlayerId::One)}));
  ASSERT_TRUE(MomentOf(1));
  // The step has two callouts and none was read, so the call is still waiting. Dispose ends it
  // with -1 and withdraws the moment, but does not count the step as played: Next stays at 1.
  choices->Dispose();
  EXPECT_EQ(acting.get(), -1);
  EXPECT_EQ(choices->Current(), nullptr);
  EXPECT_EQ(choices->Next(), 1);
}

TEST(TutorialChooser, SaysWhereAndWhyTheDuelLeftTheScript) {
  // A case sets either `actions` or `options`, never both, and that decides which chooser method
  // is called. `several` matters only for a question.
  struct Case {
    std::string name;
    TutorialStep step;
    PlayerId asked;
    std::optional<std::vector<OfferedAction>> actions;
    std::optional<std::vector<OfferedAnswer>> options;
    bool several;
    std::string why;
  };
  // Play 12 is in this offer twice and play 99 not at all, so the same offer serves for a move
  // with no match and for one with two.
  const auto twoPlays =
      Offer(PlayerId::One, {Play(PlayerId::One, 12), Pass(PlayerId::One), Play(PlayerId::One, 12)});
  const std::string play12 = TutorialWire::Encode(Play(PlayerId::One, 12));
  const std::string slot2 = TutorialWire::Encode(Slot(2));
  // The cases run from the coarse mismatch to the fine one: whose turn it is, action or answer,
  // how many answers, and last how many offered entries match.
  const std::vector<Case> cases = {
      {"other seat's action", TutorialStep::Acting(PlayerId::Two, Pass(PlayerId::Two), "theirs"),
       PlayerId::One, Offer(PlayerId::One, {Pass(PlayerId::One)}), std::nullopt, false,
       "One was offered an action, and the step is Two's"},
      {"an answer for an action", TutorialStep::Answering(PlayerId::One, {Slot(1)}, "answer"),
       PlayerId::One, Offer(PlayerId::One, {Pass(PlayerId::One)}), std::nullopt, false,
       "One was offered an action, and the step answers a question"},
      {"other seat's question", TutorialStep::Answering(PlayerId::One, {Slot(1)}, "mine"),
       PlayerId::Two, std::nullopt, Slots(2, PlayerId::Two), false,
       "Two was asked a question, and the step is One's"},
      {"an action for a question", TutorialStep::Acting(PlayerId::One, Pass(PlayerId::One), "act"),
       PlayerId::One, std::nullopt, Slots(2), false,
       "One was asked a question, and the step takes an action"},
      {"several for one", TutorialStep::Answering(PlayerId::One, {Slot(1), Slot(2)}, "two"),
       PlayerId::One, std::nullopt, Slots(2), false,
       "the question takes one option, and the step answers it with 2"},
      {"not offered", TutorialStep::Acting(PlayerId::One, Play(PlayerId::One, 99), "absent"),
       PlayerId::One, twoPlays, std::nullopt, false,
       "nothing offered is " + TutorialWire::Encode(Play(PlayerId::One, 99))},
      {"offered twice", TutorialStep::Acting(PlayerId::One, Play(PlayerId::One, 12), "twice"),
       PlayerId::One, twoPlays, std::nullopt, false, "2 offered entries are " + play12},
      {"one entry named twice", TutorialStep::Answering(PlayerId::One, {Slot(2), Slot(2)}, "dup"),
       PlayerId::One, std::nullopt, Slots(3), true,
       "the step names one offered entry twice: " + slot2},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    // A fitting step goes first, so the divergence must be reported at step 1; a step number that
    // was left at zero would show.
    const auto choices = TutorialChoices::Unattended(
        Script({TutorialStep::Acting(PlayerId::One, Pass(PlayerId::One), "first"), each.step}));
    ASSERT_EQ(choices->ChooseAction(PlayerId::One, Offer(PlayerId::One, {Pass(PlayerId::One)})), 0);
    // The divergence must list the whole offer as encoded texts, whether it was made of actions or
    // of answers.
    std::vector<std::string> offered;
    if (each.actions) offered = TextsOf(*each.actions);
    if (each.options)
      for (const OfferedAnswer& option : *each.options)
        offered.push_back(TutorialWire::Encode(option.Option()));
    const std::string sentence =
        TutorialDivergedException::Described(1, each.step.Label(), each.why, offered);
    // The second attempt shows that a failure neither uses up the step nor changes the report.
    for (int attempt = 0; attempt < 2; ++attempt) {
      try {
        if (each.actions)
          choices->ChooseAction(each.asked, *each.actions);
        else if (each.several)
          choices->ChooseSeveral(each.asked, *each.options);
        else
          choices->Choose(each.asked, *each.options);
        ADD_FAILURE() << "followed a step the duel did not fit";
      } catch (const TutorialDivergedException& diverged) {
        EXPECT_EQ(diverged.what(), sentence);
        EXPECT_EQ(diverged.Step(), 1);
        EXPECT_EQ(diverged.Label(), each.step.Label());
        EXPECT_EQ(diverged.Why(), each.why);
        EXPECT_EQ(diverged.Offered(), offered);
      }
      // The cursor stays at the failed step, which the next decision meets again.
      ASSERT_TRUE(choices->Diverged());
      // The divergence is kept on the chooser as well as thrown, so it can be read after the call
      // has failed.
      EXPECT_EQ(choices->Diverged()->what(), sentence);
      EXPECT_EQ(choices->Next(), 1);
      EXPECT_EQ(choices->Current(), nullptr);
    }
  }
}

TEST(TutorialChooser, EntriesThatDifferOnlyByTheirCardAreDifferentEntries) {
  // The two plays agree in kind and seat. If the card were left out of the comparison, both would
  // match and the step would diverge as offered twice.
  const auto choices = TutorialChoices::Unattended(
      Script({TutorialStep::Acting(PlayerId::One, Play(PlayerId::One, 13), "the second")}));
  EXPECT_EQ(choices->ChooseAction(PlayerId::One, Offer(PlayerId::One, {Play(PlayerId::One, 12),
                                                                       Play(PlayerId::One, 13)})),
            1);
  EXPECT_FALSE(choices->Diverged());
}

TEST(TutorialChooser, DescribesADivergenceWithWhatWasOffered) {
  // The braces in the reason must come out unchanged: it is plain text, not a pattern to be filled
  // in.
  EXPECT_EQ(TutorialDivergedException::Described(12, "attack", "nothing offered is {}", {}),
            "the tutorial diverged at step 12 (attack): nothing offered is {}. Offered: nothing");
  const std::vector<std::string> offered{R"({"type":"Pass"})", R"({"type":"EndPhase"})"};
  const TutorialDivergedException diverged(3, "end", "why", offered);
  // The message has the layout of a printed verdict with "the tutorial" in front, one indented
  // line for each offer.
  EXPECT_STREQ(diverged.what(),
               "the tutorial diverged at step 3 (end): why. Offered:\n  {\"type\":\"Pass\"}\n"
               "  {\"type\":\"EndPhase\"}");
}

}  // namespace
}  // namespace quennath::hosting
