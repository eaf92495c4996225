#include "core/clock.h"

#include <pthread.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <thread>
#include <utility>

#include <fmt/format.h>

#include "core/errors.h"
#include "core/log.h"

namespace quennath {
namespace {

using std::chrono::steady_clock;
using std::chrono::system_clock;

/// Ten steps of 0.1 s must reach an alarm set for 1 s, whichever way their sum rounds.
constexpr Seconds kRounding{1e-7};
/// Driving starts on a binary fraction, so that whole and half seconds add and subtract exactly.
constexpr Seconds kDrivingGrid{1.0 / 1024};
/// Keeps a far or infinite moment from overflowing the system's timed wait.
constexpr Seconds kLongestNap{3600};
constexpr Seconds kPatienceForWaiter{30};
/// How long the thread that drives the clock waits, in real time, before time passes for it.
constexpr std::chrono::milliseconds kDrivenSlice{10};
/// Whether this thread is ringing the alarms of an advance, which cannot advance again.
thread_local bool advancingHere = false;

/// The time and the alarms set on it. No callback is made or destroyed under its lock.
class Timeline {
 public:
  /// The moment, then the order of setting.
  using Key = std::pair<Seconds, std::uint64_t>;

  Seconds Now() {
    const std::lock_guard lock(mutex_);
    return LockedNow();
  }

  UtcTime UtcNow() {
    const std::lock_guard lock(mutex_);
    return LockedUtcNow();
  }

  Key Set(Seconds moment, std::function<void()> ring) {
    if (std::isnan(moment.count())) throw ArgumentError("moment", "An alarm needs a moment.");
    const std::lock_guard lock(mutex_);
    if (lastSerial_ == 0) std::thread([this] { RingForEver(); }).detach();
    const Key key{moment, ++lastSerial_};
    alarms_.emplace(key, std::move(ring));
    changed_.notify_all();
    return key;
  }

  void CallOff(const Key& key) {
    Alarms::node_type calledOff;
    std::unique_lock lock(mutex_);
    calledOff = alarms_.extract(key);
    changed_.wait(lock,
                  [&] { return ringing_ != key.second || ringer_ == std::this_thread::get_id(); });
  }

  void BeginDriving() {
    const std::lock_guard lock(mutex_);
    if (driven_) throw InvalidOperationError("The clock is already being driven.");
    const Seconds start = kDrivingGrid * std::ceil(LockedNow() / kDrivingGrid);
    driven_ = Driven{.Start = start, .UtcStart = LockedUtcNow(), .Now = start};
    driver_ = std::this_thread::get_id();
  }

  /// Whether time stands still for this thread unless it moves it itself: it drives the clock, and
  /// is not ringing the alarms of an advance.
  bool IsDrivenHere() {
    const std::lock_guard lock(mutex_);
    return driven_ && driver_ == std::this_thread::get_id() && !advancingHere;
  }

  void EndDriving() {
    const std::lock_guard lock(mutex_);
    utcLead_ = std::max(LockedUtcNow() - system_clock::now(), UtcTime::duration::zero());
    nowAtOrigin_ = driven_->Now;
    origin_ = steady_clock::now();
    driven_.reset();
    driver_ = {};
    changed_.notify_all();
  }

  void Advance(Seconds span) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return ringing_ == 0 && !advancing_; });
    advancing_ = true;
    advancingHere = true;
    const Seconds target = driven_->Now + span;
    while (IsAnyDueBy(target + kRounding)) {
      driven_->Now = std::max(driven_->Now, FirstMoment());
      RingFirst(lock);
    }
    driven_->Now = std::max(driven_->Now, target);
    advancing_ = false;
    advancingHere = false;
    changed_.notify_all();
  }

  bool AwaitWaiter(Seconds span) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kPatienceForWaiter, [&] {
      const Seconds moment = LockedNow() + span;
      const auto alarm = alarms_.lower_bound({moment - kRounding, 0});
      return alarm != alarms_.end() && alarm->first.first <= moment + kRounding;
    });
  }

 private:
  using Alarms = std::map<Key, std::function<void()>>;

  struct Driven {
    Seconds Start;
    UtcTime UtcStart;
    Seconds Now;
  };

  Seconds LockedNow() const {
    return driven_ ? driven_->Now : nowAtOrigin_ + Seconds(steady_clock::now() - origin_);
  }

  UtcTime LockedUtcNow() const {
    if (!driven_) return system_clock::now() + utcLead_;
    return driven_->UtcStart + std::chrono::round<UtcTime::duration>(driven_->Now - driven_->Start);
  }

  Seconds FirstMoment() const { return alarms_.begin()->first.first; }
  bool IsAnyDueBy(Seconds moment) const { return !alarms_.empty() && FirstMoment() <= moment; }

  void RingFirst(std::unique_lock<std::mutex>& lock) {
    auto alarm = alarms_.extract(alarms_.begin());
    ringing_ = alarm.key().second;
    ringer_ = std::this_thread::get_id();
    lock.unlock();
    log::Contain("An alarm", alarm.mapped());
    alarm = {};
    lock.lock();
    ringing_ = 0;
    changed_.notify_all();
  }

  /// Under a driver, this still rings the alarms that are set for a moment already past.
  void RingForEver() {
    pthread_setname_np(pthread_self(), "clock");
    std::unique_lock lock(mutex_);
    while (true) {
      if (!advancing_ && IsAnyDueBy(LockedNow()))
        RingFirst(lock);
      else if (driven_ || alarms_.empty())
        changed_.wait(lock);
      else
        changed_.wait_for(lock, std::min(FirstMoment() - LockedNow(), kLongestNap));
    }
  }

  std::mutex mutex_;
  std::condition_variable changed_;

  steady_clock::time_point origin_ = steady_clock::now();
  Seconds nowAtOrigin_{};
  UtcTime::duration utcLead_{};
  std::optional<Driven> driven_;
  /// The thread that made the driven clock, which is the one that advances it.
  std::thread::id driver_;
  bool advancing_ = false;

  Alarms alarms_;
  std::uint64_t lastSerial_ = 0;
  std::uint64_t ringing_ = 0;
  std::thread::id ringer_;
};

/// Outside `ProcessState` and never destroyed: time must not go back at a reset, and the workers
/// that a reset joins may be waiting for a time-out.
Timeline& TheTimeline() {
  static Timeline& timeline = *new Timeline;
  return timeline;
}

/// Waits on `wake` until `over` holds, on the thread that drives the clock. Nobody else moves time
/// for it, so a wait that a worker or a deadline was to end would last for ever: time passes at
/// the wall clock's pace while it waits, as it does between frames.
void PassTimeWaiting(std::condition_variable& wake, std::unique_lock<std::mutex>& lock,
                     const std::function<bool()>& over) {
  auto last = steady_clock::now();
  while (!wake.wait_for(lock, kDrivenSlice, over)) {
    const auto now = steady_clock::now();
    // The alarms rung on the way take the waiter's lock.
    lock.unlock();
    TheTimeline().Advance(Seconds(now - last));
    lock.lock();
    last = now;
  }
}

}  // namespace

Alarm::Alarm(Alarm&& other) noexcept
    : moment_(other.moment_), serial_(std::exchange(other.serial_, 0)) {}

Alarm& Alarm::operator=(Alarm&& other) noexcept {
  Alarm replaced(std::move(other));
  std::swap(moment_, replaced.moment_);
  std::swap(serial_, replaced.serial_);
  return *this;
}

Alarm::~Alarm() {
  if (serial_ != 0) TheTimeline().CallOff({moment_, serial_});
}

Seconds Clock::Now() { return TheTimeline().Now(); }
UtcTime Clock::UtcNow() { return TheTimeline().UtcNow(); }

Alarm Clock::At(Seconds moment, std::function<void()> ring) {
  return {moment, TheTimeline().Set(moment, std::move(ring)).second};
}

bool Clock::WaitFor(std::condition_variable& wake, std::unique_lock<std::mutex>& lock, Seconds span,
                    const std::function<bool()>& done) {
  return WaitUntil(wake, lock, Now() + span, done);
}

bool Clock::WaitUntil(std::condition_variable& wake, std::unique_lock<std::mutex>& lock,
                      Seconds deadline, const std::function<bool()>& done) {
  bool expired = Now() >= deadline;
  while (!done()) {
    if (expired) return false;
    Alarm alarm = At(deadline, [&, &mutex = *lock.mutex()] {
      const std::lock_guard ringing(mutex);
      expired = true;
      wake.notify_all();
    });
    // The alarm may be ringing and in need of the mutex, so it is called off without it.
    const auto callOff = [&] {
      lock.unlock();
      alarm = {};
      lock.lock();
    };
    try {
      const auto over = [&] { return expired || done(); };
      if (TheTimeline().IsDrivenHere())
        PassTimeWaiting(wake, lock, over);
      else
        wake.wait(lock, over);
    } catch (...) {
      callOff();
      throw;
    }
    callOff();
  }
  return true;
}

bool Clock::Sleep(Seconds span, std::stop_token stop) {
  std::mutex mutex;
  std::condition_variable wake;
  const std::stop_callback onStop(stop, [&] {
    const std::lock_guard lock(mutex);
    wake.notify_all();
  });
  std::unique_lock lock(mutex);
  return !WaitFor(wake, lock, span, [&] { return stop.stop_requested(); });
}

DrivenClock::DrivenClock() { TheTimeline().BeginDriving(); }
DrivenClock::~DrivenClock() { TheTimeline().EndDriving(); }
void DrivenClock::Advance(Seconds span) { TheTimeline().Advance(span); }

void DrivenClock::AwaitWaiter(Seconds span) {
  if (!TheTimeline().AwaitWaiter(span))
    throw TimeoutError(fmt::format("Nothing began to wait for {} s.", span.count()));
}

}  // namespace quennath
