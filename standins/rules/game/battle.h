#pragma once

#include <optional>

#include "rules/game/table.h"

namespace quennath::rules {

struct Blockers {
  Pile Eligible;
  /// The attack cannot be let through.
  bool Forced = false;
  wire::PlayerId Chooser{};
};

/// The active player's creatures that may attack now.
Pile ReadyAttackers(const State& state);
Blockers BlockersOf(const State& state);
/// The seat's creature in the battle, or no card.
CardId FighterOf(const State& state, wire::PlayerId seat);

void DeclareAttack(Table& table, CardId attacker, CardId target);
void Block(Table& table, CardId blocker);
void LetThrough(Table& table);

/// Takes the battle one step further, unless it gives the seat that it has to wait for.
std::optional<wire::PlayerId> RunBattle(Table& table);

}  // namespace quennath::rules
