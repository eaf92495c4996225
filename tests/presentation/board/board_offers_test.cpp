/*
 * Checks how a board's narrowing filters what the player may do: which offered actions and answers
 * pass, which zones a card may land on, and whether conceding is open. Offers and questions are
 * built by small helpers and then opened, asked or passed straight to Narrow, so the tests depend
 * on entry identity and not on a running session. State builds up inside one BoardOffers through a
 * test, so the order of its calls matters. The last test covers the verdicts given on refused and
 * illegal plays.
 */
#include "presentation/board/board_offers.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "presentation/board/card_zone.h"
#include "presentation/board/play_verdict.h"

namespace quennath::presentation {
namespace {

using session::OfferedAction;
using session::OfferedAnswer;
using wire::Asking;
using wire::DuelAction;
using wire::OfferedOption;
using wire::PlayerId;

// Each call makes a separate offer, so two calls with equal lists give entries that count as
// different. The tests use this for their lookalikes.
std::shared_ptr<const session::ActionOffer> Offer(wire::List<DuelAction> actions) {
  return session::ActionOffer::Make(3, PlayerId::One, std::move(actions));
}

// Takes its last argument with the same 3 and the same seat as Offer passes, while the question
// itself is made with 4.
std::shared_ptr<const session::QuestionOffer> Question(Asking asks,
                                                       wire::List<OfferedOption> options) {
  return session::QuestionOffer::Make(4, {.Asks = std::move(asks), .Options = std::move(options)},
                                      {3, PlayerId::One, 0, {}});
}

// The order is relied on by index below: At(0) plays card 5, At(1) ends the phase and At(2)
// concedes.
const wire::List<DuelAction> kPlayOrConcede = {DuelAction::PlayCard{.Card = {5}},
                                               DuelAction::EndPhase{}, DuelAction::Concede{}};

TEST(BoardOffers, ANarrowingAdmitsTheVeryEntriesAndNotTheirLookalikes) {
  BoardOffers offers;
  const auto offer = Offer(kPlayOrConcede);
  const auto lookalike = Offer(kPlayOrConcede);
  // With no narrowing set, an entry is admitted without having been opened or listed first.
  EXPECT_TRUE(offers.Admits(offer->At(0)));
  EXPECT_FALSE(offers.Narrowed());

  const std::vector<OfferedAction> play{offer->At(0)};
  EXPECT_TRUE(offers.Narrow(play, {}, std::nullopt));

  EXPECT_TRUE(offers.Narrowed());
  EXPECT_TRUE(offers.Admits(offer->At(0)));
  EXPECT_FALSE(offers.Admits(offer->At(1)));
  // This entry also plays card 5, yet it is refused, because admission goes by the entry itself
  // and not by an equal action.
  EXPECT_FALSE(offers.Admits(lookalike->At(0)));
}

TEST(BoardOffers, NarrowingToTheSameEntriesChangesNothingButThePlace) {
  BoardOffers offers;
  const auto offer = Offer(kPlayOrConcede);
  const auto question = Question(Asking::ArmySlot{}, {OfferedOption::Counted{.Value = 1}});
  const std::vector<OfferedAction> actions{offer->At(0), offer->At(1)};
  const std::vector<OfferedAnswer> answers{question->At(0)};

  EXPECT_TRUE(offers.Narrow(actions, answers, 1));
  // The result tells whether the entries changed, not whether anything did: the place moves from 1
  // to 2 here although the call returns false.
  EXPECT_FALSE(offers.Narrow(actions, answers, 2));
  EXPECT_EQ(offers.NarrowedPlace(), 2);

  // The same entries in another order, or a lookalike offer's, are another narrowing.
  const std::vector<OfferedAction> reversed{offer->At(1), offer->At(0)};
  EXPECT_TRUE(offers.Narrow(reversed, answers, 2));
  const auto lookalike = Offer(kPlayOrConcede);
  const std::vector<OfferedAction> others{lookalike->At(1), lookalike->At(0)};
  EXPECT_TRUE(offers.Narrow(others, answers, 2));
  // Empty lists are a narrowing too, one that lets nothing through. The first call changes the
  // entries and returns true, and the repeat returns false.
  EXPECT_TRUE(offers.Narrow({}, {}, std::nullopt));
  EXPECT_FALSE(offers.Narrow({}, {}, std::nullopt));
  EXPECT_FALSE(offers.Admits(offer->At(0)));
  EXPECT_FALSE(offers.Admits(question->At(0)));

  // Widening drops the entries and the place together and returns true when there was a narrowing
  // to drop, so the second call returns false.
  EXPECT_TRUE(offers.Widen());
  EXPECT_FALSE(offers.Narrowed());
  EXPECT_EQ(offers.NarrowedPlace(), std::nullopt);
  EXPECT_FALSE(offers.Widen());
}

TEST(BoardOffers, AQuestionIsAdmittedWhenAnyOfItsOptionsIs) {
  BoardOffers offers;
  const auto question = Question(Asking::FoundCard{}, {OfferedOption::NamedCard{.Card = {1}},
                                                       OfferedOption::NamedCard{.Card = {2}}});
  EXPECT_TRUE(offers.AdmitsAny(*question));

  const std::vector<OfferedAnswer> second{question->At(1)};
  // Just the second option is let through, which is enough to admit the question while its first
  // option stays refused.
  offers.Narrow({}, second, std::nullopt);
  EXPECT_TRUE(offers.AdmitsAny(*question));
  EXPECT_FALSE(offers.Admits(question->At(0)));

  offers.Narrow({}, {}, std::nullopt);
  EXPECT_FALSE(offers.AdmitsAny(*question));
}

TEST(BoardOffers, TheConcessionIsOfferedOnlyWhenTheNarrowingLetsItThrough) {
  BoardOffers offers;
  EXPECT_FALSE(offers.Conceding());
  const auto offer = Offer(kPlayOrConcede);
  offers.Open(offer);
  // What comes back is the opened offer's own Concede entry, at index 2, and not a fresh action.
  EXPECT_EQ(offers.Conceding(), offer->At(2));

  const std::vector<OfferedAction> play{offer->At(0)};
  offers.Narrow(play, {}, std::nullopt);
  EXPECT_FALSE(offers.Conceding());

  // Widened first, so that the empty result below comes from an offer holding nothing but a Pass
  // and not from the earlier narrowing.
  offers.Widen();
  offers.Open(Offer({DuelAction::Pass{}}));
  EXPECT_FALSE(offers.Conceding());
}

// Gives two army slots, a trap slot numbered like the first of them, and a hand, so that a test
// can tell the kind of a zone from its slot number.
class Landing : public testing::Test {
 protected:
  Landing() {
    const auto offer = Offer(kPlayOrConcede);
    entry = {offer->At(0)};
  }

  std::vector<OfferedAction> entry;
  CardZone army2{{PlayerId::One, ZoneKind::Army, 2}};
  CardZone army3{{PlayerId::One, ZoneKind::Army, 3}};
  CardZone trap2{{PlayerId::One, ZoneKind::TrapZone, 2}};
  CardZone hand0{{PlayerId::One, ZoneKind::Hand, 0}};
};

TEST_F(Landing, ANarrowedPlaceHoldsBackOnlyArmyAndTrapSlots) {
  BoardOffers offers;
  // The cast gives the null the same pointer type as the others; a bare nullptr in the braced list
  // would stop the type from being deduced.
  for (const CardZone* zone : {&army2, &army3, &trap2, &hand0, static_cast<CardZone*>(nullptr)})
    EXPECT_TRUE(offers.Lands(zone));

  // Place 2 holds back army slot 3 but not trap slot 2. The hand passes although its slot is 0,
  // and so does no zone at all.
  offers.Narrow(entry, {}, 2);
  EXPECT_TRUE(offers.Lands(&army2));
  EXPECT_FALSE(offers.Lands(&army3));
  EXPECT_TRUE(offers.Lands(&trap2));
  EXPECT_TRUE(offers.Lands(&hand0));
  EXPECT_TRUE(offers.Lands(nullptr));

  offers.Narrow(entry, {}, std::nullopt);
  EXPECT_TRUE(offers.Lands(&army3));
}

TEST_F(Landing, ASlotQuestionLandsOnlyOnSlotsHoldingAnAnswerWhateverThePlace) {
  BoardOffers offers;
  const auto question = Question(Asking::ArmySlot{}, {OfferedOption::Counted{.Value = 3}});
  // The answer is hung on army slot 3 while the narrowing below names place 2, so the two rules
  // disagree and the test shows which one wins.
  army3.AnswerEntries().push_back(std::make_shared<AnswerAffordance>(question->At(0), "3", ""));
  offers.Open(Offer(kPlayOrConcede));
  offers.Ask(question);
  offers.Narrow(entry, {}, 2);

  EXPECT_FALSE(offers.Lands(&army2));
  EXPECT_TRUE(offers.Lands(&army3));
  EXPECT_FALSE(offers.Lands(&trap2));
  EXPECT_TRUE(offers.Lands(&hand0));

  // Another kind of question leaves the place to decide.
  offers.Ask(Question(Asking::FoundCard{}, {OfferedOption::NamedCard{.Card = {1}}}));
  // The answer still hangs on army slot 3, but it no longer counts, so place 2 lands and 3 does
  // not.
  EXPECT_TRUE(offers.Lands(&army2));
  EXPECT_FALSE(offers.Lands(&army3));
}

TEST(BoardOffers, AnAnswerNamingAnEffectOnTheStackIsRedirectedUntilTheNextOffer) {
  BoardOffers offers;
  const wire::Resolvable::PendingEffect entry{.Card = {9}, .EffectId = 2};
  const auto question =
      Question(Asking::InterruptedAction{},
               {OfferedOption::NamedAction{.Action = wire::PendingAction::Attack{.Attacker = {4}}},
                OfferedOption::NamedAction{.Action = wire::PendingAction::Effect{.Entry = entry}},
                OfferedOption::Counted{.Value = 0}});

  offers.Answering(question->At(0));
  EXPECT_FALSE(offers.Redirecting());
  offers.Answering(question->At(1));
  EXPECT_EQ(offers.Redirecting(), entry);
  // A count names no action, so it leaves the effect from the earlier answer standing instead of
  // clearing it.
  offers.Answering(question->At(2));
  EXPECT_EQ(offers.Redirecting(), entry);

  offers.Took();
  EXPECT_FALSE(offers.Redirecting());
  // The unary plus turns each lambda into a plain function pointer, so the list has one element
  // type. Each round answers again first, because the round before has already cleared the effect.
  for (auto end : {+[](BoardOffers& o) { o.Open(Offer({DuelAction::Pass{}})); },
                   +[](BoardOffers& o) { o.Settle(); }, +[](BoardOffers& o) { o.Cancelled(); }}) {
    offers.Answering(question->At(1));
    end(offers);
    EXPECT_FALSE(offers.Redirecting());
  }
}

TEST(PlayVerdict, ARefusalNamesItsRuleAsTheEnumerationSpellsItAndAnIllegalMoveKeepsItsOwn) {
  const auto refused = PlayVerdict::OfRefusal(wire::ProtocolRule::NoSuchSet, "three is not two");
  EXPECT_EQ(refused->Refused(), wire::ProtocolRule::NoSuchSet);
  EXPECT_EQ(refused->Rule(), "NoSuchSet");
  EXPECT_EQ(refused->Detail(), "three is not two");
  EXPECT_EQ(PlayVerdict::OfRefusal(wire::ProtocolRule::StaleRequest, "")->Rule(), "StaleRequest");

  // The rule is kept character for character, with its capital and its trailing space, so nothing
  // may trim or normalise it.
  const auto illegal = PlayVerdict::OfIllegal("rule.attack.summoning-Sick ", "not yet");
  EXPECT_FALSE(illegal->Refused());
  EXPECT_EQ(illegal->Rule(), "rule.attack.summoning-Sick ");
  EXPECT_EQ(illegal->Detail(), "not yet");
  // Verdicts with the same words are still unequal, so a second illegal move can be told from the
  // first.
  EXPECT_NE(PlayVerdict::OfIllegal("a", "b"), PlayVerdict::OfIllegal("a", "b"));
}

}  // namespace
}  // namespace quennath::presentation
