/*
 * Runs whole tutorial scripts through TutorialCheck::Run and checks the verdict: finished,
 * diverged at a step, or refused at the opening. The long scripts are not written by hand: Record
 * plays a duel with a MoveRecorder, StepsOf turns its decisions into steps, and the tests replay
 * those steps as they are, with one replaced, or with one added. A replay fits only because it
 * uses the same seed and decklists as the recording. The last tests cover how a verdict prints and
 * how tutorial ids are listed and followed.
 */
#include "hosting/tutorials/tutorial_check.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "move_recorder.h"

#include "core/errors.h"
#include "core/files.h"
#include "core/json.h"
#include "hosting/staged_base_set.h"
#include "hosting/staged_document.h"
#include "hosting/tutorials/tutorial.h"
#include "hosting/tutorials/tutorial_wire.h"
#include "platform/host/resources.h"
#include "session/native/in_process_duel_session.h"
#include "session/runner/duel_runner.h"
#include "support/temporary_folder.h"
#include "wire/record/operations.h"

namespace quennath::hosting {
namespace {

using session::OfferedAction;
using session::OfferedAnswer;
using wire::DuelAction;
using wire::PlayerId;

/// A tutorial over the staged base set's two decklists.
Tutorial OverTheBaseSet(std::vector<TutorialStep> steps, std::int64_t seed = 5) {
  const json::Document staged = json::Document::Parse(BaseSetOpening::Document());
  return Tutorial(seed, PlayerId::One, Member(staged, "playerOne"), Member(staged, "playerTwo"),
                  TutorialOpponent{TutorialText::InEnglish("Mora"), std::nullopt},
                  std::move(steps));
}

// `decided` stays empty when the commands run out before the duel ends, so it tells the two ways
// Record can stop apart.
struct Recorded {
  std::vector<MoveRecorder::Decision> decisions;
  std::optional<wire::GameResult> decided;
};

/// Plays `commands` commands of the tutorial's duel (or to its end) and writes them down.
Recorded Record(const Tutorial& tutorial, int commands) {
  // Only the tutorial's opening is used here. Its steps play no part, so the callers record from a
  // tutorial without any.
  const auto duel = session::InProcessDuelSession::Open(
      tutorial.Opening(StagedBaseSet::CardSet(BaseSetOpening::Document())));
  MoveRecorder recorder;
  Recorded recorded;
  for (int command = 0; command < commands; ++command) {
    // A false return is taken as the end of the duel and stops the loop early; `commands` is only
    // an upper bound.
    if (session::DuelRunner::Advance(*duel, recorder)) continue;
    recorded.decided = duel->ToAct().Result;
    break;
  }
  // The result is read from the duel before this point, while the decisions live in the recorder
  // and can still be copied after it.
  duel->Dispose();
  recorded.decisions = recorder.decisions;
  return recorded;
}

std::vector<TutorialStep> StepsOf(const Recorded& recorded) {
  std::vector<TutorialStep> steps;
  // Step i comes from decisions[i], and the tests rely on that shared index to look up what was
  // offered at a given step.
  for (const MoveRecorder::Decision& each : recorded.decisions) steps.push_back(each.Step);
  return steps;
}

TEST(TutorialCheck, AScriptWithoutStepsFinishesAtOnce) {
  const TutorialVerdict verdict = TutorialCheck::Run(OverTheBaseSet({}));
  EXPECT_EQ(verdict.Outcome(), TutorialOutcome::Finished);
  EXPECT_EQ(verdict.Printed(), "finished");
  // Compares addresses, not values: Done must hand back the same object on both calls.
  EXPECT_EQ(&TutorialVerdict::Done(), &TutorialVerdict::Done());
}

TEST(TutorialCheck, AScriptOfTheEnginesOwnMovesFinishesAndAWrongStepDivergesThere) {
  const Tutorial empty = OverTheBaseSet({});
  const Recorded recorded = Record(empty, 12);
  ASSERT_FALSE(recorded.decided) << "the duel was over within a dozen commands";
  ASSERT_GE(recorded.decisions.size(), 12u);
  const std::vector<TutorialStep> steps = StepsOf(recorded);

  // WithSteps is applied to the tutorial that was recorded, so the replay meets the same decisions
  // in the same order.
  const TutorialVerdict followed = TutorialCheck::Run(empty.WithSteps(steps));
  EXPECT_EQ(followed.Outcome(), TutorialOutcome::Finished) << followed.Printed();

  // A move of the right seat and kind that the duel does not offer, half way through.
  std::size_t wrong = steps.size() / 2;
  while (!steps[wrong].Action()) ++wrong;
  ASSERT_LT(wrong, steps.size());
  // The seat is kept, so the step fails on its card and not on whose turn it is. That is why the
  // reason below speaks of what is offered.
  const DuelAction absent = DuelAction::PlayCard{.Player = steps[wrong].Seat(), .Card = {9999}};
  std::vector<TutorialStep> broken = steps;
  broken[wrong] = TutorialStep::Acting(steps[wrong].Seat(), absent, "play what is not there");
  const TutorialVerdict diverged = TutorialCheck::Run(empty.WithSteps(broken));
  EXPECT_EQ(diverged.Outcome(), TutorialOutcome::Diverged);
  EXPECT_EQ(diverged.Step(), static_cast<int>(wrong));
  EXPECT_EQ(diverged.Label(), "play what is not there");
  EXPECT_EQ(diverged.Reason(), "nothing offered is " + TutorialWire::Encode(absent));
  // The steps before the wrong one are unchanged, so the replay reaches the recorded position and
  // must list the same offers there.
  EXPECT_EQ(diverged.Offered(), recorded.decisions[wrong].Offered);
  std::string sentence = "diverged at step " + std::to_string(wrong) +
                         " (play what is not there): nothing offered is " +
                         TutorialWire::Encode(absent) + ". Offered:";
  // Each offer is printed on a line of its own, indented by two spaces.
  for (const std::string& text : recorded.decisions[wrong].Offered) sentence += "\n  " + text;
  EXPECT_EQ(diverged.Printed(), sentence);

  // The other seat's move in place of this one.
  std::vector<TutorialStep> swapped = steps;
  swapped[0] = TutorialStep::Acting(wire::Other(steps[0].Seat()),
                                    DuelAction::Concede{.Player = wire::Other(steps[0].Seat())},
                                    "the other seat");
  const TutorialVerdict other = TutorialCheck::Run(empty.WithSteps(swapped));
  EXPECT_EQ(other.Outcome(), TutorialOutcome::Diverged);
  EXPECT_EQ(other.Step(), 0);
  // A seat mismatch ends by naming the step's owner, as in "the step is Two's". Checking the
  // ending alone lets the test hold whichever seat moves first.
  EXPECT_THAT(other.Reason().value_or(""), testing::EndsWith("'s"));
}

TEST(TutorialCheck, AScriptWhoseLastStepDecidesTheDuelFinishesAndOneThatOutlivesItDoesNot) {
  const Tutorial empty = OverTheBaseSet({}, 11);
  // The large count is a ceiling that lets the duel run to its result; Record stops as soon as it
  // is decided.
  const Recorded recorded = Record(empty, 20000);
  ASSERT_TRUE(recorded.decided) << "the recorded duel was not decided";
  std::vector<TutorialStep> steps = StepsOf(recorded);

  // The duel ending on the very last step is a finish, not a divergence.
  const TutorialVerdict won = TutorialCheck::Run(empty.WithSteps(steps));
  EXPECT_EQ(won.Outcome(), TutorialOutcome::Finished) << won.Printed();

  // Added at the end, this step has the index of the old step count: after 300 recorded steps it
  // would be step 300, which is size() - 1 once it is in the list.
  steps.push_back(TutorialStep::Acting(PlayerId::One, DuelAction::Pass{.Player = PlayerId::One},
                                       "one step too many"));
  const TutorialVerdict late = TutorialCheck::Run(empty.WithSteps(steps));
  EXPECT_EQ(late.Outcome(), TutorialOutcome::Diverged);
  EXPECT_EQ(late.Step(), static_cast<int>(steps.size()) - 1);
  EXPECT_TRUE(late.Offered().empty());
  EXPECT_EQ(late.Printed(), "diverged at step " + std::to_string(steps.size() - 1) +
                                " (one step too many): the duel was decided (" +
                                wire::Print(*recorded.decided) +
                                ") before this step. Offered: nothing");
}

TEST(TutorialCheck, AnOpeningTheEngineRefusesIsRefusedWithItsMessage) {
  const Tutorial unknown(5, PlayerId::One,
                         json::Document::Parse(R"({"mainDeck":["no-such-card"],"nexusDeck":[]})"),
                         json::Document::Parse(R"({"mainDeck":["no-such-card"],"nexusDeck":[]})"),
                         TutorialOpponent{TutorialText::InEnglish("Mora"), std::nullopt}, {});
  std::string message;
  try {
    // The engine's own message is caught here, so the test compares with it instead of repeating
    // its wording. If the duel opened after all, `message` would stay empty and the assertion
    // below would stop the test.
    session::InProcessDuelSession::Open(unknown.Opening("baseset"))->Dispose();
  } catch (const wire::QuennathBoundaryException& refused) {
    message = refused.what();
  }
  ASSERT_FALSE(message.empty()) << "the engine opened a duel over a card it does not know";
  const TutorialVerdict verdict = TutorialCheck::Run(unknown, "baseset");
  EXPECT_EQ(verdict.Outcome(), TutorialOutcome::Refused);
  // The refusal comes before any step is reached, hence -1 and no label.
  EXPECT_EQ(verdict.Step(), -1);
  EXPECT_FALSE(verdict.Label());
  EXPECT_EQ(verdict.Reason(), message);
  EXPECT_EQ(verdict.Printed(), "refused: " + message);

  // A wrong argument leaves Run as an exception and is not turned into a Refused verdict.
  EXPECT_THROW(TutorialCheck::Run(unknown, ""), ArgumentError)
      << "only the engine's refusal is a verdict";
}

TEST(TutorialVerdict, PrintsEachOutcomeAsItsSentence) {
  EXPECT_EQ(TutorialVerdict::RefusedFor("no such card").Printed(), "refused: no such card");
  const TutorialVerdict two = TutorialVerdict::DivergedAt(
      4, "attack", "nothing offered is X", {R"({"type":"Pass"})", R"({"type":"EndPhase"})"});
  EXPECT_EQ(two.Printed(),
            "diverged at step 4 (attack): nothing offered is X. Offered:\n  {\"type\":\"Pass\"}\n"
            "  {\"type\":\"EndPhase\"}");
  const TutorialVerdict none = TutorialVerdict::DivergedAt(0, "first", "why");
  EXPECT_TRUE(none.Offered().empty());
  EXPECT_EQ(none.Printed(), "diverged at step 0 (first): why. Offered: nothing");
}

TEST(TutorialSeries, ListsTheShippedScriptsByCodePointAndGoesOnToTheNext) {
  const TemporaryFolder folder;
  // The names are picked so that code point order differs from other orders: "10-late" comes
  // before "2-early" because '1' is below '2', and "B-upper" before "a-lower" because capitals
  // come before small letters.
  const std::set<std::string> fixture = {"10-late", "2-early", "01-first", "B-upper", "a-lower"};
  for (const std::string& name : fixture)
    files::Replace(folder / "Resources/Tutorials" / (name + ".json"), "{}");
  // Neither a file beneath the folder nor one that is not a JSON text is a tutorial.
  files::Replace(folder / "Resources/Tutorials/drafts/03-deep.json", "{}");
  files::Replace(folder / "Resources/Tutorials/05-notes.txt", "notes");
  // The folder has to be mounted before Ids is called, since the listing is read from the mounted
  // assets.
  host::Assets::Mount(folder.Path());

  const std::vector<std::string> ids = TutorialSeries::Ids();
  EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
  EXPECT_EQ(std::ranges::count(ids, "03-deep"), 0);
  EXPECT_EQ(std::ranges::count(ids, "05-notes"), 0);
  // The listing may hold other ids besides these, so only the fixture's names are picked out, in
  // the order they were listed.
  std::vector<std::string> ours;
  for (const std::string& id : ids)
    if (fixture.contains(id)) ours.push_back(id);
  EXPECT_EQ(ours,
            (std::vector<std::string>{"01-first", "10-late", "2-early", "B-upper", "a-lower"}));

  const std::vector<std::string> order{"a", "b", "c"};
  EXPECT_EQ(TutorialSeries::After("b", order), "c");
  EXPECT_EQ(TutorialSeries::After("a", order), "b");
  // The last id has no successor, and neither has an id that is not in the list. A missing or
  // empty list gives nothing as well.
  EXPECT_EQ(TutorialSeries::After("c", order), std::nullopt);
  EXPECT_EQ(TutorialSeries::After("B", order), std::nullopt) << "ids compare case and all";
  EXPECT_EQ(TutorialSeries::After("d", order), std::nullopt);
  EXPECT_EQ(TutorialSeries::After("a", std::nullopt), std::nullopt);
  EXPECT_EQ(TutorialSeries::After("a", std::vector<std::string>{}), std::nullopt);
}

}  // namespace
}  // namespace quennath::hosting
