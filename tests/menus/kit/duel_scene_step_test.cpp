/*
 * Checks the step that takes the menus into the duel scene: carry the session, name the scene,
 * sound the cue, then enter the crossing. One group of tests swaps in a crossing that writes
 * requests into a journal shared with the session, so the order across both can be read as one
 * list. The other runs the step over the shared client while a real SceneCrossing is current, with
 * fake scene loading and a fake plate beneath it. The last test leaves out the crossing to show
 * what a failed take has already done.
 */
#include "menus/kit/duel_scene_step.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/process_state.h"
#include "sound_fixtures.h"
#include "support/log_capture.h"

namespace quennath::menus {
namespace {

using presentation::CrossingSide;
using presentation::SoundCue;
using testing::ElementsAre;

/// What one test writes down, in the order it happened, across the session, the sounds and the
/// crossing.
using Journal = std::vector<std::string>;

/// A menu session that notes when it is carried across.
struct NotedSession {
  // Const, so the step can be built from a pointer to a const session; the journal can still be
  // written because it is reached through a pointer.
  void CarryAcrossTheDuel() const { journal->push_back("carry"); }
  Journal* journal;
};

// Turns a side into one word for the journal: no side gives "-", a name alone gives "Birch", and
// Ash with a GOLD badge of division 2 gives "Ash+GOLD2". A badge without a tier shows "?" in its
// place.
std::string Told(const std::optional<CrossingSide>& side) {
  if (!side) return "-";
  return side->Name + (side->Badge ? "+" + side->Badge->Tier().value_or("?") +
                                         std::to_string(side->Badge->Division())
                                   : "");
}

/// A crossing that writes down every request, with what the step showed when it was entered.
class NotedCrossing final : public presentation::ISceneCrossing {
 public:
  void Preload(std::string_view scene) override {
    journal->push_back("preload " + std::string(scene));
  }
  void Abandon() override { journal->push_back("abandon"); }
  void Enter(std::string_view scene, std::optional<CrossingSide> left,
             std::optional<CrossingSide> right) override {
    // Reads the step and the heard cues in the middle of the take, at the moment of entry. That
    // puts the order of the work into the text: a scene named or a cue sounded after entering
    // would show up as "loaded none" or a lower count.
    journal->push_back("enter " + std::string(scene) + " " + Told(left) + " v " + Told(right) +
                       " loaded " + step->SceneLoaded().value_or("none") + " cues " +
                       std::to_string(heard->Cues().size()));
  }
  void Return(std::string_view scene) override {
    journal->push_back("return " + std::string(scene));
  }

  // These are filled in by the test after construction and used without a check, so all three must
  // be set before a take reaches the crossing.
  Journal* journal;
  const DuelSceneStep* step;
  std::shared_ptr<presentation::HeardSounds> heard;
};

/// Scene loading as the real crossing asks for it; arrivals come from the test.
class Scenes final : public presentation::ICrossingScenes {
 public:
  Signal<presentation::SceneHandle>& Loaded() override { return loaded; }
  presentation::SceneHandle Active() override { return 1; }
  presentation::SceneHandle LoadWithheld(std::string_view scene) override {
    calls.push_back("held " + std::string(scene));
    // Counts up before returning, so the first load gets handle 11. That is the 11 in the expected
    // calls, and it cannot be mistaken for the active scene, which is 1.
    return ++next;
  }
  void Activate(presentation::SceneHandle handle) override {
    calls.push_back("activate " + std::to_string(handle));
  }
  presentation::SceneHandle LoadSingle(std::string_view scene) override {
    calls.push_back("single " + std::string(scene));
    return ++next;
  }
  void MakeActive(presentation::SceneHandle) override {}
  void SwitchOff(presentation::SceneHandle) override {}
  void Unload(presentation::SceneHandle handle, std::function<void()> unloaded) override {
    calls.push_back("unload " + std::to_string(handle));
    // Reports the unload at once, before the call returns, so no test has to wait for it.
    unloaded();
  }
  void ReleaseUnusedAssets() override {}
  scene::Scene* Find(presentation::SceneHandle) override { return nullptr; }

  Signal<presentation::SceneHandle> loaded;
  presentation::SceneHandle next = 10;
  Journal calls;
};

/// A plate that covers at its first tick and notes what it shows.
class Plate final : public presentation::ICrossingPlate {
 public:
  void SetReduceMotion(bool) override {}
  void Fill(const std::optional<std::string>& left, const std::optional<wire::SeatBadge>&,
            const std::optional<std::string>& right,
            const std::optional<wire::SeatBadge>&) override {
    shown = left.value_or("-") + " v " + right.value_or("-");
  }
  void Bare() override { shown = "bare"; }
  // The plate covers as soon as it is raised and is gone as soon as it leaves, with no state
  // between, so no test depends on how long an animation takes.
  void Enter() override { covering = true; }
  void Leave() override { covering = false; }
  void Advance(float) override {}
  bool Covering() const override { return covering; }
  bool Gone() const override { return !covering; }

  std::string shown = "nothing";
  bool covering = false;
};

class Step : public testing::Test {
 protected:
  // The shared client belongs to the process and not to the fixture, so its state is cleared after
  // each test. In StepAcross the test's own crossing is a member of the derived class and is
  // therefore already destroyed when this runs.
  ~Step() override { ProcessState::Reset(); }

  // The order of these members matters: the session points at the journal and the step at the
  // session, so each is built before the one that uses it and destroyed after it.
  Journal journal;
  NotedSession session{&journal};
  std::shared_ptr<presentation::HeardSounds> heard = presentation::ListenToSounds();
  DuelSceneStep step{&session};
  LogCapture log;
};

TEST_F(Step, NeedsTheSession) {
  // Returns the parameter named by the error, or a text that matches no parameter when nothing is
  // thrown, so one comparison checks both the throw and its name.
  const auto refused = [](const std::function<void()>& make) {
    try {
      make();
    } catch (const ArgumentError& error) {
      return error.Parameter();
    }
    return std::string("nothing thrown");
  };
  EXPECT_EQ(refused([] { (void)DuelSceneStep{static_cast<const NotedSession*>(nullptr)}; }),
            "session");
  // An empty carry function counts as a missing session and is refused under the same name as a
  // null pointer.
  EXPECT_EQ(refused([] { (void)DuelSceneStep{DuelSceneStep::Carry()}; }), "session");
}

TEST_F(Step, StartsOverTheSharedClientWithNothingLoaded) {
  // Compares addresses, so the step must use the shared client itself and not an equal copy.
  EXPECT_EQ(&step.Crossing(), &presentation::SceneCrossing::Client());
  EXPECT_EQ(step.SceneLoaded(), std::nullopt);
  EXPECT_TRUE(journal.empty());
}

TEST_F(Step, AReplacedCrossingHearsExactlyTheStepsRequests) {
  NotedCrossing crossing;
  crossing.journal = &journal;
  crossing.step = &step;
  crossing.heard = heard;
  // The step keeps a reference to this local, as the next check shows, so it must not be asked for
  // anything once the test body has ended.
  step.SetCrossing(crossing);
  EXPECT_EQ(&step.Crossing(), &crossing);

  step.Preload();
  step.Abandon();
  // Preparing and giving up are silent; the cue belongs to the take.
  EXPECT_TRUE(heard->Cues().empty());
  step.Take(CrossingSide{"Ash", wire::SeatBadge("GOLD", 2, std::nullopt)},
            CrossingSide{"Birch", std::nullopt});
  step.Take(std::nullopt, CrossingSide{"Birch", std::nullopt});
  step.Take();
  // Each take carries the session first, then names the scene and sounds the cue before entering.
  EXPECT_THAT(journal, ElementsAre("preload Staged", "abandon", "carry",
                                   "enter Staged Ash+GOLD2 v Birch loaded Staged cues 1", "carry",
                                   "enter Staged - v Birch loaded Staged cues 2", "carry",
                                   "enter Staged - v - loaded Staged cues 3"));
  EXPECT_THAT(heard->Cues(),
              ElementsAre(SoundCue::DuelLoad, SoundCue::DuelLoad, SoundCue::DuelLoad));
  EXPECT_EQ(step.SceneLoaded(), "Staged");
}

/// The step over the shared client while a crossing of the test's own is current.
class StepAcross : public Step {
 protected:
  std::shared_ptr<Scenes> scenes = std::make_shared<Scenes>();
  // The crossing owns the plate through the unique_ptr. This raw pointer is for looking at it and
  // must not be deleted, and it is declared before the crossing because the crossing is built from
  // it.
  Plate* plate = new Plate;
  presentation::SceneCrossing crossing{scenes,
                                       std::unique_ptr<presentation::ICrossingPlate>(plate)};
};

TEST_F(StepAcross, APreloadAbandonedLeavesNoHeldLoad) {
  step.Preload();
  EXPECT_TRUE(crossing.Preloading());
  step.Abandon();
  EXPECT_FALSE(crossing.Preloading());
  // Abandoning does not unload the held scene on the spot. Load 11 is let activate and is listed
  // as being undone, and no unload has been asked for yet.
  EXPECT_THAT(scenes->calls, ElementsAre("held Staged", "activate 11"));
  EXPECT_EQ(crossing.Undoing(), (std::vector<presentation::SceneHandle>{11}));
  // A preload does not name the scene as loaded and does not carry the session; both wait for a
  // take.
  EXPECT_EQ(step.SceneLoaded(), std::nullopt);
  EXPECT_TRUE(journal.empty());
}

TEST_F(StepAcross, ATakeEntersThePreloadedSceneUnderTheSides) {
  step.Preload();
  step.Take(CrossingSide{"Ash", std::nullopt}, CrossingSide{"Birch", std::nullopt});
  EXPECT_EQ(plate->shown, "Ash v Birch");
  EXPECT_TRUE(crossing.InFlight());
  crossing.Tick(0.1);
  // The held load is the one let activate; nothing is loaded a second time.
  EXPECT_THAT(scenes->calls, ElementsAre("held Staged", "activate 11"));
  EXPECT_THAT(journal, ElementsAre("carry"));
  EXPECT_EQ(step.SceneLoaded(), "Staged");
}

TEST_F(StepAcross, ATakeWithoutSidesRaisesABarePlate) {
  step.Take();
  EXPECT_EQ(plate->shown, "bare");
  // Without a preload the take starts the held load itself. Activation follows without a tick from
  // the test, as this plate covers from the moment it is raised.
  EXPECT_THAT(scenes->calls, ElementsAre("held Staged", "activate 11"));
  EXPECT_THAT(heard->Cues(), ElementsAre(SoundCue::DuelLoad));
}

TEST_F(StepAcross, ASecondTakeDuringTheCrossingIsIgnoredByTheCrossing) {
  step.Take();
  step.Take(CrossingSide{"Ash", std::nullopt}, std::nullopt);
  EXPECT_EQ(plate->shown, "bare");
  EXPECT_THAT(scenes->calls, ElementsAre("held Staged", "activate 11"));
  // The step does not ask whether a crossing is under way, so the session is carried twice. It is
  // the crossing that drops the second entry: the plate stays bare, the sides are not shown and
  // nothing more is loaded.
  EXPECT_THAT(journal, ElementsAre("carry", "carry"));
  EXPECT_TRUE(log.Contains("the second entry is ignored"));
}

TEST_F(Step, WithNoCrossingPlayingAPreloadDoesNothingAndATakeFailsAfterCarrying) {
  step.Preload();
  step.Abandon();
  // The take fails at its last part, the entry, and nothing before it is rolled back. The session
  // has been carried, the scene is named and the cue has sounded, so a caller that catches the
  // error must reckon with all three.
  EXPECT_THROW(step.Take(), InvalidOperationError);
  EXPECT_THAT(journal, ElementsAre("carry"));
  EXPECT_EQ(step.SceneLoaded(), "Staged");
  EXPECT_THAT(heard->Cues(), ElementsAre(SoundCue::DuelLoad));
}

}  // namespace
}  // namespace quennath::menus
