#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/signal.h"

namespace quennath::host {

/// The process as the operating system sees it. Main thread.
class Application {
 public:
  /// The command line without the program's own name.
  static void SetArguments(std::vector<std::string> arguments);
  static std::span<const std::string> Arguments();
  static bool HasArgument(std::string_view argument);
  static std::string_view Version();

  static bool HasFocus();
  /// A phone's application is paused while it is in the background; a desktop's never is.
  static bool IsPaused();

  /// Asks the frame loop to end after this frame. The first request's code holds.
  static void Quit(int exitCode = 0);
  /// None until a quit has been asked for, by `Quit` or by closing the window.
  static std::optional<int> ExitCode();

  static Signal<bool>& FocusChanged();
  static Signal<bool>& PauseChanged();
  static Signal<>& LowMemory();
  static Signal<>& Quitting();

  /// Each raises its notice, if it is news. `Input::Pump` calls the first three for the system, and
  /// tests may too; the frame loop calls the last before it tears the scenes down.
  static void ReportFocus(bool hasFocus);
  static void ReportPause(bool paused);
  static void ReportLowMemory();
  static void ReportQuitting();
};

}  // namespace quennath::host
