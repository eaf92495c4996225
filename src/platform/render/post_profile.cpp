/*
 * Merges layers of picture effects and tells whether the result would alter the picture.
 * `Override` is called on the lower profile with the one above it, so layers must be applied from
 * the bottom up. White balance is turned into cone factors by comparing two whites.
 */
#include "platform/render/post_profile.h"

#include "platform/render/detail/cone_space.h"

namespace quennath::render {
namespace {

template <class T>
void TakeIfSet(std::optional<T>& value, const std::optional<T>& higher) {
  if (higher) value = higher;
}

/// The cone responses to a white that lies along the daylight locus, or `tint` off it.
Vec3 ConesOfWhite(float temperature, float tint) {
  // Temperature 0 gives x = 0.31271, and y on the next line then comes to about 0.3290 without
  // tint. At 65 x falls to 0.26271; at -65 it rises to 0.41271, twice as far.
  const float x = 0.31271f - temperature / 65 * (temperature < 0 ? 0.1f : 0.05f);
  const float y = 2.87f * x - 3 * x * x - 0.27509507f + tint / 65 * 0.05f;
  return detail::ConesFromXyz() * Vec3(x / y, 1, (1 - x - y) / y);
}

bool Changes(const ColorAdjustments& adjustments) {
  return adjustments.Exposure.value_or(0) != 0 || adjustments.Contrast.value_or(0) != 0 ||
         adjustments.Saturation.value_or(0) != 0 ||
         adjustments.Filter.value_or(Color::White()) != Color::White();
}

}  // namespace

Vec3 WhiteBalance::Coefficients() const {
  // With temperature and tint both 0 the two whites are equal and each factor is 1.
  return ConesOfWhite(0, 0) / ConesOfWhite(Temperature, Tint);
}

void PostProfile::Override(const PostProfile& higher) {
  TakeIfSet(Bloom, higher.Bloom);
  TakeIfSet(ToneMap, higher.ToneMap);
  TakeIfSet(WhiteBalance, higher.WhiteBalance);
  TakeIfSet(DepthOfField, higher.DepthOfField);
  // Fields are merged one by one only when both sides have adjustments. Exposure 1 and contrast 20
  // under a contrast of 0 become exposure 1 and contrast 0, as a set zero still overrides.
  if (!ColorAdjustments || !higher.ColorAdjustments) {
    TakeIfSet(ColorAdjustments, higher.ColorAdjustments);
    return;
  }
  TakeIfSet(ColorAdjustments->Exposure, higher.ColorAdjustments->Exposure);
  TakeIfSet(ColorAdjustments->Contrast, higher.ColorAdjustments->Contrast);
  TakeIfSet(ColorAdjustments->Saturation, higher.ColorAdjustments->Saturation);
  TakeIfSet(ColorAdjustments->Filter, higher.ColorAdjustments->Filter);
}

bool PostProfile::ChangesPicture() const {
  // Depth of field counts by its presence alone, whatever its numbers.
  return (Bloom && Bloom->Intensity > 0) || (ToneMap && ToneMap != render::ToneMap::None) ||
         (ColorAdjustments && Changes(*ColorAdjustments)) || DepthOfField ||
         (WhiteBalance && (WhiteBalance->Temperature != 0 || WhiteBalance->Tint != 0));
}

}  // namespace quennath::render
