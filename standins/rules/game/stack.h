#pragma once

// Waiting triggers, response windows and the stack.

#include "rules/game/table.h"

namespace quennath::rules {

/// Opens a response window or, if one is open, starts its passes anew.
void OpenWindow(Table& table, wire::PlayerId priority);
void Push(Table& table, const Entry& entry);
void Pass(Table& table);

/// Resolves effects until none is left or the duel is over. True when it stopped short of that to
/// wait for the decision that the state now names.
bool RunEffects(Table& table);

}  // namespace quennath::rules
