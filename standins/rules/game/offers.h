#pragma once

#include <vector>

#include "rules/game/state.h"
#include "wire/actions.h"

namespace quennath::rules {

using Act = wire::DuelAction::Tag;

/// An offered action, in a form that costs nothing to make.
struct Offer {
  Act Kind{};
  CardId Card = kNoCard;
  /// The creature that an attack is aimed at.
  CardId Target = kNoCard;
  /// Which effect of `Card`, which waiting trigger or which branch; 0 to go first.
  int Index = 0;
  ShortList<CardId, kArmySlots> Cards;
};

using Offers = std::vector<Offer>;

/// What the seat may do. Conceding comes last.
Offers OffersTo(const State& state, wire::PlayerId seat);

wire::DuelAction ActionOf(const State& state, wire::PlayerId seat, const Offer& offer);

/// Adds what the seat can play or use in a response window.
void AddResponses(const State& state, wire::PlayerId seat, Offers& offers);

/// Whether the effect's condition holds and it has targets and something to act on.
bool CanBeUsed(const State& state, const Entry& entry);

bool CanWear(const State& state, CardId creature, CardId equipment);

}  // namespace quennath::rules
