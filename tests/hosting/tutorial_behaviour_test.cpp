/*
 * Plays recorded tutorials through the duel scene and checks what the person sees and where
 * leaving leads. `Record` runs the duel once without a scene and writes its moves down; a test
 * then rewrites or cuts those steps and hands them to `Play`, with the same seed and decks, or the
 * script would no longer fit. From there the behaviour moves on as the driver runs frames, while
 * the tests press Next, make the person's move or leave, and read the outcome from the teacher,
 * the overlay, `loaded` and the two return slots.
 */
#include "hosting/tutorials/tutorial_behaviour.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "move_recorder.h"

#include "staged_duel.h"

#include "core/clock.h"
#include "core/errors.h"
#include "core/json.h"
#include "core/process_state.h"
#include "hosting/duel_behaviour.h"
#include "hosting/duel_handoff.h"
#include "hosting/staged_base_set.h"
#include "hosting/staged_document.h"
#include "hosting/tutorials/held_tutorial.h"
#include "hosting/tutorials/tutorial.h"
#include "hosting/tutorials/tutorial_choices.h"
#include "hosting/tutorials/tutorial_wire.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/motion/chair_names.h"
#include "presentation/motion/duel_callout.h"
#include "presentation/scene/duel_ui.h"
#include "presentation/screen/duel_screen.h"
#include "presentation/screen/heads_up.h"
#include "presentation/screen/link_panel.h"
#include "presentation/screen/prompt_surface.h"
#include "presentation/services/duel_return.h"
#include "session/native/in_process_duel_session.h"
#include "session/runner/duel_runner.h"
#include "support/driver/driver.h"
#include "wire/actions.h"
#include "wire/questions.h"

namespace quennath::hosting {
namespace {

using namespace std::chrono_literals;
using session::OfferedAction;
using session::OfferedAnswer;
using testing::ElementsAre;
using wire::DuelAction;
using wire::PlayerId;

constexpr std::string_view OutOfDate = "THIS TUTORIAL NO LONGER MATCHES THE CARDS";

/// A tutorial over the staged base set's two decklists, the person in seat One.
Tutorial OverTheBaseSet(std::vector<TutorialStep> steps, std::int64_t seed = 5) {
  // Both decks are passed on as the staged document's own JSON. The seed shapes the duel together
  // with them, so a script fits a tutorial built with the seed it was recorded under.
  const json::Document staged = json::Document::Parse(BaseSetOpening::Document());
  return Tutorial(seed, PlayerId::One, Member(staged, "playerOne"), Member(staged, "playerTwo"),
                  TutorialOpponent{TutorialText::InEnglish("Mora"), "owl"}, std::move(steps));
}

// `decided` is true when the duel ended before the allowed commands ran out; otherwise the steps
// are just its opening part.
struct Recorded {
  std::vector<TutorialStep> steps;
  bool decided = false;
};

/// Plays up to `commands` commands of the tutorial's duel and writes its moves down.
Recorded Record(const Tutorial& tutorial, int commands) {
  const auto duel = session::InProcessDuelSession::Open(
      tutorial.Opening(StagedBaseSet::CardSet(BaseSetOpening::Document())));
  MoveRecorder recorder(true);
  Recorded recorded;
  for (int command = 0; command < commands; ++command) {
    // `Advance` returning false is taken to mean that the duel is decided, so the loop stops short
    // of `commands`.
    if (session::DuelRunner::Advance(*duel, recorder)) continue;
    recorded.decided = true;
    break;
  }
  duel->Dispose();
  recorded.steps = recorder.Steps();
  return recorded;
}

// Callouts without a target, shown in the order of `texts`; a test that needs a target sets it
// afterwards.
std::vector<TutorialCallout> Saying(std::vector<std::string> texts) {
  std::vector<TutorialCallout> said;
  for (std::string& text : texts)
    said.push_back({TutorialText::InEnglish(std::move(text)), std::nullopt, std::nullopt});
  return said;
}

/// The step as the given seat's own move, with these callouts.
TutorialStep Retold(const TutorialStep& step, bool taken, std::vector<TutorialCallout> say) {
  // A step without an action is taken to hold an answer, which is dereferenced below. Seat and
  // move are kept, so that the retold step still matches the recorded duel.
  if (step.Action())
    return TutorialStep::Acting(step.Seat(), *step.Action(), step.Label(), taken, std::move(say));
  return TutorialStep::Answering(step.Seat(), *step.Answer(), step.Label(), taken, std::move(say));
}

/// The first step at or after `from` that `fits`.
std::size_t First(const std::vector<TutorialStep>& steps, std::size_t from,
                  const std::function<bool(const TutorialStep&)>& fits) {
  // Throws when nothing fits, so a recording without the wanted move fails here by name and not
  // through an index past the end.
  for (std::size_t at = from; at < steps.size(); ++at)
    if (fits(steps[at])) return at;
  throw InvalidOperationError("the recorded duel has no such step");
}

/// The duel scene with its overlay host and a tutorial behaviour that plays at once.
class TutorialScene : public testing::Test {
 protected:
  // The hand-off and the return slots are reached through static calls and could carry over into
  // the next test. This body runs before the members are destroyed, so the driver still exists
  // here.
  ~TutorialScene() override { ProcessState::Reset(); }

  void Open() {
    const StagedDuel staged = StagedDuel::Load(game);
    ASSERT_TRUE(staged.Scene);
    board = staged.Board;
    names = staged.Names;
    host = staged.Host;
    teacher = &DuelHandoff::Teacher(*board);
    Prepare(*teacher);
  }

  // Zero pace and a short poll keep the waits down. `LoadScene` writes the name down in place of
  // leaving the duel scene, and `Series` reads the fixture's field when called, so a test may set
  // `series` at any time before the tutorial asks for it.
  void Prepare(QuennathTutorialBehaviour& made) {
    made.Pace = Seconds(0);
    made.PollMilliseconds = 1;
    made.LoadScene = [this](std::string_view scene) { loaded.emplace_back(scene); };
    made.Series = [this] { return series; };
  }

  void Play(const Tutorial& script, std::string id = "01-first") {
    // Copies the script, so the behaviour shares ownership of its own copy and the test may go on
    // to change or drop its steps.
    teacher->Play(
        board, names, host,
        HeldTutorial(std::move(id), std::make_shared<const Tutorial>(script), "Ada", "fox"));
  }

  presentation::DuelCallout& Callout() { return host->Screen()->Callout(); }

  /// Waits until the callout of step `step` at `index` is shown.
  void WaitForCallout(int step, int index) {
    game.WaitUntil(
        "the callout " + std::to_string(index) + " of step " + std::to_string(step), [&] {
          // Both sides have to agree, the teacher's record of the callout and the overlay that
          // draws it, because the tests read from both.
          const std::optional<ShownCallout>& shown = teacher->Callout();
          return shown && shown->Step == step && shown->Index == index && Callout().Showing();
        });
  }

  /// Makes the moment's move through the overlay once the seat asks the person for it.
  void MakeThePersonsMove() {
    game.WaitUntil("the person is asked", [&] {
      return teacher->Seat() && teacher->Seat()->Handed()->Pending().has_value();
    });
    const std::shared_ptr<const TutorialMoment> moment = teacher->Choices()->Current();
    ASSERT_TRUE(moment && moment->PersonMoves());
    presentation::DuelScreen& overlay = *host->Screen();
    // The moment offers either actions or answers. On a narrowed offer the front one is the
    // scripted move; a question that takes several gets the whole set at once.
    if (moment->Actions()) {
      overlay.Chosen.emit(moment->Actions()->front());
    } else if (teacher->Seat()->Handed()->Pending()->Question()->TakesSeveral()) {
      overlay.AnsweredAll.emit(*moment->Answers());
    } else {
      overlay.Answered.emit(moment->Answers()->front());
    }
  }

  void WaitUntilFinished() {
    // Two minutes, because one test plays a duel of up to 20000 commands to its end.
    game.WaitUntil("the tutorial is finished", [&] { return teacher->Finished(); }, 120s);
  }

  Driver game;
  presentation::DuelPresenter* board = nullptr;
  presentation::ChairNames* names = nullptr;
  presentation::DuelUi* host = nullptr;
  QuennathTutorialBehaviour* teacher = nullptr;
  // Scene names in the order they were asked for; a single entry shows that a second press did not
  // land again.
  std::vector<std::string> loaded;
  // The default puts one tutorial after `01-first`, so the sheet offers it; an order that ends
  // with `01-first` does not.
  std::optional<std::vector<std::string>> series = std::vector<std::string>{"01-first", "02-next"};
};

TEST_F(TutorialScene, ADeliveredTutorialSeatsThePersonAndNamesAndBadgesBothChairs) {
  const Tutorial script = OverTheBaseSet({});
  // Handed over before the scene exists, so the tutorial is delivered while it loads.
  DuelHandoff::HandOver(
      HeldTutorial("01-first", std::make_shared<const Tutorial>(script), "Ada", "fox"));
  const StagedDuel staged = StagedDuel::Load(game, [this](scene::Scene& made) {
    presentation::BuildDuel(made);
    // Added during the build so that pace and scene loading are already replaced when the hand-off
    // is delivered.
    Prepare(made.Find<presentation::DuelPresenter>()->Owner().Add<QuennathTutorialBehaviour>());
  });
  ASSERT_TRUE(staged.Scene);
  EXPECT_FALSE(DuelHandoff::Holding());
  teacher = staged.Scene->Find<QuennathTutorialBehaviour>();
  ASSERT_TRUE(teacher && teacher->Playing());
  EXPECT_EQ(teacher->Playing()->Id(), "01-first");
  ASSERT_TRUE(teacher->Seat());
  ASSERT_TRUE(teacher->Choices()) << "the seat was handed the tutorial's chooser";
  // The chooser's person and the seat's must be one object, or moves made through the overlay
  // would not reach the script.
  EXPECT_EQ(teacher->Choices()->Person(), teacher->Seat()->Handed());
  EXPECT_EQ(staged.Names->Name(PlayerId::One), "Ada");
  EXPECT_EQ(staged.Names->Name(PlayerId::Two), "Mora");
  EXPECT_EQ(staged.Board->BadgeOf(PlayerId::One), wire::SeatBadge(std::nullopt, 0, "fox"));
  EXPECT_EQ(staged.Board->BadgeOf(PlayerId::Two), wire::SeatBadge(std::nullopt, 0, "owl"));
  EXPECT_TRUE(staged.Host->Tutorial);
  // A script of no steps is finished at once.
  game.WaitUntil("the tutorial is finished", [&] { return teacher->Finished(); });
  EXPECT_FALSE(teacher->Stopped());
}

TEST_F(TutorialScene, ThePersonsMoveWaitsForNextOnAllButItsLastCalloutThenForTheMove) {
  const Recorded recorded = Record(OverTheBaseSet({}), 40);
  std::vector<TutorialStep> steps = recorded.steps;
  const std::size_t played = First(steps, 0, [](const TutorialStep& step) {
    return step.Seat() == PlayerId::One && step.Action() &&
           step.Action()->Is<DuelAction::PlayCard>();
  });
  // `false` leaves the move to the person in place of having the tutorial make it.
  steps[played] = Retold(steps[played], false, Saying({"one", "two", "three"}));
  // The script ends with this step: with `played` at 7, steps 0 to 7 stay, and the person's move
  // finishes the tutorial.
  steps.erase(steps.begin() + static_cast<std::ptrdiff_t>(played) + 1, steps.end());
  Open();
  Play(OverTheBaseSet(steps));

  const int step = static_cast<int>(played);
  WaitForCallout(step, 0);
  EXPECT_EQ(Callout().Text(), "one");
  EXPECT_TRUE(Callout().Waits());
  EXPECT_TRUE(teacher->Callout()->Waits);
  EXPECT_TRUE(board->Narrowed()) << "only the scripted move may be made";
  // Without a target the callout points at the card the offered move names, resolved again
  // against the board the frame after it is drawn.
  game.Step(2);
  const OfferedAction scripted = teacher->Choices()->Current()->Actions()->front();
  ASSERT_TRUE(board->CardNamedBy(scripted.Action()));
  EXPECT_EQ(teacher->Callout()->Card, board->CardNamedBy(scripted.Action()));
  EXPECT_EQ(Callout().Card(), board->CardNamedBy(scripted.Action()));

  Callout().NextPressed().emit();
  WaitForCallout(step, 1);
  EXPECT_EQ(Callout().Text(), "two");
  EXPECT_TRUE(Callout().Waits());

  // A Next for the moment just left is stale: nothing changes.
  const std::shared_ptr<const TutorialMoment> second = teacher->Callout()->Moment;
  // `second` is the moment at index 1; this press moves on to index 2, so acknowledging `second`
  // afterwards must return false and leave "three" up.
  Callout().NextPressed().emit();
  WaitForCallout(step, 2);
  EXPECT_FALSE(teacher->Acknowledge(second));
  EXPECT_EQ(Callout().Text(), "three");
  EXPECT_FALSE(Callout().Waits()) << "the last callout of the person's move waits for the move";
  EXPECT_FALSE(teacher->Callout()->Waits);

  // Next on it changes nothing either; the callout stays until the person acts.
  Callout().NextPressed().emit();
  game.Step(3);
  ASSERT_TRUE(teacher->Callout());
  EXPECT_EQ(teacher->Callout()->Index, 2);
  EXPECT_FALSE(teacher->Finished());

  MakeThePersonsMove();
  WaitUntilFinished();
  EXPECT_FALSE(teacher->Stopped());
  EXPECT_FALSE(teacher->Callout());
  EXPECT_FALSE(Callout().Showing());
  EXPECT_FALSE(board->Narrowed());
  EXPECT_TRUE(Callout().Completing());
  EXPECT_TRUE(Callout().OffersNextTutorial()) << "02-next follows";

  // Next tutorial lands once, on the tutorial after this one.
  Callout().NextTutorialPressed().emit();
  // The press before has already landed, so this one must not load the menus again or turn the
  // landing towards the dashboard.
  Callout().ContinuePressed().emit();
  EXPECT_TRUE(teacher->Landed());
  EXPECT_THAT(loaded, ElementsAre("Menus"));
  // Both ways out name the dashboard as destination; what tells them apart is `ToDashboard` on the
  // landing.
  EXPECT_EQ(presentation::DuelReturn::Take(), presentation::DuelDestination::Dashboard);
  const std::optional<presentation::TutorialLanding> landing = presentation::TutorialReturn::Take();
  ASSERT_TRUE(landing);
  EXPECT_THAT(landing->Finished(), ElementsAre("01-first"));
  EXPECT_FALSE(landing->ToDashboard());
}

// An element target names an element of any of the duel interface's panels: the End Phase button
// of the turn strip as well as the prompt surface's items under the overlay's root.
TEST_F(TutorialScene, AnElementTargetIsFoundInTheTurnStripAsInTheOverlay) {
  const Recorded recorded = Record(OverTheBaseSet({}), 40);
  std::vector<TutorialStep> steps = recorded.steps;
  const std::size_t played = First(steps, 0, [](const TutorialStep& step) {
    return step.Seat() == PlayerId::One && step.Action() &&
           step.Action()->Is<DuelAction::PlayCard>();
  });
  std::vector<TutorialCallout> say = Saying({"the end of the phase", "the items", "nowhere"});
  say[0].Target = TutorialTarget::OnElement("end-phase");
  say[1].Target = TutorialTarget::OnElement(std::string(presentation::PromptSurface::ItemsName));
  say[2].Target = TutorialTarget::OnElement("no-such-element");
  steps[played] = Retold(steps[played], false, std::move(say));
  steps.erase(steps.begin() + static_cast<std::ptrdiff_t>(played) + 1, steps.end());
  Open();
  Play(OverTheBaseSet(steps));

  const int step = static_cast<int>(played);
  WaitForCallout(step, 0);
  const ui::Ref<ui::Button>& endPhase = host->Screen()->Heads().EndPhase();
  ASSERT_TRUE(endPhase);
  EXPECT_EQ(teacher->Callout()->Element, endPhase.get());
  EXPECT_EQ(Callout().Element().get(), endPhase.get());

  Callout().NextPressed().emit();
  WaitForCallout(step, 1);
  EXPECT_EQ(teacher->Callout()->Element, host->Screen()->Surface().SurfaceItems().get());

  Callout().NextPressed().emit();
  WaitForCallout(step, 2);
  // An unknown element leaves the callout pointing at nothing. It does not fall back on the card
  // of the scripted move, as a callout with no target given does.
  EXPECT_EQ(teacher->Callout()->Element, nullptr);
  EXPECT_FALSE(teacher->Callout()->Card);
}

TEST_F(TutorialScene, TheOpponentsCalloutsAllWaitAndTheLastTutorialEndsWithContinueOnly) {
  const Recorded recorded = Record(OverTheBaseSet({}), 40);
  std::vector<TutorialStep> steps = recorded.steps;
  const std::size_t theirs =
      First(steps, 0, [](const TutorialStep& step) { return step.Seat() == PlayerId::Two; });
  steps[theirs] = Retold(steps[theirs], true, Saying({"they move", "see?"}));
  // Keeps this step and at most two after it, so the tutorial goes on past the opponent's move:
  // with `theirs` at 4 and 40 steps, 0 to 6 stay. `min` covers a recording that ends sooner.
  steps.erase(steps.begin() + static_cast<std::ptrdiff_t>(std::min(steps.size(), theirs + 3)),
              steps.end());
  series = std::vector<std::string>{"00-before", "01-first"};
  Open();
  Play(OverTheBaseSet(steps));

  const int step = static_cast<int>(theirs);
  WaitForCallout(step, 0);
  EXPECT_TRUE(Callout().Waits());
  EXPECT_FALSE(board->Narrowed()) << "nothing is narrowed while the opponent moves";
  Callout().NextPressed().emit();
  WaitForCallout(step, 1);
  EXPECT_TRUE(Callout().Waits()) << "every callout of the opponent's move shows Next";
  EXPECT_EQ(teacher->Choices()->Next(), step) << "the script waits for the last Next";
  Callout().NextPressed().emit();
  WaitUntilFinished();
  EXPECT_FALSE(teacher->Stopped());

  EXPECT_TRUE(Callout().Completing());
  EXPECT_FALSE(Callout().OffersNextTutorial()) << "nothing follows the last tutorial";
  // Not offered, so pressing it must neither land nor load anything; Continue below still has to
  // work.
  Callout().NextTutorialPressed().emit();
  EXPECT_FALSE(teacher->Landed());
  EXPECT_TRUE(loaded.empty());

  // Leaving during the sheet does nothing; Continue lands on the dashboard, once.
  host->Leaving.emit();
  // Stays false because the tutorial is already finished; the sheet's own buttons are the way out
  // now.
  EXPECT_FALSE(teacher->Left());
  EXPECT_TRUE(loaded.empty());
  Callout().ContinuePressed().emit();
  Callout().ContinuePressed().emit();
  EXPECT_THAT(loaded, ElementsAre("Menus"));
  EXPECT_EQ(presentation::DuelReturn::Take(), presentation::DuelDestination::Dashboard);
  const std::optional<presentation::TutorialLanding> landing = presentation::TutorialReturn::Take();
  ASSERT_TRUE(landing);
  EXPECT_THAT(landing->Finished(), ElementsAre("01-first"));
  EXPECT_TRUE(landing->ToDashboard());
}

TEST_F(TutorialScene, LeavingBeforeTheEndLandsOnTheDashboardWithoutFinishing) {
  const Recorded recorded = Record(OverTheBaseSet({}), 40);
  std::vector<TutorialStep> steps = recorded.steps;
  // The callout on the first step holds the script there, so that leaving comes before the end.
  steps[0] = Retold(steps[0], true, Saying({"hello"}));
  Open();
  Play(OverTheBaseSet(steps));
  WaitForCallout(0, 0);
  host->Leaving.emit();
  host->Leaving.emit();
  EXPECT_TRUE(teacher->Left());
  EXPECT_FALSE(teacher->Finished());
  EXPECT_THAT(loaded, ElementsAre("Menus"));
  EXPECT_EQ(presentation::DuelReturn::Take(), presentation::DuelDestination::Dashboard);
  const std::optional<presentation::TutorialLanding> landing = presentation::TutorialReturn::Take();
  ASSERT_TRUE(landing);
  EXPECT_TRUE(landing->Finished().empty()) << "a tutorial left is not finished";
}

TEST_F(TutorialScene, ADuelThatLeavesTheScriptShowsTheOutOfDateNotice) {
  const Recorded recorded = Record(OverTheBaseSet({}), 40);
  std::vector<TutorialStep> steps = recorded.steps;
  // Starts at 2 so that at least two recorded steps play before the script goes wrong.
  const std::size_t wrong = First(steps, 2, [](const TutorialStep& step) {
    return step.Action() && step.Action()->Is<DuelAction::PlayCard>();
  });
  // Seat and kind of move stay as recorded and the card id alone is wrong, so the duel has no such
  // move to offer and the step's callout must not appear.
  steps[wrong] = TutorialStep::Acting(
      steps[wrong].Seat(), DuelAction::PlayCard{.Player = steps[wrong].Seat(), .Card = {9999}},
      "play what is not there", true, Saying({"never shown"}));
  // The seat reports the divergence that ended its duel loop as well.
  game.AllowError("the tutorial diverged");
  Open();
  Play(OverTheBaseSet(steps));
  game.WaitUntil("the tutorial stops", [&] { return static_cast<bool>(teacher->Stopped()); });
  try {
    // An `exception_ptr` can be looked into only by throwing it again; the step it carries must be
    // the rewritten one.
    std::rethrow_exception(teacher->Stopped());
  } catch (const TutorialDivergedException& diverged) {
    EXPECT_EQ(diverged.Step(), static_cast<int>(wrong));
  } catch (...) {
    ADD_FAILURE() << "stopped by something else than the divergence";
  }
  // The seat reports the same failure in its own words; the tutorial's notice stays.
  // Never, not for a frame, in the words of a seat that stopped for another reason.
  bool saidStopped = false;
  game.WaitUntil("the seat reports it", [&] {
    // Checked on each poll and remembered, since a single look at the end would miss a notice that
    // was shown and then replaced.
    saidStopped = saidStopped || host->Screen()->Links().Halting() ==
                                     "THIS DUEL CAN NO LONGER BE PLAYED FROM HERE";
    return static_cast<bool>(teacher->Seat()->Stopped());
  });
  EXPECT_FALSE(saidStopped);
  EXPECT_EQ(host->Screen()->Links().Halting(), std::string(OutOfDate));
  // Two frames more, in case the seat's report replaces the notice after it is made.
  game.Step(2);
  EXPECT_EQ(host->Screen()->Links().Halting(), std::string(OutOfDate));
  EXPECT_FALSE(teacher->Callout());
  EXPECT_FALSE(Callout().Showing());
  EXPECT_FALSE(board->Narrowed());
  EXPECT_FALSE(teacher->Finished()) << "nothing more happens once stopped";
}

TEST_F(TutorialScene, AnOpeningTheEngineRefusesStopsAsOutOfDate) {
  game.AllowError("the tutorial stopped");
  Open();
  // Both decks name a card the set lacks, so the duel cannot be opened and the failure comes
  // before a seat is started.
  const Tutorial unknown(5, PlayerId::One,
                         json::Document::Parse(R"({"mainDeck":["no-such-card"],"nexusDeck":[]})"),
                         json::Document::Parse(R"({"mainDeck":["no-such-card"],"nexusDeck":[]})"),
                         TutorialOpponent{TutorialText::InEnglish("Mora"), std::nullopt}, {});
  Play(unknown);
  // Checked without a wait: the refusal is already recorded when `Play` returns and is not thrown
  // out of it.
  EXPECT_TRUE(teacher->Stopped());
  EXPECT_FALSE(teacher->Seat()) << "no seat was started";
  EXPECT_FALSE(teacher->Choices());
  EXPECT_EQ(host->Screen()->Links().Halting(), std::string(OutOfDate));
  EXPECT_TRUE(loaded.empty()) << "the person leaves through the duel interface";
  // One more advance on a stopped tutorial has to change nothing, although an empty script would
  // otherwise count as finished.
  teacher->Advance();
  EXPECT_FALSE(teacher->Finished());
}

TEST_F(TutorialScene, ADuelDecidedByTheLastStepFinishesAndOneDecidedEarlierIsOutOfDate) {
  const Tutorial empty = OverTheBaseSet({}, 11);
  const Recorded recorded = Record(empty, 20000);
  ASSERT_TRUE(recorded.decided) << "the recorded duel was not decided";
  Open();
  // `WithSteps` keeps seed 11 and the decks, so the recorded moves fit. The duel is decided and
  // the script runs out on the same step, and that must count as finished.
  Play(empty.WithSteps(recorded.steps));
  WaitUntilFinished();
  EXPECT_FALSE(teacher->Stopped()) << "the finished check comes first";

  game.AllowError("the tutorial stopped");
  std::vector<TutorialStep> longer = recorded.steps;
  // The decided duel does not ask for this move. Its index is `longer.size() - 1`: after 300
  // recorded steps, say, the message ends with "before step 300".
  longer.push_back(TutorialStep::Acting(PlayerId::One, DuelAction::Pass{.Player = PlayerId::One},
                                        "one step too many"));
  // The same behaviour plays a second tutorial, so what the first one left, `Finished` above all,
  // has to be cleared.
  Play(empty.WithSteps(longer), "02-next");
  game.WaitUntil("the tutorial stops", [&] { return static_cast<bool>(teacher->Stopped()); }, 120s);
  EXPECT_FALSE(teacher->Finished());
  try {
    std::rethrow_exception(teacher->Stopped());
  } catch (const TutorialDivergedException&) {
    ADD_FAILURE() << "the chooser was never asked past the decision";
  } catch (const InvalidOperationError& error) {
    EXPECT_THAT(error.what(), testing::StartsWith("the duel was decided ("));
    EXPECT_THAT(error.what(),
                testing::EndsWith(") before step " + std::to_string(longer.size() - 1)));
  }
  EXPECT_EQ(host->Screen()->Links().Halting(), std::string(OutOfDate));
}

TEST_F(TutorialScene, RefusesAMissingBoardTutorialOrShownCallout) {
  Open();
  // Gives the name of the refused argument, or an empty string when nothing was thrown, so a
  // missing check shows up as a failed comparison.
  const auto parameterOf = [](auto call) -> std::string {
    try {
      call();
    } catch (const ArgumentError& error) {
      return error.Parameter();
    }
    return "";
  };
  const HeldTutorial held("01-first", std::make_shared<const Tutorial>(OverTheBaseSet({})),
                          std::nullopt, std::nullopt);
  EXPECT_EQ(parameterOf([&] { teacher->Play(nullptr, names, host, held); }), "board");
  EXPECT_EQ(parameterOf([&] { teacher->Play(board, names, host, std::nullopt); }), "playing");
  EXPECT_EQ(parameterOf([&] { teacher->Acknowledge(nullptr); }), "shown");
  // Made by hand, since no tutorial has played and there is no chooser to give a moment; not being
  // null, it passes the argument check and gets a plain false.
  const auto moment = std::make_shared<const TutorialMoment>(
      0, PlayerId::One, false, std::nullopt, std::nullopt, TutorialStep::Silent(), -1);
  EXPECT_FALSE(teacher->Acknowledge(moment)) << "no chooser before a tutorial plays";
}

}  // namespace
}  // namespace quennath::hosting
