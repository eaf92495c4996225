#pragma once

#include <cstdint>

#include "core/clock.h"

namespace quennath::scene {

/// Time as a frame sees it: it stands still from the frame's beginning to its end. Real time is the
/// `Clock`'s. Main thread.
class Time {
 public:
  /// The most that a stall moves scaled time on, so that it does not swallow an animation.
  static constexpr Seconds kLongestStep{1.0 / 3};

  /// Counts from 1.
  static std::int64_t FrameNumber();
  /// Since the frame before.
  static Seconds Step();
  static Seconds UnscaledStep();
  /// Since the first frame.
  static Seconds Now();
  static Seconds UnscaledNow();

  static double Scale();
  static void SetScale(double scale);
};

// The scenes' share of a frame, in the order in which the frame loop calls it.

/// Moves `Time` on, carries loads and unloads forward and gives their notices.
void BeginFrame();
/// First-frame hooks, updates, late updates and destruction.
void UpdateComponents();
/// Destruction once more, so that what was asked to go since is never drawn.
void DestroyDoomed();
/// The components' overlay hooks.
void DrawOverlays();
/// Ends every scene and object in order, while the services that they use are still there.
void DestroyEverything();

}  // namespace quennath::scene
