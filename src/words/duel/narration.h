#pragma once

#include <concepts>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "wire/enumerations.h"
#include "words/phrase.h"

namespace quennath::words {

/// The interface and card-text languages, numbered as the settings keep them.
enum class GameLanguage : std::int32_t {
  English = 0,
  Spanish = 1,
  Portuguese = 2,
  BrazilianPortuguese = 3,
  Italian = 4,
  French = 5,
  German = 6,
  Dutch = 7,
  Catalan = 8,
  Danish = 9,
  Norwegian = 10,
  Swedish = 11,
  Icelandic = 12,
  Russian = 13,
  Japanese = 14,
  Korean = 15,
  SimplifiedChinese = 16,
};

inline constexpr int kLanguageCount = 17;

/// The grammatical form that a count takes.
enum class CountForm : std::int32_t { One = 0, Few = 1, Many = 2 };

/// Card text in one language, by its exact English text.
using CardWordTable = std::map<std::string_view, std::string_view, std::less<>>;

/// The duel's language service: the two language settings and, over the embedded tables, every
/// phrase, count, term and card text that the duel says. Static; the tables are built once, on
/// first use, and never change; the settings are process state, read afresh by every call, so a
/// change shows in the next text said and nothing said is cached. Any thread reads; the settings
/// store writes on the main thread.
///
/// A fault of the program or of its tables (a phrase that a language lacks, fills that do not
/// match the slots) is an `InvalidOperationError` whose sentence names the phrase. There is no
/// fallback to English for phrases; card text without a translation shows in English.
class Narration {
 public:
  /// The interface language. English until the settings say otherwise.
  static GameLanguage Language();
  static void SetLanguage(GameLanguage language);

  /// The language of card names and rules text; unset, card text follows `Language`.
  static std::optional<GameLanguage> CardTextLanguage();
  static void SetCardTextLanguage(std::optional<GameLanguage> language);
  static GameLanguage CardLanguage();

  /// "en", "pt-BR", "zh-Hans" and so on; any value that is not a language gives "en".
  static std::string_view Code(GameLanguage language);
  /// The language of a code, whatever its case; none for an absent or unknown code.
  static std::optional<GameLanguage> Named(std::optional<std::string_view> code);

  /// Whether every duel phrase of `language` is written, with the slots of the English one, and,
  /// where the language counts in more forms than its phrases hold, every counted form. Only a
  /// complete language may be offered or applied.
  static bool IsComplete(GameLanguage language);
  /// The complete languages, English first.
  static std::vector<GameLanguage> CompleteLanguages();

  // Phrases. A template writes each slot as its name in braces: "Play {card}".

  static std::string_view Template(Phrase phrase);
  static std::string_view Template(GameLanguage language, Phrase phrase);
  /// The slot names of the template, in order of appearance.
  static std::vector<std::string_view> Slots(Phrase phrase);
  static std::vector<std::string_view> Slots(GameLanguage language, Phrase phrase);
  /// The text between each "{" and the first "}" after it; the names view `text`.
  static std::vector<std::string_view> SlotsIn(std::string_view text);

  /// The phrase said in `Language`, with each named slot filled by its value; an absent value
  /// fills as empty text. A value is never read for slots of its own.
  static std::string Say(Phrase phrase);
  static std::string Say(Phrase phrase, std::string_view slot,
                         std::optional<std::string_view> value);
  static std::string Say(Phrase phrase, std::string_view slot,
                         std::optional<std::string_view> value, std::string_view otherSlot,
                         std::optional<std::string_view> otherValue);
  static std::string Say(Phrase phrase, std::string_view slot,
                         std::optional<std::string_view> value, std::string_view secondSlot,
                         std::optional<std::string_view> secondValue, std::string_view thirdSlot,
                         std::optional<std::string_view> thirdValue);
  static std::string Say(Phrase phrase, std::string_view slot,
                         std::optional<std::string_view> value, std::string_view secondSlot,
                         std::optional<std::string_view> secondValue, std::string_view thirdSlot,
                         std::optional<std::string_view> thirdValue, std::string_view fourthSlot,
                         std::optional<std::string_view> fourthValue);

  /// The sentence for a rule under which the rules engine turned a submission down; one general
  /// sentence for a rule without its own, and for none.
  static std::string Refusal(std::optional<std::string_view> rule);
  /// Whether `rule` has a sentence of its own.
  static bool Answers(std::optional<std::string_view> rule);

  /// The member name of `phrase`, as error sentences name it; its number when it has none.
  static std::string NameOf(Phrase phrase);
  /// The member name of `language`; its number when it has none.
  static std::string NameOf(GameLanguage language);

  // Counts.

  /// Which form `count` takes in `language`. Remainders keep the sign of the count.
  static CountForm FormOf(GameLanguage language, std::int64_t count);
  /// `many`, a phrase said of a count, in the form that `count` takes in `Language`, with "{n}"
  /// filled by `number`. A count of one is said with its own phrase by the caller.
  static std::string Counted(Phrase many, std::int64_t count, std::string_view number);
  /// The phrases that may be said of a count.
  static std::span<const Phrase> CountedPhrases();
  static std::string_view CountedTemplate(GameLanguage language, Phrase many, CountForm form);

  // Term words, in `Language`. A value outside its enumeration reads as its name split into words.

  static std::string Word(wire::Trigger trigger);
  static std::string Word(wire::CardKind kind);
  static std::string Word(wire::ResourceType resource);
  static std::string Word(wire::Subtype tribe);
  static std::string Word(wire::TurnPhase phase);
  static std::string Word(wire::CoinFace face);
  static std::string Word(wire::StatusName status);
  static std::string Word(wire::AbilityFlag ability);

  /// Whether a term table exists for the enumeration of `term` and holds it.
  template <class Term>
    requires std::is_enum_v<Term>
  static bool Names(Term) {
    return false;
  }
  static bool Names(wire::Trigger term);
  static bool Names(wire::CardKind term);
  static bool Names(wire::ResourceType term);
  static bool Names(wire::Subtype term);
  static bool Names(wire::TurnPhase term);
  static bool Names(wire::CoinFace term);
  static bool Names(wire::StatusName term);
  static bool Names(wire::AbilityFlag term);

  // Card text, in `CardLanguage`.

  /// The type-line words of a legendary creature: the word for a legend, " / ", a creature.
  static std::string LegendKind(GameLanguage language);
  /// The translated name, or `english` itself; none for none.
  static std::optional<std::string> Card(std::optional<std::string_view> english);
  /// Each line translated whole, its leading tag kept; untranslated lines stay as they were.
  static std::optional<std::string> CardText(std::optional<std::string_view> rulesText);
  /// The whole card-text table of `language`; empty for English.
  static const CardWordTable& CardWords(GameLanguage language);

 private:
  static std::string Filled(Phrase phrase, std::span<const std::optional<std::string_view>> fills);
  static std::string Filled(Phrase phrase, std::string_view text,
                            std::span<const std::optional<std::string_view>> fills);
};

}  // namespace quennath::words
