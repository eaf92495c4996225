/*
 * Drives the coroutine tasks through their life: when a body starts, on which thread it goes on
 * after a wait, and where its failure or cancellation ends up. Continuations bound to the main
 * thread run inside MainQueue::Drain, so a test settles a promise, drains, and then reads Result.
 * Get blocks the calling thread instead and serves work on the pool. Timed waits follow a
 * DrivenClock, which a test moves by hand.
 */
#include "core/task.h"

#include <memory>
#include <string>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/dispatch.h"
#include "core/process_state.h"
#include "support/log_capture.h"

namespace quennath {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

std::exception_ptr Failure(const std::string& message) {
  return std::make_exception_ptr(IoError(message));
}

Task<int> Doubled(Task<int> number) { co_return 2 * co_await number; }

// The answer is taken after the wait, so it tells where the coroutine was resumed, not where it
// was called.
Task<bool> EndsOnMain(Task<> awaited) {
  co_await awaited;
  co_return MainQueue::IsMainThread();
}

TEST(Task, RunsAtOnceAndResumesEveryAwaiterInTheNextDrain) {
  EXPECT_EQ(Doubled(CompletedTask(4)).Result(), 8);

  const Promise<int> promise;
  const auto first = Doubled(promise.GetTask());
  const auto second = Doubled(promise.GetTask());
  EXPECT_TRUE(promise.SetResult(21));
  EXPECT_FALSE(promise.SetResult(1));
  // The promise is settled but the awaiters have not run yet; Result throws on an unfinished task
  // rather than wait for it.
  EXPECT_THROW(first.Result(), InvalidOperationError);

  MainQueue::Drain();
  EXPECT_EQ(first.Result(), 42);
  EXPECT_EQ(second.Result(), 42);
}

TEST(Task, GoesOnWhenDroppedOneFrameAtATime) {
  int frames = 0;
  // The lambda is a temporary that ends with this statement. Its pointer is a parameter because
  // parameters live in the coroutine frame, while a capture would dangle after the first
  // suspension.
  [](int* count) -> Task<> {
    co_await ResumeOnMain();
    for (; *count < 5; ++*count) co_await NextFrame();
  }(&frames);
  MainQueue::Drain();
  MainQueue::Drain();
  EXPECT_EQ(frames, 2);
  ProcessState::Reset();
}

TEST(Task, ResumesOnTheSideWhereItSuspended) {
  const Promise<> promise;
  const auto fromMain = EndsOnMain(promise.GetTask());
  // This Get waits only for the inner task to be made and suspended on the promise. Without it
  // SetResult could come first, and nothing would suspend on the pool.
  const auto fromPool = RunOnPool([&] { return EndsOnMain(promise.GetTask()); }).Get();

  promise.SetResult();
  EXPECT_FALSE(fromPool.Get());
  MainQueue::Drain();
  EXPECT_TRUE(fromMain.Result());
}

TEST(Task, CarriesValuesThatCanOnlyBeMoved) {
  auto work = [owned = std::make_unique<int>(7)]() mutable { return std::move(owned); };
  EXPECT_EQ(*RunOnPool(std::move(work)).Get(), 7);
}

TEST(Task, LogsOnlyTheFailuresThatNobodySaw) {
  const LogCapture log;
  EXPECT_THROW(Doubled(FailedTask<int>(Failure("seen"))).Result(), IoError);
  Doubled(FailedTask<int>(detail::Cancellation()));
  Doubled(FailedTask<int>(Failure("unseen")));
  // One line for three failures: Result threw the first, the second is a cancellation, and nobody
  // looked at the third.
  EXPECT_THAT(log.Lines(), ElementsAre("A task that nobody awaited failed: unseen"));
}

TEST(Task, AFailureIsTheAwaitersToHearEvenWhenTheirScopeEndedFirst) {
  const LogCapture log;
  {
    const Promise<int> answer;
    {
      TaskScope scope;
      scope.Run([task = answer.GetTask()]() -> Task<int> { co_return co_await task; });
    }
    // The awaiter is gone; its web call, say, fails afterwards, and the task goes.
    answer.SetFailure(std::make_exception_ptr(IoError("refused")));
  }
  EXPECT_THAT(log.Lines(), testing::IsEmpty());
}

TEST(Task, CarriesAFailureFromThePoolToTheMainThread) {
  // The pool may throw before or after Doubled starts to wait; many rounds give both orders a
  // chance.
  for (int round = 0; round < 300; ++round) {
    const auto task = Doubled(RunOnPool([]() -> int { throw IoError("unplugged"); }));
    while (!task.IsDone()) MainQueue::Drain();
    ASSERT_EQ(MessageOf(task.Failure()), "unplugged");
  }
}

TEST(Task, IsCancelledWhenItsPromiseIsDropped) {
  const auto task = Promise<int>().GetTask();
  EXPECT_THROW(task.Result(), CancelledError);
}

TEST(Task, ABlockingWaitEndsAtItsLimitOrStop) {
  DrivenClock clock;
  const Promise<int> never;
  std::jthread limited([&] { EXPECT_THROW(never.GetTask().Get({}, 3s), TimeoutError); });
  std::jthread stopped(
      [&](std::stop_token stop) { EXPECT_THROW(never.GetTask().Get(stop, 9s), CancelledError); });
  clock.AwaitWaiter(3s);
  clock.AwaitWaiter(9s);
  // Three seconds end the first wait alone. The second ends when the destructor of stopped
  // requests a stop and joins; clock and promise are declared earlier and so outlive both threads.
  clock.Advance(3s);
}

TEST(Task, ADelayEndsOnTheClockOrIsCancelled) {
  DrivenClock clock;
  std::stop_source stop;
  const auto elapsing = Delay(2s);
  const auto stopped = Delay(2s, stop.get_token());
  const auto outlasting = Delay(60s);

  clock.Advance(1.9s);
  EXPECT_FALSE(elapsing.IsDone());
  stop.request_stop();
  clock.Advance(0.1s);
  EXPECT_NO_THROW(elapsing.Result());
  EXPECT_THROW(stopped.Result(), CancelledError);

  const auto waiting = EndsOnMain(outlasting);
  // Only 2 of the 60 seconds have passed, so it is the reset that ends this delay, by cancelling
  // it.
  ProcessState::Reset();
  EXPECT_THROW(waiting.Result(), CancelledError);
}

TEST(Task, WhenAllWaitsForTheLastAndWhenAnyForTheFirst) {
  const Promise<int> slow;
  const Promise<> failing;
  const auto all = WhenAll(slow.GetTask(), failing.GetTask());
  const auto any = WhenAny(slow.GetTask(), failing.GetTask());
  EXPECT_FALSE(any.IsDone());

  failing.SetFailure(Failure("broken"));
  EXPECT_FALSE(all.IsDone());
  slow.SetResult(1);
  // The 1 is the place of failing among the arguments, not the value of slow. WhenAny does not
  // pass on the failure of the task that ended first.
  EXPECT_EQ(any.Result(), 1u);
  EXPECT_EQ(MessageOf(all.Failure()), "broken");
  EXPECT_TRUE(WhenAll(std::vector<Task<int>>()).IsDone());
}

}  // namespace
}  // namespace quennath
