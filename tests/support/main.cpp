#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/allocator.h"
#include "core/dispatch.h"
#include "core/process_state.h"

namespace {

/// Every test runs as the main thread of a process that has no state yet.
class FreshProcess : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { quennath::MainQueue::Adopt(); }
  void OnTestEnd(const testing::TestInfo&) override { quennath::ProcessState::Reset(); }
};

}  // namespace

int main(int argc, char** argv) {
  // Every test process keeps and gives back memory as the program does.
  quennath::ShapeTheAllocator();
  testing::InitGoogleMock(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new FreshProcess);
  return RUN_ALL_TESTS();
}
