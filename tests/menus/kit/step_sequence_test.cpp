/*
 * Checks a sequence of steps that is worked off piece by piece, one call of Advance at a time.
 * Each step answers how to go on: with the next step at once, with the next step at the next
 * advance, or with itself again, either as more work or as a wait. Advance returns false once the
 * sequence has ended, and Reported tells a wait from work.
 */
#include "menus/kit/step_sequence.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace quennath::menus {
namespace {

using Then = StepSequence::Then;

// Keeps the names the sequence announces apart from the steps that ran. Its steps and sequences
// hold a pointer to it, so it has to outlive them and stay in place; the tests declare it first.
struct Recorder {
  std::vector<std::string> named, ran;

  StepSequence::Step Step(std::string name, Then then) {
    return {name, [this, name, then] {
              ran.push_back(name);
              return then;
            }};
  }
  StepSequence Sequence(std::vector<StepSequence::Step> steps) {
    return StepSequence(std::move(steps),
                        [this](std::string_view name) { named.emplace_back(name); });
  }
};

TEST(StepSequence, EachAdvanceRunsOneStepUnlessAStepCarriesOn) {
  Recorder record;
  StepSequence steps = record.Sequence({record.Step("settings", Then::SameAdvance),
                                        record.Step("session", Then::NextAdvance),
                                        record.Step("place Login", Then::NextAdvance)});
  // The first step carries on, so this one call runs two steps; the second ends the advance.
  ASSERT_TRUE(steps.Advance());
  EXPECT_EQ(record.ran, (std::vector<std::string>{"settings", "session"}));
  EXPECT_FALSE(steps.Ended());
  ASSERT_TRUE(steps.Advance());
  // The sequence has ended as soon as its last step is done, without a further call to find that
  // out.
  EXPECT_TRUE(steps.Ended());
  EXPECT_FALSE(steps.Advance());
  EXPECT_EQ(record.named, (std::vector<std::string>{"settings", "session", "place Login"}));
}

TEST(StepSequence, AStepWithMoreToDoRunsAgainAtEachAdvanceWithoutWaiting) {
  Recorder record;
  // Counts down to 2, 1 and 0 over three advances; the third moves on, but the next step has to
  // wait for a fourth.
  int pieces = 3;
  StepSequence steps =
      record.Sequence({{"", [&] { return --pieces > 0 ? Then::Again : Then::NextAdvance; }},
                       record.Step("tutorials", Then::NextAdvance)});
  for (int advance = 0; advance < 3; ++advance) {
    ASSERT_TRUE(steps.Advance());
    EXPECT_EQ(steps.Reported(), StepSequence::Report::Nothing) << advance;
    EXPECT_TRUE(record.ran.empty()) << advance;
  }
  EXPECT_EQ(pieces, 0);
  steps.Advance();
  EXPECT_EQ(record.ran, std::vector<std::string>{"tutorials"});
  EXPECT_TRUE(steps.Ended());
}

TEST(StepSequence, AWaitingStepRunsAgainAndReportsAhead) {
  Recorder record;
  // Goes to 1, 0 and -1: two advances wait, and the third ends the wait.
  int waits = 2;
  StepSequence steps =
      record.Sequence({{"", [&] { return --waits >= 0 ? Then::Wait : Then::NextAdvance; }},
                       record.Step("login", Then::NextAdvance)});
  steps.Advance();
  EXPECT_EQ(steps.Reported(), StepSequence::Report::Ahead);
  steps.Advance();
  EXPECT_EQ(steps.Reported(), StepSequence::Report::Ahead);
  steps.Advance();
  EXPECT_EQ(steps.Reported(), StepSequence::Report::Nothing);
  EXPECT_TRUE(record.ran.empty()) << "the advance that ends a wait does no further work";
  steps.Advance();
  EXPECT_EQ(record.ran, std::vector<std::string>{"login"});
  // The callback is not called for a step with an empty name, however often it runs.
  EXPECT_TRUE(record.named == std::vector<std::string>{"login"}) << "an unnamed step names itself";
}

TEST(StepSequence, AThrowingStepClosesItAndTheStepsBeforeStayDone) {
  Recorder record;
  StepSequence steps =
      record.Sequence({record.Step("overlays", Then::SameAdvance),
                       {"login", []() -> Then { throw std::logic_error("no layout"); }},
                       record.Step("dashboard", Then::NextAdvance)});
  // The first step carries on into the throwing one, so both run in this call, and the error
  // reaches the caller. The third step does not run afterwards.
  EXPECT_THROW(steps.Advance(), std::logic_error);
  EXPECT_TRUE(steps.Ended());
  EXPECT_FALSE(steps.Advance());
  EXPECT_EQ(record.ran, std::vector<std::string>{"overlays"});
}

}  // namespace
}  // namespace quennath::menus
