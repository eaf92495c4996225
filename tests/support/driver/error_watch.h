#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "core/log.h"

namespace quennath {

/// Notices the errors that any thread logs while it lives.
class ErrorWatch {
 public:
  ErrorWatch();

  /// From now on, errors that hold `text` are let pass.
  void Allow(std::string text);
  /// Throws `DriverError` with the other errors that were logged since it last did.
  void RequireNone();

 private:
  std::mutex mutex_;
  std::vector<std::string> allowed_;
  std::string unexpected_;
  log::Listener listener_;
};

}  // namespace quennath
