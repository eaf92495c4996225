/*
 * Checks alarms, sleeps and bounded waits, mostly under a `DrivenClock`, where time moves when the
 * test advances it. Tests with a second thread call `AwaitWaiter` before they advance, so that the
 * other thread is already waiting when time moves. Where no clock is driven, the real one runs.
 */
#include "core/clock.h"

#include <atomic>
#include <condition_variable>
#include <latch>
#include <mutex>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace quennath {
namespace {

using namespace std::chrono_literals;

TEST(Clock, RingsDueAlarmsInOrderEachAtItsOwnMoment) {
  DrivenClock clock;
  const Seconds start = Clock::Now();
  std::vector<double> rung;
  const auto note = [&] { rung.push_back((Clock::Now() - start).count()); };
  const Alarm late = Clock::At(start + 3s, note);
  const Alarm notDue = Clock::At(start + 5s, note);
  Alarm calledOff = Clock::At(start + 2s, note);
  calledOff = {};
  Alarm repeating = Clock::At(start + 1s, [&] {
    note();
    // Set from inside its own ring, so replacing the alarm here must not wait for that ring to
    // end. The clock reads 1 s at this point, which leaves 1.5 s still ahead and within the same
    // advance.
    repeating = Clock::At(start + 1.5s, note);
  });

  clock.Advance(4s);
  EXPECT_THAT(rung, testing::ElementsAre(1, 1.5, 3));
}

TEST(Clock, CarriesDrivenTimeOnWhenDrivingEnds) {
  Seconds now;
  UtcTime utc;
  {
    DrivenClock clock;
    const UtcTime utcBefore = Clock::UtcNow();
    clock.Advance(90s);
    now = Clock::Now();
    utc = Clock::UtcNow();
    EXPECT_EQ(utc - utcBefore, 90s);
  }
  // The driven clock ran 90 s ahead, and time must not fall back when the real clock takes over.
  EXPECT_GE(Clock::Now(), now);
  EXPECT_GE(Clock::UtcNow(), utc);
  EXPECT_TRUE(Clock::Sleep(1us));
}

TEST(Clock, CallingOffAnAlarmWaitsForItsRing) {
  std::latch ringing(1);
  std::atomic<bool> rung = false;
  Alarm alarm = Clock::At(Clock::Now(), [&] {
    ringing.count_down();
    for (int turn = 0; turn < 100; ++turn) std::this_thread::yield();
    rung = true;
  });
  // The alarm is called off only once its ring has begun; the yields keep that ring going long
  // enough for a call that did not wait to be caught.
  ringing.wait();
  alarm = {};
  EXPECT_TRUE(rung);
}

TEST(Clock, ASleepEndsWhicheverOfTimeAndStopComesFirst) {
  DrivenClock clock;
  for (int round = 0; round < 300; ++round) {
    bool slept = false;
    std::jthread sleeper([&](std::stop_token stop) { slept = Clock::Sleep(1s, stop); });
    clock.AwaitWaiter(1s);
    // Rounds take turns: 0 only advances, 1 only stops, 2 stops and then advances. The stop comes
    // first in the last case, so the sleep must report that it was cut short.
    const bool stops = round % 3 != 0;
    const bool advances = round % 3 != 1;
    if (stops) sleeper.request_stop();
    if (advances)
      for (int step = 0; step < 10; ++step) clock.Advance(0.1s);
    // `slept` is a plain bool, and the join is what makes it fit to read here.
    sleeper.join();
    ASSERT_EQ(slept, !stops);
  }
}

TEST(Clock, AWaitUntilADeadlineEndsThereHoweverTheClockMovedBeforeIt) {
  DrivenClock clock;
  std::mutex mutex;
  std::condition_variable wake;
  const Seconds deadline = Clock::Now() + 1s;
  // The clock moves on after the deadline was worked out and before the wait begins.
  clock.Advance(0.4s);
  bool met = true;
  std::jthread waiter([&] {
    std::unique_lock lock(mutex);
    met = Clock::WaitUntil(wake, lock, deadline, [] { return false; });
  });
  // Of the 1 s, 0.4 s has gone. A wait that began a fresh second would outlast the 0.6 s below,
  // and the join would never return.
  clock.AwaitWaiter(0.6s);
  clock.Advance(0.6s);
  waiter.join();
  EXPECT_FALSE(met);
}

// Nobody else moves the time of the thread that drives the clock: a bounded wait there, and the
// worker's own timed waits that it waits for, would last for ever.
TEST(Clock, TimePassesWhileTheDrivingThreadWaits) {
  DrivenClock clock;
  std::mutex mutex;
  std::condition_variable wake;
  const Seconds start = Clock::Now();
  {
    std::unique_lock lock(mutex);
    EXPECT_FALSE(Clock::WaitFor(wake, lock, 0.05s, [] { return false; }));
  }
  EXPECT_GE(Clock::Now() - start, 0.05s);

  bool woke = false;
  std::jthread worker([&] {
    Clock::Sleep(0.2s);
    const std::lock_guard lock(mutex);
    woke = true;
    wake.notify_all();
  });
  // Declared after the worker, so it is released before the worker is joined on the way out.
  std::unique_lock lock(mutex);
  EXPECT_TRUE(Clock::WaitFor(wake, lock, 30s, [&] { return woke; }));
}

// Elsewhere driven time still stands until it is advanced.
TEST(Clock, AWorkerWaitsForTheDriverToMoveTime) {
  DrivenClock clock;
  std::atomic<bool> slept = false;
  std::jthread sleeper([&] { slept = Clock::Sleep(1s); });
  clock.AwaitWaiter(1s);
  // Real time, which gives a sleeper that wrongly followed the real clock a chance to move on.
  std::this_thread::sleep_for(50ms);
  EXPECT_FALSE(slept);
  clock.Advance(1s);
  sleeper.join();
  EXPECT_TRUE(slept);
}

}  // namespace
}  // namespace quennath
