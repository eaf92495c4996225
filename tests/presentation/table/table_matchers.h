/*
 * Gives table tests matchers that compare a vector or a colour field by field.
 */
#pragma once

#include <cmath>

#include <gmock/gmock.h>

#include "platform/math/color.h"
#include "platform/math/geometry.h"

namespace quennath::presentation {

// Each difference must stay strictly below 1e-4, so rounding passes and a NaN component fails.
MATCHER_P4(IsVector, x, y, z, w, "") {
  return std::abs(arg.x - x) < 1e-4f && std::abs(arg.y - y) < 1e-4f &&
         std::abs(arg.z - z) < 1e-4f && std::abs(arg.w - w) < 1e-4f;
}

MATCHER_P4(IsColour, r, g, b, a, "") {
  return std::abs(arg.R - r) < 1e-4f && std::abs(arg.G - g) < 1e-4f &&
         std::abs(arg.B - b) < 1e-4f && std::abs(arg.A - a) < 1e-4f;
}

}  // namespace quennath::presentation
