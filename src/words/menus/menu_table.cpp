/*
 * Loads the menu phrases and their translations once, then answers lookups from them. English is
 * read first, because its keys are the list the other languages are checked against. Each fault
 * found in a language's tables becomes a sentence in its `Gaps`, and a single one empties both of
 * that language's columns. `Words` and `FewOf` therefore go through `Complete`, and `Say`, `Few`
 * and `SayCounted` build on those two. A phrase or language that cannot be said throws.
 */
#include "words/menus/menu_table.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include <fmt/format.h>

#include "core/errors.h"

namespace quennath::words {
namespace {

constexpr std::string_view kPhrases = "menu_phrases";
// Read for English alone. Its keys are the many forms, and the few table of another language is
// keyed by the same texts.
constexpr std::string_view kCounted = "menu_counted";
constexpr std::string_view kFewForms = "menu_few";

// A number outside 0 to `kLanguageCount` - 1 gives none, so a bad cast never indexes `languages_`:
// `Complete` then answers null and `Gaps` an empty span.
std::optional<std::size_t> IndexOf(GameLanguage language) {
  const auto index = static_cast<std::int32_t>(language);
  if (index < 0 || index >= kLanguageCount) return std::nullopt;
  return static_cast<std::size_t>(index);
}

/// Sorted, so that two texts compare equal when they hold the same places in any order; a text
/// with a stray brace holds no set of places at all.
std::optional<std::vector<int>> SortedPlaces(std::string_view text) {
  std::optional<std::vector<int>> places = MenuTable::PlacesOf(text);
  // `{1} of {0}` and `{0}: {1}` both come out as 0, 1, so a translation may reorder the places but
  // may not drop or add one.
  if (places) std::ranges::sort(*places);
  return places;
}

std::vector<std::string_view> Keys(std::span<const WordRow> rows) {
  std::vector<std::string_view> keys;
  keys.reserve(rows.size());
  for (const WordRow& row : rows) keys.push_back(row.Key);
  return keys;
}

[[noreturn]] void ThrowNoWords(GameLanguage language, std::string_view english) {
  throw InvalidOperationError(fmt::format(
      "the {} menu table has no words for `{}`, so a person would be shown English where it is "
      "said",
      Narration::NameOf(language), english));
}

}  // namespace

MenuTable::MenuTable() : MenuTable(Source(WordTable)) {}

MenuTable::MenuTable(const Source& source) {
  // Must come before the loop: `ReadLanguage` compares with `phrases_` and `countable_`, and while
  // those are empty every translated row would count as one not asked for.
  ReadEnglish(source);
  // Starts at 1 because English, number 0, has no translation to read; its entry keeps empty
  // columns and no gaps.
  for (int index = 1; index < kLanguageCount; ++index)
    ReadLanguage(source, static_cast<GameLanguage>(index));
}

void MenuTable::ReadEnglish(const Source& source) {
  phrases_ = Keys(source("en", kPhrases));
  known_.insert(phrases_.begin(), phrases_.end());
  // A counted phrase has to stand in the phrase table too: `SayCounted` ends in `Say` for the many
  // form, and `Say` looks only in `known_`.
  countable_ = Keys(source("en", kCounted));
  counted_.insert(countable_.begin(), countable_.end());
}

void MenuTable::ReadLanguage(const Source& source, GameLanguage language) {
  // The index is never none here, since the constructor passes only 1 to `kLanguageCount` - 1.
  Language& read = languages_[*IndexOf(language)];
  const std::string_view code = Narration::Code(language);
  // Both tables report into the same `Gaps`, so a fault in the few forms also takes away the plain
  // words.
  read.Words = ReadColumn(language, source(code, kPhrases), phrases_, "menu table", read.Gaps);
  if (HasFewForm(language)) {
    read.FewForms =
        ReadColumn(language, source(code, kFewForms), countable_, "few table", read.Gaps);
  }
  // A language is offered whole or not at all.
  if (!read.Gaps.empty()) {
    read.Words.clear();
    read.FewForms.clear();
  }
}

// Returns only the rows that pass, and appends a sentence to `gaps` for each that does not. It
// checks both ways: rows against the keys, then keys against the rows.
MenuTable::Column MenuTable::ReadColumn(GameLanguage language, std::span<const WordRow> rows,
                                        std::span<const std::string_view> keys,
                                        std::string_view what,
                                        std::vector<std::string>& gaps) const {
  const std::string name = Narration::NameOf(language);
  // A missing table is told in one sentence instead of one for each key.
  if (rows.empty()) {
    gaps.push_back(fmt::format("the {} {} has not been written", name, what));
    return {};
  }
  const std::unordered_set<std::string_view> asked(keys.begin(), keys.end());
  std::unordered_set<std::string_view> written;
  Column column;
  for (const WordRow& row : rows) {
    // Noted before the row is judged, so a row with a fault is reported for that fault and not a
    // second time as missing.
    written.insert(row.Key);
    if (!asked.contains(row.Key)) {
      gaps.push_back(fmt::format("the {} {} has words for `{}`, which it is not asked for", name,
                                 what, row.Key));
    } else if (!row.HasText || row.Text.empty()) {
      gaps.push_back(fmt::format("the {} {} leaves `{}` without words", name, what, row.Key));
    } else if (SortedPlaces(row.Text) != SortedPlaces(row.Key)) {
      gaps.push_back(fmt::format("the {} {} writes `{}` with other places than `{}` holds", name,
                                 what, row.Text, row.Key));
    } else {
      // `emplace` keeps the first of two good rows with the same key.
      column.emplace(row.Key, row.Text);
    }
  }
  for (const std::string_view key : keys) {
    if (!written.contains(key))
      gaps.push_back(fmt::format("the {} {} has no words for `{}`", name, what, key));
  }
  return column;
}

bool MenuTable::IsComplete(GameLanguage language) const { return Complete(language) != nullptr; }

std::span<const std::string> MenuTable::Gaps(GameLanguage language) const {
  const std::optional<std::size_t> index = IndexOf(language);
  if (!index) return {};
  return languages_[*index].Gaps;
}

// English has no gaps, so it gets its entry with empty columns; that is why `Words` and `Say` deal
// with English before they come here.
const MenuTable::Language* MenuTable::Complete(GameLanguage language) const {
  const std::optional<std::size_t> index = IndexOf(language);
  if (!index || !languages_[*index].Gaps.empty()) return nullptr;
  return &languages_[*index];
}

const MenuTable::Column* MenuTable::Words(GameLanguage language) const {
  if (language == GameLanguage::English) return nullptr;
  const Language* complete = Complete(language);
  return complete ? &complete->Words : nullptr;
}

const MenuTable::Column* MenuTable::FewOf(GameLanguage language) const {
  const Language* complete = HasFewForm(language) ? Complete(language) : nullptr;
  return complete ? &complete->FewForms : nullptr;
}

std::string_view MenuTable::Say(GameLanguage language, std::string_view english) const {
  // Checked before the language is looked at, so a mistyped phrase throws in English as well and
  // does not wait for a translation to show it.
  const auto known = known_.find(english);
  if (known == known_.end()) {
    throw InvalidOperationError(fmt::format(
        "`{}` is not one of the menus' phrases, so it has no words in any other language. Every "
        "phrase a menu shows is written in MenuWords.English and in each language's MenuWords "
        "file",
        english));
  }
  // The table's own text, which lives as long as the program, rather than the caller's.
  if (language == GameLanguage::English) return *known;
  const Column* words = Words(language);
  if (!words) ThrowNoWords(language, english);
  const auto row = words->find(english);
  // In a complete language each known phrase has a row, since `ReadColumn` turns every key without
  // a good one into a gap.
  if (row == words->end()) ThrowNoWords(language, english);
  return row->second;
}

std::string_view MenuTable::Few(GameLanguage language, std::string_view many) const {
  if (!HasFewForm(language)) return Say(language, many);
  const Column* few = FewOf(language);
  // A language that is not complete has no words to say at all, and says so.
  if (!few) return Say(language, many);
  const auto row = few->find(many);
  // A text that is not a counted phrase ends here when `Few` is called directly; `SayCounted` has
  // already turned such a text away.
  if (row == few->end()) {
    throw InvalidOperationError(fmt::format(
        "the {} menu table writes no few form of `{}`, so a count that takes it would be said in "
        "the wrong form",
        Narration::NameOf(language), many));
  }
  return row->second;
}

std::string_view MenuTable::SayCounted(GameLanguage language, std::int64_t count,
                                       std::string_view one, std::string_view many) const {
  // Tested for every language and every count, so a wrong `many` is found even where the one form
  // is due. `one` is looked up only when the count takes it.
  if (!IsCounted(many)) {
    throw InvalidOperationError(fmt::format(
        "`{}` is said of a count and is not one of MenuWords.Counts, so a language with a few "
        "form has none written for it",
        many));
  }
  switch (Narration::FormOf(language, count)) {
    case CountForm::One: return Say(language, one);
    case CountForm::Few: return Few(language, many);
    case CountForm::Many: break;
  }
  return Say(language, many);
}

// Decides both whether a few table is read and whether `Few` looks in it. A language added here
// stays incomplete until its table holds every counted phrase.
bool MenuTable::HasFewForm(GameLanguage language) { return language == GameLanguage::Russian; }

std::optional<std::vector<int>> MenuTable::PlacesOf(std::string_view text) {
  std::vector<int> places;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '}') return std::nullopt;
    if (text[at] != '{') continue;
    std::size_t end = at + 1;
    int place = 0;
    // Takes at most three digits, which keeps `place` small: in `{1000}` it stops before the last
    // 0, finds no closing brace there and the text gives none.
    while (end < text.size() && text[end] >= '0' && text[end] <= '9' && end - at <= 3)
      place = place * 10 + (text[end++] - '0');
    if (end == at + 1 || end >= text.size() || text[end] != '}') return std::nullopt;
    if (std::ranges::find(places, place) != places.end()) return std::nullopt;
    places.push_back(place);
    // Leaves `at` on the closing brace, and the loop steps past it. In `{1} of {0}` it goes from 0
    // to 2, resumes at 3 and finds the second place at 7.
    at = end;
  }
  return places;
}

}  // namespace quennath::words
