#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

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

/// The duel's language service: the two language settings and, over the embedded tables, every
/// phrase, count, term and card text that the duel says. Static; the settings are process state,
/// read afresh by every call, so a change shows in the next text said. Any thread reads; the
/// settings store writes on the main thread.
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

  /// Which form `count` takes in `language`. Remainders keep the sign of the count.
  static CountForm FormOf(GameLanguage language, std::int64_t count);
};

}  // namespace quennath::words
