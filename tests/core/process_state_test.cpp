#include "core/process_state.h"

#include <atomic>
#include <chrono>
#include <latch>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/clock.h"
#include "core/dispatch.h"
#include "support/log_capture.h"

namespace quennath {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

struct Lower {
  ~Lower() { log::Info("lower ends"); }

  int Value = 0;
};

struct Upper {
  Upper() { ProcessState::Get<Lower>().Value = 7; }
  ~Upper() {
    log::Info("upper ends over {}", ProcessState::Find<Lower>()->Value);
    ThreadPool::Post([] { log::Info("parting work"); });
  }
};

TEST(ProcessState, ResetJoinsWorkersThenDestroysTheNewestFirst) {
  const LogCapture capture;
  ProcessState::Get<Upper>();
  ProcessState::StartWorker("a-name-longer-than-the-system-takes", [](std::stop_token stop) {
    Clock::Sleep(1h, stop);
    throw std::runtime_error("ended");
  });

  ProcessState::Reset();
  EXPECT_THAT(capture.Lines(),
              ElementsAre("The thread \"a-name-longer-than-the-system-takes\" failed: ended",
                          "upper ends over 7", "parting work", "lower ends"));
  EXPECT_EQ(ProcessState::Find<Upper>(), nullptr);
  EXPECT_EQ(ProcessState::Get<Lower>().Value, 0);
  EXPECT_FALSE(ProcessState::ShutdownToken().stop_requested());
}

TEST(MainQueue, GoesOnPastAFailureAndLeavesNewWorkForTheNextDrain) {
  const LogCapture capture;
  std::string ran;
  MainQueue::Post([&] {
    MainQueue::Post([&] { ran += " later"; });
    throw std::runtime_error("broken");
  });
  MainQueue::Post([&] { ran += "second"; });

  MainQueue::Drain();
  EXPECT_EQ(ran, "second");
  EXPECT_TRUE(capture.Contains("broken"));
  MainQueue::Drain();
  EXPECT_EQ(ran, "second later");
}

TEST(ThreadPool, GrowsWhileAllOfItsThreadsAreBlocked) {
  constexpr int kBlocked = 40;
  std::latch together(kBlocked);
  std::atomic<int> finished = 0;
  for (int posted = 0; posted < kBlocked; ++posted) {
    ThreadPool::Post([&] {
      together.arrive_and_wait();
      ++finished;
    });
  }
  ProcessState::Reset();
  EXPECT_EQ(finished, kBlocked);
}

TEST(ThreadPool, SharesTheItemsOfAForEachWithItsHelpers) {
  // Each item waits for the other, so both are done only if they run at once.
  std::latch together(2);
  std::vector<int> met(2, 0);
  ThreadPool::ForEach(2, 1, [&](std::size_t at) {
    together.count_down();
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (!together.try_wait() && std::chrono::steady_clock::now() < until)
      std::this_thread::yield();
    met[at] = together.try_wait() ? 1 : 0;
  });
  EXPECT_THAT(met, ElementsAre(1, 1));
}

TEST(ThreadPool, RunsEachItemOnceAndOnTheCallerWithoutHelpers) {
  for (const int helpers : {0, 3, 50}) {
    std::vector<std::atomic<int>> runs(200);
    std::atomic<int> elsewhere = 0;
    const std::thread::id caller = std::this_thread::get_id();
    ThreadPool::ForEach(runs.size(), helpers, [&](std::size_t at) {
      ++runs[at];
      if (std::this_thread::get_id() != caller) ++elsewhere;
    });
    for (const auto& run : runs) EXPECT_EQ(run, 1) << helpers;
    if (helpers == 0) EXPECT_EQ(elsewhere, 0);
  }
  ThreadPool::ForEach(0, 3, [](std::size_t) { FAIL() << "nothing to run"; });
}

TEST(ThreadPool, RethrowsAFailureOfAForEachOnceEveryItemHasRun) {
  std::atomic<int> ran = 0;
  EXPECT_THROW(ThreadPool::ForEach(40, 3,
                                   [&](std::size_t at) {
                                     ++ran;
                                     if (at % 10 == 3) throw std::runtime_error("broken");
                                   }),
               std::runtime_error);
  EXPECT_EQ(ran, 40);
}

}  // namespace
}  // namespace quennath
