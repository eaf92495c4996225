/*
 * Keeps the enabled lights in one roster per type and reads the scene's lighting off the last
 * entry of each. A light joins in OnEnable and leaves in OnDisable, so a disabled one has no say.
 */
#include "platform/scene/light.h"

#include "platform/scene/detail/roster.h"
#include "platform/scene/object.h"

namespace quennath::scene {

void Sun::OnEnable() { Roster<Sun>::Join(*this); }
void Sun::OnDisable() { Roster<Sun>::Leave(*this); }
void Sun::CopyTo(Object& clone) const { clone.Add<Sun>(*this); }

void AmbientLight::OnEnable() { Roster<AmbientLight>::Join(*this); }
void AmbientLight::OnDisable() { Roster<AmbientLight>::Leave(*this); }
void AmbientLight::CopyTo(Object& clone) const { clone.Add<AmbientLight>(*this); }

// Sun and ambient fall back separately: while a roster is empty, its three fields keep the
// defaults of render::Lighting.
render::Lighting CurrentLighting() {
  render::Lighting lighting;
  if (const auto suns = Roster<Sun>::All(); !suns.empty()) {
    lighting.SunDirection = suns.back()->Owner().Forward();
    lighting.SunColor = suns.back()->Color;
    lighting.SunIntensity = suns.back()->Intensity;
  }
  if (const auto ambients = Roster<AmbientLight>::All(); !ambients.empty()) {
    lighting.AmbientSky = ambients.back()->Sky;
    lighting.AmbientEquator = ambients.back()->Equator;
    lighting.AmbientGround = ambients.back()->Ground;
  }
  return lighting;
}

}  // namespace quennath::scene
