#pragma once

#include <concepts>
#include <coroutine>
#include <cstddef>
#include <exception>
#include <limits>
#include <memory>
#include <stop_token>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/clock.h"
#include "core/coroutine.h"
#include "core/errors.h"
#include "core/task_state.h"

namespace quennath {

namespace detail {

template <class T>
class CoroutinePromise;

/// What `co_await` takes to change threads or frames.
struct [[nodiscard]] Move {
  Place To;
  bool EvenIfThere;
};

}  // namespace detail

/// A `Task` of any result type. Copies share one outcome. Any thread.
class AnyTask {
 public:
  static constexpr Seconds kNoLimit{std::numeric_limits<double>::infinity()};

  /// No task: it tests false, and any other use throws `InvalidOperationError`.
  AnyTask() = default;
  explicit AnyTask(std::shared_ptr<detail::TaskState> state) : state_(std::move(state)) {}

  explicit operator bool() const { return state_ != nullptr; }
  /// Whether they are the same task.
  bool operator==(const AnyTask&) const = default;

  /// Succeeded, failed or cancelled.
  bool IsDone() const { return State()->IsDone(); }
  /// A cancelled task has failed with `CancelledError`.
  bool IsFailed() const { return Failure() != nullptr; }
  /// Null while it runs and after a success.
  std::exception_ptr Failure() const { return State()->Failure(); }

  /// Blocks until it is done; false when `stop` or `limit` came first. For worker threads: the main
  /// thread would wait for ever for a task that needs it.
  bool Wait(std::stop_token stop = {}, Seconds limit = kNoLimit) const;

  /// For the workings of tasks.
  const std::shared_ptr<detail::TaskState>& State() const;

 protected:
  void RequireDoneWithin(const std::stop_token& stop, Seconds limit) const;
  void RequireSuccess() const;

 private:
  std::shared_ptr<detail::TaskState> state_;
};

/// Work that ends later, with a `T` or a failure.
///
/// A coroutine that returns one runs at once, until its first wait; it takes its parameters by
/// value. It can be awaited many times and goes on when dropped. If it suspends on the main thread
/// it resumes there, in a later `MainQueue::Drain`; otherwise it resumes on the `ThreadPool`.
/// A failure that nobody awaited or asked about is logged, unless it is a `CancelledError`.
template <class T = void>
class Task : public AnyTask {
 public:
  using promise_type = detail::CoroutinePromise<T>;
  using ResultType = T;

  Task() = default;
  explicit Task(std::shared_ptr<detail::ValueState<T>> state) : AnyTask(std::move(state)) {}

  /// A reference to the value of a task that is done. Throws its failure, if it has one.
  decltype(auto) Result() const {
    RequireSuccess();
    if constexpr (!std::is_void_v<T>) return std::as_const(Stored());
  }

  /// `Wait`, then the value as `co_await` gives it: a copy, or the value itself when it can only be
  /// moved. Throws `CancelledError` or `TimeoutError` when the wait ends first.
  T Get(std::stop_token stop = {}, Seconds limit = kNoLimit) const {
    RequireDoneWithin(stop, limit);
    RequireSuccess();
    if constexpr (std::is_copy_constructible_v<T>)
      return Stored();
    else if constexpr (!std::is_void_v<T>)
      return std::move(Stored());
  }

 private:
  auto& Stored() const { return *static_cast<detail::ValueState<T>&>(*State()).Value; }
};

/// Completes a task from outside. Copies share it; the first outcome holds, and the setters say
/// whether theirs was the first. When the last copy goes without one, the task is cancelled.
template <class T = void>
class Promise {
 public:
  Task<T> GetTask() const { return Task<T>(shared_->State); }

  bool SetResult() const
    requires std::is_void_v<T>
  {
    return Pinned()->TryFinish(nullptr);
  }

  template <std::convertible_to<T> Value = T>
  bool SetResult(Value&& value) const {
    T result = std::forward<Value>(value);
    const auto state = Pinned();
    if (!state->Claim()) return false;
    state->Value.emplace(std::move(result));
    state->Finish(nullptr);
    return true;
  }

  bool SetFailure(std::exception_ptr failure) const {
    if (!failure) throw ArgumentError("failure", "A task cannot fail without a reason.");
    return Pinned()->TryFinish(std::move(failure));
  }

  bool Cancel() const { return SetFailure(detail::Cancellation()); }

 private:
  struct Shared {
    ~Shared() {
      if (State->Claim()) State->Finish(detail::Cancellation());
    }

    std::shared_ptr<detail::ValueState<T>> State = std::make_shared<detail::ValueState<T>>();
  };

  /// Whoever sees the task done may destroy this promise while a setter is still returning.
  std::shared_ptr<detail::ValueState<T>> Pinned() const { return shared_->State; }

  std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};

/// The lifetime of a screen's coroutines. Declare it as the last member, so that it ends first.
///
/// Its members are the coroutines begun through `Run`, and those whose object or first parameter
/// has a public `TaskScope& Scope()` or is the scope itself. When it ends:
///
/// - `Token` is stopped, and every suspended member is destroyed where it waits: its locals'
///   destructors run, its `catch` blocks do not, and outside awaiters get `CancelledError`.
/// - The member that ended it runs on until its next `co_await`. One that is running on another
///   thread is waited for until then, so long work there should heed `Token`.
/// - A coroutine without a scope that a member started and awaited, directly or through `WhenAll`
///   or `WhenAny`, goes too. It may finish what it does off the main thread, so a web call is not
///   cut short, but it never runs on the main thread again.
///
/// A service whose work must outlast the screens that await it therefore has a scope of its own.
class TaskScope {
 public:
  TaskScope() = default;
  ~TaskScope() { End(); }
  TaskScope(const TaskScope&) = delete;
  TaskScope& operator=(const TaskScope&) = delete;

  /// Calls `body`, a coroutine, as a member, and keeps its captures alive until it ends. After the
  /// scope's end it is not called, and the task is cancelled.
  template <std::invocable Body>
  std::invoke_result_t<Body&> Run(Body body);

  /// Ends it for good, ahead of its destruction.
  void End();
  bool HasEnded() const { return Token().stop_requested(); }
  std::stop_token Token() const { return state_->Token(); }

  TaskScope& Scope() { return *this; }

 private:
  template <class T>
  friend class detail::CoroutinePromise;

  std::shared_ptr<detail::ScopeState> state_ = std::make_shared<detail::ScopeState>();
};

Task<> CompletedTask();

template <class T>
Task<T> CompletedTask(T value) {
  const Promise<T> promise;
  promise.SetResult(std::move(value));
  return promise.GetTask();
}

template <class T = void>
Task<T> FailedTask(std::exception_ptr failure) {
  const Promise<T> promise;
  promise.SetFailure(std::move(failure));
  return promise.GetTask();
}

/// Awaited, goes on with a thread of the `ThreadPool`.
inline detail::Move ResumeOnPool() { return {detail::Place::Pool, true}; }
/// Awaited, goes on with the main thread; at once when it is there already.
inline detail::Move ResumeOnMain() { return {detail::Place::Main, false}; }
/// Awaited, goes on with the main thread in the next `MainQueue::Drain`.
inline detail::Move NextFrame() { return {detail::Place::Main, true}; }

/// Ends once `span` has passed on the `Clock`. Cancelled by `stop`, and by `ProcessState::Reset`.
[[nodiscard]] Task<> Delay(Seconds span, std::stop_token stop = {});

/// Ends when all have ended, with the failure of the first in the list that has one. The results
/// stay with their tasks.
Task<> WhenAll(std::vector<AnyTask> tasks);
/// The index of the first to end, however it ended. The others go on. `tasks` is not empty.
Task<std::size_t> WhenAny(std::vector<AnyTask> tasks);

template <class T>
Task<> WhenAll(const std::vector<Task<T>>& tasks) {
  return WhenAll(std::vector<AnyTask>(tasks.begin(), tasks.end()));
}

template <class... T>
Task<> WhenAll(const Task<T>&... tasks) {
  return WhenAll(std::vector<AnyTask>{tasks...});
}

template <class T>
Task<std::size_t> WhenAny(const std::vector<Task<T>>& tasks) {
  return WhenAny(std::vector<AnyTask>(tasks.begin(), tasks.end()));
}

template <class... T>
Task<std::size_t> WhenAny(const Task<T>&... tasks) {
  return WhenAny(std::vector<AnyTask>{tasks...});
}

namespace detail {

template <class Owner>
concept HasScope = requires(std::remove_const_t<Owner>& owner) {
  { owner.Scope() } -> std::same_as<TaskScope&>;
};

template <class T>
struct Returning {
  template <std::convertible_to<T> Value = T>
  void return_value(Value&& value) {
    Outcome->Value.emplace(std::forward<Value>(value));
  }

  std::shared_ptr<ValueState<T>> Outcome = std::make_shared<ValueState<T>>();
};

template <>
struct Returning<void> {
  void return_void() {}

  std::shared_ptr<ValueState<void>> Outcome = std::make_shared<ValueState<void>>();
};

/// Only tasks and moves can be awaited, so every suspension is one that a scope knows of.
template <class T>
class CoroutinePromise : public Returning<T> {
 public:
  CoroutinePromise() { Enlisting::Offer(*coroutine_); }

  template <HasScope Owner, class... Parameters>
  explicit CoroutinePromise(Owner& owner, Parameters&...) {
    const_cast<std::remove_const_t<Owner>&>(owner).Scope().state_->Enlist(*coroutine_);
  }

  Task<T> get_return_object() { return Task<T>(this->Outcome); }
  std::suspend_never initial_suspend() noexcept { return {}; }
  auto final_suspend() noexcept { return Finishing{{}, *this}; }
  void unhandled_exception() { failure_ = std::current_exception(); }

  template <class Result>
  auto await_transform(Task<Result> task) {
    return Awaiting<Result>{{}, *coroutine_, std::move(task)};
  }

  auto await_transform(Move move) { return Moving{{}, *coroutine_, move}; }

 private:
  template <class Result>
  struct Awaiting : std::suspend_always {
    bool await_suspend(std::coroutine_handle<>) {
      Awaited.State()->Heeded();
      return Self.Await(Awaited.State());
    }
    Result await_resume() { return Awaited.Get(); }

    Coroutine& Self;
    Task<Result> Awaited;
  };

  struct Moving : std::suspend_always {
    bool await_suspend(std::coroutine_handle<>) { return Self.MoveTo(How.To, How.EvenIfThere); }

    Coroutine& Self;
    Move How;
  };

  struct Finishing : std::suspend_always {
    void await_suspend(std::coroutine_handle<>) noexcept {
      Self.coroutine_->Finish(std::move(Self.failure_));
    }

    CoroutinePromise& Self;
  };

  std::exception_ptr failure_;
  std::shared_ptr<Coroutine> coroutine_ =
      Coroutine::Begin(std::coroutine_handle<CoroutinePromise>::from_promise(*this), this->Outcome);
};

}  // namespace detail

/// Calls `work` on the `ThreadPool`. It may outlast its caller, so it captures by value.
template <std::invocable Work>
Task<std::invoke_result_t<Work&>> RunOnPool(Work work) {
  co_await ResumeOnPool();
  co_return work();
}

template <std::invocable Body>
std::invoke_result_t<Body&> TaskScope::Run(Body body) {
  using Result = typename std::invoke_result_t<Body&>::ResultType;
  if (HasEnded()) return FailedTask<Result>(detail::Cancellation());

  const auto kept = std::make_shared<Body>(std::move(body));
  const detail::Enlisting enlisting(state_);
  const Task<Result> task = (*kept)();
  task.State()->WhenDone([kept] {});
  return task;
}

}  // namespace quennath
