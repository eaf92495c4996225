#pragma once

#include <condition_variable>
#include <coroutine>
#include <exception>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

#include "core/task_state.h"

/// The workings of "core/task.h".
namespace quennath::detail {

enum class Place { Main, Pool };

/// Decides whether a coroutine's frame is resumed or destroyed, and on which thread. It outlives
/// the frame, so that a late completion finds out that there is nothing to resume.
class Coroutine : public std::enable_shared_from_this<Coroutine> {
 public:
  /// How a coroutine came to depend on a scope.
  enum class Tie { None, Nested, Member };

  /// For a frame that is about to run on this thread.
  static std::shared_ptr<Coroutine> Begin(std::coroutine_handle<> frame,
                                          std::shared_ptr<TaskState> outcome);

  // The running coroutine calls these where it suspends. Each may destroy the frame, and with it
  // the caller's reference to this object. False means that it runs on without suspending.
  bool Await(std::shared_ptr<TaskState> awaited);
  bool MoveTo(Place place, bool evenIfThere);
  void Finish(std::exception_ptr failure);

  /// Whether it was called from `starter`, or from outside any coroutine when that is null.
  bool WasStartedBy(const Coroutine* starter) const { return starter_.lock().get() == starter; }
  /// False when it is tied already.
  bool TryTie(Tie tie);
  /// Its scope has ended: destroys the frame now, or as soon as it next waits.
  void Abandon();
  /// Nothing of it, or of what it awaited, is left to abandon.
  bool IsOver();

 private:
  class Resumption;

  enum class Phase { Running, Waiting, Gone };

  void Adopt(const TaskState& awaited);
  /// False when the frame was destroyed instead.
  bool Park(Place place);
  void Schedule();
  void Resume();
  void Discard();
  void Destroy(std::exception_ptr failure);
  bool MayRunOn(Place place) const;
  void TakeFrame();

  std::coroutine_handle<> frame_;
  std::shared_ptr<TaskState> outcome_;
  std::weak_ptr<Coroutine> starter_;
  /// What was running on this thread before, while this runs.
  Coroutine* interrupted_ = nullptr;

  std::mutex mutex_;
  std::condition_variable leftRunning_;
  Phase phase_ = Phase::Running;
  std::thread::id runner_;
  Place resumesOn_ = Place::Main;
  Tie tie_ = Tie::None;
  bool abandoned_ = false;
  std::vector<std::shared_ptr<Coroutine>> nested_;
};

/// The coroutines of one `TaskScope`. Shared, because the scope may die during a call into it.
class ScopeState {
 public:
  void Enlist(Coroutine& coroutine);
  void End();
  std::stop_token Token() const { return stop_.get_token(); }

 private:
  std::stop_source stop_;
  std::mutex mutex_;
  bool ended_ = false;
  std::vector<std::shared_ptr<Coroutine>> members_;
};

/// While one exists, the coroutines without a scope that its maker calls join `scope` before their
/// first line runs. That is how a lambda, which cannot name a scope, gets one.
class Enlisting {
 public:
  explicit Enlisting(std::shared_ptr<ScopeState> scope);
  ~Enlisting();
  Enlisting(const Enlisting&) = delete;
  Enlisting& operator=(const Enlisting&) = delete;

  static void Offer(Coroutine& begun);

 private:
  std::shared_ptr<ScopeState> scope_;
  const Coroutine* maker_;
  const Enlisting* outer_;
};

}  // namespace quennath::detail
