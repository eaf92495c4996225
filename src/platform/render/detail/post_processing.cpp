#include "platform/render/detail/post_processing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

#include "core/scratch.h"
#include "platform/render/detail/cone_space.h"
#include "platform/render/detail/own_material.h"
#include "platform/render/pass.h"

namespace quennath::render::detail {
namespace {

constexpr float kFilmHeight = 0.024f;
// As a share of the picture's height; beyond it the taps of the blur would show.
constexpr float kMostBlurRadius = 0.016f;

std::shared_ptr<Texture> Reduced(const Texture& source, int divisor) {
  return TemporaryTarget({.Name = "Post-processing",
                          .Size = (source.Size() + divisor - 1) / divisor,
                          .Format = source.Options().Format});
}

void Run(const Material& material, std::string_view pass, PropertyBlock& values,
         std::shared_ptr<Texture> source, ColorTargets destinations) {
  values.Set(kMainTexture, std::move(source));
  Pass({.Targets = std::move(destinations)})
      .Cover(material, material.FindPass(pass).value(), &values);
}

/// Gathers what is bright into a quarter-size picture, reaches from it into one a sixteenth of
/// the size, and lays both back over the first at four widths, from sharp to twice the smaller's
/// texels, so that the glow reaches as far at every resolution. The widest is read from the
/// reached picture halved once more (a pass of a few hundred texels), so that each texel of the
/// glow takes four filtered taps for it rather than sixteen. Each width hands `Scatter` of the
/// light that reaches it on to the wider ones beyond, and the widest keeps all that reaches it.
std::shared_ptr<Texture> DrawGlow(const std::shared_ptr<Texture>& scene, const Bloom& bloom) {
  const Material& material = OwnMaterial("Hidden/Quennath/Bloom");
  const Scratch<PropertyBlock> values;
  values->Set("_Threshold", bloom.Threshold);
  auto gathered = Reduced(*scene, 4);
  Run(material, "Gather", *values, scene, {gathered});
  auto reached = Reduced(*gathered, 4);
  Run(material, "Reach", *values, gathered, {reached});
  auto halved = Reduced(*reached, 2);
  Run(material, "Halve", *values, reached, {halved});

  const float scatter = std::clamp(bloom.Scatter, 0.f, 1.f);
  values->Set("_Reached", reached);
  values->Set("_Halved", halved);
  values->Set("_Shares", Vec4(1 - scatter, (1 - scatter) * scatter,
                              (1 - scatter) * scatter * scatter, scatter * scatter * scatter));
  auto glow = Reduced(*scene, 4);
  Run(material, "Compose", *values, gathered, {glow});
  return glow;
}

/// What "lens.glsl" reads.
void SetLens(PropertyBlock& values, const Negative& negative, const DepthOfField& lens) {
  const float focalLength = lens.FocalLength / 1000;
  const float opening = focalLength / std::max(lens.Aperture, 0.1f);
  const float circle = opening * focalLength / std::max(lens.FocusDistance - focalLength, 1e-3f);
  const float halfHeight = negative.Scene->Size().y / 2.f;
  const Mat4& projection = negative.Projection;
  values.Set("_SceneDepth", negative.Scene->DepthBuffer());
  values.Set("_Unproject",
             Vec4(projection[3][2], projection[3][3], projection[2][3], projection[2][2]));
  values.Set("_Lens", Vec4(lens.FocusDistance, circle / 2 / kFilmHeight * halfHeight,
                           kMostBlurRadius * halfHeight, 0));
}

std::shared_ptr<Texture> DrawDefocused(const Negative& negative, const DepthOfField& lens) {
  const Material& material = OwnMaterial("Hidden/Quennath/Defocus");
  const Scratch<PropertyBlock> values;
  SetLens(*values, negative, lens);
  const auto half = Reduced(*negative.Scene, 2);
  const auto radii =
      TemporaryTarget({.Name = "Blur radii", .Size = half->Size(), .Format = TextureFormat::R8});
  Run(material, "Halve", *values, negative.Scene, {half, radii});

  values->Set("_Radii", radii);
  auto defocused = Reduced(*negative.Scene, 2);
  Run(material, "Gather", *values, half, {defocused});
  return defocused;
}

}  // namespace

void SetGrading(PropertyBlock& values, const PostProfile& effects) {
  const ColorAdjustments adjustments = effects.ColorAdjustments.value_or(ColorAdjustments{});
  const Vec3 gain = Vec3(adjustments.Filter.value_or(Color::White()).Linear()) *
                    std::exp2(adjustments.Exposure.value_or(0));
  const Vec3 balance = effects.WhiteBalance.value_or(WhiteBalance{}).Coefficients();
  const Mat4 cones(ConesFromLinear());
  values.Set("_Balance", glm::scale(Mat4(1), gain) * glm::inverse(cones) *
                             glm::scale(Mat4(1), balance) * cones);
  values.Set("_Contrast", 1 + adjustments.Contrast.value_or(0) / 100);
  values.Set("_Saturation", 1 + adjustments.Saturation.value_or(0) / 100);
}

void Develop(const Negative& negative, const PostProfile& effects,
             std::shared_ptr<Texture> destination) {
  const bool glows = effects.Bloom && effects.Bloom->Intensity > 0;
  const Scratch<PropertyBlock> values;
  values->Set(kMainTexture, negative.Scene);
  values->Set("_Translucent", negative.Translucent ? 1.f : 0.f);
  SetGrading(*values, effects);
  if (glows) {
    values->Set("_Glow", DrawGlow(negative.Scene, *effects.Bloom));
    values->Set("_GlowTint", effects.Bloom->Tint.Linear() * effects.Bloom->Intensity);
  }
  if (const auto& lens = effects.DepthOfField) {
    values->Set("_Defocused", DrawDefocused(negative, *lens));
    SetLens(*values, negative, *lens);
  }

  Material& material = OwnMaterial("Hidden/Quennath/Develop");
  material.SetKeyword("NEUTRAL_TONE", effects.ToneMap == ToneMap::Neutral);
  material.SetKeyword("FILMIC_TONE", effects.ToneMap == ToneMap::Filmic);
  material.SetKeyword("BLOOM", glows);
  material.SetKeyword("DEFOCUS", effects.DepthOfField.has_value());
  Pass({.Targets = {std::move(destination)}}).Cover(material, 0, &*values);
}

}  // namespace quennath::render::detail
