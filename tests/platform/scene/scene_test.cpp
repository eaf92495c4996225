/*
 * Loads, withholds, unloads and fails scenes, reading the order of events from a diary; a last
 * test covers scaled time. A load runs one preparation a frame, then builds the scene, takes down
 * the old one unless it is additive, wakes the new objects and announces the scene. The fixture
 * starts with "Menus" loaded and the diary empty, so a test's list begins with its own events.
 */
#include "platform/scene/scene.h"

#include <gtest/gtest.h>

#include "core/clock.h"
#include "core/errors.h"
#include "probe.h"
#include "support/log_capture.h"

namespace quennath::scene {
namespace {

class SceneLoading : public testing::Test {
 protected:
  SceneLoading() {
    const auto prepare = [this] {
      diary.Note("prepared");
      return supplies;
    };
    Scenes::Register("Menus", {.Build = [this](Scene& scene) { AddProbe(scene, "menus"); }});
    Scenes::Register("Table", {.Build = [this](Scene& scene) { AddProbe(scene, "table"); },
                               .Preparations = {prepare, prepare}});
    connections.Add(Scenes::Loaded(), [this](Scene& scene) { diary.Note(scene.Name() + " came"); });
    menus = Scenes::Load("Menus");
    RunFrames();
    // Keeps its updates out of the lists that follow. The destroy hook is still noted, but without
    // a disable before it.
    menus->Find<Probe>()->SetEnabled(false);
    diary.Take();
  }

  void AddProbe(Scene& scene, const std::string& name) {
    // The hook can be set after Add() because nothing wakes until the build is over, hence "built"
    // before "wake" in the lists.
    scene.Add(name).Add<Probe>(diary).On["wake"] = [name] { Scenes::Add(name + "'s helper"); };
    diary.Note(name + " built");
  }

  // Declared first and so destroyed last, when its destructor ends the probes that still write to
  // it.
  Diary diary;
  std::shared_ptr<int> supplies = std::make_shared<int>();
  Handle<Scene> menus;
  Connections connections;
};

TEST_F(SceneLoading, AReplacingLoadSparesOnlyWhatLasts) {
  const Handle<Object> crossing = Scenes::Add("crossing");
  Scenes::Lasting().Adopt(*crossing);
  const Handle<Scene> table = Scenes::Load("Table");
  RunFrames(2);
  EXPECT_TRUE(menus);

  RunFrames();
  EXPECT_EQ(diary.Take(),
            (Lines{"prepared", "prepared", "table built", "menus destroy", "table wake",
                   "table enable", "Table came", "table first", "table update", "table late"}));
  EXPECT_FALSE(menus);
  EXPECT_TRUE(crossing);
  EXPECT_EQ(&Scenes::Active(), table.Get());
}

TEST_F(SceneLoading, AWithheldLoadPreparesAndThenWaits) {
  const Handle<Scene> table = Scenes::Load("Table", {.Additive = true, .Withheld = true});
  EXPECT_EQ(table->Progress(), 0);
  RunFrames();
  // Preparations make up 0.9 of the progress, so one of two gives 0.45, and the last tenth comes
  // with activation.
  EXPECT_FLOAT_EQ(table->Progress(), 0.45f);
  RunFrames(5);
  EXPECT_FLOAT_EQ(table->Progress(), 0.9f);
  EXPECT_EQ(diary.Take(), (Lines{"prepared", "prepared"}));
  EXPECT_THROW(Scenes::SetActive(*table), InvalidOperationError);

  table->AllowActivation();
  RunFrames();
  EXPECT_EQ(table->Progress(), 1);
  EXPECT_EQ(Scenes::Find(table.Id()), table.Get());
  EXPECT_EQ(&Scenes::Active(), menus.Get());
  // The wake hook made the helper with a plain Scenes::Add(), which lands in the waking scene
  // although menus is the active one.
  EXPECT_EQ(table->Roots().back()->Name(), "table's helper");
}

TEST_F(SceneLoading, UnloadingALoadCallsItOffAndLetsGoOfWhatItPrepared) {
  const Handle<Scene> table = Scenes::Load("Table");
  RunFrames(2);
  // The fixture's own pointer, and one result from each of the two preparations.
  EXPECT_EQ(supplies.use_count(), 3);
  Scenes::Unload(*table, [this] { diary.Note("gone"); });
  Scenes::Unload(*table, [this] { diary.Note("gone again"); });
  EXPECT_TRUE(table);

  RunFrames(2);
  EXPECT_EQ(diary.Take(), (Lines{"prepared", "prepared", "gone", "gone again"}));
  EXPECT_EQ(supplies.use_count(), 1);
  EXPECT_TRUE(menus && !table);
}

TEST_F(SceneLoading, ASceneCanBeUnloadedAsItArrives) {
  connections.Add(Scenes::Loaded(), [](Scene& scene) {
    scene.SwitchOff();
    Scenes::Unload(scene);
  });
  Scenes::Load("Menus", {.Additive = true});
  RunFrames(2);
  EXPECT_EQ(diary.Take(), (Lines{"menus built", "menus wake", "menus enable", "Menus came",
                                 "menus disable", "menus destroy"}));
}

TEST_F(SceneLoading, AFailedLoadLeavesTheOldSceneStanding) {
  const LogCapture log;
  EXPECT_FALSE(Scenes::Load("Nowhere"));
  Scenes::Register("Broken", {.Build = [this](Scene& scene) {
                     scene.Add("half").Add<Probe>(diary);
                     throw Error("No table.");
                   }});
  const Handle<Scene> broken = Scenes::Load("Broken");
  RunFrames();

  EXPECT_TRUE(menus && !broken);
  EXPECT_TRUE(log.Contains("No table."));
  // The probe of the half-built scene never woke, so it has no hook to note, not even destroy.
  EXPECT_EQ(diary.Take(), Lines{});
  EXPECT_EQ(&Scenes::Add("next").Scene(), menus.Get());
}

TEST(Time, OnlyScaledTimeIsScaledAndBounded) {
  DrivenClock clock;
  RunFrames();
  Time::SetScale(0.5);
  for (const double seconds : {0.1, 6.0}) {
    clock.Advance(Seconds{seconds});
    RunFrames();
  }
  // No frame follows, so the times below must not include this second.
  clock.Advance(Seconds{1});

  EXPECT_EQ(Time::FrameNumber(), 3);
  EXPECT_NEAR(Time::UnscaledStep().count(), 6, 1e-6);
  EXPECT_NEAR(Time::UnscaledNow().count(), 6.1, 1e-6);
  // The 6 seconds count as a third of a second, halved to 0.166667. The 0.1 before them gave 0.05,
  // hence 0.216667 in all.
  EXPECT_NEAR(Time::Step().count(), 0.166667, 1e-6);
  EXPECT_NEAR(Time::Now().count(), 0.216667, 1e-6);
}

}  // namespace
}  // namespace quennath::scene
