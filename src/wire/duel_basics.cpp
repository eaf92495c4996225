/*
 * Brings a clock reading up to date for one seat by taking off the time that has passed since it
 * arrived.
 */
#include "wire/duel_basics.h"

namespace quennath::wire {

std::chrono::milliseconds TimeLeft(const DuelClock& reading, PlayerId seat,
                                   std::chrono::milliseconds elapsed) {
  const std::chrono::milliseconds asRead(seat == PlayerId::One ? reading.PlayerOneMillis
                                                               : reading.PlayerTwoMillis);
  // An empty `Running` equals no seat, so both times then stand still.
  if (reading.Running != seat) return asRead;
  // Stops at zero: 5000 ms read and 7000 ms elapsed give 0, not -2000.
  return asRead > elapsed ? asRead - elapsed : std::chrono::milliseconds::zero();
}

}  // namespace quennath::wire
