/*
 * Checks work tied to an element: delays, repeats, work for the next update and animations. Frames
 * with chosen lengths move the clock, and `runs` counts how often the work was done. Time away
 * from a panel does not count, and work ends with its element.
 */
#include "platform/ui/scheduler.h"

#include <memory>

#include <gmock/gmock.h>

#include "played_panel.h"

namespace quennath::ui {
namespace {

class SchedulerTest : public PlayedPanel {
 protected:
  SchedulerTest() { panel.Root().Add(element); }

  int RunsAfter(int frames, double seconds) {
    for (int frame = 0; frame < frames; ++frame) Frame(seconds);
    return runs;
  }

  Ref<> element = Make();
  int runs = 0;
};

TEST_F(SchedulerTest, ADelayCountsOnlyTheTimeInAPanel) {
  const Timer timer = After(*element, Seconds{1}, [&] { ++runs; });
  EXPECT_EQ(RunsAfter(5, 0.1), 0);
  element->RemoveFromParent();
  // The delay has 0.5 s behind it when the element leaves, and these 5 s add nothing. Back in the
  // panel, 0.4 s is too little and another 0.1 s completes the second.
  EXPECT_EQ(RunsAfter(5, 1), 0);
  panel.Root().Add(element);
  EXPECT_EQ(RunsAfter(4, 0.1), 0);
  EXPECT_EQ(RunsAfter(1, 0.1), 1);
  EXPECT_EQ(RunsAfter(2, 1), 1);
  EXPECT_FALSE(timer.IsRunning());
}

TEST_F(SchedulerTest, RepeatingWorkSkipsMissedBeatsAndCanBePaused) {
  Timer timer = Every(*element, Seconds{0.25}, [&] { ++runs; });
  // Four intervals fit into the second, so five runs mean that the first does not wait for one.
  // The frame of 10 s then adds a single run, not forty.
  EXPECT_EQ(RunsAfter(20, 0.05), 5);
  EXPECT_EQ(RunsAfter(1, 10), 6);
  EXPECT_EQ(RunsAfter(2, 0.05), 6);
  timer.Pause();
  EXPECT_EQ(RunsAfter(2, 1), 6);
  timer.Resume();
  timer.Resume();
  // Resuming twice must not schedule the work twice, so one run is added.
  EXPECT_EQ(RunsAfter(2, 0.05), 7);
}

TEST_F(SchedulerTest, WhatWorkSchedulesWaitsForTheNextUpdate) {
  NextUpdate(*element, [&] { NextUpdate(*element, [&] { ++runs; }); });
  EXPECT_EQ(RunsAfter(1, 0), 0);
  EXPECT_EQ(RunsAfter(1, 0), 1);
}

TEST_F(SchedulerTest, WorkDiesWithItsElement) {
  const auto held = std::make_shared<int>();
  // Emptying `element` drops the test's reference, and the removal drops the tree's, so the
  // element goes while its own work runs. The repeating work comes later in that update and must
  // not start, and its copy of `held` must be released.
  NextUpdate(*element, [&] { std::exchange(element, nullptr)->RemoveFromParent(); });
  Every(*element, Seconds{0}, [this, held] { ++runs; });
  EXPECT_EQ(RunsAfter(2, 0), 0);
  EXPECT_EQ(held.use_count(), 1);
}

TEST_F(SchedulerTest, AnAnimationEndsExactlyAtOne) {
  std::vector<float> shares;
  Animate(*element, Seconds{1}, [&](float share) { shares.push_back(share); });
  RunsAfter(5, 0.4);
  // Steps of 0.4 s give 0.4 and 0.8; the third would be 1.2 and is cut to 1. The last two frames
  // add nothing.
  EXPECT_THAT(shares, testing::ElementsAre(testing::FloatNear(0.4f, 1e-4f),
                                           testing::FloatNear(0.8f, 1e-4f), 1));
}

TEST_F(SchedulerTest, AnElementMaySearchAndScheduleInItsConstructor) {
  struct Greeter : Element {
    Greeter() {
      Add(Make());
      // Searching and scheduling must not need a shared reference to the element itself, which
      // does not exist yet in its constructor.
      for (const Ref<>& part : FindAll()) part->AddClass("part");
      NextUpdate(*this, [this] { AddClass("greeted"); });
    }
  };
  const auto greeter = Make<Greeter>();
  panel.Root().Add(greeter);
  Frame();
  EXPECT_TRUE(greeter->Children().front()->HasClass("part"));
  EXPECT_TRUE(greeter->HasClass("greeted"));
}

}  // namespace
}  // namespace quennath::ui
