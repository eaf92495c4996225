#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <limits>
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

/// For numbers and vectors. `amount` is clamped to 0..1.
template <class T>
constexpr T Lerp(const T& from, const T& to, float amount) {
  return from + (to - from) * Clamp01(amount);
}

/// How far `value` lies from `from` towards `to`, in 0..1; 0 when the two are one.
constexpr float InverseLerp(float from, float to, float value) {
  return from == to ? 0 : Clamp01((value - from) / (to - from));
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

/// `value` brought into 0..`period`, from below as from above.
inline float Wrapped(float value, float period) {
  return std::clamp(value - std::floor(value / period) * period, 0.f, period);
}

/// Runs from 0 up to `length` and back again as `value` grows.
inline float BackAndForth(float value, float length) {
  return length - std::abs(Wrapped(value, 2 * length) - length);
}

/// To the nearest whole number; a half goes to the even neighbour.
inline int RoundToEven(double value) { return static_cast<int>(std::lrint(value)); }

/// Equal but for the rounding of a few operations.
inline bool NearlyEqual(float a, float b) {
  const float slack = 1e-6f * std::max(std::abs(a), std::abs(b));
  return std::abs(a - b) < std::max(slack, std::numeric_limits<float>::min());
}

/// Less than a hundred-thousandth of a unit apart.
inline bool NearlyEqual(Vec3 a, Vec3 b) { return glm::dot(a - b, a - b) < 1e-10f; }

}  // namespace quennath
