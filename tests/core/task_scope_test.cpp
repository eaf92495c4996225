#include <atomic>
#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/dispatch.h"
#include "core/task.h"

namespace quennath {
namespace {

using testing::ElementsAre;
using Trace = std::vector<std::string>;

/// Notes when the frame that holds it goes.
struct Local {
  ~Local() { Notes->push_back(Name + " released"); }

  Trace* Notes;
  std::string Name;
};

Task<> Helper(Trace* trace, std::string name, Task<> awaited) {
  const Local local{trace, name};
  co_await awaited;
  trace->push_back(name + " resumed");
}

class Screen {
 public:
  explicit Screen(Trace& trace) : trace_(&trace) {}

  TaskScope& Scope() { return scope_; }

  Task<> Load(Task<> awaited) const {
    const Local local{trace_, "load"};
    co_await Helper(trace_, "helper", awaited);
    trace_->push_back("load resumed");
  }

  Task<> Await(Task<> awaited) { co_await awaited; }

  Task<> CountOnPool(Task<> awaited) {
    co_await ResumeOnPool();
    co_await awaited;
    ++count_;
    co_await ResumeOnMain();
    ++count_;
  }

 private:
  Trace* trace_;
  int count_ = 0;
  TaskScope scope_;
};

class TaskScopeTest : public testing::Test {
 protected:
  Trace trace;
  Promise<> gate;
  std::unique_ptr<Screen> screen = std::make_unique<Screen>(trace);
};

TEST_F(TaskScopeTest, DestroysMembersAndWhatTheyAwaitInnermostFirst) {
  const auto token = screen->Scope().Token();
  const auto outside = [](Task<> load) -> Task<> { co_await load; }(screen->Load(gate.GetTask()));
  // Already queued to resume when the scope ends.
  gate.SetResult();
  screen.reset();
  MainQueue::Drain();

  EXPECT_THAT(trace, ElementsAre("helper released", "load released"));
  EXPECT_TRUE(token.stop_requested());
  EXPECT_THROW(outside.Result(), CancelledError);
}

TEST_F(TaskScopeTest, ReachesThroughWhenAllAndPastAFinishedWhenAny) {
  screen->Scope().Run([&]() -> Task<> { co_await WhenAll(Helper(&trace, "all", gate.GetTask())); });
  screen->Scope().Run([&]() -> Task<> {
    co_await WhenAny(Helper(&trace, "loser", gate.GetTask()), CompletedTask());
  });
  for (int crowd = 0; crowd < 20; ++crowd) screen->Await(CompletedTask());
  screen.reset();
  EXPECT_THAT(trace, ElementsAre("loser released", "all released"));
}

TEST_F(TaskScopeTest, SparesWhatItOnlyAwaitedOrOnlyStartedOrAnotherScopeOwns) {
  Screen service(trace);
  Task<> owned;
  screen->Await(Helper(&trace, "awaited", gate.GetTask()));
  screen->Scope().Run([&]() -> Task<> {
    Helper(&trace, "started", gate.GetTask());
    owned = service.Await(gate.GetTask());
    co_await owned;
  });
  screen.reset();
  gate.SetResult();
  MainQueue::Drain();

  EXPECT_THAT(trace, testing::IsSupersetOf({"awaited resumed", "started resumed"}));
  EXPECT_NO_THROW(owned.Result());
}

TEST_F(TaskScopeTest, RunKeepsCapturesExactlyAsLongAsTheCoroutine) {
  auto captured = std::make_shared<int>(5);
  const std::weak_ptr watched = captured;
  const auto task = screen->Scope().Run([captured = std::move(captured)]() -> Task<int> {
    co_await NextFrame();
    co_return *captured;
  });
  EXPECT_FALSE(watched.expired());
  MainQueue::Drain();
  EXPECT_EQ(task.Result(), 5);
  EXPECT_TRUE(watched.expired());

  screen->Scope().End();
  const auto late = screen->Scope().Run([&] { return Helper(&trace, "late", CompletedTask()); });
  EXPECT_THROW(late.Result(), CancelledError);
  EXPECT_THAT(trace, ElementsAre());
}

TEST_F(TaskScopeTest, EndedFromWithinItLetsThatCoroutineReachItsNextAwait) {
  for (const bool afterAFrame : {false, true}) {
    trace.clear();
    screen = std::make_unique<Screen>(trace);
    const auto task = screen->Scope().Run([&]() -> Task<> {
      const Local local{&trace, "closer"};
      if (afterAFrame) co_await NextFrame();
      screen.reset();
      trace.push_back("closed");
      co_await CompletedTask();
      trace.push_back("went on");
    });
    MainQueue::Drain();
    EXPECT_THAT(trace, ElementsAre("closed", "closer released")) << afterAFrame;
    EXPECT_THROW(task.Result(), CancelledError);
  }
}

TEST_F(TaskScopeTest, LetsANestedCallFinishOffTheMainThreadButNotComeBack) {
  Promise<> sent;
  Task<> call;
  const auto send = [](Task<> answer, Promise<> done) -> Task<> {
    co_await ResumeOnPool();
    co_await answer;
    done.SetResult();
    co_await ResumeOnMain();
  };
  screen->Scope().Run([&]() -> Task<> { co_await (call = send(gate.GetTask(), sent)); });
  screen.reset();
  gate.SetResult();

  EXPECT_THROW(call.Get(), CancelledError);
  EXPECT_TRUE(sent.GetTask().IsDone());
}

TEST_F(TaskScopeTest, WaitsForAMemberThatIsRunningOnThePool) {
  std::latch running(1);
  std::atomic<bool> returned = false;
  screen->Scope().Run([&, stop = screen->Scope().Token()]() -> Task<> {
    co_await ResumeOnPool();
    running.count_down();
    Clock::Sleep(AnyTask::kNoLimit, stop);
    returned = true;
  });
  running.wait();
  screen.reset();
  EXPECT_TRUE(returned);
}

TEST_F(TaskScopeTest, ACompletionRacingWithTheEndNeverReachesTheDeadOwner) {
  for (int round = 0; round < 300; ++round) {
    const Promise<> racing;
    screen = std::make_unique<Screen>(trace);
    const auto onMain = screen->Load(racing.GetTask());
    const auto onPool = screen->CountOnPool(racing.GetTask());
    {
      const std::jthread completer([&] { racing.SetResult(); });
      if (round % 2) std::this_thread::yield();
      screen.reset();
    }
    MainQueue::Drain();
    ASSERT_TRUE(onMain.IsFailed());
    ASSERT_TRUE(onPool.IsFailed());
  }
  EXPECT_THAT(trace, testing::Not(testing::Contains("helper resumed")));
}

}  // namespace
}  // namespace quennath
