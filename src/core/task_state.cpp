/*
 * Settles the outcome of a task once and tells everyone who waits for it. Whoever wins `Claim`
 * calls `Finish`, which wakes blocked threads and runs the stored callbacks. The mutex keeps a
 * callback that arrives meanwhile from being lost, while `done_` can be read without it.
 */
#include "core/task_state.h"

#include <utility>

#include "core/errors.h"
#include "core/log.h"

namespace quennath::detail {

TaskState::~TaskState() {
  if (!failure_ || observed_) return;
  try {
    std::rethrow_exception(failure_);
  } catch (const CancelledError&) {
    // Whoever asked for the stop already knows.
  } catch (...) {
    log::Failure("A task that nobody awaited", failure_);
  }
}

void TaskState::Finish(std::exception_ptr failure) {
  std::unique_lock lock(mutex_);
  // Written before `done_`, because `Failure` reads it without the lock once `done_` is set.
  failure_ = std::move(failure);
  done_ = true;
  wake_.notify_all();
  const auto waiting = std::exchange(next_, {});
  // The callbacks run unlocked, so they may use this state again.
  lock.unlock();
  for (const auto& next : waiting) next();
}

bool TaskState::TryFinish(std::exception_ptr failure) {
  if (!Claim()) return false;
  Finish(std::move(failure));
  return true;
}

std::exception_ptr TaskState::Failure() {
  if (!done_) return nullptr;
  observed_ = true;
  return failure_;
}

void TaskState::WhenDone(std::function<void()> next) {
  std::unique_lock lock(mutex_);
  if (!done_) {
    next_.push_back(std::move(next));
    return;
  }
  lock.unlock();
  next();
}

bool TaskState::Wait(const std::stop_token& stop, Seconds limit) {
  // Made before the lock is taken: if a stop was already requested, the callback runs right here,
  // and it locks `mutex_` itself.
  const std::stop_callback onStop(stop, [this] {
    const std::lock_guard lock(mutex_);
    wake_.notify_all();
  });
  std::unique_lock lock(mutex_);
  Clock::WaitFor(wake_, lock, limit, [&] { return done_ || stop.stop_requested(); });
  return done_;
}

std::exception_ptr Cancellation() { return std::make_exception_ptr(CancelledError()); }

}  // namespace quennath::detail
