/*
 * Draws a playmat's soft light into small textures and binds them to its material. One call of
 * Draw makes textures that are missing or lost, redraws the still pair when it is out of date,
 * redraws the moving pair, then hands all four to the material.
 */
#include "presentation/table/mat_soft_layers.h"

#include <string>

#include "platform/render/pass.h"
#include "presentation/table/mat_field.h"

namespace quennath::presentation {
namespace {

/// Makes the pair when either is missing or lost; says whether it did.
bool EnsurePair(std::array<std::shared_ptr<render::Texture>, 2>& pair, Int2 size,
                const std::string& name) {
  if (pair[0] && !pair[0]->Lost() && pair[1] && !pair[1]->Lost()) return false;
  for (std::size_t i = 0; i < pair.size(); ++i)
    pair[i] = render::Texture::Create({.Name = name + " " + std::to_string(i),
                                       .Size = size,
                                       .Format = render::TextureFormat::Rgba16F,
                                       .Srgb = false,
                                       .Filter = render::Filter::Bilinear,
                                       .Wrap = render::Wrap::Clamp});
  return true;
}

}  // namespace

Vec4 MatSoftLayers::Aspect(const scene::Object& mat) { return MatAspect(mat); }

bool MatSoftLayers::Has(const render::Material& material) {
  return material.FindPass(SoftPass) && material.FindPass(StaticPass);
}

void MatSoftLayers::Draw(const std::shared_ptr<render::Material>& material, const Vec4& aspect,
                         float time) {
  if (!material || !Has(*material)) return;
  // Both passes draw with this material, so its values are set first. A change of time alone does
  // not redraw the still layers.
  material->Set(AspectProperty, aspect);
  material->Set(TimeProperty, time);
  EnsurePair(moving_, {Wide, Tall}, "Playmat's moving layers");
  const bool stillMade =
      EnsurePair(still_, {Wide * StillScale, Tall * StillScale}, "Playmat's still layers");
  // New textures hold no picture yet, so they force a draw. The weak stillFor_ does not keep its
  // material alive; once that is gone, lock() gives null, which cannot equal the material checked
  // above.
  if (stillMade || stillFor_.lock() != material || !SameAspect(stillAspect_, aspect)) {
    render::Pass drawing({.Targets = {still_[0], still_[1]}});
    drawing.Cover(*material, *material->FindPass(StaticPass));
    stillFor_ = material;
    stillAspect_ = aspect;
    ++stillDrawn_;
  }
  {
    render::Pass drawing({.Targets = {moving_[0], moving_[1]}});
    drawing.Cover(*material, *material->FindPass(SoftPass));
  }
  // Bound again on each call, so that the material follows textures EnsurePair has replaced.
  for (std::size_t i = 0; i < 2; ++i) {
    material->Set(MovingIds[i], moving_[i]);
    material->Set(StillIds[i], still_[i]);
  }
}

}  // namespace quennath::presentation
