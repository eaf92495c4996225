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
  /// While hurried, a frame begins as soon as the last has ended, neither waiting for the display
  /// nor keeping to the limit: for frames that each carry one piece of start-up work, whose end
  /// the player waits for. A window that nobody sees still keeps to the display's pace.
  static void SetHurried(bool hurried);
  static bool Hurried();

  /// Whether the frame that begins is to be drawn.
  static bool BeginFrame();
  /// How long the frame that has begun is to last; zero when nothing limits it.
  static Seconds Period();
  /// Sleeps on the `Clock`, so a loop that drives the clock leaves it out.
  static void WaitForNextFrame();
};

}  // namespace quennath::host
