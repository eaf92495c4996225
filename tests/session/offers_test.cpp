/*
 * Checks how offers turn a pick into a `Submission`. An action entry starts one from its revision,
 * seat and position, and each question answered afterwards extends the submission that led to it.
 * Entries and options belong to the very offer that made them, which decides equality, lifetime
 * and whether an answer is accepted. `ForcedChoice` then reads the same offers for a pick that
 * leaves no alternative.
 */
#include "session/offers.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/errors.h"
#include "session/throws.h"

namespace quennath::session {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using wire::Asking;
using wire::DuelAction;
using wire::PlayerId;

std::shared_ptr<const ActionOffer> Offer(wire::List<DuelAction> actions) {
  return ActionOffer::Make(7, PlayerId::Two, std::move(actions));
}

// The question is at revision 8 while the submission behind it is at 7, so a test can tell which
// of the two an answer carries.
std::shared_ptr<const QuestionOffer> Question(Asking asks, int options,
                                              Submission asked = {7, PlayerId::Two, 2, {}}) {
  return QuestionOffer::Make(
      8,
      {.Asks = std::move(asks),
       .Options = std::vector<wire::OfferedOption>(options, wire::OfferedOption::Counted{})},
      std::move(asked));
}

TEST(ActionOffer, AnEntrySubmitsItsPositionInTheWholeList) {
  // The offer itself is a temporary here, and the entries keep it alive.
  const auto entries =
      Offer({DuelAction::Concede{}, DuelAction::EndPhase{}, DuelAction::Pass{}})->Actions();
  const Submission chosen = entries[2].Choose();

  EXPECT_TRUE(entries[2].Action().Is<DuelAction::Pass>());
  EXPECT_EQ(chosen.Revision(), 7);
  EXPECT_EQ(chosen.Player(), PlayerId::Two);
  EXPECT_EQ(chosen.Action(), 2);
  EXPECT_THAT(chosen.Answers(), IsEmpty());
}

TEST(ActionOffer, LivesExactlyAsLongAsItOrAnEntryIsHeld) {
  // The entry is the only owner left after this statement. It sits in an optional so that the test
  // can let go of it.
  std::optional entry = Offer({DuelAction::Pass{}})->At(0);
  const std::weak_ptr offer = entry->Offer();

  EXPECT_FALSE(offer.expired());
  entry.reset();
  EXPECT_TRUE(offer.expired());
}

TEST(ActionOffer, EntriesOfALookalikeOfferAreOtherEntries) {
  // Two equal actions, so only the position and the identity of the offer can tell the entries
  // apart.
  const wire::List<DuelAction> actions = {DuelAction::Pass{}, DuelAction::Pass{}};
  const auto offer = Offer(actions);

  EXPECT_EQ(offer->At(1), offer->Actions()[1]);
  EXPECT_NE(offer->At(1), offer->At(0));
  EXPECT_NE(offer->At(1), Offer(actions)->At(1));
}

TEST(QuestionOffer, EachAnswerAddsOneListAndChangesNothing) {
  const auto first = Question(Asking::ArmySlot{}, 2);
  // The second question starts from the first one's answer, so its submissions already hold the
  // list [0].
  const auto second = Question(Asking::ResourcePayment{}, 4, first->Answer(first->At(0)));

  EXPECT_THAT(second->Answer(second->At(3)).Answers(), ElementsAre(ElementsAre(0), ElementsAre(3)));
  // A set keeps the order and the repeats of its picks: 2, 0, 2 stays as it is.
  const Submission set =
      second->AnswerAll(std::vector{second->At(2), second->At(0), second->At(2)});
  EXPECT_THAT(set.Answers(), ElementsAre(ElementsAre(0), ElementsAre(2, 0, 2)));
  // Still the revision of the action offer, not the question's 8.
  EXPECT_EQ(set.Revision(), 7);
  EXPECT_EQ(set.Action(), 2);
}

TEST(QuestionOffer, OnlyAPaymentOrARefundTakesASet) {
  EXPECT_TRUE(Question(Asking::RefundedCard{}, 1)->TakesSeveral());
  EXPECT_FALSE(Question({}, 1)->TakesSeveral());

  // Even a set of one valid option is refused, because the kind of question decides.
  const auto slot = Question(Asking::ArmySlot{}, 1);
  EXPECT_FAILS(slot->AnswerAll(slot->Options()), ArgumentError,
               "only a Reserve payment or a refund takes several answers, and this question asks "
               "ArmySlot { }");
}

TEST(QuestionOffer, RefusesTheOptionsOfAnotherQuestionAndAnEmptySet) {
  // Alike in content, yet the options of one are foreign to the other.
  const auto ours = Question(Asking::ResourcePayment{}, 2);
  const auto other = Question(Asking::ResourcePayment{}, 2);

  EXPECT_FAILS(ours->Answer(other->At(0)), ArgumentError,
               testing::StartsWith("an answer is one of the options this very question offered"));
  // The first list names its type because the element type cannot be deduced from the bare braces
  // of the second. That second list shows that one foreign option spoils a set.
  for (const auto& picks : {std::vector<OfferedAnswer>{}, {ours->At(0), other->At(1)}}) {
    EXPECT_FAILS(ours->AnswerAll(picks), ArgumentError,
                 "a set names one or more of the options this very question offered");
  }
}

TEST(ForcedChoice, IsTheOnlyEntryBesidesConceding) {
  const auto forced = Offer({DuelAction::Concede{}, DuelAction::Pass{}});
  // Conceding is passed over but still counts as position 0, so the forced entry is the one at 1.
  EXPECT_EQ(ForcedChoice::Of(*forced), forced->At(1));
  EXPECT_FALSE(ForcedChoice::Of(*Offer({DuelAction::Concede{}})));
  EXPECT_FALSE(ForcedChoice::Of(
      *Offer({DuelAction::Pass{}, DuelAction::EndPhase{}, DuelAction::Concede{}})));

  const auto single = Question(Asking::ArmySlot{}, 1);
  EXPECT_EQ(ForcedChoice::Of(*single), single->At(0));
  EXPECT_FALSE(ForcedChoice::Of(*Question(Asking::ArmySlot{}, 2)));
  // No options at all is not a forced choice either.
  EXPECT_FALSE(ForcedChoice::Of(*Question(Asking::ArmySlot{}, 0)));
}

TEST(ForcedChoice, AWindowPassIsALonePassInAWindow) {
  const auto pass = Offer({DuelAction::Pass{}, DuelAction::Concede{}});

  // Both parts must hold: the forced entry is a pass, and the prompt is a window. A missing prompt
  // counts as no window.
  EXPECT_TRUE(ForcedChoice::IsWindowPass(*pass, wire::PromptSort::Window));
  EXPECT_FALSE(ForcedChoice::IsWindowPass(*pass, wire::PromptSort::Turn));
  EXPECT_FALSE(ForcedChoice::IsWindowPass(*pass, std::nullopt));
  EXPECT_FALSE(
      ForcedChoice::IsWindowPass(*Offer({DuelAction::EndPhase{}}), wire::PromptSort::Window));
}

}  // namespace
}  // namespace quennath::session
