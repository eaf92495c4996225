#pragma once

#include <optional>

#include "presentation/board/table_side.h"
#include "wire/duel_basics.h"
#include "wire/enumerations.h"

namespace quennath::presentation {

/// The last reading of the duel clock and the moment it was taken, from which each seat's time
/// left is worked out at any moment. Times are seconds of real time since start-up. Main thread;
/// owned by the board presenter.
class ClockReading {
 public:
  const std::optional<wire::DuelClock>& Reading() const { return reading_; }
  double TakenAt() const { return takenAt_; }

  void Take(const wire::DuelClock& reading, double at) {
    reading_ = reading;
    takenAt_ = at;
  }

  /// None without a reading. Only the running seat's time passes, never below 0, and a moment
  /// before the reading adds no time.
  std::optional<double> SecondsLeft(wire::PlayerId player, double now) const;
  /// The running seat's clock has reached 0. A clock that runs for nobody never runs out.
  bool OutOfTime(wire::PlayerId player, double now) const;

 private:
  std::optional<wire::DuelClock> reading_;
  double takenAt_ = 0;
};

}  // namespace quennath::presentation
