/*
 * Works out a seat's time left from the last reading by subtracting the seconds since it was
 * taken.
 */
#include "presentation/board/clock_reading.h"

#include <algorithm>

namespace quennath::presentation {

std::optional<double> ClockReading::SecondsLeft(wire::PlayerId player, double now) const {
  if (!reading_) return std::nullopt;
  const auto millis =
      player == wire::PlayerId::One ? reading_->PlayerOneMillis : reading_->PlayerTwoMillis;
  double seconds = static_cast<double>(millis) / 1000;
  // With 30000 ms read at 100 s, the running seat has 25 s left at 105 s.
  if (reading_->Running == player) seconds -= std::max(0.0, now - takenAt_);
  return std::max(0.0, seconds);
}

bool ClockReading::OutOfTime(wire::PlayerId player, double now) const {
  const auto left = SecondsLeft(player, now);
  return left && *left <= 0 && reading_->Running == player;
}

}  // namespace quennath::presentation
