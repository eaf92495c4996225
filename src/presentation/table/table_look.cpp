/*
 * Holds the numbers of the table's warm look, built afresh as a value at each call.
 */
#include "presentation/table/table_look.h"

namespace quennath::presentation {

// The fields must be named in the order the struct declares them. Those left out keep its
// defaults, so the rim's width and two strengths stay 0.012, 0.3 and 1.5.
TableLook TableLook::Ember() {
  return {
      .LightColour = {1, 0.86f, 0.7f, 1},
      .LightIntensity = 1.1f,
      .AmbientSky = {0.2f, 0.16f, 0.13f, 1},
      .AmbientEquator = {0.12f, 0.09f, 0.07f, 1},
      .AmbientGround = {0.05f, 0.035f, 0.03f, 1},
      .MatLight = {1, 0.62f, 0.3f, 1},
      .MatLightStrength = 0.35f,
      .MatKey = 0.3f,
      .MatToning = 0.4f,
      .RimNear = {1, 0.55f, 0.05f, 1},
      .RimFar = {0.85f, 0.2f, 0.12f, 1},
      .Grade =
          render::PostProfile{
              .ToneMap = render::ToneMap::Neutral,
              .ColorAdjustments = render::ColorAdjustments{.Contrast = 8, .Saturation = 6},
              .WhiteBalance = render::WhiteBalance{.Temperature = 6},
          },
  };
}

}  // namespace quennath::presentation
