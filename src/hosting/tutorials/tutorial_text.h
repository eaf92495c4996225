#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quennath::hosting {

/// Words of a tutorial in several languages: (language code, text) pairs in the order they were
/// given, each code once, English always among them. Immutable; any thread.
class TutorialText {
 public:
  static constexpr std::string_view English = "en";

  using Pair = std::pair<std::string, std::string>;

  /// Throws `ArgumentError` on "said" with "a text holds each language once, by its code" for an
  /// empty code or a code given twice, and with "a text says English, whatever else it says"
  /// without an "en" pair.
  explicit TutorialText(std::vector<Pair> said);

  /// The text with the single pair ("en", `words`).
  static TutorialText InEnglish(std::string words);

  const std::vector<Pair>& Said() const { return said_; }

  /// The text in `language` (compared by code point), or the English text when there is none in it
  /// or no language is given.
  const std::string& In(std::optional<std::string_view> language) const;

  bool operator==(const TutorialText&) const = default;

 private:
  std::vector<Pair> said_;
};

}  // namespace quennath::hosting
