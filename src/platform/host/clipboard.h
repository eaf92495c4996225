#pragma once

#include <string>
#include <string_view>

namespace quennath::host {

/// The system's clipboard, or one of the process's own when there is no display. Main thread.
class Clipboard {
 public:
  /// Empty when it holds no text.
  static std::string Text();
  static void SetText(std::string_view text);
};

}  // namespace quennath::host
