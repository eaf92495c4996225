#pragma once

// The one card set. It is immutable, and may be read on any thread.

#include <span>
#include <string>
#include <string_view>

#include "rules/cards/card.h"
#include "wire/catalogue.h"

namespace quennath::rules {

inline constexpr std::string_view kCardSetName = "baseset";

/// Raise it with any change that makes the same moves play differently without a card reading
/// differently: it makes older replays out of date.
inline constexpr int kRulesRevision = 1;

/// In catalogue order.
std::span<const CardDefinition> AllCards();

/// Null for an id that the set does not hold.
const CardDefinition* FindCard(std::string_view id);

const wire::CardCatalogue& Catalogue();

/// Changes whenever a card or the rules change.
const std::string& Fingerprint();

}  // namespace quennath::rules
