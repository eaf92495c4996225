#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace quennath::host {

/// The player's web browser. Main thread.
class Browser {
 public:
  /// Whether `address` is an absolute http or https address with nothing in it that a launcher
  /// could take for something else.
  static bool CanOpen(std::string_view address);
  /// False, with a warning, when `address` is refused or no browser starts.
  static bool Open(std::string_view address);
  /// Hands the addresses that pass to `open` in place of the system, until the process state is
  /// reset.
  static void Replace(std::function<void(const std::string&)> open);
};

}  // namespace quennath::host
