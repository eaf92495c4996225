/*
 * Lets a language be chosen only when the duel's and the menus' tables both hold it whole, and
 * passes an accepted choice on to `Narration`; a refused one is turned away before anything
 * changes.
 */
#include "words/languages.h"

#include "words/menus/menu_words.h"

namespace quennath::words {

bool Languages::IsSpoken(GameLanguage language) {
  // English passes without a look at either table.
  return language == GameLanguage::English ||
         (Narration::IsComplete(language) && MenuWords::IsComplete(language));
}

std::vector<GameLanguage> Languages::Spoken() {
  std::vector<GameLanguage> spoken;
  for (int index = 0; index < kLanguageCount; ++index) {
    const auto language = static_cast<GameLanguage>(index);
    if (IsSpoken(language)) spoken.push_back(language);
  }
  return spoken;
}

bool Languages::Apply(GameLanguage language) {
  if (!IsSpoken(language)) return false;
  Narration::SetLanguage(language);
  return true;
}

bool Languages::ApplyCardText(std::optional<GameLanguage> language) {
  if (language && !IsSpoken(*language)) return false;
  Narration::SetCardTextLanguage(language);
  return true;
}

}  // namespace quennath::words
