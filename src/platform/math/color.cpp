/*
 * Converts sRGB-encoded colours to linear light or to bytes and blends them as encoded, leaving
 * alpha undecoded throughout.
 */
#include "platform/math/color.h"

#include <algorithm>
#include <cmath>

namespace quennath {
namespace {

float Decoded(float channel) {
  return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

std::uint8_t Byte(float channel) {
  // Negative channels and NaN fail the comparison and give 0. Adding a half rounds to nearest: 0.5
  // becomes 128.
  return channel > 0 ? static_cast<std::uint8_t>(std::min(channel, 1.f) * 255 + 0.5f) : 0;
}

}  // namespace

Vec4 Color::Linear() const { return {Decoded(R), Decoded(G), Decoded(B), A}; }

Rgba8 Color::Bytes() const { return {Byte(R), Byte(G), Byte(B), Byte(A)}; }

Color Mix(const Color& from, const Color& to, float amount) {
  const Vec4 mixed = glm::mix(from.Channels(), to.Channels(), amount);
  return {mixed.r, mixed.g, mixed.b, mixed.a};
}

}  // namespace quennath
