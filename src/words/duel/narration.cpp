/*
 * Turns phrases, counts, terms and card texts into finished sentences by looking up templates in
 * the embedded phrase tables and filling their braced slots. The Say overloads pack their
 * arguments into name and value pairs and hand them to Filled, which checks them against the
 * template before it builds the text; Counted first picks a grammatical form and then takes the
 * same path. Two process-wide settings steer the lookups: the interface language for phrases and
 * terms, and the card-text language, which falls back to the interface language. Language values
 * outside the enumeration read the English table, while a mismatch between fills and slots throws.
 */
#include "words/duel/narration.h"

#include <fmt/format.h>

#include <array>
#include <atomic>

#include "core/errors.h"
#include "core/process_state.h"
#include "wire/record/operations.h"
#include "words/duel/card_text.h"
#include "words/duel/detail/phrase_tables.h"
#include "words/duel/joining.h"
#include "words/text_forms.h"

namespace quennath::words {
namespace {

// Indexed by the numeric value of GameLanguage, so the order must match the enumeration: value 3
// is BrazilianPortuguese and reads "pt-BR". A new language needs an entry here and in
// kLanguageNames; an array with too few entries still compiles and leaves empty text at its end.
constexpr std::array<std::string_view, kLanguageCount> kCodes = {
    "en", "es", "pt", "pt-BR", "it", "fr", "de", "nl",      "ca",
    "da", "nb", "sv", "is",    "ru", "ja", "ko", "zh-Hans",
};

// Same indexing as kCodes. NameOf reads these names, and the error sentence of CountedTemplate
// shows them.
constexpr std::array<std::string_view, kLanguageCount> kLanguageNames = {
    "English",           "Spanish", "Portuguese", "BrazilianPortuguese",
    "Italian",           "French",  "German",     "Dutch",
    "Catalan",           "Danish",  "Norwegian",  "Swedish",
    "Icelandic",         "Russian", "Japanese",   "Korean",
    "SimplifiedChinese",
};

// Indexed by the numeric value of CountForm, and used only to word the error in CountedTemplate.
constexpr std::array<std::string_view, 3> kFormNames = {"One", "Few", "Many"};

/// No card-text language is stored as -1.
struct Languages {
  // The two settings are separate atomics, so a reader on another thread sees a whole value of
  // each, but a change to both is not seen as one step.
  std::atomic<GameLanguage> Interface{GameLanguage::English};
  std::atomic<int> CardText{-1};
};

Languages& Settings() { return ProcessState::Get<Languages>(); }

// Folds only the ASCII letters A to Z, which is enough for the codes in kCodes and does not depend
// on the locale. The length test comes first because the loop indexes both texts by the length of
// the first.
bool SameIgnoringCase(std::string_view one, std::string_view two) {
  if (one.size() != two.size()) return false;
  for (std::size_t index = 0; index < one.size(); ++index) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (lower(one[index]) != lower(two[index])) return false;
  }
  return true;
}

const detail::PhraseTables& Tables() { return detail::PhraseTables::Get(); }

// The cast to a signed number lets one range test turn down negative values as well as those from
// kLanguageCount up. It guards the array lookup in NameOf and the choice of table in TableOf.
bool IsLanguage(GameLanguage language) {
  const auto index = static_cast<std::int32_t>(language);
  return index >= 0 && index < kLanguageCount;
}

/// English, and any value that names no language, read the English table.
GameLanguage TableOf(GameLanguage language) {
  return IsLanguage(language) ? language : GameLanguage::English;
}

using Fills = std::span<const std::optional<std::string_view>>;

// Looks the term up by the name of its enumeration's table and by its member name. A term with an
// entry is said as a phrase in the interface language; one without is shown as its member name
// split into words, so a missing term does not throw here. The phrases used for terms must have no
// slots, because Say passes no fills.
template <class Term>
std::string Termed(Term term) {
  const std::string member = wire::Name(term);
  if (const auto phrase = Tables().TermOf(wire::record::TableOf<Term>().Name(), member)) {
    return Narration::Say(*phrase);
  }
  return Spaced(member);
}

/// Asks the term tables for the table of the term's enumeration, then that table for the term.
template <class Term>
bool HasTerm(Term term) {
  const detail::TermTable* table = Tables().TermTableOf(wire::record::TableOf<Term>().Name());
  // The tests run in this order so that a missing table is not dereferenced and an undeclared
  // value is answered with false before its name is looked up.
  return table && wire::IsDeclared(term) && table->contains(wire::Name(term));
}

}  // namespace

GameLanguage Narration::Language() { return Settings().Interface.load(); }
void Narration::SetLanguage(GameLanguage language) { Settings().Interface.store(language); }

std::optional<GameLanguage> Narration::CardTextLanguage() {
  const int stored = Settings().CardText.load();
  // Tests for any negative number, not just -1, so a negative value reads as unset. Zero is
  // English and counts as a set language.
  if (stored < 0) return std::nullopt;
  return static_cast<GameLanguage>(stored);
}

void Narration::SetCardTextLanguage(std::optional<GameLanguage> language) {
  // An absent language is stored as -1, which CardTextLanguage turns back into none; from then on
  // CardLanguage follows the interface language again.
  Settings().CardText.store(language ? static_cast<int>(*language) : -1);
}

GameLanguage Narration::CardLanguage() { return CardTextLanguage().value_or(Language()); }

std::string_view Narration::Code(GameLanguage language) {
  const auto index = static_cast<std::int32_t>(language);
  // The range test precedes the array access; a value such as 17 or -1 gives the code of English.
  if (index < 0 || index >= kLanguageCount) return kCodes[0];
  return kCodes[static_cast<std::size_t>(index)];
}

std::optional<GameLanguage> Narration::Named(std::optional<std::string_view> code) {
  if (!code) return std::nullopt;
  // Compares whole codes, so "PT-br" finds BrazilianPortuguese, while "pt" finds only Portuguese
  // and "zh" finds nothing.
  for (int index = 0; index < kLanguageCount; ++index) {
    if (SameIgnoringCase(kCodes[static_cast<std::size_t>(index)], *code)) {
      return static_cast<GameLanguage>(index);
    }
  }
  return std::nullopt;
}

CountForm Narration::FormOf(GameLanguage language, std::int64_t count) {
  // The truncating remainder: a negative count has a negative or zero remainder.
  const std::int64_t r10 = count % 10;
  // The last two digits single out the teens, which the last digit alone would misplace.
  const std::int64_t r100 = count % 100;
  switch (language) {
    case GameLanguage::BrazilianPortuguese:
    // These two languages use the singular for zero as well as for one; the default case below
    // gives Many for zero.
    case GameLanguage::French: return count == 0 || count == 1 ? CountForm::One : CountForm::Many;
    // 21 and 101 take One by their last digit; 11 and 111 take Many because their last two digits
    // are 11.
    case GameLanguage::Icelandic: return r10 == 1 && r100 != 11 ? CountForm::One : CountForm::Many;
    case GameLanguage::Russian:
      // 1, 21 and 101 take One. 11 fails this test and the next, and so ends as Many.
      if (r10 == 1 && r100 != 11) return CountForm::One;
      // 2, 23 and 104 take Few. 12 to 14 end in the same digits but take Many, as does 112, whose
      // last two digits are 12.
      if (r10 >= 2 && r10 <= 4 && (r100 < 12 || r100 > 14)) return CountForm::Few;
      return CountForm::Many;
    default: return count == 1 ? CountForm::One : CountForm::Many;
  }
}

std::string Narration::NameOf(Phrase phrase) {
  // The number stands in when the tables hold no name, so that an error sentence can still be
  // written about an unknown phrase.
  if (const auto name = Tables().NameOf(phrase)) return std::string(*name);
  return Number(static_cast<std::int32_t>(phrase));
}

std::string Narration::NameOf(GameLanguage language) {
  if (!IsLanguage(language)) return Number(static_cast<std::int32_t>(language));
  return std::string(kLanguageNames[static_cast<std::size_t>(language)]);
}

bool Narration::IsComplete(GameLanguage language) { return Tables().IsComplete(language); }

std::vector<GameLanguage> Narration::CompleteLanguages() {
  std::vector<GameLanguage> complete;
  // Walks the languages by number, so the result keeps the order of the enumeration.
  for (int index = 0; index < kLanguageCount; ++index) {
    const auto language = static_cast<GameLanguage>(index);
    if (IsComplete(language)) complete.push_back(language);
  }
  return complete;
}

// Phrases.

std::string_view Narration::Template(Phrase phrase) { return Template(Language(), phrase); }

std::string_view Narration::Template(GameLanguage language, Phrase phrase) {
  // The returned view is the raw template with its slots still in braces; Say and Counted are the
  // ways to get finished text.
  return Tables().Template(TableOf(language), phrase);
}

std::vector<std::string_view> Narration::Slots(Phrase phrase) { return SlotsIn(Template(phrase)); }

std::vector<std::string_view> Narration::Slots(GameLanguage language, Phrase phrase) {
  return SlotsIn(Template(language, phrase));
}

// "Play {card} on {target}" gives "card" and "target". A name that appears twice is listed twice,
// which matters to the count that Filled makes. An opening brace with no closing one after it ends
// the scan, and "{}" gives an empty name. The views live only as long as the text they point into.
std::vector<std::string_view> Narration::SlotsIn(std::string_view text) {
  std::vector<std::string_view> slots;
  std::size_t position = 0;
  while (true) {
    const std::size_t open = text.find('{', position);
    if (open == std::string_view::npos) break;
    const std::size_t close = text.find('}', open + 1);
    if (close == std::string_view::npos) break;
    slots.push_back(text.substr(open + 1, close - open - 1));
    position = close + 1;
  }
  return slots;
}

// With no fills, Filled throws if the template has any slot, so this overload suits only phrases
// without slots.
std::string Narration::Say(Phrase phrase) { return Filled(phrase, {}); }

std::string Narration::Say(Phrase phrase, std::string_view slot,
                           std::optional<std::string_view> value) {
  // Names and values alternate: even positions hold slot names and odd positions hold their
  // values. The array lives on this stack frame, which is long enough because Filled returns an
  // owned string.
  const std::array<std::optional<std::string_view>, 2> fills{slot, value};
  return Filled(phrase, fills);
}

std::string Narration::Say(Phrase phrase, std::string_view slot,
                           std::optional<std::string_view> value, std::string_view otherSlot,
                           std::optional<std::string_view> otherValue) {
  const std::array<std::optional<std::string_view>, 4> fills{slot, value, otherSlot, otherValue};
  return Filled(phrase, fills);
}

std::string Narration::Say(Phrase phrase, std::string_view slot,
                           std::optional<std::string_view> value, std::string_view secondSlot,
                           std::optional<std::string_view> secondValue, std::string_view thirdSlot,
                           std::optional<std::string_view> thirdValue) {
  const std::array<std::optional<std::string_view>, 6> fills{slot,        value,     secondSlot,
                                                             secondValue, thirdSlot, thirdValue};
  return Filled(phrase, fills);
}

std::string Narration::Say(Phrase phrase, std::string_view slot,
                           std::optional<std::string_view> value, std::string_view secondSlot,
                           std::optional<std::string_view> secondValue, std::string_view thirdSlot,
                           std::optional<std::string_view> thirdValue, std::string_view fourthSlot,
                           std::optional<std::string_view> fourthValue) {
  const std::array<std::optional<std::string_view>, 8> fills{
      slot, value, secondSlot, secondValue, thirdSlot, thirdValue, fourthSlot, fourthValue};
  return Filled(phrase, fills);
}

std::string Narration::Filled(Phrase phrase, Fills fills) {
  return Filled(phrase, Template(Language(), phrase), fills);
}

// Takes the template as an argument because Counted fills a text that may differ from the phrase's
// ordinary one; the phrase itself serves only to word the errors.
std::string Narration::Filled(Phrase phrase, std::string_view text, Fills fills) {
  const auto slots = SlotsIn(text);
  // Each slot occurrence needs one pair, so a template with two slots needs four entries in fills.
  // Too few and too many both throw.
  if (fills.size() != 2 * slots.size()) {
    throw InvalidOperationError(
        fmt::format("{} is written with {} slot(s), `{}`, and was said with {}", NameOf(phrase),
                    slots.size(), text, fills.size() / 2));
  }
  std::map<std::string_view, std::string_view, std::less<>> values;
  for (std::size_t index = 0; index + 1 < fills.size(); index += 2) {
    const std::string_view name = fills[index].value_or("");
    // The doubled braces are fmt's escape for literal ones: the name card gives the search text
    // "{card}". This catches a misspelt name even when the number of pairs is right.
    if (text.find(fmt::format("{{{}}}", name)) == std::string_view::npos) {
      throw InvalidOperationError(fmt::format("{} has no slot {{{}}} to fill; it is written `{}`",
                                              NameOf(phrase), name, text));
    }
    // If a name is given twice, the later value wins. An absent value becomes empty text.
    values.insert_or_assign(name, fills[index + 1].value_or(""));
  }

  const GameLanguage language = Language();
  std::string said;
  // Sixteen bytes for each slot is only a guess that saves reallocations; the string grows beyond
  // it when needed.
  said.reserve(text.size() + 16 * slots.size());
  std::size_t position = 0;
  while (true) {
    // Splits the template by the same brace rules as SlotsIn, so the slots replaced here are the
    // ones counted above. The search runs over the template and not over the text being built,
    // which is why braces inside a value are left alone.
    const std::size_t open = text.find('{', position);
    if (open == std::string_view::npos) break;
    const std::size_t close = text.find('}', open + 1);
    if (close == std::string_view::npos) break;
    said += text.substr(position, open - position);
    const auto value = values.find(text.substr(open + 1, close - open - 1));
    if (value != values.end()) {
      // Joined gets the language and the text said so far as well as the value, so the text before
      // the slot must already be in place when it runs.
      Joined(language, said, value->second);
    } else {
      // Reached when one name was given twice in place of another: the number of pairs matches,
      // but this slot has no value, and it stays in the text with its braces.
      said += text.substr(open, close + 1 - open);
    }
    position = close + 1;
  }
  said += text.substr(position);
  return said;
}

std::string Narration::Refusal(std::optional<std::string_view> rule) {
  // An absent rule skips the lookup, and a rule unknown to the tables also gives none; both end in
  // the general sentence.
  const auto phrase = rule ? Tables().RefusalOf(*rule) : std::nullopt;
  return Say(phrase.value_or(Phrase::RefusedOther));
}

bool Narration::Answers(std::optional<std::string_view> rule) {
  return rule && Tables().RefusalOf(*rule).has_value();
}

// Counts.

std::string Narration::Counted(Phrase many, std::int64_t count, std::string_view number) {
  // Checked before the form is chosen, so a phrase outside the countable list fails in whichever
  // language is set, not only in one with more forms.
  if (!Tables().IsCountable(many)) {
    throw InvalidOperationError(fmt::format(
        "{} is said of a count and is not one of Narration.CountedPhrases, so a language with "
        "more than two forms has none written for it",
        NameOf(many)));
  }
  const GameLanguage language = Language();
  const std::array<std::optional<std::string_view>, 2> fills{"n", number};
  // The count picks the form while the number text is what the reader sees, so the two are passed
  // separately. Each form must have "{n}" as its single slot, or Filled throws.
  return Filled(many, CountedTemplate(language, many, FormOf(language, count)), fills);
}

std::span<const Phrase> Narration::CountedPhrases() { return Tables().Countable(); }

std::string_view Narration::CountedTemplate(GameLanguage language, Phrase many, CountForm form) {
  const GameLanguage table = TableOf(language);
  const auto* counts = Tables().CountsOf(table);
  // Many is the phrase's ordinary template. A language with no table of counted forms uses it for
  // each form, including One.
  if (form == CountForm::Many || !counts) return Template(table, many);
  if (const auto found = counts->find(many); found != counts->end()) {
    // Many has already returned, so a form other than One is treated as Few here. A form that the
    // entry leaves unwritten falls through to the error.
    const auto& text = form == CountForm::One ? found->second.One : found->second.Few;
    if (text) return *text;
  }
  const auto formIndex = static_cast<std::size_t>(form);
  throw InvalidOperationError(fmt::format(
      "the {} narration table writes no {} form of {}, so a count that takes it would be said in "
      "the wrong form",
      NameOf(table), formIndex < kFormNames.size() ? kFormNames[formIndex] : Number(formIndex),
      NameOf(many)));
}

// Term words.

std::string Narration::Word(wire::Trigger trigger) { return Termed(trigger); }
std::string Narration::Word(wire::CardKind kind) { return Termed(kind); }
std::string Narration::Word(wire::ResourceType resource) { return Termed(resource); }
std::string Narration::Word(wire::Subtype tribe) { return Termed(tribe); }
std::string Narration::Word(wire::TurnPhase phase) { return Termed(phase); }
std::string Narration::Word(wire::CoinFace face) { return Termed(face); }
std::string Narration::Word(wire::StatusName status) { return Termed(status); }
std::string Narration::Word(wire::AbilityFlag ability) { return Termed(ability); }

bool Narration::Names(wire::Trigger term) { return HasTerm(term); }
bool Narration::Names(wire::CardKind term) { return HasTerm(term); }
bool Narration::Names(wire::ResourceType term) { return HasTerm(term); }
bool Narration::Names(wire::Subtype term) { return HasTerm(term); }
bool Narration::Names(wire::TurnPhase term) { return HasTerm(term); }
bool Narration::Names(wire::CoinFace term) { return HasTerm(term); }
bool Narration::Names(wire::StatusName term) { return HasTerm(term); }
bool Narration::Names(wire::AbilityFlag term) { return HasTerm(term); }

// Card text.

const CardWordTable& Narration::CardWords(GameLanguage language) {
  return Tables().CardsOf(TableOf(language));
}

std::string Narration::LegendKind(GameLanguage language) {
  // English has an empty card table, so the literal "Legend" stands in there. The creature word
  // comes from Template with the given language, since Say would use the interface language.
  const auto& cards = CardWords(language);
  const auto legend = cards.find("Legend");
  return fmt::format("{} / {}", legend != cards.end() ? legend->second : "Legend",
                     Template(language, Phrase::KindCreature));
}

std::optional<std::string> Narration::Card(std::optional<std::string_view> english) {
  if (!english) return std::nullopt;
  // Names are looked up in the card language, which can differ from the language of the
  // surrounding sentence. The match is on the exact English text, so a difference in case or
  // spacing leaves the English as it was.
  const auto& cards = CardWords(CardLanguage());
  const auto found = cards.find(*english);
  return std::string(found != cards.end() ? found->second : *english);
}

std::optional<std::string> Narration::CardText(std::optional<std::string_view> rulesText) {
  if (!rulesText) return std::nullopt;
  const GameLanguage language = CardLanguage();
  // Testing through TableOf also catches values that name no language; like English, they return
  // the text unchanged without going line by line.
  if (rulesText->empty() || TableOf(language) == GameLanguage::English) {
    return std::string(*rulesText);
  }
  return TranslatedLines(CardWords(language), *rulesText);
}

}  // namespace quennath::words
