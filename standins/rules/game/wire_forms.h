/*
 * Declares the conversions from the rules' types to the protocol's, which the event and view code
 * share. They return new values, so a result can be changed without touching the game.
 */
#pragma once

// The game's own small values as the protocol writes them.

#include <span>

#include "rules/cards/card.h"
#include "rules/game/state.h"
#include "wire/duel_basics.h"
#include "wire/effect_text.h"
#include "wire/pending.h"

namespace quennath::rules {

// Wraps the number without a test for kNoCard; use IdOrNone where there may be no card.
inline wire::CardInstanceId IdOf(CardId card) { return {card}; }
std::optional<wire::CardInstanceId> IdOrNone(CardId card);
wire::List<wire::CardInstanceId> IdsOf(std::span<const CardId> cards);

wire::UnitRef RefOf(Unit unit);
// Pass a wearer for Place::Attached; other places ignore it.
wire::ZoneRef ZoneOf(Place place, wire::PlayerId seat, CardId wearer = kNoCard);
wire::GameResult ResultOf(const State& state);

wire::Resolvable::PendingEffect PendingOf(const Entry& entry);
wire::PendingTrigger TriggerOf(const State& state, const Entry& entry);

wire::TargetFilter FilterOf(const Filter& filter);
wire::Cost CostOf(const Price& price);

}  // namespace quennath::rules
