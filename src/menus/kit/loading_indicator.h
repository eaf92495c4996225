#pragma once

#include "platform/ui/element.h"

namespace quennath::menus {

/// The sweep of every loading bar: a spot a fifth of the track wide slides from the left end to
/// the right end and back. The boot scene draws it straight over the window; the opening, warm-up
/// and card-art loading screens move an element with it. Main thread.
class LoadingIndicator {
 public:
  /// The spot's width, as a share of the track.
  static constexpr double Width = 0.2;
  /// Seconds of one sweep there and back.
  static constexpr double Period = 1.6;

  /// The spot's left edge after `seconds` of sweeping, as a share of the track: 0 to 0.8.
  static double Offset(double seconds);
  /// Writes `spot`'s inline left edge there, in percent of its parent. Nothing without a spot.
  static void Move(ui::Element* spot, double seconds);
};

}  // namespace quennath::menus
