#pragma once

#include "core/clock.h"

namespace quennath::host {

struct FramePace {
  /// Frames a second at most; 0 or less sets no limit.
  int TargetFrameRate = -1;
  /// Refreshes of the display for each frame; 0 does not wait for the display.
  int VSyncCount = 1;
  /// Every n-th frame is drawn.
  int RenderFrameInterval = 1;

  bool operator==(const FramePace&) const = default;
};

/// Keeps the frame loop to its pace by sleeping. Main thread.
///
///     const bool draws = FramePacer::BeginFrame();
///     ... update; when `draws`, draw and present ...
///     FramePacer::WaitForNextFrame();
class FramePacer {
 public:
  static void Set(FramePace pace);
  static FramePace Current();

  /// Whether the frame that begins is to be drawn.
  static bool BeginFrame();
  /// How long the frame that has begun is to last; zero when nothing limits it.
  static Seconds Period();
  /// Sleeps on the `Clock`, so a loop that drives the clock leaves it out.
  static void WaitForNextFrame();
};

}  // namespace quennath::host
