#pragma once

#include "rules/game/opening.h"
#include "rules/game/state.h"

namespace quennath::rules {

/// Lays out the opening's cards. Throws `ArgumentError`, saying why, when it cannot be played.
State SetUp(const Opening& opening);

}  // namespace quennath::rules
