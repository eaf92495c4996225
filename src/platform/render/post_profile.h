#pragma once

#include <optional>

#include "platform/math/color.h"
#include "platform/math/geometry.h"

namespace quennath::render {

enum class ToneMap { None, Neutral, Filmic };

struct Bloom {
  /// In linear light: what is brighter begins to glow.
  float Threshold = 1;
  float Intensity = 0;
  /// From 0 to 1: how much of the glow spreads far.
  float Scatter = 0.7f;
  Color Tint = Color::White();
};

/// Only what is set overrides the profiles beneath.
struct ColorAdjustments {
  /// In stops.
  std::optional<float> Exposure;
  /// From -100 to 100, as is the saturation.
  std::optional<float> Contrast;
  std::optional<float> Saturation;
  std::optional<Color> Filter;
};

/// Both from -100 to 100: towards warm, and towards magenta.
struct WhiteBalance {
  float Temperature = 0;
  float Tint = 0;

  /// The factors for the eye's long, medium and short cone responses.
  Vec3 Coefficients() const;
};

/// A thin lens before a 24 mm high film, with one scene unit a metre.
struct DepthOfField {
  float FocusDistance = 10;
  /// In millimetres.
  float FocalLength = 50;
  /// The f-number.
  float Aperture = 5.6f;
};

/// The effects that finish a camera's picture; what is absent is left to the profiles beneath.
struct PostProfile {
  std::optional<render::Bloom> Bloom;
  std::optional<render::ToneMap> ToneMap;
  std::optional<render::ColorAdjustments> ColorAdjustments;
  std::optional<render::WhiteBalance> WhiteBalance;
  std::optional<render::DepthOfField> DepthOfField;

  /// Takes over whatever `higher` sets.
  void Override(const PostProfile& higher);
  /// False when the picture would come out as it went in.
  bool ChangesPicture() const;
};

}  // namespace quennath::render
