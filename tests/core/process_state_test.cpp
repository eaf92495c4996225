#include "core/process_state.h"

#include <atomic>
#include <latch>
#include <stdexcept>
#include <string>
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

}  // namespace
}  // namespace quennath
