/*
 * Runs a count from the exact value at the moment of change to the new one, with a swell laid over
 * it. `Set` fixes the start, the goal and the length, and `Advance` derives what is shown from the
 * time since then, so the frame rate does not alter the course.
 */
#include "presentation/board/rolling_number.h"

#include <algorithm>
#include <cmath>

#include "platform/math/interpolation.h"

namespace quennath::presentation {

void RollingNumber::Set(int value, double at) {
  if (!known_) {
    target_ = value;
    Shown = value;
    Roll = NumberRoll::Resting;
    Swell = 0;
    known_ = true;
    from_ = value;
    counting_ = 0;
    now_ = at;
    return;
  }
  if (value == target_) return;
  Advance(at);
  // Starting from the unrounded value keeps a change in mid-roll free of a jump.
  const double exact = Exact(at);
  from_ = exact;
  target_ = value;
  began_ = at;
  // A change of 3 would take 0.27 s and is raised to 0.45, one of 10 takes 0.9, and one of 20 is
  // cut from 1.8 to 1.2.
  counting_ =
      std::min(LongestCount, std::max(ShortestCount, std::abs(value - exact) * SecondsPerPoint));
  Roll = value < exact ? NumberRoll::Falling : NumberRoll::Rising;
  Advance(at);
}

void RollingNumber::Snap(int value) {
  target_ = value;
  Shown = value;
  from_ = value;
  known_ = true;
  Roll = NumberRoll::Resting;
  Swell = 0;
  counting_ = 0;
}

bool RollingNumber::Advance(double at) {
  const double time = std::max(now_, at);
  now_ = time;
  if (Roll == NumberRoll::Resting) return false;

  const int oldShown = Shown;
  const NumberRoll oldRoll = Roll;
  const float oldSwell = Swell;
  // std::round takes halves away from zero.
  Shown = static_cast<int>(std::round(Exact(time)));
  const double elapsed = time - began_;
  // The swell stays up through the count and for `HoldSeconds` after it, then falls over
  // `SettleSeconds`.
  if (elapsed <= counting_ + HoldSeconds) {
    Swell = static_cast<float>(Ease(std::min(1.0, elapsed / SwellSeconds)));
  } else if (elapsed <= counting_ + HoldSeconds + SettleSeconds) {
    Swell = static_cast<float>(Ease(1 - (elapsed - counting_ - HoldSeconds) / SettleSeconds));
  } else {
    Roll = NumberRoll::Resting;
    Swell = 0;
    from_ = target_;
  }
  return Shown != oldShown || Roll != oldRoll || std::abs(Swell - oldSwell) > 0.0001f;
}

double RollingNumber::Exact(double at) const {
  if (Roll == NumberRoll::Resting || counting_ <= 0) return target_;
  const double p = std::clamp((at - began_) / counting_, 0.0, 1.0);
  // Fast at first and slow at the end: half the time from 10 to 20 covers 0.75 of the way, 17.5.
  return from_ + (1 - (1 - p) * (1 - p)) * (target_ - from_);
}

void RollingNumber::Forget() {
  known_ = false;
  from_ = 0;
  target_ = 0;
  Shown = 0;
  Roll = NumberRoll::Resting;
  Swell = 0;
  counting_ = 0;
}

double RollingNumber::Ease(double x) { return SmoothStep(x); }

}  // namespace quennath::presentation
