#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/dispatch.h"
#include "core/process_state.h"

namespace {

/// Every test runs as the main thread of a process that has no state yet.
class FreshProcess : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { quennath::MainQueue::Adopt(); }
  void OnTestEnd(const testing::TestInfo&) override { quennath::ProcessState::Reset(); }
};

}  // namespace

#if __has_feature(thread_sanitizer)
// An exception's reference count lives in the standard library, which is not instrumented, so the
// release of one that crossed threads looks like a race with whoever read it before. The software
// rasteriser is not instrumented either, and its own threads' locks and fences look like races
// with the main thread that made and destroys them.
extern "C" const char* __tsan_default_suppressions() {
  return "race:std::__exception_ptr::exception_ptr::_M_release\n"
         "called_from_lib:swrast_dri\n"
         "called_from_lib:libgallium\n";
}
#endif

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new FreshProcess);
  return RUN_ALL_TESTS();
}
