#include "platform/render/detail/post_processing.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/detail/cone_space.h"
#include "platform/render/pass.h"

namespace quennath::render::detail {
namespace {

// Bloom halves until its picture is this low, so that it reaches as far at every resolution.
constexpr int kLowestBloomLevel = 12;
constexpr float kFilmHeight = 0.024f;
// As a share of the picture's height; beyond it the taps of the blur would show.
constexpr float kMostBlurRadius = 0.016f;

std::shared_ptr<Texture> Reduced(const Texture& source, int divisor) {
  return TemporaryTarget({.Name = "Post-processing",
                          .Size = (source.Size() + divisor - 1) / divisor,
                          .Format = source.Options().Format});
}

void Run(const Material& material, std::string_view pass, std::shared_ptr<Texture> source,
         std::shared_ptr<Texture> destination) {
  Blit(std::move(source), std::move(destination), material, material.FindPass(pass).value());
}

std::shared_ptr<Texture> DrawGlow(const std::shared_ptr<Texture>& scene, const Bloom& bloom) {
  const auto material = Material::Create("Hidden/Quennath/Bloom");
  material->Set("_Threshold", bloom.Threshold);
  material->Set("_Scatter", std::clamp(bloom.Scatter, 0.f, 1.f));

  std::vector levels{Reduced(*scene, 4)};
  Run(*material, "Gather", scene, levels.back());
  while (levels.back()->Size().y >= 2 * kLowestBloomLevel) {
    const auto larger = levels.back();
    Run(*material, "Halve", larger, levels.emplace_back(Reduced(*larger, 2)));
  }
  for (std::size_t level = levels.size() - 1; level > 0; --level)
    Run(*material, "Spread", levels[level], levels[level - 1]);
  return levels.front();
}

/// What "lens.glsl" reads.
void SetLens(Material& material, const Negative& negative, const DepthOfField& lens) {
  const float focalLength = lens.FocalLength / 1000;
  const float opening = focalLength / std::max(lens.Aperture, 0.1f);
  const float circle = opening * focalLength / std::max(lens.FocusDistance - focalLength, 1e-3f);
  const float halfHeight = negative.Scene->Size().y / 2.f;
  const Mat4& projection = negative.Projection;
  material.Set("_SceneDepth", negative.Scene->DepthBuffer());
  material.Set("_Unproject",
               Vec4(projection[3][2], projection[3][3], projection[2][3], projection[2][2]));
  material.Set("_Lens", Vec4(lens.FocusDistance, circle / 2 / kFilmHeight * halfHeight,
                             kMostBlurRadius * halfHeight, 0));
}

std::shared_ptr<Texture> DrawDefocused(const Negative& negative, const DepthOfField& lens) {
  const auto material = Material::Create("Hidden/Quennath/Defocus");
  SetLens(*material, negative, lens);
  material->SetMainTexture(negative.Scene);

  const auto half = Reduced(*negative.Scene, 2);
  const auto radii =
      TemporaryTarget({.Name = "Blur radii", .Size = half->Size(), .Format = TextureFormat::R8});
  Pass({.Targets = {half, radii}}).Cover(*material, material->FindPass("Halve").value());
  material->Set("_Radii", radii);
  auto defocused = Reduced(*negative.Scene, 2);
  Run(*material, "Gather", half, defocused);
  return defocused;
}

void SetGrading(Material& material, const PostProfile& effects) {
  const ColorAdjustments adjustments = effects.ColorAdjustments.value_or(ColorAdjustments{});
  const Vec3 gain = Vec3(adjustments.Filter.value_or(Color::White()).Linear()) *
                    std::exp2(adjustments.Exposure.value_or(0));
  const Vec3 balance = effects.WhiteBalance.value_or(WhiteBalance{}).Coefficients();
  const Mat4 cones(ConesFromLinear());
  material.Set("_Balance", glm::scale(Mat4(1), gain) * glm::inverse(cones) *
                               glm::scale(Mat4(1), balance) * cones);
  material.Set("_Contrast", 1 + adjustments.Contrast.value_or(0) / 100);
  material.Set("_Saturation", 1 + adjustments.Saturation.value_or(0) / 100);
  material.SetKeyword("NEUTRAL_TONE", effects.ToneMap == ToneMap::Neutral);
  material.SetKeyword("FILMIC_TONE", effects.ToneMap == ToneMap::Filmic);
}

}  // namespace

std::shared_ptr<Material> PrepareDeveloping(const Negative& negative, const PostProfile& effects) {
  auto material = Material::Create("Hidden/Quennath/Develop");
  material->SetMainTexture(negative.Scene);
  material->Set("_Translucent", negative.Translucent ? 1.f : 0.f);
  SetGrading(*material, effects);
  if (const auto& bloom = effects.Bloom; bloom && bloom->Intensity > 0) {
    material->SetKeyword("BLOOM", true);
    material->Set("_Glow", DrawGlow(negative.Scene, *bloom));
    material->Set("_GlowTint", bloom->Tint.Linear() * bloom->Intensity);
  }
  if (const auto& lens = effects.DepthOfField) {
    material->SetKeyword("DEFOCUS", true);
    material->Set("_Defocused", DrawDefocused(negative, *lens));
    SetLens(*material, negative, *lens);
  }
  return material;
}

}  // namespace quennath::render::detail
