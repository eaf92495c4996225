#include "platform/text/detail/glyph_coverage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/text/detail/distance_field.h"
#include "platform/text/detail/face.h"
#include "platform/text/font.h"

namespace quennath::text::detail {
namespace {

/// Above this many pixels to the em, strokes are wide enough to need no help.
constexpr float kLargestSmallSize = 28;
/// Up to this size they get all of it.
constexpr float kSmallestSize = 12;
constexpr float kStrongestGamma = 1.4f;

std::uint8_t ToByte(float fraction) {
  return static_cast<std::uint8_t>(std::clamp(fraction, 0.f, 1.f) * 255 + 0.5f);
}

/// Filled at a higher density and averaged: where the edges of two overlapping contours share a
/// pixel, a plain fill counts their ink twice and leaves a blot.
Coverage Filled(Rasterizer& outlines, const GlyphSetting& setting) {
  constexpr int kDensity = 4;
  const Coverage samples = outlines.Fill(setting, kDensity);
  if (samples.IsEmpty()) return {};

  const Int2 min = Int2(glm::floor(Vec2(samples.Corner + 1) / float{kDensity})) - 1;
  const Int2 max = Int2(glm::ceil(Vec2(samples.Corner + samples.Size - 1) / float{kDensity})) + 1;
  const Int2 offset = samples.Corner - min * kDensity;
  Raster<int> sums(min, max - min);
  for (int y = 0; y < samples.Size.y; ++y) {
    int* row = sums.Row((y + offset.y) / kDensity);
    for (int x = 0; x < samples.Size.x; ++x) row[(x + offset.x) / kDensity] += samples.Row(y)[x];
  }

  Coverage coverage(sums.Corner, sums.Size);
  std::ranges::transform(sums.Values, coverage.Values.begin(),
                         [](int sum) { return sum / (kDensity * kDensity); });
  return coverage;
}

/// Blending in display space shows a half-covered pixel at far less than half the light, so a light
/// stroke on dark ground would be dim wherever it straddles two pixels.
void EvenOutStrokes(Coverage& coverage, float pixelSize) {
  const float need = (kLargestSmallSize - pixelSize) / (kLargestSmallSize - kSmallestSize);
  if (need <= 0) return;
  const float exponent = 1 / std::lerp(1.f, kStrongestGamma, std::min(need, 1.f));
  for (std::uint8_t& value : coverage.Values) {
    if (value != 0) value = ToByte(std::pow(value / 255.f, exponent));
  }
}

Coverage Grown(const Coverage& plain, Rasterizer& outlines, const GlyphSetting& setting,
               float growth) {
  const int margin = static_cast<int>(std::ceil(growth)) + 1;
  Coverage grown(plain.Corner - margin, plain.Size + 2 * margin);
  const Raster<float> field = DistanceField(outlines, setting, grown.Corner, grown.Size);
  std::ranges::transform(field.Values, grown.Values.begin(),
                         [&](float distance) { return ToByte(distance + growth + 0.5f); });
  return grown;
}

std::vector<float> GaussianWeights(float deviation) {
  const int reach = static_cast<int>(std::ceil(2.5f * deviation));
  std::vector<float> weights;
  float sum = 0;
  for (int step = -reach; step <= reach; ++step) {
    sum += weights.emplace_back(std::exp(-step * step / (2 * deviation * deviation)));
  }
  for (float& weight : weights) weight /= sum;
  return weights;
}

/// Blurs each row and writes it as a column, so that doing it twice blurs both ways.
Coverage BlurredAndTransposed(const Coverage& sharp, const std::vector<float>& weights) {
  const int taps = static_cast<int>(weights.size());
  Coverage blurred({sharp.Corner.y, sharp.Corner.x - taps / 2},
                   {sharp.Size.y, sharp.Size.x + taps - 1});
  std::vector<float> sums;
  for (int y = 0; y < sharp.Size.y; ++y) {
    sums.assign(blurred.Size.y, 0);
    for (int x = 0; x < sharp.Size.x; ++x) {
      const float value = sharp.Row(y)[x] / 255.f;
      if (value == 0) continue;
      for (int tap = 0; tap < taps; ++tap) sums[x + tap] += value * weights[tap];
    }
    for (int x = 0; x < blurred.Size.y; ++x) blurred.Row(x)[y] = ToByte(sums[x]);
  }
  return blurred;
}

}  // namespace

Coverage CoverageOf(const GlyphRequest& request) {
  Rasterizer& outlines = request.Font->Face().Outlines();
  const GlyphSetting setting{.Index = request.Index,
                             .PixelSize = request.PixelSize,
                             .Shift = request.Fraction,
                             .Hinted = request.PixelSize <= kLargestSmallSize};
  Coverage coverage = Filled(outlines, setting);
  if (coverage.IsEmpty()) return coverage;

  if (request.Outline > 0) {
    coverage = Grown(coverage, outlines, setting, request.Outline);
  } else {
    EvenOutStrokes(coverage, request.PixelSize);
  }
  if (request.Blur > 0) {
    const std::vector<float> weights = GaussianWeights(request.Blur / 2);
    coverage = BlurredAndTransposed(BlurredAndTransposed(coverage, weights), weights);
  }
  return coverage;
}

}  // namespace quennath::text::detail
