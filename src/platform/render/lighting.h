#pragma once

#include "platform/math/color.h"
#include "platform/math/geometry.h"

namespace quennath::render {

/// One directional light, and ambient light from above, from around and from below.
struct Lighting {
  /// The way the light travels.
  Vec3 SunDirection{0, -1, 0};
  Color SunColor = Color::White();
  float SunIntensity = 0;
  Color AmbientSky{0.21f, 0.23f, 0.26f};
  Color AmbientEquator{0.11f, 0.12f, 0.13f};
  Color AmbientGround{0.05f, 0.04f, 0.04f};
};

/// Writes the globals that "lighting.glsl" reads. Main thread.
void SetLighting(const Lighting& lighting);

}  // namespace quennath::render
