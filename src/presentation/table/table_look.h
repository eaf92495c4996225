#pragma once

#include <optional>

#include "platform/math/color.h"
#include "platform/render/post_profile.h"

namespace quennath::presentation {

/// One lighting look of the duel table: the key light, the three ambient colours, the playmat's
/// light, tone and rim, and an optional grade. A value; scenes keep theirs as shared constants.
struct TableLook {
  /// The warm, low-lit look of the duel table.
  static TableLook Ember();

  Color LightColour{1, 1, 1, 1};
  float LightIntensity = 1;
  Color AmbientSky{0.21f, 0.23f, 0.26f, 1};
  Color AmbientEquator{0.11f, 0.12f, 0.13f, 1};
  Color AmbientGround{0.05f, 0.04f, 0.04f, 1};
  Color MatLight{1, 1, 1, 1};
  float MatLightStrength = 0;
  float MatKey = 0.25f;
  float MatToning = 0;
  float RimWidth = 0.012f;
  float RimIdle = 0.3f;
  float RimChoosing = 1.5f;
  Color RimNear{0.2f, 0.5f, 1, 1};
  Color RimFar{1, 0.18f, 0.12f, 1};
  std::optional<render::PostProfile> Grade;
};

}  // namespace quennath::presentation
