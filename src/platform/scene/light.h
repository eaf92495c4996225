#pragma once

#include "platform/math/color.h"
#include "platform/render/lighting.h"
#include "platform/scene/component.h"

namespace quennath::scene {

/// Parallel light that travels along its object's forward direction.
class Sun final : public Component {
 public:
  quennath::Color Color = quennath::Color::White();
  float Intensity = 1;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void CopyTo(Object& clone) const override;
};

/// Light from above, from around and from below.
class AmbientLight final : public Component {
 public:
  Color Sky = render::Lighting{}.AmbientSky;
  Color Equator = render::Lighting{}.AmbientEquator;
  Color Ground = render::Lighting{}.AmbientGround;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void CopyTo(Object& clone) const override;
};

/// From the sun and the ambient light that began to run last.
render::Lighting CurrentLighting();

}  // namespace quennath::scene
