#pragma once

#include <optional>
#include <vector>

#include "words/duel/narration.h"

namespace quennath::words {

/// Which languages the game speaks. There is no fallback to English for a missing phrase, so a
/// language whose duel or menu tables are not whole is neither offered nor applied: one screen
/// never mixes two languages. The settings ask here. Main thread.
class Languages {
 public:
  /// English always; another once every duel phrase and every menu phrase has its words.
  static bool IsSpoken(GameLanguage language);
  /// In the order of their numbers, English first.
  static std::vector<GameLanguage> Spoken();

  /// Makes `language` the interface language if it is spoken, and says whether it did; an
  /// unspoken one leaves the language as it was.
  static bool Apply(GameLanguage language);
  /// The same for the card-text language; none always applies, and card text follows the
  /// interface.
  static bool ApplyCardText(std::optional<GameLanguage> language);
};

}  // namespace quennath::words
