/*
 * Checks the language pairs once, when a text is built, so that a later lookup can fall back to
 * English without a failure of its own.
 */
#include "hosting/tutorials/tutorial_text.h"

#include <algorithm>

#include "core/errors.h"

namespace quennath::hosting {

TutorialText::TutorialText(std::vector<Pair> said) : said_(std::move(said)) {
  for (std::size_t i = 0; i < said_.size(); ++i) {
    // Only pairs before i are compared: for en, de, en the third one fails.
    const bool twice =
        std::any_of(said_.begin(), said_.begin() + static_cast<std::ptrdiff_t>(i),
                    [&](const Pair& earlier) { return earlier.first == said_[i].first; });
    if (said_[i].first.empty() || twice)
      throw ArgumentError("said", "a text holds each language once, by its code");
  }
  if (std::none_of(said_.begin(), said_.end(),
                   [](const Pair& pair) { return pair.first == English; }))
    throw ArgumentError("said", "a text says English, whatever else it says");
}

TutorialText TutorialText::InEnglish(std::string words) {
  return TutorialText({Pair(std::string(English), std::move(words))});
}

const std::string& TutorialText::In(std::optional<std::string_view> language) const {
  // Remembered during the same pass that looks for the language. The constructor's English check
  // is what makes the final dereference valid.
  const std::string* english = nullptr;
  for (const Pair& pair : said_) {
    if (language && pair.first == *language) return pair.second;
    if (pair.first == English) english = &pair.second;
  }
  return *english;
}

}  // namespace quennath::hosting
