#pragma once

// The course of a duel, from the toss through its turns.

#include "rules/game/table.h"

namespace quennath::rules {

/// Plays on until a seat has something to decide, or the duel is over.
void Advance(Table& table);

void Toss(Table& table);
void Deal(Table& table, wire::PlayerId first);
void DecideMulligan(Table& table, bool mulligan);
/// How many cards the seat may draw before the first turn.
int CompensationOf(const State& state, wire::PlayerId seat);
void DrawCompensation(Table& table, int count);

}  // namespace quennath::rules
