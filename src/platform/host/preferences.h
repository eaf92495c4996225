#pragma once

#include <optional>
#include <string_view>

namespace quennath::host {

/// Small numbers that are remembered between runs, in a file of the data folder. Main thread.
class Preferences {
 public:
  /// An `IoError` while the file cannot be read or is damaged.
  static std::optional<int> Get(std::string_view key);
  /// Saves at once, writing a damaged file over; an `IoError` when the file cannot be written.
  static void Set(std::string_view key, int value);
};

}  // namespace quennath::host
