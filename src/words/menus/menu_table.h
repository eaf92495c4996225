#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "words/duel/narration.h"
#include "words/tables/word_tables.h"

namespace quennath::words {

/// The menus' phrases in English, the counted ones among them, and each language's words for them,
/// read once from the word tables. Immutable once made; any thread may read it.
///
/// A phrase is its own English words. Another language speaks only once its words are complete:
/// a row for every phrase, holding the phrase's placeholders, and for a language whose counts have
/// a few form, a few form of every counted phrase. Until then the language has no words at all, so
/// a menu never shows some of its phrases in one language and the rest in English.
class MenuTable {
 public:
  /// The rows of a table ("menu_phrases") in a language ("de"), as `WordTable` gives them.
  using Source = std::function<std::span<const WordRow>(std::string_view, std::string_view)>;
  /// From a phrase to its words, both compared character by character.
  using Column = std::unordered_map<std::string_view, std::string_view>;

  /// From the tables built into the program.
  MenuTable();
  /// The texts of `source` must outlive the table.
  explicit MenuTable(const Source& source);

  bool Knows(std::string_view english) const { return known_.contains(english); }
  /// In the order of the English table.
  std::span<const std::string_view> Phrases() const { return phrases_; }
  /// The many forms of the phrases said of a count; each one form stands just before its many.
  std::span<const std::string_view> Countable() const { return countable_; }
  bool IsCounted(std::string_view many) const { return counted_.contains(many); }

  bool IsComplete(GameLanguage language) const;
  /// What keeps `language` from being complete, one sentence each; empty when it is.
  std::span<const std::string> Gaps(GameLanguage language) const;
  /// The words of a complete language other than English; null for English and for the rest.
  const Column* Words(GameLanguage language) const;
  /// The few forms, keyed by the many form, of a complete language that has them; else null.
  const Column* FewOf(GameLanguage language) const;

  /// Throws `InvalidOperationError` for a text that is not a phrase, and for a language without
  /// words for it. Never answers English in place of another language.
  std::string_view Say(GameLanguage language, std::string_view english) const;
  /// The few form of `many`, or for a language whose counts have none, the words of `many`.
  std::string_view Few(GameLanguage language, std::string_view many) const;
  /// The one, few or many form that `count` takes in `language`. `many` must be counted.
  std::string_view SayCounted(GameLanguage language, std::int64_t count, std::string_view one,
                              std::string_view many) const;

  /// Whether counts in `language` can take the few form, so that it needs a few table.
  static bool HasFewForm(GameLanguage language);
  /// The places of a composite format in order of appearance: "{1} of {0}" holds 1 and 0. None
  /// when it holds a brace that is not a place, or the same place twice.
  static std::optional<std::vector<int>> PlacesOf(std::string_view text);

 private:
  struct Language {
    Column Words;
    Column FewForms;
    std::vector<std::string> Gaps;
  };

  void ReadEnglish(const Source& source);
  void ReadLanguage(const Source& source, GameLanguage language);
  Column ReadColumn(GameLanguage language, std::span<const WordRow> rows,
                    std::span<const std::string_view> keys, std::string_view what,
                    std::vector<std::string>& gaps) const;
  const Language* Complete(GameLanguage language) const;

  std::vector<std::string_view> phrases_;
  std::unordered_set<std::string_view> known_;
  std::vector<std::string_view> countable_;
  std::unordered_set<std::string_view> counted_;
  std::array<Language, kLanguageCount> languages_;
};

}  // namespace quennath::words
