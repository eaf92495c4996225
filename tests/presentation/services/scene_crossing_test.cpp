/*
 * Runs scene crossings against a scripted loader and a scripted plate, so that each load, arrival,
 * unload and tick happens when the test says. An entry loads its scene withheld, lets it activate
 * once the plate covers, and lowers the plate when the new scene signals. A preload is taken over
 * by a matching entry or undone before other loads begin. Signals and queries go through static
 * calls, so the fixture clears process-wide state after a test.
 */
#include "presentation/services/scene_crossing.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/process_state.h"
#include "platform/scene/scene.h"
#include "platform/ui/layout_document.h"
#include "presentation/services/duel_preferences.h"
#include "support/log_capture.h"

namespace quennath::presentation {
namespace {

/// Scene loading written down: what was asked, with arrivals and unload ends given by the test.
class Scenes final : public ICrossingScenes {
 public:
  Signal<SceneHandle>& Loaded() override { return loaded; }
  SceneHandle Active() override { return active; }
  // A refusal answers 0, the handle that means no load, and leaves no record. Otherwise the first
  // load gets 11, the next 12, counted together with the single loads.
  SceneHandle LoadWithheld(std::string_view scene) override {
    if (refuse) return 0;
    calls.push_back("held " + std::string(scene));
    return ++next;
  }
  void Activate(SceneHandle handle) override {
    calls.push_back("activate " + std::to_string(handle));
  }
  SceneHandle LoadSingle(std::string_view scene) override {
    if (refuse) return 0;
    calls.push_back("single " + std::string(scene));
    return ++next;
  }
  void MakeActive(SceneHandle handle) override {
    calls.push_back("active " + std::to_string(handle));
    // Remembered, so that the next crossing finds this scene as the one to leave behind.
    active = handle;
  }
  void SwitchOff(SceneHandle handle) override { calls.push_back("off " + std::to_string(handle)); }
  // The callback is stored and not run, so an unload goes on until the test calls Finish. The
  // loader owns the callback meanwhile.
  void Unload(SceneHandle handle, std::function<void()> unloaded) override {
    calls.push_back("unload " + std::to_string(handle));
    unloads[handle] = std::move(unloaded);
  }
  void ReleaseUnusedAssets() override {}
  /// Any real scene stands for one the engine still has; which one it is matters to nobody here.
  scene::Scene* Find(SceneHandle handle) override {
    return gone.contains(handle) ? nullptr : &scene::Scenes::Lasting();
  }

  void Finish(SceneHandle handle) {
    // The callback is moved out and its entry erased before it runs, since it may start further
    // loads or unloads. The handle already counts as gone by then. A handle that is not unloading
    // makes at() throw.
    auto done = std::move(unloads.at(handle));
    unloads.erase(handle);
    gone.insert(handle);
    done();
  }
  /// The engine lets a load go unheard, as when its build throws.
  void Drop(SceneHandle handle) { gone.insert(handle); }

  Signal<SceneHandle> loaded;
  SceneHandle active = 1;
  // The first load is 11, easy to tell in the records from scene 1, which is active at the start.
  SceneHandle next = 10;
  bool refuse = false;
  std::vector<std::string> calls;
  std::map<SceneHandle, std::function<void()>> unloads;
  // Handles for which Find answers null, whether their unload finished or the load was dropped.
  std::set<SceneHandle> gone;
};

/// A plate that covers after one tick of entering and is gone after one tick of leaving.
class Plate final : public ICrossingPlate {
 public:
  void SetReduceMotion(bool reduce) override { reduced = reduce; }
  // A missing name is written as a dash, so Ash against nobody reads "Ash v -". The badges are
  // ignored.
  void Fill(const std::optional<std::string>& left, const std::optional<wire::SeatBadge>&,
            const std::optional<std::string>& right,
            const std::optional<wire::SeatBadge>&) override {
    shown = left.value_or("-") + " v " + right.value_or("-");
  }
  void Bare() override { shown = "bare"; }
  // A plate that already covers stays as it is. From any other stage, leaving included, it starts
  // to enter.
  void Enter() override { stage = stage == "holding" ? stage : "entering"; }
  // Works only on a plate that covers. One that is still entering goes on until it does.
  void Leave() override { stage = stage == "holding" ? "leaving" : stage; }
  // The length of the step is ignored: one call is one stage, so a single tick of any length
  // covers.
  void Advance(float) override {
    if (stage == "entering")
      stage = "holding";
    else if (stage == "leaving")
      stage = "gone";
  }
  bool Covering() const override { return stage == "holding"; }
  bool Gone() const override { return stage == "gone"; }

  // At the start the plate neither covers nor is gone.
  std::string stage = "away";
  std::string shown;
  bool reduced = false;
};

class Crossing : public testing::Test {
 protected:
  // The members still exist while this runs, as a destructor's body comes before their
  // destruction.
  ~Crossing() override { ProcessState::Reset(); }

  // Empties the record as it reads, so a check sees only the calls since the previous one.
  std::vector<std::string> Calls() { return std::exchange(scenes->calls, {}); }

  std::shared_ptr<Scenes> scenes = std::make_shared<Scenes>();
  // The crossing below takes ownership, and this pointer only looks on. It has to be declared
  // first because the crossing's initialiser uses it.
  Plate* plate = new Plate;
  SceneCrossing crossing{scenes, std::unique_ptr<ICrossingPlate>(plate)};
  LogCapture log;
};

TEST_F(Crossing, AnEntryLoadsHeldAndActivatesOnlyOnceThePlateCovers) {
  crossing.Enter("Staged", CrossingSide{"Ash", std::nullopt}, std::nullopt);
  EXPECT_EQ(plate->shown, "Ash v -");
  EXPECT_TRUE(SceneCrossing::Blocking());
  EXPECT_EQ(Calls(), (std::vector<std::string>{"held Staged"}));
  crossing.Tick(0.1);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"activate 11"}));
  scenes->loaded.emit(11);
  // The arrival becomes the active scene before the old one is switched off and unloaded.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"active 11", "off 1", "unload 1"}));
  SceneCrossing::Ready();
  EXPECT_EQ(crossing.Readied, 1);
  EXPECT_EQ(plate->stage, "leaving");
  // This tick completes the plate's leaving. The crossing is idle although the unload of scene 1
  // has not ended.
  crossing.Tick(0.1);
  EXPECT_TRUE(crossing.Idle());
  EXPECT_FALSE(SceneCrossing::Blocking());
}

TEST_F(Crossing, APreloadIsTakenOverByTheEntryAndAnotherIsUndoneFirst) {
  crossing.Preload("Staged");
  crossing.Preload("Staged");
  EXPECT_EQ(Calls(), (std::vector<std::string>{"held Staged"}));
  EXPECT_TRUE(SceneCrossing::Loading());
  EXPECT_FALSE(SceneCrossing::Blocking());
  // The entry adopts load 11, so no further load is asked for and only the activation is left to
  // do.
  crossing.Enter("Staged", std::nullopt, std::nullopt);
  EXPECT_EQ(plate->shown, "bare");
  EXPECT_TRUE(Calls().empty());
  crossing.Tick(0.1);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"activate 11"}));

  // A different scene: the held one is undone, and the entry's own load waits for the unload.
  Scenes& other = *scenes;
  other.loaded.emit(11);
  Calls();
  // The first crossing has to end before another entry is accepted. Here this signal lowers the
  // plate, in place of Ready.
  SceneCrossing::Tossed();
  crossing.Tick(0.1);
  crossing.Preload("Arena");
  crossing.Enter("Staged", std::nullopt, std::nullopt);
  // A withheld load is undone by letting it activate, then switching it off and unloading it when
  // it arrives.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"held Arena", "activate 12"}));
  crossing.Tick(0.1);
  EXPECT_TRUE(Calls().empty());
  scenes->loaded.emit(12);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"off 12", "unload 12"}));
  scenes->Finish(12);
  // The plate has covered since the tick above, so the new load is let activate at once.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"held Staged", "activate 13"}));
}

TEST_F(Crossing, APreloadAskedWhileAnUndoRunsBeginsWhenItEnds) {
  crossing.Preload("A");
  crossing.Preload("B");
  // Asking for B undoes A, and B's load is not begun while that undo is running.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"held A", "activate 11"}));
  scenes->loaded.emit(11);
  scenes->Finish(11);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"off 11", "unload 11", "held B"}));
}

TEST_F(Crossing, AReturnAbandonsThePreloadAndLoadsSingleOnceTheUndoEnds) {
  crossing.Preload("Staged");
  crossing.Return("Boot");
  EXPECT_EQ(plate->shown, "bare");
  crossing.Tick(0.1);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"held Staged", "activate 11"}));
  scenes->loaded.emit(11);
  scenes->Finish(11);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"off 11", "unload 11", "single Boot"}));
  int arrivals = 0;
  auto counted = SceneCrossing::Arrived().connect([&](scene::Scene&) { ++arrivals; });
  scenes->loaded.emit(12);
  // The arrival after a return is not announced through this signal, which leaves the count at 0.
  EXPECT_EQ(arrivals, 0);
  // Without a signal the plate lowers two seconds after the arrival.
  crossing.Tick(1.9);
  EXPECT_EQ(plate->stage, "holding");
  // Together with the 1.9 before it, this makes up the two seconds.
  crossing.Tick(0.1);
  EXPECT_EQ(plate->stage, "leaving");
  counted.disconnect();
}

TEST_F(Crossing, SignalsBeforeTheArrivalAreIgnoredAndNegativeStepsCountNone) {
  crossing.Enter("Staged", std::nullopt, std::nullopt);
  crossing.Tick(0.1);
  // The scene has been let activate but has not arrived, so this signal cannot come from it and is
  // not counted.
  SceneCrossing::Ready();
  EXPECT_EQ(crossing.Readied, 0);
  EXPECT_EQ(plate->stage, "holding");
  // A step backwards must neither run down the waiting time nor end the crossing.
  crossing.Tick(-40);
  EXPECT_TRUE(crossing.InFlight());
}

TEST_F(Crossing, ALoadThatNeverArrivesFailsAfterThirtySecondsAndIsCalledOff) {
  int failures = 0;
  auto failed = SceneCrossing::Failed().connect([&] { ++failures; });
  crossing.Enter("Staged", std::nullopt, std::nullopt);
  crossing.Tick(0.1);
  Calls();
  // Even with the activating tick of 0.1 this makes 29.9, below the limit. The next 0.2 reaches
  // it.
  crossing.Tick(29.8);
  EXPECT_EQ(failures, 0);
  crossing.Tick(0.2);
  EXPECT_EQ(failures, 1);
  EXPECT_TRUE(
      log.Contains("the scene crossing failed: Staged was let activate and had not "
                   "arrived 30 seconds later"));
  // Called off where it stands, not let activate and waited for.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"unload 11"}));
  scenes->Finish(11);
  crossing.Tick(0.1);
  EXPECT_FALSE(SceneCrossing::Blocking());
  // The next crossing is not kept waiting behind the one that failed.
  crossing.Enter("Staged", std::nullopt, std::nullopt);
  crossing.Tick(0.1);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"held Staged", "activate 12"}));
  failed.disconnect();
}

TEST_F(Crossing, AnUndoneLoadThatTheEngineDropsUnheardHoldsNothingUp) {
  crossing.Preload("Staged");
  crossing.Abandon();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"held Staged", "activate 11"}));
  // The load will never report its arrival. From here Find answers null for it, which is how the
  // crossing can tell that the undo is over.
  scenes->Drop(11);
  crossing.Enter("Staged", CrossingSide{"Ash", std::nullopt}, std::nullopt);
  crossing.Tick(0.1);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"held Staged", "activate 12"}));
  EXPECT_TRUE(crossing.Undoing().empty());

  // A preload that was due behind the dropped undo begins too.
  scenes->loaded.emit(12);
  // This ends the entry, so that the preloads below start from an idle crossing.
  SceneCrossing::Ready();
  crossing.Tick(0.1);
  Calls();
  crossing.Preload("A");
  crossing.Preload("B");
  EXPECT_EQ(Calls(), (std::vector<std::string>{"held A", "activate 13"}));
  scenes->Drop(13);
  // The tick notices that 13 is gone and begins the waiting load of B.
  crossing.Tick(0.1);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"held B"}));
  EXPECT_TRUE(crossing.Preloading());
}

TEST_F(Crossing, APreloadThatTheEngineDropsIsForgottenAndTheEntryLoadsItself) {
  crossing.Preload("Staged");
  scenes->Drop(11);
  // The lost preload is noticed on a tick, before any entry asks for it.
  crossing.Tick(0.1);
  EXPECT_FALSE(crossing.Preloading());
  EXPECT_TRUE(log.Contains("the preloaded Staged was dropped before it was entered"));
  crossing.Enter("Staged", std::nullopt, std::nullopt);
  crossing.Tick(0.1);
  // The first load is the dropped one, 11. The entry asks for its own and gets 12.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"held Staged", "held Staged", "activate 12"}));
}

TEST_F(Crossing, ARefusedLoadFailsAnEntryAndAReturnRaisesNothing) {
  int failures = 0;
  auto failed = SceneCrossing::Failed().connect([&] { ++failures; });
  scenes->refuse = true;
  crossing.Enter("Staged", std::nullopt, std::nullopt);
  // The failure is raised within the call to Enter, before any tick.
  EXPECT_EQ(failures, 1);
  EXPECT_TRUE(log.Contains("Staged could not be loaded"));
  // The plate needs one tick to cover and another to leave before the return is asked for.
  crossing.Tick(0.1);
  crossing.Tick(0.1);
  crossing.Return("Boot");
  crossing.Tick(0.1);
  // The return is refused too, but the count stays at the entry's one failure.
  EXPECT_EQ(failures, 1);
  failed.disconnect();
}

TEST_F(Crossing, ASecondEntryWhileCrossingIsIgnoredWithAWarning) {
  crossing.Enter("Staged", std::nullopt, std::nullopt);
  crossing.Enter("Arena", std::nullopt, std::nullopt);
  EXPECT_TRUE(
      log.Contains("the scene crossing was asked to enter Arena while already crossing "
                   "into Staged; the second entry is ignored"));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"held Staged"}));
}

TEST_F(Crossing, APreloadActivatedBySomebodyElseIsLetGo) {
  crossing.Preload("Staged");
  // The load arrives although the crossing never let it activate, as the missing "activate 11"
  // below shows.
  scenes->loaded.emit(11);
  EXPECT_TRUE(log.Contains("the preloaded Staged was activated by something else; it is let go"));
  EXPECT_FALSE(crossing.Preloading());
  EXPECT_EQ(Calls(), (std::vector<std::string>{"held Staged", "off 11", "unload 11"}));
}

TEST_F(Crossing, ANamelessSceneIsRefusedAndTheReducedMotionPreferenceIsCopied) {
  EXPECT_THROW(crossing.Enter("", std::nullopt, std::nullopt), ArgumentError);
  EXPECT_THROW(crossing.Preload(""), ArgumentError);
  DuelPreferences::SetReduceMotion(true);
  crossing.Return("Boot");
  EXPECT_TRUE(plate->reduced);
}

TEST_F(Crossing, TheCoverSwallowsTheEscapeKeyWhileThePlateIsUp) {
  struct Beneath final : IDuelCover {
    bool Covering() const override { return false; }
    void Back() override {}
  } beneath;
  // With no plate up, the cover passed in comes back unchanged.
  EXPECT_EQ(SceneCrossing::Over(&beneath), &beneath);
  crossing.Return("Boot");
  IDuelCover* cover = SceneCrossing::Over(&beneath);
  EXPECT_NE(cover, &beneath);
  // No tick has run, so the plate is still entering. The cover counts as covering from the start
  // of the crossing.
  EXPECT_TRUE(cover->Covering());
}

TEST(CrossingUnload, AnUnloadStillRunningDoesNotHoldTheScenes) {
  auto scenes = std::make_shared<Scenes>();
  // Watches the loader without keeping it alive.
  const std::weak_ptr<Scenes> watched = scenes;
  {
    SceneCrossing crossing{scenes, std::make_unique<Plate>()};
    crossing.Enter("Staged", std::nullopt, std::nullopt);
    crossing.Tick(0.1);
    // This starts the unload of scene 1, whose callback then lies in the loader. If that callback
    // owned the loader, the two would keep each other alive after the crossing is gone.
    scenes->loaded.emit(11);
    ASSERT_TRUE(scenes->unloads.contains(1)) << "the scene left behind is still unloading";
  }
  scenes.reset();
  EXPECT_TRUE(watched.expired()) << "the unload's end kept the scenes that keep it";
}

TEST(CrossingAssets, TheShippedResourceNamesThePlateAndAPanelLikeTheMenus) {
  const std::optional<SceneCrossingAssets> assets = SceneCrossingAssets::Load();
  ASSERT_TRUE(assets);
  ASSERT_TRUE(assets->Plate);
  EXPECT_EQ(assets->Plate->Path(), "components/CrossingPlate.xml");
  const ui::PanelSettings menus;
  EXPECT_EQ(assets->Panel.Mode, menus.Mode);
  EXPECT_EQ(assets->Panel.ReferenceSize, menus.ReferenceSize);
}

TEST(CrossingAssets, ReadThePanelTheyNameAndRefuseWhatTheyCannotRead) {
  constexpr std::string_view plate = R"("plate": "components/CrossingPlate.xml")";
  const auto with = [&](std::string_view panel) {
    return "{" + std::string(plate) + ", \"panel\": " + std::string(panel) + "}";
  };
  // An empty panel object is accepted and takes the default scale mode.
  const std::optional<SceneCrossingAssets> plain = SceneCrossingAssets::Read(with("{}"));
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->Panel.Mode, ui::ScaleMode::FitReference);
  const std::optional<SceneCrossingAssets> pixels = SceneCrossingAssets::Read(
      with(R"({"scaleMode": "constantPixels", "referenceSize": [800, 600], "scale": 2})"));
  ASSERT_TRUE(pixels);
  EXPECT_EQ(pixels->Panel.Mode, ui::ScaleMode::ConstantPixels);
  EXPECT_EQ(pixels->Panel.ReferenceSize, Vec2(800, 600));
  EXPECT_EQ(pixels->Panel.Scale, 2);

  // In order: no text, a root that is no object, a missing plate, a missing panel, plates that are
  // no string, empty or not among the resources, a panel that is no object, an unknown mode, a
  // size with a zero side, one with a single number, one too large for a float, and a negative
  // scale.
  const std::string refused[] = {
      "",
      "[]",
      R"({"panel": {}})",
      "{" + std::string(plate) + "}",
      R"({"plate": 3, "panel": {}})",
      R"({"plate": "", "panel": {}})",
      R"({"plate": "components/NoSuchPlate.xml", "panel": {}})",
      with("[]"),
      with(R"({"scaleMode": "stretch"})"),
      with(R"({"referenceSize": [0, 840]})"),
      with(R"({"referenceSize": [1344]})"),
      with(R"({"referenceSize": [1344, 1e300]})"),
      with(R"({"scale": -1})"),
  };
  for (const std::string& text : refused) EXPECT_FALSE(SceneCrossingAssets::Read(text)) << text;
}

}  // namespace
}  // namespace quennath::presentation
