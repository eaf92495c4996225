#pragma once

// The steps of an effect that wait for a decision. All but `Interruptible` and `AskDiscard` are
// about the step at which the resolving effect stands.

#include <optional>
#include <vector>

#include "rules/game/interview.h"
#include "rules/game/offers.h"
#include "rules/game/table.h"

namespace quennath::rules {

constexpr bool IsChoice(Verb verb) { return verb >= Verb::Search; }

inline void NextStep(Entry& entry) {
  ++entry.NextStep;
  entry.Moved = 0;
}

/// The seat that has to decide. With nothing left to decide it winds the step up instead.
std::optional<wire::PlayerId> BeginChoice(Table& table);
wire::PromptSort PromptOfChoice(const State& state);
/// The cards that the seat is shown to choose among, in an order that gives nothing away.
Pile CardsOnOffer(const State& state);
void AddChoices(const State& state, Offers& offers);
void TakeChoice(Table& table, const Offer& offer, Interview& interview);

/// Stands for the attack among the positions of the stack.
inline constexpr int kTheAttack = -1;

/// The stack positions of what `seat` can counter or redirect.
std::vector<int> Interruptible(const State& state, wire::PlayerId seat, Verb verb);

/// Has the seat to act discard a card of its choice.
void AskDiscard(Table& table, Interview& interview);

}  // namespace quennath::rules
