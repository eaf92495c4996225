#pragma once

#include <cstdint>

#include "platform/math/geometry.h"

namespace quennath {

/// One byte a channel, as textures and vertices store colours.
struct Rgba8 {
  std::uint8_t R = 0;
  std::uint8_t G = 0;
  std::uint8_t B = 0;
  std::uint8_t A = 0;

  bool operator==(const Rgba8&) const = default;
};

/// A colour as it is written down: sRGB-encoded, not premultiplied. Channels above 1 are legal.
struct Color {
  float R = 0;
  float G = 0;
  float B = 0;
  float A = 1;

  static constexpr Color Transparent() { return {0, 0, 0, 0}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color FromBytes(int red, int green, int blue, int alpha = 255) {
    return {red / 255.f, green / 255.f, blue / 255.f, alpha / 255.f};
  }
  /// From 0xRRGGBB.
  static constexpr Color FromHex(int rgb) {
    return FromBytes(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF);
  }

  constexpr Color WithAlpha(float alpha) const { return {R, G, B, alpha}; }
  constexpr Color Premultiplied() const { return {R * A, G * A, B * A, A}; }
  Vec4 Channels() const { return {R, G, B, A}; }
  /// The channels in linear light.
  Vec4 Linear() const;
  Rgba8 Bytes() const;

  bool operator==(const Color&) const = default;
};

/// Channel by channel; `amount` is not clamped.
Color Mix(const Color& from, const Color& to, float amount);

}  // namespace quennath
