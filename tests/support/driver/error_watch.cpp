/*
 * Gathers logged error lines, except those that hold an allowed text, until `RequireNone` throws
 * them together; a mutex joins the logging threads to the test's.
 */
#include "support/driver/error_watch.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "support/driver/driver_error.h"

namespace quennath {

// `listener_` is declared last, so the mutex and the texts exist before the first line arrives.
ErrorWatch::ErrorWatch()
    : listener_([this](log::Level level, std::string_view line) {
        if (level != log::Level::Error) return;
        const std::lock_guard lock(mutex_);
        const auto isInLine = [line](const std::string& text) {
          return line.find(text) != std::string_view::npos;
        };
        if (std::ranges::none_of(allowed_, isInLine)) unexpected_.append("\n  ").append(line);
      }) {}

void ErrorWatch::Allow(std::string text) {
  const std::lock_guard lock(mutex_);
  allowed_.push_back(std::move(text));
}

void ErrorWatch::RequireNone() {
  const std::lock_guard lock(mutex_);
  // The exchange empties the text, so no error is thrown twice.
  if (!unexpected_.empty())
    throw DriverError("An error was logged:" + std::exchange(unexpected_, {}));
}

}  // namespace quennath
