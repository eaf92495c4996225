#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "wire/card_views.h"
#include "wire/catalogue.h"
#include "wire/enumerations.h"
#include "wire/identities.h"
#include "words/duel/board_words.h"

namespace quennath::words::detail {

/// The smallest pieces of the play wording: a card's name as the player reads it, its one-line
/// summary and the first line of its rules text. Phrases in the interface language, card names and
/// rules text in the card-text language, said afresh by every call. Main thread, like the board.
class CardWords {
 public:
  /// The card's effective name in the card-text language; "a face-down card" without a board or a
  /// shown card for `id`. Never capitalised here.
  static std::string Named(wire::CardInstanceId id, const IBoardWords* board);

  /// Kind, cost, stats and tribes: "Creature · 2 Mana · 3/2 Beast". A card whose printing the board
  /// lacks says only its stats.
  static std::string Summary(const ShownCard& card);
  static std::string Joined(std::string_view summary, std::string_view part);

  /// A legendary creature says the legend words and a creature; any other kind its term word.
  static std::string KindWords(wire::CardKind kind);
  /// "2 Mana", or "Bounty 3" for a legendary creature.
  static std::string Economy(const wire::CatalogueEntry& printing);
  /// "3/2", or "3/1 of 2" for a hurt creature.
  static std::string Statline(const wire::CardStatsView& stats);
  /// The printed tribes, each after a space; empty without any.
  static std::string Tribes(const wire::CatalogueEntry& printing);

  /// The first line of the printed rules text, translated, "…" after it when more follow; "no
  /// printed text" for a printing without a line, or none at all.
  static std::string Says(const wire::CatalogueEntry* printing);
};

}  // namespace quennath::words::detail
