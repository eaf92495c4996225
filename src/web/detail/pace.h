#pragma once

#include <chrono>

#include "core/clock.h"

namespace quennath::web::detail {

/// The wait that a poll's answer asks for. A negative one is no wait, so that a poll never waits
/// without end.
inline Seconds Pace(std::chrono::milliseconds pollAfter) {
  return pollAfter.count() < 0 ? Seconds(0) : Seconds(pollAfter);
}

}  // namespace quennath::web::detail
