/*
 * Loads the word tables once and answers lookups over them. The rows of the English phrase table
 * number the phrases, and the later passes resolve phrase names through that index, so
 * `ReadPhrases` must run first. The constructor then reads the counts, the tables shared by all
 * languages and the card texts, and finally works out which languages are complete. A missing
 * template is reported as none by `TemplateOf`, while `Template` throws.
 */
#include "words/duel/detail/phrase_tables.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "core/errors.h"

#include "words/tables/word_tables.h"

namespace quennath::words::detail {
namespace {

constexpr std::string_view kPhrases = "duel_phrases";
constexpr std::string_view kCounts = "duel_counts";
constexpr std::string_view kCounted = "duel_counted";
constexpr std::string_view kTerms = "duel_terms";
constexpr std::string_view kRefusals = "duel_refusals";
constexpr std::string_view kCards = "duel_cards";

/// The languages whose counts take forms, beside the plural, that their phrase table cannot hold.
constexpr std::array kCountingInForms{GameLanguage::Russian};

// Languages double as array positions, so their values must run from 0 without gaps. English has
// to be 0, where `Completes` looks for the reference templates and where `ReadCards` skips.
GameLanguage LanguageAt(std::size_t index) { return static_cast<GameLanguage>(index); }

std::size_t IndexOf(GameLanguage language) { return static_cast<std::size_t>(language); }

// Sorting lets a translation use its slots in another order: "hp" before "atk" still matches "atk"
// before "hp".
std::vector<std::string_view> SortedSlots(std::string_view text) {
  auto slots = Narration::SlotsIn(text);
  std::ranges::sort(slots);
  return slots;
}

}  // namespace

// Built on the first call, and the language guarantees that concurrent first calls build it once.
// If a table makes the constructor throw, nothing is stored and the next call tries again.
const PhraseTables& PhraseTables::Get() {
  static const PhraseTables tables;
  return tables;
}

PhraseTables::PhraseTables() : PhraseTables(Source(WordTable)) {}

PhraseTables::PhraseTables(Source source) : source_(std::move(source)) {
  ReadPhrases();
  ReadCounts();
  ReadShared();
  ReadCards();
  // This comes last because `Completes` compares the templates, the counts and the countable
  // phrases, which must all be loaded by then.
  for (std::size_t index = 0; index < kLanguageCount; ++index) {
    complete_[index] = Completes(LanguageAt(index));
  }
}

void PhraseTables::ReadPhrases() {
  // The English keys are the enumeration itself, in the same order.
  for (const WordRow& row : source_("en", kPhrases)) {
    // The number is the size of `names_` before the name is added, so the first row becomes phrase
    // 0. That keeps `names_[phrase]` and each template's position in step.
    byName_.emplace(row.Key, static_cast<Phrase>(names_.size()));
    names_.push_back(row.Key);
  }
  for (std::size_t index = 0; index < kLanguageCount; ++index) {
    auto& templates = templates_[index];
    // Each language gets one place for every English phrase, empty until its row is read. English
    // goes through this loop too, since the pass above took only its names.
    templates.assign(names_.size(), std::nullopt);
    for (const WordRow& row : source_(Narration::Code(LanguageAt(index)), kPhrases)) {
      const auto found = byName_.find(row.Key);
      // Rows for unknown phrases and rows without text are passed over. A phrase left empty this
      // way shows up later, when `Completes` finds no template for it.
      if (found == byName_.end() || !row.HasText) continue;
      auto& written = templates[static_cast<std::size_t>(found->second)];
      // Two templates for one phrase would leave which one the player reads to the order of rows.
      if (written)
        throw InvalidOperationError(
            fmt::format("the {} narration table writes {} twice; each phrase is written once",
                        Narration::NameOf(LanguageAt(index)), row.Key));
      written = row.Text;
    }
  }
}

void PhraseTables::ReadCounts() {
  for (std::size_t index = 0; index < kLanguageCount; ++index) {
    const auto rows = source_(Narration::Code(LanguageAt(index)), kCounts);
    // A language without count rows keeps no map at all. `CountsOf` then returns null, which
    // `Completes` treats differently from a map with gaps.
    if (rows.empty()) continue;
    auto& counts = counts_[index].emplace();
    for (const WordRow& row : rows) {
      // The form follows the last dot: "CostDiscardMany.Few" sets `Few` for the phrase
      // `CostDiscardMany`. Forms other than `One` and `Few` are ignored.
      const std::size_t dot = row.Key.rfind('.');
      if (dot == std::string_view::npos) continue;
      const auto found = byName_.find(row.Key.substr(0, dot));
      if (found == byName_.end()) continue;
      const std::string_view form = row.Key.substr(dot + 1);
      if (form == "One") counts[found->second].One = row.Text;
      if (form == "Few") counts[found->second].Few = row.Text;
    }
  }
}

void PhraseTables::ReadShared() {
  for (const WordRow& row : source_("en", kCounted)) {
    if (const auto found = byName_.find(row.Key); found != byName_.end()) {
      countable_.push_back(found->second);
    }
  }
  // A term's row is keyed by its enumeration's name and its member's: "Trigger.Entrance".
  for (const WordRow& row : source_("en", kTerms)) {
    const std::size_t dot = row.Key.find('.');
    if (dot == std::string_view::npos) continue;
    // In this table and in the refusals the text column holds the name of a phrase, not words to
    // show. A name that matches no phrase drops the row.
    if (const auto found = byName_.find(row.Text); found != byName_.end()) {
      // Looking first means that a new inner table is made only for the first member of each
      // enumeration.
      auto table = termTables_.find(row.Key.substr(0, dot));
      if (table == termTables_.end())
        table = termTables_.emplace(std::string(row.Key.substr(0, dot)), TermTable{}).first;
      table->second.emplace(std::string(row.Key.substr(dot + 1)), found->second);
    }
  }
  for (const WordRow& row : source_("en", kRefusals)) {
    if (const auto found = byName_.find(row.Text); found != byName_.end()) {
      refusals_.emplace(row.Key, found->second);
    }
  }
}

void PhraseTables::ReadCards() {
  // English card text is never translated, whatever a table might say.
  for (std::size_t index = 1; index < kLanguageCount; ++index) {
    for (const WordRow& row : source_(Narration::Code(LanguageAt(index)), kCards)) {
      // An empty translation counts as none, so a card line is never mapped to nothing.
      if (!row.HasText || row.Text.empty()) continue;
      // A second translation of one text would leave which one the player sees to chance.
      if (!cards_[index].emplace(row.Key, row.Text).second)
        throw InvalidOperationError(
            fmt::format("the {} card-text table translates \"{}\" twice; each text is written once",
                        Narration::NameOf(LanguageAt(index)), row.Key));
    }
  }
}

// A language is complete when it has each English phrase with the same slots and, where it has
// count forms, both forms of each countable phrase. English is checked against itself, so one
// English phrase without text makes every language incomplete.
bool PhraseTables::Completes(GameLanguage language) const {
  const auto& english = templates_[0];
  const auto& own = templates_[IndexOf(language)];
  // Without this, the loop below would find nothing wrong in an empty table.
  if (english.empty()) return false;
  for (std::size_t phrase = 0; phrase < english.size(); ++phrase) {
    if (!english[phrase] || !own[phrase]) return false;
    if (SortedSlots(*english[phrase]) != SortedSlots(*own[phrase])) return false;
  }
  const auto* counts = CountsOf(language);
  // Having no count forms is fine unless the language is listed as needing them. A language that
  // does have a count table is held to the checks below, listed or not.
  if (!counts) return std::ranges::find(kCountingInForms, language) == kCountingInForms.end();
  for (const Phrase phrase : countable_) {
    const auto form = counts->find(phrase);
    if (form == counts->end() || !form->second.One || !form->second.Few) return false;
    // Each form must have the count as its one slot, so a form with another slot, or with none,
    // fails.
    const std::vector<std::string_view> justCount{"n"};
    if (Narration::SlotsIn(*form->second.One) != justCount) return false;
    if (Narration::SlotsIn(*form->second.Few) != justCount) return false;
  }
  return true;
}

std::optional<std::string_view> PhraseTables::TemplateOf(GameLanguage language,
                                                         Phrase phrase) const {
  const auto& templates = templates_[IndexOf(language)];
  const auto index = static_cast<std::size_t>(phrase);
  // A value outside the loaded phrases gives none and is never used as an index. A valid phrase
  // may give none as well, when the language has no text for it.
  if (static_cast<int>(phrase) < 0 || index >= templates.size()) return std::nullopt;
  return templates[index];
}

std::string_view PhraseTables::Template(GameLanguage language, Phrase phrase) const {
  if (const auto text = TemplateOf(language, phrase)) return *text;
  throw InvalidOperationError(fmt::format(
      "the {} narration table has no words for {}, so a player would be shown nothing where it is "
      "said. Every phrase is written in every language's Narration file",
      Narration::NameOf(language), Narration::NameOf(phrase)));
}

std::optional<std::string_view> PhraseTables::NameOf(Phrase phrase) const {
  const auto index = static_cast<std::size_t>(phrase);
  if (static_cast<int>(phrase) < 0 || index >= names_.size()) return std::nullopt;
  return names_[index];
}

const std::map<Phrase, Counts>* PhraseTables::CountsOf(GameLanguage language) const {
  const auto& counts = counts_[IndexOf(language)];
  // The pointer leads into this object and lasts as long as it does.
  return counts ? &*counts : nullptr;
}

bool PhraseTables::IsCountable(Phrase phrase) const {
  return std::ranges::find(countable_, phrase) != countable_.end();
}

const TermTable* PhraseTables::TermTableOf(std::string_view enumeration) const {
  const auto found = termTables_.find(enumeration);
  return found != termTables_.end() ? &found->second : nullptr;
}

std::optional<Phrase> PhraseTables::TermOf(std::string_view enumeration,
                                           std::string_view member) const {
  // An unknown enumeration and an unknown member both give none, so the caller cannot tell which
  // of the two was missing.
  const TermTable* table = TermTableOf(enumeration);
  if (!table) return std::nullopt;
  const auto found = table->find(member);
  if (found == table->end()) return std::nullopt;
  return found->second;
}

std::optional<Phrase> PhraseTables::RefusalOf(std::string_view rule) const {
  const auto found = refusals_.find(rule);
  if (found == refusals_.end()) return std::nullopt;
  return found->second;
}

// The language must be a real one, because it is used as an index directly. English gets an empty
// table, since `ReadCards` never fills it.
const CardWordTable& PhraseTables::CardsOf(GameLanguage language) const {
  return cards_[IndexOf(language)];
}

bool PhraseTables::IsComplete(GameLanguage language) const {
  const auto index = static_cast<int>(language);
  // The range is tested before the array is read, so a number cast to a language that does not
  // exist answers false.
  return index >= 0 && index < kLanguageCount && complete_[static_cast<std::size_t>(index)];
}

}  // namespace quennath::words::detail
