#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "core/log.h"

namespace quennath {

/// Keeps what any thread logs while it lives.
class LogCapture {
 public:
  LogCapture();

  std::vector<std::string> Lines() const;
  std::vector<std::string> Lines(log::Level level) const;
  /// Whether some line holds `text`.
  bool Contains(std::string_view text) const;

 private:
  struct Line {
    log::Level Level;
    std::string Text;
  };

  mutable std::mutex mutex_;
  std::vector<Line> lines_;
  log::Listener listener_;
};

}  // namespace quennath
