/*
 * Blocks on tasks, and builds tasks out of a timer or out of other tasks. A combined task leaves a
 * callback with each of its parts; these count the ends and finish the joint state on whichever
 * thread the deciding part ended. A delay is a race between an alarm and two stop tokens, which
 * the first to claim the state wins.
 */
#include "core/task.h"

#include <atomic>
#include <functional>
#include <optional>

#include "core/process_state.h"

namespace quennath {
namespace {

// What completes these states refers to them weakly: once nobody holds or awaits such a task, its
// alarm and its parts are let go.

struct DelayState : detail::ValueState<void> {
  using OnStop = std::optional<std::stop_callback<std::function<void()>>>;

  Alarm Due;
  OnStop Stopped;
  OnStop ShutDown;
};

template <class T>
struct JointState : detail::ValueState<T> {
  explicit JointState(std::vector<AnyTask> parts) : Parts(std::move(parts)) {
    // Takes over the coroutines behind the parts, so that they can be reached from the joint task.
    // A part that is itself joint already lists those of its own parts, so nesting works too.
    for (const AnyTask& part : Parts)
      for (const auto& source : part.State()->Sources) this->Sources.push_back(source);
  }

  const std::vector<AnyTask> Parts;
  std::atomic<std::size_t> Ended = 0;
};

/// Calls `partEnded` with the joint state and the index of each part that ends.
template <class T, class PartEnded>
Task<T> Join(std::vector<AnyTask> parts, PartEnded partEnded) {
  const auto joint = std::make_shared<JointState<T>>(std::move(parts));
  for (std::size_t index = 0; index < joint->Parts.size(); ++index) {
    // A part that has already ended calls back at once, so the joint task may be done before
    // `Join` returns.
    joint->Parts[index].State()->WhenDone([weak = std::weak_ptr(joint), index, partEnded] {
      if (const auto state = weak.lock()) partEnded(*state, index);
    });
  }
  return Task<T>(joint);
}

// Goes by the order of the list, not of time. Tasks after the first failed one are not asked, so
// this does not mark their failures as observed.
std::exception_ptr FirstFailure(const std::vector<AnyTask>& tasks) {
  for (const AnyTask& task : tasks)
    if (task.IsFailed()) return task.Failure();
  return nullptr;
}

}  // namespace

bool AnyTask::Wait(std::stop_token stop, Seconds limit) const {
  return IsDone() || State()->Wait(stop, limit);
}

const std::shared_ptr<detail::TaskState>& AnyTask::State() const {
  if (!state_) throw InvalidOperationError("There is no task here.");
  return state_;
}

void AnyTask::RequireDoneWithin(const std::stop_token& stop, Seconds limit) const {
  if (Wait(stop, limit)) return;
  if (stop.stop_requested()) throw CancelledError();
  throw TimeoutError("The task did not end in time.");
}

void AnyTask::RequireSuccess() const {
  if (!IsDone()) throw InvalidOperationError("The task has not ended yet.");
  if (const auto failure = Failure()) std::rethrow_exception(failure);
}

void TaskScope::End() {
  // A frame that is destroyed may hold the last reference to this scope's owner.
  const auto state = state_;
  state->End();
}

Task<> CompletedTask() {
  const Promise<> promise;
  promise.SetResult();
  return promise.GetTask();
}

Task<> Delay(Seconds span, std::stop_token stop) {
  const auto delay = std::make_shared<DelayState>();
  const auto cancel = [weak = std::weak_ptr(delay)] {
    if (const auto state = weak.lock()) state->TryFinish(detail::Cancellation());
  };
  const auto elapse = [weak = std::weak_ptr(delay)] {
    if (const auto state = weak.lock()) state->TryFinish(nullptr);
  };

  // Comes ahead of the alarm: if the token is already stopped, `cancel` runs within this line, and
  // even a `span` of zero then finds the state claimed.
  delay->Stopped.emplace(std::move(stop), cancel);
  delay->ShutDown.emplace(ProcessState::ShutdownToken(), cancel);
  if (span <= Seconds::zero())
    elapse();
  else
    delay->Due = Clock::At(Clock::Now() + span, elapse);
  return Task<>(delay);
}

Task<> WhenAll(std::vector<AnyTask> tasks) {
  if (tasks.empty()) return CompletedTask();
  return Join<void>(std::move(tasks), [](JointState<void>& all, std::size_t) {
    // Only the last part to end sees the full count, say 3 of 3, so `Finish` needs no `Claim`.
    if (++all.Ended == all.Parts.size()) all.Finish(FirstFailure(all.Parts));
  });
}

Task<std::size_t> WhenAny(std::vector<AnyTask> tasks) {
  if (tasks.empty()) throw ArgumentError("tasks", "None of no tasks can be the first to end.");
  return Join<std::size_t>(std::move(tasks), [](JointState<std::size_t>& any, std::size_t index) {
    if (++any.Ended > 1) return;
    // Stored before `Finish`, which lets other threads see the task as done and read the value.
    any.Value = index;
    any.Finish(nullptr);
  });
}

}  // namespace quennath
