#pragma once

#include <optional>

#include "rules/game/table.h"

namespace quennath::rules {

/// Runs the resolving effect to its end, unless it gives the seat that a step has to wait for.
std::optional<wire::PlayerId> Resolve(Table& table);

/// The units in play that a step of the entry is about.
Units UnitsMeant(const State& state, const Entry& entry, const Step& step);

void CounterAttack(Table& table);
void AllowPayingHp(Table& table, wire::PlayerId seat, wire::PaymentSubstitution right);

}  // namespace quennath::rules
