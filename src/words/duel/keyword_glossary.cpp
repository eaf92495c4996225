/*
 * Finds keywords in a card's rules text and pairs them with explanations from a tab-separated
 * glossary. Parsing fills a list of rows and, for each language, an index from keyword to row
 * position. A request for explanations splits the rules text into lines, scans each with the
 * keywords sorted longest first, drops repeats, looks up what is left with English as the
 * fallback, and groups the keywords that share a row. The scan takes the first keyword that fits
 * at a position, so the sorting has to come before it.
 */
#include "words/duel/keyword_glossary.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/strings.h"
#include "core/unicode.h"
#include "wire/rules_markup.h"
#include "words/tables/word_tables.h"

namespace quennath::words {
namespace {

std::optional<GameLanguage> LanguageOfCode(std::string_view code) {
  for (int index = 0; index < kLanguageCount; ++index) {
    const auto language = static_cast<GameLanguage>(index);
    if (Narration::Code(language) == code) return language;
  }
  return std::nullopt;
}

// A hyphen counts as part of a word, so a keyword "Fire" is not found in "Fire-born".
bool PartOfWord(char32_t each) {
  return unicode::IsLetter(each) || unicode::IsDigit(each) || each == U'-';
}

/// Han, kana and the full-width forms: letters of the scripts that set no space between words.
bool Unspaced(char32_t each) {
  return (each >= 0x2E80 && each <= 0xA4CF) || (each >= 0xF900 && each <= 0xFAFF) ||
         (each >= 0xFF00 && each <= 0xFFEF) || (each >= 0x20000 && each <= 0x3FFFF);
}

/// A word starts at `at`; in a line written without spaces, a keyword that starts with a letter of
/// such a script starts wherever it stands.
bool StartsWord(std::string_view line, std::size_t at, std::string_view keyword, bool spaced) {
  if (at == 0) return true;
  std::size_t first = 0;
  if (!spaced && Unspaced(unicode::Next(keyword, first))) return true;
  // `at` is a copy, so stepping back over the character before the keyword does not move the
  // caller's position.
  return !PartOfWord(unicode::Previous(line, at));
}

// The mirror of `StartsWord`, judged by the keyword's last character. In an unspaced line, a
// keyword that starts with a Han letter and ends with a Latin one may start anywhere but still
// needs a word boundary after it.
bool EndsWord(std::string_view line, std::size_t after, std::string_view keyword, bool spaced) {
  if (after >= line.size()) return true;
  std::size_t last = keyword.size();
  if (!spaced && Unspaced(unicode::Previous(keyword, last))) return true;
  return !PartOfWord(unicode::Next(line, after));
}

// The first keyword that fits wins, so the caller's order decides between "First Strike" and
// "First". One that fails at a word boundary does not block the next: in "First Strikes" the
// longer keyword fails at the final "s", and "First" is still found. Letter case must agree.
const std::string* MatchAt(std::string_view line, std::size_t at,
                           std::span<const std::string> keywords, bool spaced) {
  for (const std::string& keyword : keywords) {
    // An empty keyword would fit anywhere with no length, and `Matches` would then never move on.
    if (keyword.empty() || !line.substr(at).starts_with(keyword)) continue;
    if (StartsWord(line, at, keyword, spaced) &&
        EndsWord(line, at + keyword.size(), keyword, spaced))
      return &keyword;
  }
  return nullptr;
}

}  // namespace

KeywordGlossaryTable KeywordGlossaryTable::Parse(std::string_view text) {
  KeywordGlossaryTable table;
  // Otherwise the carriage return would stay at the end of the last field, which is the
  // explanation itself.
  const std::string lines = ReplaceAll(text, "\r\n", "\n");
  for (const std::string_view line : Split(lines, '\n')) {
    if (line.empty() || line.starts_with('#')) continue;
    const auto fields = Split(line, '\t');
    // A row is language code, keywords, source, locator and text. An unknown code or any other
    // number of fields, as when the text holds a tab, makes the whole parse fail rather than skip
    // the row.
    const auto language = fields.size() == 5 ? LanguageOfCode(fields[0]) : std::nullopt;
    if (!language) throw GlossaryFormatError(fmt::format("not a keyword glossary row: {}", line));
    KeywordGlossaryRow row{.Language = *language,
                           .Source = std::string(fields[2]),
                           .Locator = std::string(fields[3]),
                           .Text = std::string(fields[4])};
    // One row may serve several keywords: "Flying|Flight" gives two that lead to the same text.
    for (const std::string_view keyword : Split(fields[1], '|')) row.Keywords.emplace_back(keyword);
    table.Add(std::move(row));
  }
  return table;
}

void KeywordGlossaryTable::Add(KeywordGlossaryRow row) {
  auto found =
      std::ranges::find(byLanguage_, row.Language, &decltype(byLanguage_)::value_type::first);
  if (found == byLanguage_.end()) found = byLanguage_.insert(byLanguage_.end(), {row.Language, {}});
  auto& keywords = found->second;
  for (const std::string& keyword : row.Keywords) {
    // A keyword may stand once in a language, counting those already taken from this same row. The
    // same spelling in two languages is no conflict.
    const bool known =
        std::ranges::any_of(keywords, [&](const auto& entry) { return entry.first == keyword; });
    if (known) {
      throw GlossaryFormatError(
          fmt::format("{} has two rows in {}'s glossary", keyword, Narration::Code(row.Language)));
    }
    // This is the position the row takes when it is appended below, so it must be read before
    // that. A position, unlike a pointer, stays right as `rows_` grows.
    keywords.emplace_back(keyword, rows_.size());
  }
  rows_.push_back(std::move(row));
}

// Writes what `Parse` reads, with header lines turned into comments that it skips. Nothing is
// escaped: a field must hold no tab or line break, and a keyword no "|".
std::string KeywordGlossaryTable::Format(std::string_view header,
                                         std::span<const KeywordGlossaryRow> rows) {
  std::string text;
  if (!header.empty()) {
    for (const std::string_view line : Split(header, '\n')) text += fmt::format("# {}\n", line);
  }
  for (const KeywordGlossaryRow& row : rows) {
    text += fmt::format("{}\t{}\t{}\t{}\t{}\n", Narration::Code(row.Language),
                        fmt::join(row.Keywords, "|"), row.Source, row.Locator, row.Text);
  }
  return text;
}

// The keyword must agree exactly, letter case included. The row returned belongs to the table, so
// the pointer must not outlive it.
const KeywordGlossaryRow* KeywordGlossaryTable::Find(std::string_view keyword,
                                                     GameLanguage language) const {
  const auto found =
      std::ranges::find(byLanguage_, language, &decltype(byLanguage_)::value_type::first);
  if (found == byLanguage_.end()) return nullptr;
  for (const auto& [each, row] : found->second) {
    if (each == keyword) return &rows_[row];
  }
  return nullptr;
}

const KeywordGlossaryRow* KeywordGlossaryTable::Explain(std::string_view keyword,
                                                        GameLanguage language) const {
  const KeywordGlossaryRow* row = Find(keyword, language);
  if (!row && language != GameLanguage::English) row = Find(keyword, GameLanguage::English);
  return row;
}

const KeywordGlossaryTable& KeywordGlossary::Shipped() {
  // A glossary that fails to read leaves nothing behind, and is read again on the next use.
  static const KeywordGlossaryTable shipped =
      KeywordGlossaryTable::Parse(WordText(ResourceName).value_or(""));
  return shipped;
}

std::vector<std::string> KeywordGlossary::LongestFirst(std::span<const std::string> keywords) {
  std::vector<std::pair<std::u16string, std::string>> sorted;
  for (const std::string& keyword : keywords)
    sorted.emplace_back(unicode::ToUtf16(keyword), keyword);
  // Length is counted in UTF-16 units, and equal lengths fall back to the order of those units, so
  // the result does not depend on the order given, and "First Strike" (12) is tried before "First"
  // (5).
  std::ranges::stable_sort(sorted, [](const auto& one, const auto& two) {
    if (one.first.size() != two.first.size()) return one.first.size() > two.first.size();
    return one.first < two.first;
  });
  std::vector<std::string> longestFirst;
  for (auto& [units, keyword] : sorted) longestFirst.push_back(std::move(keyword));
  return longestFirst;
}

bool KeywordGlossary::Spaced(GameLanguage language) {
  return language != GameLanguage::Japanese && language != GameLanguage::SimplifiedChinese;
}

// `keywords` are tried in the order given, so they should come from `LongestFirst`. Matches do not
// overlap, as the scan goes on after the end of each.
std::vector<KeywordMatch> KeywordGlossary::Matches(std::string_view line,
                                                   std::span<const std::string> keywords,
                                                   GameLanguage writtenIn) {
  const bool spaced = Spaced(writtenIn);
  std::vector<KeywordMatch> matches;
  std::size_t at = 0;
  while (at < line.size()) {
    if (const std::string* keyword = MatchAt(line, at, keywords, spaced)) {
      // The scan runs in bytes but the position is reported in UTF-16 units: in "é Ward" the
      // keyword stands at byte 3 and is reported at 2.
      matches.push_back({static_cast<int>(unicode::Utf16Length(line.substr(0, at))), *keyword});
      at += keyword->size();
    } else {
      // Steps over a whole character, so that `at` does not land inside a multi-byte one.
      unicode::Next(line, at);
    }
  }
  return matches;
}

// Gives each keyword once, in the order of first appearance. Lines are scanned one by one, so a
// keyword broken over two of them is not found.
std::vector<std::string> KeywordGlossary::Keywords(std::string_view rulesText,
                                                   std::span<const std::string> keywords) {
  std::vector<std::string> found;
  if (rulesText.empty()) return found;
  const auto sorted = LongestFirst(keywords);
  for (const std::string& line : wire::RulesMarkup::Parse(rulesText).Lines) {
    // The text is scanned by the rules of English, with spaces between words, whatever language
    // the explanations are wanted in.
    for (KeywordMatch& match : Matches(line, sorted, GameLanguage::English)) {
      if (std::ranges::find(found, match.Keyword) == found.end()) {
        found.push_back(std::move(match.Keyword));
      }
    }
  }
  return found;
}

std::vector<KeywordExplanation> KeywordGlossary::Explanations(std::string_view rulesText,
                                                              std::span<const std::string> keywords,
                                                              GameLanguage language) {
  return Explanations(rulesText, keywords, language, Shipped());
}

std::vector<KeywordExplanation> KeywordGlossary::Explanations(std::string_view rulesText,
                                                              std::span<const std::string> keywords,
                                                              GameLanguage language,
                                                              const KeywordGlossaryTable& table) {
  std::vector<std::pair<const KeywordGlossaryRow*, std::vector<std::string>>> reached;
  for (std::string& keyword : Keywords(rulesText, keywords)) {
    const KeywordGlossaryRow* row = table.Explain(keyword, language);
    if (!row) continue;
    // Rows are compared by address, so keywords of one row are gathered under a single
    // explanation, which keeps the place of the first one found.
    const auto same = std::ranges::find(reached, row, &decltype(reached)::value_type::first);
    if (same != reached.end()) {
      same->second.push_back(std::move(keyword));
    } else {
      reached.push_back({row, {std::move(keyword)}});
    }
  }
  std::vector<KeywordExplanation> explanations;
  for (auto& [row, covered] : reached) {
    // The language is the row's own, so after a fallback it says English and not the language
    // asked for.
    explanations.push_back({std::move(covered), row->Text, row->Language});
  }
  return explanations;
}

}  // namespace quennath::words
