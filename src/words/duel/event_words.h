#pragma once

#include <optional>
#include <span>
#include <string>

#include "wire/events.h"
#include "wire/identities.h"
#include "words/duel/board_words.h"

namespace quennath::words {

/// What has just happened in a duel, said in one line of capitals: a card played, set, drawn or
/// revealed, damage taken, the coin's face, a new phase. The duel overlay shows it on its status
/// line while a response window is open. Static and stateless; main thread, at the moment the
/// overlay redraws.
///
/// Phrases are said in the interface language and card names in the card-text language. A card the
/// board does not show face up has no name, and an event about it no words.
class EventWords {
 public:
  /// The words of the newest entry of the board's latest batch that has any, preferring one about
  /// a card of `about` (those whose waiting triggers are on offer). None without a board or without
  /// an entry that has words.
  static std::optional<std::string> Latest(const IBoardWords* board,
                                           std::span<const wire::CardInstanceId> about = {});
  /// The words of one log entry; none for a hidden one and for every kind that has no words.
  static std::optional<std::string> Happened(const wire::EventView& heard,
                                             const IBoardWords& board);
};

}  // namespace quennath::words
