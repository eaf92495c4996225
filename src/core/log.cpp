/*
 * Sends each line to one shared logger and then to the listeners, in the order they registered,
 * all under one lock. Standard error is the logger's first sink from the start; `AlsoWriteTo` adds
 * a file as the second and replaces it when called again.
 */
#include "core/log.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

#include <spdlog/logger.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include "core/errors.h"

namespace quennath::log {
namespace {

constexpr const char* kPattern = "%Y-%m-%d %H:%M:%S.%e %-7l %v";

struct Outputs {
  Outputs() {
    Logger.set_pattern(kPattern);
    // The lowest severity `SeverityOf` gives, so each line is flushed as it is written.
    Logger.flush_on(spdlog::level::info);
  }

  /// Recursive, so that a listener may log.
  std::recursive_mutex Mutex;
  // The sink does no locking of its own, so `Mutex` has to be held for each line.
  spdlog::logger Logger{"", std::make_shared<spdlog::sinks::stderr_sink_st>()};
  std::vector<const std::function<void(Level, std::string_view)>*> Listeners;
};

/// Outside `ProcessState` and never destroyed, because tearing down has things to log too.
Outputs& TheOutputs() {
  static Outputs& outputs = *new Outputs;
  return outputs;
}

spdlog::level::level_enum SeverityOf(Level level) {
  if (level == Level::Info) return spdlog::level::info;
  return level == Level::Warning ? spdlog::level::warn : spdlog::level::err;
}

/// "game.log" becomes "game.previous.log".
void KeepPreviousRun(const std::filesystem::path& file) {
  auto previous = file;
  previous.replace_extension(".previous" + file.extension().string());
  std::error_code absentOnFirstRun;
  std::filesystem::rename(file, previous, absentOnFirstRun);
}

}  // namespace

void Write(Level level, std::string_view line) {
  Outputs& outputs = TheOutputs();
  const std::lock_guard lock(outputs.Mutex);
  outputs.Logger.log(SeverityOf(level), spdlog::string_view_t(line.data(), line.size()));
  // By index, because a listener may register another, which can move the vector's storage.
  for (std::size_t index = 0; index < outputs.Listeners.size(); ++index)
    (*outputs.Listeners[index])(level, line);
}

void AlsoWriteTo(const std::filesystem::path& file) {
  Outputs& outputs = TheOutputs();
  const std::lock_guard lock(outputs.Mutex);
  auto& sinks = outputs.Logger.sinks();
  // Closes any earlier file before the rename, which may concern the same one.
  sinks.resize(1);
  KeepPreviousRun(file);
  // A log file that cannot be opened is no reason not to play.
  Contain("Opening the log file", [&] {
    sinks.push_back(std::make_shared<spdlog::sinks::basic_file_sink_st>(file.string(), true));
    // The pattern set in `Outputs` reached only the sinks of that time.
    sinks.back()->set_pattern(kPattern);
  });
}

void Failure(std::string_view what, const std::exception_ptr& failure) {
  Error("{} failed: {}", what, Describe(failure));
}

Listener::Listener(std::function<void(Level, std::string_view)> hear) : hear_(std::move(hear)) {
  const std::lock_guard lock(TheOutputs().Mutex);
  TheOutputs().Listeners.push_back(&hear_);
}

Listener::~Listener() {
  // Waits for a `Write` under way on another thread, so `hear_` is not called once it is gone.
  const std::lock_guard lock(TheOutputs().Mutex);
  std::erase(TheOutputs().Listeners, &hear_);
}

}  // namespace quennath::log
