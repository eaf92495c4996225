#pragma once

#include <optional>
#include <span>
#include <string>

#include "wire/boundary_messages.h"

namespace quennath::rules {

inline constexpr int kMostCopies = 3;

/// The decks that the computer plays, the two starter decks first.
const wire::List<wire::BotDeckDocument>& BotDecks();

/// Why a deck of these card ids may not be played; none for a legal deck.
std::optional<std::string> DeckProblem(std::span<const std::string> main,
                                       std::span<const std::string> nexus);

}  // namespace quennath::rules
