#include "hosting/handed_choices.h"

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/errors.h"
#include "session/throws.h"
#include "wire/actions.h"
#include "wire/questions.h"

namespace quennath::hosting {
namespace {

using session::ActionOffer;
using session::OfferedAction;
using session::OfferedAnswer;
using session::QuestionOffer;
using session::RunOnce;
using testing::ElementsAre;
using testing::HasSubstr;
using wire::Asking;
using wire::DuelAction;
using wire::PlayerId;

std::shared_ptr<const ActionOffer> Offer() {
  return ActionOffer::Make(7, PlayerId::Two,
                           {DuelAction::Concede{}, DuelAction::EndPhase{}, DuelAction::Pass{}});
}

std::shared_ptr<const QuestionOffer> Question(Asking asks) {
  return QuestionOffer::Make(8,
                             {.Asks = std::move(asks),
                              .Options = {wire::OfferedOption::Counted{.Value = 1},
                                          wire::OfferedOption::Counted{.Value = 2},
                                          wire::OfferedOption::Counted{.Value = 3}}},
                             {7, PlayerId::Two, 2, {}});
}

/// The seat's side of the chooser runs on a thread of its own, as the seat thread does.
class HandedChoicesTest : public testing::Test {
 protected:
  std::future<int> ActOn(std::vector<OfferedAction> offered) {
    return std::async(std::launch::async,
                      [this, offered] { return choices.ChooseAction(PlayerId::Two, offered); });
  }
  std::future<int> AnswerOn(std::vector<OfferedAnswer> options) {
    return std::async(std::launch::async,
                      [this, options] { return choices.Choose(PlayerId::Two, options); });
  }
  std::future<std::vector<int>> PayOn(std::vector<OfferedAnswer> options) {
    return std::async(std::launch::async,
                      [this, options] { return choices.ChooseSeveral(PlayerId::Two, options); });
  }

  /// Until the seat's thread has laid its decision open.
  HandedOffer AwaitPending() {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
      if (auto pending = choices.Pending()) return *pending;
      if (std::chrono::steady_clock::now() > giveUp) {
        choices.Dispose();
        throw TimeoutError("nothing was asked");
      }
      std::this_thread::yield();
    }
  }

  /// What the seat's thread was given. A seat still waiting after a while is a fault, and is
  /// released so that the test ends.
  template <class T>
  T Outcome(std::future<T>& asked) {
    if (asked.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
      ADD_FAILURE() << "the seat is still waiting";
      choices.Dispose();
    }
    return asked.get();
  }

  HandedChoices choices;
};

TEST_F(HandedChoicesTest, HandsThePersonsActionToTheWaitingSeat) {
  const auto offer = Offer();
  const std::vector actions = offer->Actions();
  auto asked = ActOn(actions);

  const HandedOffer pending = AwaitPending();
  EXPECT_EQ(pending.Player(), PlayerId::Two);
  EXPECT_EQ(pending.Offer(), offer);
  EXPECT_EQ(pending.Question(), nullptr);

  EXPECT_FALSE(choices.Answer(Question({})->At(0))) << "an answer is not an action";
  EXPECT_TRUE(choices.Take(actions[2]));
  EXPECT_EQ(Outcome(asked), 2);
  EXPECT_FALSE(choices.Pending());
  EXPECT_FALSE(choices.Take(actions[1])) << "the decision was answered already";
}

TEST_F(HandedChoicesTest, AnswersAQuestionWithThePositionOfTheOptionPicked) {
  const auto question = Question(Asking::ArmySlot{});
  auto asked = AnswerOn(question->Options());

  const HandedOffer pending = AwaitPending();
  EXPECT_EQ(pending.Question(), question);
  EXPECT_EQ(pending.Offer(), nullptr);

  EXPECT_FALSE(choices.Take(Offer()->At(0))) << "an action is not an answer";
  EXPECT_TRUE(choices.Answer(question->At(1)));
  EXPECT_EQ(Outcome(asked), 1);
}

TEST_F(HandedChoicesTest, IgnoresTheEntriesOfALookalikeOlderOffer) {
  const auto older = Offer();
  const auto question = Question(Asking::ArmySlot{});
  auto asked = ActOn(Offer()->Actions());
  AwaitPending();

  EXPECT_FALSE(choices.Take(older->At(2)));
  EXPECT_TRUE(choices.Pending()) << "the open decision is still waiting";

  EXPECT_TRUE(choices.GiveUp());
  EXPECT_EQ(Outcome(asked), -1);

  auto answered = AnswerOn(question->Options());
  AwaitPending();
  EXPECT_FALSE(choices.Answer(Question(Asking::ArmySlot{})->At(1)));
  EXPECT_TRUE(choices.Answer(question->At(0)));
  EXPECT_EQ(Outcome(answered), 0);
}

TEST_F(HandedChoicesTest, AnswersSeveralOnlyForAQuestionAskedForSeveral) {
  const auto single = Question(Asking::ArmySlot{});
  auto once = AnswerOn(single->Options());
  AwaitPending();
  EXPECT_FALSE(choices.AnswerAll(single->Options()));
  EXPECT_TRUE(choices.Answer(single->At(2)));
  EXPECT_EQ(Outcome(once), 2);

  const auto payment = Question(Asking::ResourcePayment{});
  const auto other = Question(Asking::ResourcePayment{});
  auto paid = PayOn(payment->Options());
  AwaitPending();
  const std::vector<std::vector<OfferedAnswer>> refused = {
      {},
      {payment->At(0), other->At(1)},
  };
  for (const auto& picks : refused) {
    EXPECT_FALSE(choices.AnswerAll(picks)) << picks.size() << " picks";
    EXPECT_TRUE(choices.Pending());
  }
  EXPECT_TRUE(choices.AnswerAll(std::vector{payment->At(2), payment->At(0), payment->At(2)}));
  EXPECT_THAT(Outcome(paid), ElementsAre(2, 0, 2));
}

TEST_F(HandedChoicesTest, AnswersNothingWhileNothingIsOpen) {
  const auto question = Question(Asking::ResourcePayment{});
  EXPECT_FALSE(choices.Take(Offer()->At(0)));
  EXPECT_FALSE(choices.Answer(question->At(0)));
  EXPECT_FALSE(choices.AnswerAll(question->Options()));
  EXPECT_FALSE(choices.GiveUp());
  EXPECT_FALSE(choices.Pending());
}

TEST_F(HandedChoicesTest, AnInterruptionWhileIdleEndsTheNextAskOnly) {
  int raised = 0;
  choices.Interrupted.connect([&] { ++raised; });

  EXPECT_FALSE(choices.Interrupt());
  EXPECT_EQ(raised, 1);
  auto spent = ActOn(Offer()->Actions());
  EXPECT_EQ(Outcome(spent), -1);

  const auto offer = Offer();
  auto asked = ActOn(offer->Actions());
  AwaitPending();
  EXPECT_TRUE(choices.Take(offer->At(1)));
  EXPECT_EQ(Outcome(asked), 1);
}

TEST_F(HandedChoicesTest, AnInterruptionEndsTheOpenDecision) {
  int raised = 0;
  choices.Interrupted.connect([&] { ++raised; });
  auto asked = PayOn(Question(Asking::RefundedCard{})->Options());
  AwaitPending();

  EXPECT_TRUE(choices.Interrupt());
  EXPECT_THAT(Outcome(asked), ElementsAre(-1));
  EXPECT_EQ(raised, 1);
  EXPECT_FALSE(choices.Pending());

  const auto offer = Offer();
  auto next = ActOn(offer->Actions());
  AwaitPending();
  EXPECT_TRUE(choices.Take(offer->At(0))) << "the interruption was spent on the open decision";
  EXPECT_EQ(Outcome(next), 0);
}

TEST_F(HandedChoicesTest, DisposingReleasesTheWaitingSeatAndEveryLaterAsk) {
  const auto question = Question(Asking::ResourcePayment{});
  auto asked = PayOn(question->Options());
  AwaitPending();

  choices.Dispose();
  EXPECT_THAT(Outcome(asked), ElementsAre(-1));
  EXPECT_FALSE(choices.Pending());
  EXPECT_FALSE(choices.GiveUp());

  EXPECT_EQ(choices.ChooseAction(PlayerId::One, Offer()->Actions()), -1);
  EXPECT_EQ(choices.Choose(PlayerId::One, question->Options()), -1);
  EXPECT_THAT(choices.ChooseSeveral(PlayerId::One, question->Options()), ElementsAre(-1));
  choices.Dispose();
}

TEST_F(HandedChoicesTest, RefusesToBeAskedAboutNothing) {
  EXPECT_FAILS(choices.ChooseAction(PlayerId::One, {}), InvalidOperationError,
               "a seat is asked what to do only where there is something to do, and One was "
               "offered nothing at all — not even the concede ruling R135 offers at every moment "
               "of an ongoing duel");
  const std::string r110 =
      "a question the board can answer with nothing at all is not asked in the first place "
      "(ruling R110), so Two has been handed one that is";
  EXPECT_FAILS(choices.Choose(PlayerId::Two, {}), InvalidOperationError, r110);
  EXPECT_FAILS(choices.ChooseSeveral(PlayerId::Two, {}), InvalidOperationError, r110);
  EXPECT_FALSE(choices.Pending());
}

}  // namespace
}  // namespace quennath::hosting
