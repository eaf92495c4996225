#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <stop_token>

namespace quennath {

/// A duration, or a moment on the `Clock`.
using Seconds = std::chrono::duration<double>;
using UtcTime = std::chrono::system_clock::time_point;

/// A callback that the `Clock` will make once. Destroying it calls the callback off, and waits for
/// it if it is running on another thread just then.
class [[nodiscard]] Alarm {
 public:
  Alarm() = default;
  Alarm(Alarm&&) noexcept;
  Alarm& operator=(Alarm&&) noexcept;
  ~Alarm();

 private:
  friend class Clock;
  Alarm(Seconds moment, std::uint64_t serial) : moment_(moment), serial_(serial) {}

  Seconds moment_{};
  std::uint64_t serial_ = 0;
};

/// The one source of time in the process. Any thread.
///
/// It follows the system's monotonic clock unless a test drives it. Every time-out, delay and timed
/// wait goes through it, so that no test has to sleep.
class Clock {
 public:
  /// Time since the process started; never goes back.
  static Seconds Now();
  static UtcTime UtcNow();

  /// Calls `ring` once `Now()` reaches `moment`, on the clock's thread or the one that drives it.
  /// `ring` only wakes whoever does the work. It is never called from within `At`, and any lock
  /// it takes must not be held while its alarm is destroyed.
  static Alarm At(Seconds moment, std::function<void()> ring);

  /// Waits on `wake` until `done` holds or `span` has passed, and gives `done()`, which is asked
  /// any number of times.
  static bool WaitFor(std::condition_variable& wake, std::unique_lock<std::mutex>& lock,
                      Seconds span, const std::function<bool()>& done);
  /// The same until `Now()` reaches `deadline`. A caller that knows its deadline waits for it
  /// rather than for a span it worked out: the clock may move between the two readings.
  static bool WaitUntil(std::condition_variable& wake, std::unique_lock<std::mutex>& lock,
                        Seconds deadline, const std::function<bool()>& done);

  /// Blocks for `span`. False when `stop` ended it early.
  static bool Sleep(Seconds span, std::stop_token stop = {});
};

/// While one exists, the `Clock` stands still except when it is advanced, and while the thread
/// that made it waits on the clock: time then passes at the wall clock's pace, since nobody else
/// could end the wait, and the alarms that fall due meanwhile ring on that thread, inside its wait.
/// For tests and the gallery.
class DrivenClock {
 public:
  DrivenClock();
  ~DrivenClock();
  DrivenClock(const DrivenClock&) = delete;
  DrivenClock& operator=(const DrivenClock&) = delete;

  /// Moves time on, ringing the alarms that fall due in their order.
  void Advance(Seconds span);

  /// Blocks until some thread has set an alarm or begun a wait that ends exactly `span` from now,
  /// so that a test does not advance time before the code under test has started to wait. Throws
  /// `TimeoutError` when none has after half a minute of real time.
  void AwaitWaiter(Seconds span);
};

}  // namespace quennath
