#pragma once

namespace quennath::presentation {

enum class NumberRoll { Resting = 0, Falling = 1, Rising = 2 };

/// A counter that eases from the number it shows to each new value, with a swell from 0 to 1 that
/// the caller may use for emphasis. It has no clock: every call that moves it takes the caller's
/// time in seconds, and time never runs backwards inside it. Main thread.
class RollingNumber {
 public:
  static constexpr double SecondsPerPoint = 0.09;
  static constexpr double ShortestCount = 0.45;
  static constexpr double LongestCount = 1.2;
  static constexpr double SwellSeconds = 0.12;
  static constexpr double HoldSeconds = 0.3;
  static constexpr double SettleSeconds = 0.25;

  /// The first value after construction or `Forget` shows at once; a later different one counts.
  void Set(int value, double at);
  /// Shows a value at once, with no roll and no swell; the time is kept.
  void Snap(int value);
  /// Brings the number to a time; true when `Shown`, `Roll` or `Swell` changed.
  bool Advance(double at);
  /// The unrounded value of the count at a time.
  double Exact(double at) const;
  /// Back to unknown, so that the next `Set` shows its value at once.
  void Forget();
  /// Smoothstep of x clamped to 0..1.
  static double Ease(double x);

  int Target() const { return target_; }
  bool Moving() const { return Roll != NumberRoll::Resting; }

  int Shown = 0;
  NumberRoll Roll = NumberRoll::Resting;
  float Swell = 0;

 private:
  bool known_ = false;
  double from_ = 0;
  int target_ = 0;
  double began_ = 0;
  double counting_ = 0;
  double now_ = 0;
};

}  // namespace quennath::presentation
