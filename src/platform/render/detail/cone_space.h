#pragma once

#include <glm/glm.hpp>

namespace quennath::render::detail {

/// The CAT02 matrix: from CIE XYZ to long, medium and short cone responses.
inline glm::mat3 ConesFromXyz() {
  return {{0.7328f, -0.7036f, 0.0030f}, {0.4296f, 1.6975f, 0.0136f}, {-0.1624f, 0.0061f, 0.9834f}};
}

inline glm::mat3 ConesFromLinear() {
  const glm::mat3 xyzFromLinear{
      {0.4124f, 0.2126f, 0.0193f}, {0.3576f, 0.7152f, 0.1192f}, {0.1805f, 0.0722f, 0.9505f}};
  return ConesFromXyz() * xyzFromLinear;
}

}  // namespace quennath::render::detail
