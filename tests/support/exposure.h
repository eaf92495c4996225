#pragma once

#include <algorithm>
#include <cmath>

namespace quennath {

/// What `stops` of exposure in linear light make of an sRGB-encoded byte, rounded to a byte: the
/// exact curves, against which the shaders' faster ones are measured.
inline int Exposed(int byte, float stops) {
  const float written = byte / 255.f;
  const float light =
      written <= 0.04045f ? written / 12.92f : std::pow((written + 0.055f) / 1.055f, 2.4f);
  const float exposed = std::clamp(light * std::exp2(stops), 0.f, 1.f);
  const float encoded =
      exposed <= 0.0031308f ? exposed * 12.92f : 1.055f * std::pow(exposed, 1 / 2.4f) - 0.055f;
  return static_cast<int>(std::lround(encoded * 255));
}

}  // namespace quennath
