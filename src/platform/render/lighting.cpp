/*
 * Turns a `Lighting` into global shader properties, overwriting those of the call before.
 */
#include "platform/render/lighting.h"

#include "platform/render/properties.h"

namespace quennath::render {

void SetLighting(const Lighting& lighting) {
  const float length = glm::length(lighting.SunDirection);
  PropertyBlock& globals = Globals();
  // Reversed and brought to length one: (0, -2, 0) gives (0, 1, 0). A zero direction stays zero
  // instead of being divided by zero.
  globals.Set("_TowardSun", Vec4(length > 0 ? -lighting.SunDirection / length : Vec3(0), 0));
  globals.Set("_SunLight", lighting.SunColor.Linear() * lighting.SunIntensity);
  globals.Set("_AmbientSky", lighting.AmbientSky);
  globals.Set("_AmbientEquator", lighting.AmbientEquator);
  globals.Set("_AmbientGround", lighting.AmbientGround);
}

}  // namespace quennath::render
