#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <numbers>

#include "platform/math/geometry.h"

namespace quennath {

inline constexpr float kPi = std::numbers::pi_v<float>;

constexpr float Radians(float degrees) { return degrees * (kPi / 180); }
constexpr float Degrees(float radians) { return radians * (180 / kPi); }

template <std::floating_point T>
constexpr T Clamp01(T value) {
  return std::clamp<T>(value, 0, 1);
}

/// Starts and stops gently: x²(3 − 2x) of `progress` clamped to 0..1.
template <std::floating_point T>
constexpr T SmoothStep(T progress) {
  const T x = Clamp01(progress);
  return x * x * (3 - 2 * x);
}

/// Starts fast and stops gently: 1 − (1 − x)³ of `progress` clamped to 0..1.
template <std::floating_point T>
constexpr T EaseOutCubic(T progress) {
  const T left = 1 - Clamp01(progress);
  return 1 - left * left * left;
}

/// The share of a gap that closes in `seconds` at `rate`, whatever the frame rate.
inline float ShareClosed(float rate, float seconds) { return 1 - std::exp(-rate * seconds); }

/// A step of `step` towards `to`, or `to` itself once it lies within one step.
inline float MoveTowards(float from, float to, float step) {
  if (std::abs(to - from) <= step) return to;
  return from + (to > from ? step : -step);
}

/// To the nearest whole number; a half goes to the even neighbour.
inline int RoundToEven(double value) { return static_cast<int>(std::lrint(value)); }

}  // namespace quennath
