#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/errors.h"
#include "words/duel/narration.h"

namespace quennath::words {

/// Text that is not a keyword glossary.
class GlossaryFormatError : public Error {
 public:
  using Error::Error;
};

/// One line of the glossary: the explanation of some keywords in one language.
struct KeywordGlossaryRow {
  GameLanguage Language{};
  /// In the order written.
  std::vector<std::string> Keywords;
  /// Where the explanation comes from: `KeywordGlossaryTable::Glossary` or `Rule`.
  std::string Source;
  /// Where within that source; carried and written back, read by nothing.
  std::string Locator;
  std::string Text;

  bool operator==(const KeywordGlossaryRow&) const = default;
};

/// A keyword found in a line: where it starts, in UTF-16 units, and the keyword as listed.
struct KeywordMatch {
  int Start = 0;
  std::string Keyword;

  bool operator==(const KeywordMatch&) const = default;
};

/// The explanation of one row, with the keywords of a text that it covers, in order of first
/// appearance. `Language` is English when the explanation fell back to English.
struct KeywordExplanation {
  std::vector<std::string> Keywords;
  std::string Text;
  GameLanguage Language{};

  bool operator==(const KeywordExplanation&) const = default;
};

/// The glossary's rows, read from its text and never changed. Any thread reads.
///
/// The text holds one row a line, five fields apart by tabs: the language's code, the keywords
/// joined by "|", the source, the locator and the explanation. Empty lines and lines that begin
/// with "#" are skipped; fields are taken as they stand.
class KeywordGlossaryTable {
 public:
  static constexpr std::string_view Glossary = "glossary";
  static constexpr std::string_view Rule = "rule";

  /// Throws `GlossaryFormatError` for a line that is not a row, and for a keyword that has two
  /// rows in one language.
  static KeywordGlossaryTable Parse(std::string_view text);
  /// The text of `rows`, each line of `header` first as a comment.
  static std::string Format(std::string_view header, std::span<const KeywordGlossaryRow> rows);

  /// In the order of their lines.
  std::span<const KeywordGlossaryRow> Rows() const { return rows_; }
  /// None when the language has no row for the keyword.
  const KeywordGlossaryRow* Find(std::string_view keyword, GameLanguage language) const;
  /// As `Find`, then in English.
  const KeywordGlossaryRow* Explain(std::string_view keyword, GameLanguage language) const;

 private:
  void Add(KeywordGlossaryRow row);

  std::vector<KeywordGlossaryRow> rows_;
  /// For each language, each keyword and the position of its row.
  std::vector<std::pair<GameLanguage, std::vector<std::pair<std::string, std::size_t>>>>
      byLanguage_;
};

/// Finds a card's keywords in its rules text, whole words only (but where a language sets no
/// space between words), and gathers their explanations.
/// Static; the shipped table is read from the build's resource "KeywordGlossary" on first use.
class KeywordGlossary {
 public:
  static constexpr std::string_view ResourceName = "KeywordGlossary";

  /// Empty when the build has no glossary. A glossary that does not read throws each time.
  static const KeywordGlossaryTable& Shipped();

  /// Longer keywords first (in UTF-16 units), those of one length in ordinal order.
  static std::vector<std::string> LongestFirst(std::span<const std::string> keywords);
  /// Where the keywords stand in `line`, written in `writtenIn`, in order; the first listed that
  /// fits at a place wins, so list them longest first. A keyword stands as a whole word, where
  /// letters, digits and "-" make words; in Japanese and Chinese, which set no space between
  /// words, an edge of a keyword written in their own script needs no word boundary.
  static std::vector<KeywordMatch> Matches(std::string_view line,
                                           std::span<const std::string> keywords,
                                           GameLanguage writtenIn);
  /// Whether words of `language` stand apart with spaces.
  static bool Spaced(GameLanguage language);
  /// The distinct keywords of a rules text, in order of first appearance, tags and blank lines
  /// aside.
  static std::vector<std::string> Keywords(std::string_view rulesText,
                                           std::span<const std::string> keywords);
  static std::vector<KeywordExplanation> Explanations(std::string_view rulesText,
                                                      std::span<const std::string> keywords,
                                                      GameLanguage language);
  static std::vector<KeywordExplanation> Explanations(std::string_view rulesText,
                                                      std::span<const std::string> keywords,
                                                      GameLanguage language,
                                                      const KeywordGlossaryTable& table);
};

}  // namespace quennath::words
