#pragma once

#include <optional>

namespace quennath::presentation {

/// How much the graphics may spend, from 0 (least) to 3. Desktops draw at 3 and phones at 1; a
/// device that the frame pacing holds below 30 frames a second, or that skips frames, is one level
/// lower. Main thread.
class GraphicsQuality {
 public:
  static constexpr int kHighest = 3;

  static int Level();
  /// Stands in for what the device says, until given none again.
  static void Override(std::optional<int> level);
};

}  // namespace quennath::presentation
