#include "platform/ui/style_values.h"

namespace quennath::ui {

float Easing::operator()(float progress) const {
  if (progress <= 0) return 0;
  if (progress >= 1) return 1;
  const auto pointAt = [this](float along) {
    const float rest = 1 - along;
    return 3 * rest * along * (rest * First + along * Second) + along * along * along;
  };

  // The curve's x never falls, so halving finds the point above `progress` to a float's precision.
  float low = 0;
  float high = 1;
  for (int step = 0; step < 24; ++step) {
    const float middle = (low + high) / 2;
    (pointAt(middle).x < progress ? low : high) = middle;
  }
  return pointAt(high).y;
}

}  // namespace quennath::ui
