#pragma once

#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/core.h>

/// The process's log: standard error, and a file once one is named. Any thread.
namespace quennath::log {

enum class Level { Info, Warning, Error };

void Write(Level level, std::string_view line);
/// Also writes to `file` from now on, keeping the previous run's log beside it.
void AlsoWriteTo(const std::filesystem::path& file);

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
}

/// Logs, as an error, that `what` ("A frame hook") failed, with the causes of `failure`.
void Failure(std::string_view what, const std::exception_ptr& failure);

/// Runs `work` and logs whatever it throws, so that one bad handler does not end a dispatch.
template <class Work>
void Contain(std::string_view what, Work&& work) {
  try {
    std::forward<Work>(work)();
  } catch (...) {
    Failure(what, std::current_exception());
  }
}

/// Hears every line, on the thread that wrote it, for as long as it lives. `hear` is called with
/// the log locked, so it must not wait for a thread that may be logging.
class Listener {
 public:
  explicit Listener(std::function<void(Level, std::string_view)> hear);
  ~Listener();
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;

 private:
  std::function<void(Level, std::string_view)> hear_;
};

}  // namespace quennath::log
