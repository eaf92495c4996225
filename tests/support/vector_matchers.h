/*
 * Lets tests print a glm vector and compare one within 0.001.
 */
#pragma once

#include <ostream>

#include <gmock/gmock.h>

#include "platform/math/geometry.h"

namespace glm {

// Lies in glm so that argument-dependent lookup finds it.
inline void PrintTo(const vec3& vector, std::ostream* out) {
  *out << "(" << vector.x << ", " << vector.y << ", " << vector.z << ")";
}

}  // namespace glm

namespace quennath {

MATCHER_P3(IsNear, x, y, z, "") { return glm::distance(arg, Vec3(x, y, z)) < 1e-3f; }

}  // namespace quennath
