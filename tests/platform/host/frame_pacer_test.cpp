/*
 * Checks how long FramePacer makes a frame and which frames it has drawn. A test sets a pace,
 * begins a frame and reads the period; the last one waits on a clock that it moves itself.
 */
#include "platform/host/frame_pacer.h"

#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace quennath::host {
namespace {

TEST(FramePacer, TheSlowerOfTheLimitAndTheDisplaySetsThePeriod) {
  const std::pair<FramePace, double> cases[] = {
      {{-1, 0}, 0}, {{10, 0}, 0.1}, {{-1, 1}, 1. / 60}, {{144, 2}, 1. / 30}, {{20, 1}, 0.05}};
  for (const auto& [pace, period] : cases) {
    FramePacer::Set(pace);
    FramePacer::BeginFrame();
    EXPECT_NEAR(FramePacer::Period().count(), period, 1e-9) << pace.TargetFrameRate;
  }
}

TEST(FramePacer, DrawsEveryNthFrameAndNeverSpinsOnTheOthers) {
  std::string drawn;
  FramePacer::Set({.VSyncCount = 0, .RenderFrameInterval = 3});
  for (int frame = 0; frame < 5; ++frame) drawn += FramePacer::BeginFrame() ? 'x' : '.';
  EXPECT_EQ(drawn, "x..x.");
  // The last frame was not drawn, so no display would hold it back; it needs a period of its own.
  EXPECT_GT(FramePacer::Period(), Seconds(0));

  FramePacer::Set({});
  // Under the old interval this sixth frame would have been skipped.
  EXPECT_TRUE(FramePacer::BeginFrame()) << "a window that comes back is drawn at once";
}

TEST(FramePacer, AHurriedFrameWaitsForNeitherTheLimitNorTheDisplay) {
  FramePacer::Set({.TargetFrameRate = 30, .VSyncCount = 1});
  FramePacer::SetHurried(true);
  FramePacer::BeginFrame();
  EXPECT_EQ(FramePacer::Period(), Seconds(0));

  FramePacer::SetHurried(false);
  FramePacer::BeginFrame();
  EXPECT_NEAR(FramePacer::Period().count(), 1. / 30, 1e-9) << "the pace comes back";
}

TEST(FramePacer, SleepsWhatIsLeftOfTheFrameAndDoesNotMakeUpForALateOne) {
  DrivenClock clock;
  FramePacer::Set({.TargetFrameRate = 4, .VSyncCount = 0});
  clock.Advance(Seconds(10));
  // Ten seconds late for a period of 0.25, so this returns at once. The next frame is timed from
  // now, not from when it was due.
  FramePacer::WaitForNextFrame();

  clock.Advance(Seconds(0.0625));
  // The test's own thread blocks in the wait, so another has to move the clock, and only once the
  // wait has begun. 0.25 - 0.0625 leaves 0.1875.
  const std::jthread time([&] {
    clock.AwaitWaiter(Seconds(0.1875));
    clock.Advance(Seconds(0.1875));
  });
  const Seconds before = Clock::Now();
  FramePacer::WaitForNextFrame();
  EXPECT_NEAR((Clock::Now() - before).count(), 0.1875, 1e-6);
}

}  // namespace
}  // namespace quennath::host
