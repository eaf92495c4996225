#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "words/duel/narration.h"
#include "words/menus/menu_table.h"
#include "words/menus/word_bindings.h"

namespace quennath::words {

namespace detail {

/// One value of a composite format, written as the invariant culture writes it: text as it is,
/// an integer in plain digits.
struct FormatValue {
  FormatValue(std::string_view text) : Text(text) {}
  FormatValue(const std::string& text) : Text(text) {}
  FormatValue(const char* text) : Text(text) {}
  template <std::signed_integral T>
    requires(!std::same_as<T, char>)
  FormatValue(T value) : Text(Digits(static_cast<std::int64_t>(value))) {}
  template <std::unsigned_integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
  FormatValue(T value) : Text(Digits(static_cast<std::uint64_t>(value))) {}

  static std::string Digits(std::int64_t value);
  static std::string Digits(std::uint64_t value);

  std::string Text;
};

}  // namespace detail

/// The menus' words. A menu writes each phrase in English where it shows it, and this says it in
/// the interface language, which the duel shares; counts take the language's one, few or many form
/// and its digit grouping. Text elements bound to words are said again, in place, when the
/// language changes.
///
/// Static, over process state; main thread only. An unknown phrase, or a language without words
/// for one, is a mistake in the program and throws `InvalidOperationError` at once: nothing falls
/// back to English.
class MenuWords {
 public:
  /// What a bound element shows, made again whenever the language changes. It belongs to the
  /// element, so it must not hold a `Ref` to it.
  using Producer = WordBindings::Producer;
  /// What is kept about one bound element; `Text` is none once some other code has written its
  /// own text into the element.
  using Holder = WordBindings::Holder;

  static GameLanguage Language() { return Narration::Language(); }

  static bool Knows(std::string_view english);
  static std::string_view Say(std::string_view english);
  static std::string_view Say(GameLanguage language, std::string_view english);
  /// `Say(english)` with "{0}", "{1}"... replaced by the values, which are not read again.
  template <class... Values>
  static std::string Format(std::string_view english, const Values&... values) {
    return FormatWith(Say(english), {detail::FormatValue(values)...});
  }
  /// The form of `count` from `SayCounted`, with "{0}" replaced by `Number(count)`.
  static std::string Counted(std::int64_t count, std::string_view one, std::string_view many);
  /// The one, few or many form for `count`. `many` is one of `Counts`; `one` is any phrase.
  static std::string_view SayCounted(std::int64_t count, std::string_view one,
                                     std::string_view many);
  /// The few form of `many`, or the words of `many` in a language whose counts have none.
  static std::string_view Few(GameLanguage language, std::string_view many);
  /// "-1,234" in English, "-1.234" in German, "-1 234" with a no-break space in French.
  static std::string Number(std::int64_t value);
  static std::string Number(GameLanguage language, std::int64_t value);
  /// Whether `count` takes the one form in the interface language.
  static bool One(std::int64_t count);

  /// Every phrase, in the order of the English table.
  static std::span<const std::string_view> All();
  /// The many forms of the phrases said of a count.
  static std::span<const std::string_view> Counts();
  /// The words of a language; null for English, whose phrases are their own words, and for a
  /// language whose words are not complete.
  static const MenuTable::Column* Table(GameLanguage language);
  /// Whether the menus can speak `language`: English always, another once its words are whole.
  /// A language that is not complete is never offered or applied, since every phrase would throw.
  static bool IsComplete(GameLanguage language);
  /// Why `language` is not complete, one sentence each.
  static std::span<const std::string> Gaps(GameLanguage language);

  /// The culture that formats dates and compares names in a language, as its name ("de-DE"); the
  /// empty name, ICU's root, for the invariant culture of English.
  static std::string_view Culture();
  /// A card's name in the card-text language, in capitals; the empty text for none.
  static std::string CardName(std::optional<std::string_view> english);
  static std::string_view CultureOf(GameLanguage language);

  /// Binds the element's text to `words`, which are said at once and again after each change of
  /// language. Binding again replaces the producer; words that fail to be said bind nothing.
  static void Put(ui::TextElement& element, Producer words);
  static void Put(ui::TextElement& element, std::string_view english);
  /// Binds the field's placeholder to a phrase; it is said again after every change of language.
  static void Placeholder(ui::TextField& field, std::string_view english);
  /// Whether the element is bound and still shows what it was last given.
  static bool Says(const ui::TextElement& element);
  static const Holder* Held(const ui::Element& element);
  /// Binds every text element of `tree` whose text is a phrase, except the player's own text
  /// inside a field; any other text stays as written. For a tree just made from its layout.
  static void Translate(ui::Element& tree);
  /// Says every bound element again, after a change of language. An element whose text some
  /// code has overwritten since keeps that text and is no longer bound; placeholders are always
  /// said again.
  static void Resay();
  /// How many bound elements the registry lists, including those that died since it last looked.
  static std::size_t Listed();

 private:
  static std::string FormatWith(std::string_view format,
                                std::initializer_list<detail::FormatValue> values);
};

}  // namespace quennath::words
