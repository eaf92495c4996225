#pragma once

#include <exception>
#include <functional>
#include <string>

#include <gmock/gmock.h>

namespace quennath::session {

/// Runs `work` now, and gives a function that throws what it threw. A matcher calls its subject a
/// second time to explain a mismatch, which would use up the next answer of a script.
inline std::function<void()> RunOnce(const std::function<void()>& work) {
  try {
    work();
    return [] {};
  } catch (...) {
    return [failure = std::current_exception()] { std::rethrow_exception(failure); };
  }
}

}  // namespace quennath::session

/// Expects `statement` to throw a `Failure` whose sentence is, or matches, `sentence`.
#define EXPECT_FAILS(statement, Failure, sentence) \
  EXPECT_THAT(RunOnce([&] { statement; }),         \
              testing::ThrowsMessage<Failure>(testing::Matcher<std::string>(sentence)))
