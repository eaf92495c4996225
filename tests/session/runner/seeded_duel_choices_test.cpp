/*
 * Pins the numbers that `SplitMix64` draws and the picks that `SeededDuelChoices` makes from them.
 * The expected values are exact, so a change in the arithmetic, in the number of draws or in which
 * candidates count breaks them. A seeded duel could not be repeated otherwise.
 */
#include "session/runner/seeded_duel_choices.h"

#include <cstdint>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/errors.h"
#include "session/runner/split_mix64.h"
#include "session/throws.h"

namespace quennath::session {
namespace {

using testing::ElementsAre;
using wire::DuelAction;
using wire::PlayerId;

std::vector<int> FiveDraws(std::int64_t seed, int bound) {
  std::vector<int> values;
  for (SplitMix64 generator(seed); values.size() < 5;) {
    const auto draw = generator.NextInt(bound);
    values.push_back(draw.Value);
    // A draw gives back the generator to go on with. Without this step every value would be the
    // first one.
    generator = draw.Next;
  }
  return values;
}

// The entries keep their offer alive after the temporary pointer is gone.
std::vector<OfferedAction> Offered(wire::List<DuelAction> actions) {
  return ActionOffer::Make(1, PlayerId::One, std::move(actions))->Actions();
}

std::vector<OfferedAnswer> Options(int count) {
  const wire::OfferedQuestion question{.Options = std::vector<wire::OfferedOption>(count)};
  return QuestionOffer::Make(1, question, {1, PlayerId::One, 0, {}})->Options();
}

// With the unsigned remainder, these would begin with 535, 5 and 1696075537.
TEST(SplitMix64, TakesTheSignedRemainderOfThePublishedSequence) {
  EXPECT_THAT(FiveDraws(0, 1000), ElementsAre(919, 700, 679, 828, 747));
  EXPECT_THAT(FiveDraws(32, 7), ElementsAre(3, 4, 6, 2, 6));
  EXPECT_THAT(FiveDraws(-1, 2147483647),
              ElementsAre(1696075533, 792097688, 584217219, 635759021, 1086388233));
}

TEST(SeededDuelChoices, EachSeatDrawsFromItsOwnSeedAmongThePlays) {
  SeededDuelChoices choices(32, 33);
  // Conceding is never drawn, yet picks are positions in the whole list. The three plays are
  // therefore 1 to 3.
  const auto offered = Offered(
      {DuelAction::Concede{}, DuelAction::Pass{}, DuelAction::EndPhase{}, DuelAction::KeepHand{}});

  std::vector<int> one;
  std::vector<int> two;
  // The seats take turns here, and neither disturbs the sequence of the other.
  for (int turn = 0; turn < 8; ++turn) {
    one.push_back(choices.ChooseAction(PlayerId::One, offered));
    two.push_back(choices.ChooseAction(PlayerId::Two, offered));
  }

  EXPECT_THAT(one, ElementsAre(1, 2, 3, 3, 3, 3, 2, 2));
  EXPECT_THAT(two, ElementsAre(1, 3, 2, 1, 1, 3, 3, 2));
}

TEST(SeededDuelChoices, AForcedPickStillDraws) {
  // The same seed for both seats, so equal second draws show that `Choose` and `ChooseAction` each
  // used up one draw on a single candidate.
  SeededDuelChoices choices(32, 32);

  EXPECT_EQ(choices.Choose(PlayerId::One, Options(1)), 0);
  EXPECT_EQ(choices.ChooseAction(PlayerId::Two, Offered({DuelAction::Pass{}})), 0);

  EXPECT_EQ(choices.Choose(PlayerId::One, Options(1000)), 876);
  EXPECT_EQ(choices.Choose(PlayerId::Two, Options(1000)), 876);
}

TEST(SeededDuelChoices, RefusesToDrawFromNothingOrForNoSeat) {
  SeededDuelChoices choices(32, 33);

  // Conceding is not a play, so one action was offered and there is nothing to draw from.
  EXPECT_FAILS(choices.ChooseAction(PlayerId::Two, Offered({DuelAction::Concede{}})),
               InvalidOperationError,
               testing::HasSubstr("a play to make; Two was offered 1 action(s) and none"));
  EXPECT_FAILS(choices.Choose(PlayerId::One, {}), ArgumentOutOfRangeError,
               "a draw needs at least one candidate");
  // The cast makes a value that is neither of the two seats.
  EXPECT_FAILS(choices.Choose(static_cast<PlayerId>(2), Options(2)), ArgumentOutOfRangeError,
               "a duel has two players and each keeps its own draws");
}

}  // namespace
}  // namespace quennath::session
