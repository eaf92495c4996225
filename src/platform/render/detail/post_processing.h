#pragma once

#include <memory>

#include "platform/math/geometry.h"
#include "platform/render/post_profile.h"
#include "platform/render/properties.h"
#include "platform/render/texture.h"

namespace quennath::render::detail {

/// A drawn scene, and what is to become of it.
struct Negative {
  std::shared_ptr<Texture> Scene;
  Mat4 Projection{1};
  /// Its alpha is coverage, and is kept.
  bool Translucent = false;
};

/// The values of "grading.glsl" that carry the colour adjustments and the white balance of
/// `effects`:
/// `_Balance`, `_Contrast` and `_Saturation`.
void SetGrading(PropertyBlock& values, const PostProfile& effects);

/// Draws the reduced-size stages of `effects`, and then the finished picture in one pass.
void Develop(const Negative& negative, const PostProfile& effects,
             std::shared_ptr<Texture> destination);

}  // namespace quennath::render::detail
