#pragma once

#include <array>
#include <vector>

#include "wire/events.h"

namespace quennath::rules {

/// One happening, as each kind of viewer hears it. A viewer who hears nothing has an empty entry.
struct Happening {
  std::array<wire::EventView, 2> ForSeat;
  wire::EventView ForSpectators;
  /// For a replay, which shows both hands.
  wire::EventView InFull;
};

/// What happened, in order.
using Journal = std::vector<Happening>;

}  // namespace quennath::rules
