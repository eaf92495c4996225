#pragma once

#include <optional>
#include <string_view>

namespace quennath::host {

/// Small numbers that are remembered between runs, in a file of the data folder. A file that cannot
/// be read or written is logged and play goes on. Main thread.
class Preferences {
 public:
  static std::optional<int> Get(std::string_view key);
  /// Saves at once.
  static void Set(std::string_view key, int value);
};

}  // namespace quennath::host
