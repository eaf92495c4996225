#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quennath::menus {

/// Times the first start-up of the process, from the first drawn frame until the menus are up: it
/// names what the program is busy with, logs each slow frame and slow start-up operation, keeps the
/// longest frame with the activity during it, and writes one summary line when the menus are up.
///
/// Main thread. Static: the boot scene, the menu shell's build and its frame upkeep report to it.
/// Times are seconds since start-up on the `Clock`, frame numbers the scene's.
class StartupClock {
 public:
  /// A frame or an operation of at least this many milliseconds is logged.
  static constexpr double LongMilliseconds = 1000;

  /// From `FirstFrame` until `Report`.
  static bool Timing();

  /// "boot", "build: session", "warm-up" and the like.
  static void Doing(std::string step);
  static const std::string& Doing();

  /// Records the first frame, once.
  static void FirstFrame();
  /// Counts the scene's current frame, of `seconds` unscaled. Only the first report of a frame
  /// counts, since the boot scene and the menu shell both report theirs.
  static void Frame(double seconds);
  /// Logs `what` when it ran since `since` for `LongMilliseconds` or more.
  static void Took(std::string_view what, double since);
  /// Records the end of the menu build, once.
  static void Built();
  /// Writes the summary line and stops the clock. `tier` is the device tier's name ("low",
  /// "standard") and `api` the graphics interface in use.
  static void Report(std::string_view tier, std::string_view api);

  /// "Quennath startup: first frame 1.25 s, menus built 3.50 s, longest frame 840 ms (build:
  /// store), tier standard, api OpenGL 3.3".
  static std::string Line(double firstFrameSeconds, double builtSeconds, double longestMilliseconds,
                          std::string_view step, std::string_view tier, std::string_view api);

  // What it has recorded; -1 for what has not happened yet.
  static double FirstFrameAt();
  static double BuiltAt();
  static double Longest();
  static const std::string& LongestStep();
  static bool Reported();
};

}  // namespace quennath::menus
