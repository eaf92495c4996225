/*
 * Gives the menus one static entry to a process-wide phrase table and list of bound elements. The
 * language is not kept here: calls that name none ask `Narration` each time, so they follow a
 * change at once. Text already on screen does not, so `Put` and `Placeholder` store a producer
 * with the element, and `Resay` runs the producers again. `Counted` joins the three parts: it
 * picks the form, groups the digits and fills the place through `FormatWith`.
 */
#include "words/menus/menu_words.h"

#include <array>
#include <charconv>
#include <utility>

#include <fmt/format.h>

#include "core/errors.h"
#include "core/process_state.h"
#include "core/unicode.h"
#include "platform/ui/element.h"
#include "platform/ui/text_element.h"
#include "platform/ui/text_field.h"

namespace quennath::words {
namespace {

/// The table and the bindings, made on first use.
struct MenuState {
  MenuTable Table;
  WordBindings Bindings;
};

MenuState& State() { return ProcessState::Get<MenuState>(); }

// Indexed by the number of the language in `CultureOf`, so the order must be that of
// `GameLanguage`. A list that is one short still compiles and leaves an empty name at the end.
constexpr std::array<std::string_view, kLanguageCount> kCultures = {
    "",      "es-ES", "pt-PT", "pt-BR", "it-IT", "fr-FR", "de-DE", "nl-NL", "ca-ES",
    "da-DK", "nb-NO", "sv-SE", "is-IS", "ru-RU", "ja-JP", "ko-KR", "zh-CN",
};

// Keeps a grouped number from being broken across two lines. It takes two bytes in UTF-8, which is
// why separators are texts and not single characters.
constexpr std::string_view kNoBreakSpace = "\u00A0";

std::string_view GroupSeparatorOf(GameLanguage language) {
  switch (language) {
    case GameLanguage::French:
    case GameLanguage::Norwegian:
    case GameLanguage::Swedish:
    case GameLanguage::Russian: return kNoBreakSpace;
    case GameLanguage::English:
    case GameLanguage::Japanese:
    case GameLanguage::Korean:
    case GameLanguage::SimplifiedChinese: return ",";
    // Also covers a language added later, until it gets a case of its own.
    default: return ".";
  }
}

template <class T>
std::string DigitsOf(T value) {
  // The longest 64-bit values, such as -9223372036854775808, take 20 characters, so `to_chars` has
  // room and its error code is not looked at.
  std::array<char, 24> digits{};
  const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  return std::string(digits.data(), written.ptr);
}

/// Text inside a field is the player's own, never a phrase; the field's placeholder is bound
/// apart, through `Placeholder`.
bool IsPlayersText(const ui::Element& element) {
  return element.Ancestor<ui::TextField>() != nullptr;
}

}  // namespace

namespace detail {

std::string FormatValue::Digits(std::int64_t value) { return DigitsOf(value); }
std::string FormatValue::Digits(std::uint64_t value) { return DigitsOf(value); }

}  // namespace detail

bool MenuWords::Knows(std::string_view english) { return State().Table.Knows(english); }

std::string_view MenuWords::Say(std::string_view english) { return Say(Language(), english); }

std::string_view MenuWords::Say(GameLanguage language, std::string_view english) {
  return State().Table.Say(language, english);
}

std::string MenuWords::Counted(std::int64_t count, std::string_view one, std::string_view many) {
  // The number goes in as finished text. Passed as an integer it would be written in plain digits,
  // 1234 where English groups it as 1,234.
  return FormatWith(SayCounted(count, one, many), {Number(count)});
}

std::string_view MenuWords::SayCounted(std::int64_t count, std::string_view one,
                                       std::string_view many) {
  return State().Table.SayCounted(Language(), count, one, many);
}

std::string_view MenuWords::Few(GameLanguage language, std::string_view many) {
  return State().Table.Few(language, many);
}

std::string MenuWords::Number(std::int64_t value) { return Number(Language(), value); }

std::string MenuWords::Number(GameLanguage language, std::int64_t value) {
  // The magnitude as unsigned, since the smallest value has no positive twin.
  const bool negative = value < 0;
  // Inverting the bits and adding one negates without signed overflow: -1234 inverts to 1233 and
  // becomes 1234.
  const std::uint64_t magnitude =
      negative ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
  const std::string digits = DigitsOf(magnitude);
  const std::string_view separator = GroupSeparatorOf(language);
  std::string grouped = negative ? "-" : "";
  for (std::size_t index = 0; index < digits.size(); ++index) {
    // A separator goes in wherever a multiple of three digits is still to come: with 1234567 at
    // index 1, six left, and index 4, three left, giving 1,234,567. Without the test for index 0,
    // 123 would begin with a separator.
    if (index > 0 && (digits.size() - index) % 3 == 0) grouped += separator;
    grouped += digits[index];
  }
  return grouped;
}

bool MenuWords::One(std::int64_t count) {
  return Narration::FormOf(Language(), count) == CountForm::One;
}

std::span<const std::string_view> MenuWords::All() { return State().Table.Phrases(); }

std::span<const std::string_view> MenuWords::Counts() { return State().Table.Countable(); }

const MenuTable::Column* MenuWords::Table(GameLanguage language) {
  return State().Table.Words(language);
}

bool MenuWords::IsComplete(GameLanguage language) { return State().Table.IsComplete(language); }

std::span<const std::string> MenuWords::Gaps(GameLanguage language) {
  return State().Table.Gaps(language);
}

std::string_view MenuWords::Culture() { return CultureOf(Language()); }

std::string MenuWords::CardName(std::optional<std::string_view> english) {
  // The invariant rules map one letter to one, so a name keeps its length in letters.
  return unicode::ToUpper(Narration::Card(english).value_or(""));
}

std::string_view MenuWords::CultureOf(GameLanguage language) {
  const auto index = static_cast<std::int32_t>(language);
  // Unlike the phrase lookups, which throw, a number that is no language gets the same empty
  // culture as English.
  if (index < 0 || index >= kLanguageCount) return kCultures[0];
  return kCultures[static_cast<std::size_t>(index)];
}

void MenuWords::Put(ui::TextElement& element, Producer words) {
  if (!words) throw ArgumentError("words", "There are no words to put into the element.");
  // Said before the bindings are touched, so a producer that throws leaves the element with its
  // old text and its old binding.
  std::string said = words();
  State().Bindings.Put(element, std::move(words), std::move(said));
}

void MenuWords::Put(ui::TextElement& element, std::string_view english) {
  // The table's own text, which outlives every element, and which says at once that it is one.
  const std::string_view phrase = Say(GameLanguage::English, english);
  // The producer holds only the English phrase and looks up the language when it runs, so the same
  // one serves after each change.
  Put(element, [phrase] { return std::string(Say(phrase)); });
}

void MenuWords::Placeholder(ui::TextField& field, std::string_view english) {
  // Throws for an unknown phrase before the field is changed, and gives the producer the table's
  // own text to hold, as in `Put`.
  const std::string_view phrase = Say(GameLanguage::English, english);
  Producer words = [phrase] { return std::string(Say(phrase)); };
  std::string said = words();
  State().Bindings.Placeholder(field, std::move(words), std::move(said));
}

bool MenuWords::Says(const ui::TextElement& element) { return State().Bindings.Says(element); }

const MenuWords::Holder* MenuWords::Held(const ui::Element& element) {
  return WordBindings::Held(element);
}

void MenuWords::Translate(ui::Element& tree) {
  for (const ui::Ref<ui::TextElement>& text : tree.FindAll<ui::TextElement>()) {
    // `Knows` comes first because `Put` throws for a text that is no phrase. The comparison is
    // with English, so a text already said in another language is generally not found again.
    if (!IsPlayersText(*text) && Knows(text->Text())) Put(*text, text->Text());
  }
}

void MenuWords::Resay() { State().Bindings.Resay(); }

std::size_t MenuWords::Listed() { return State().Bindings.Listed(); }

// Walks the format once from left to right. Values beyond the places used are ignored; a place
// beyond the values throws.
std::string MenuWords::FormatWith(std::string_view format,
                                  std::initializer_list<detail::FormatValue> values) {
  std::string filled;
  filled.reserve(format.size());
  for (std::size_t at = 0; at < format.size(); ++at) {
    const char c = format[at];
    // Doubled braces are taken before places, so `{{0}}` comes out as `{0}` and uses no value.
    if ((c == '{' || c == '}') && at + 1 < format.size() && format[at + 1] == c) {
      filled += c;
      ++at;
      continue;
    }
    if (c == '}') {
      throw InvalidOperationError(
          fmt::format("`{}` holds a closing brace that closes no place.", format));
    }
    if (c != '{') {
      filled += c;
      continue;
    }
    // In `Turn {0}` the brace is at 5 and `close` at 7, so the digits between them are read as
    // place 0.
    const std::size_t close = format.find('}', at);
    std::size_t place = 0;
    const char* const first = format.data() + at + 1;
    // Without a closing brace the range is made empty, so nothing past the format is read; the
    // check below then throws.
    const char* const last = close == std::string_view::npos ? first : format.data() + close;
    const auto read = std::from_chars(first, last, place);
    // The whole range must be digits: `{0x}` stops short of `last`, and `{}` has nothing between
    // the braces.
    if (close == std::string_view::npos || read.ptr != last || first == last) {
      throw InvalidOperationError(
          fmt::format("`{}` holds a brace that opens no place such as {{0}}.", format));
    }
    if (place >= values.size()) {
      throw ArgumentError("values",
                          fmt::format("`{}` has the place {{{}}}, and only {} values were "
                                      "given.",
                                      format, place, values.size()));
    }
    // Only the format is scanned, so braces inside a value are shown as they are.
    filled += (values.begin() + place)->Text;
    at = close;
  }
  return filled;
}

}  // namespace quennath::words
