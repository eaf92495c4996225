#pragma once

#include "core/clock.h"

namespace quennath {

/// Waits until every other thread of this process and of its children is blocked, but no longer
/// than `patience` by the wall.
void LetBackgroundWorkSettle(Seconds patience);

}  // namespace quennath
