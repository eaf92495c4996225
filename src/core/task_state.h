#pragma once

#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <vector>

#include "core/clock.h"

/// The workings of "core/task.h".
namespace quennath::detail {

class Coroutine;

/// The outcome that every copy of one task shares. Any thread.
class TaskState {
 public:
  TaskState() = default;
  /// Logs a failure that nobody looked at.
  ~TaskState();

  /// True for exactly one caller, who then stores the value, if any, and calls `Finish`.
  bool Claim() { return !claimed_.exchange(true); }
  void Finish(std::exception_ptr failure);
  /// Both steps, for an outcome without a value.
  bool TryFinish(std::exception_ptr failure);

  bool IsDone() const { return done_; }
  /// Null unless done and failed. Counts as having looked.
  std::exception_ptr Failure();
  /// Someone awaits it: a failure is theirs to hear, even if they end before it comes.
  void Heeded() { observed_ = true; }

  /// Calls `next` on the thread that finishes, or at once when already done.
  void WhenDone(std::function<void()> next);
  bool Wait(const std::stop_token& stop, Seconds limit);

  /// The coroutines working towards this outcome. Fixed before the task is handed out.
  std::vector<std::weak_ptr<Coroutine>> Sources;

 private:
  std::atomic<bool> claimed_ = false;
  std::atomic<bool> done_ = false;
  std::atomic<bool> observed_ = false;
  std::exception_ptr failure_;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<std::function<void()>> next_;
};

template <class T>
struct ValueState : TaskState {
  std::optional<T> Value;
};

template <>
struct ValueState<void> : TaskState {};

std::exception_ptr Cancellation();

}  // namespace quennath::detail
