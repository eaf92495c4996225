#pragma once

#include <optional>
#include <string_view>

#include "platform/host/window.h"

namespace quennath::host {

/// Small numbers that are remembered between runs, in a file of the data folder. Main thread.
class Preferences {
 public:
  /// An `IoError` while the file cannot be read or is damaged.
  static std::optional<int> Get(std::string_view key);
  /// Saves at once, writing a damaged file over; an `IoError` when the file cannot be written.
  static void Set(std::string_view key, int value);

  /// The shape that the window was last set to, on this run or an earlier one; none before the
  /// first, or when the file holds no shape that a window could take.
  static std::optional<WindowShape> Window();
  /// Saves at once.
  static void SetWindow(const WindowShape& shape);
};

}  // namespace quennath::host
