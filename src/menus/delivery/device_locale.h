#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "words/duel/narration.h"

namespace quennath::menus {

/// The languages a device can report. Chinese comes in three: the device may name only the
/// language, or say which writing it uses.
enum class SystemLanguage : std::int32_t {
  Unknown,
  Afrikaans,
  Arabic,
  Basque,
  Belarusian,
  Bulgarian,
  Catalan,
  Chinese,
  SimplifiedChinese,
  TraditionalChinese,
  Czech,
  Danish,
  Dutch,
  English,
  Estonian,
  Faroese,
  Finnish,
  French,
  German,
  Greek,
  Hebrew,
  Hindi,
  Hungarian,
  Icelandic,
  Indonesian,
  Italian,
  Japanese,
  Korean,
  Latvian,
  Lithuanian,
  Norwegian,
  Polish,
  Portuguese,
  Romanian,
  Russian,
  SerboCroatian,
  Slovak,
  Slovenian,
  Spanish,
  Swedish,
  Thai,
  Turkish,
  Ukrainian,
  Vietnamese,
};

class SystemLanguages {
 public:
  /// The language of a locale as the system spells it: "pt_BR.UTF-8" is Portuguese, "zh_TW" and
  /// "zh-Hant" traditional Chinese, "zh_CN" simplified, a bare "zh" Chinese; Unknown for anything
  /// else, "C" included.
  static SystemLanguage OfLocale(std::string_view locale);
  /// Its English name, "Portuguese", "Simplified Chinese".
  static std::string_view Name(SystemLanguage language);
};

/// The device's language and country, and the interface language that suits them; first-run
/// setup opens the menus in it before the player has chosen one. An immutable value; any thread.
class DeviceLocale {
 public:
  DeviceLocale(SystemLanguage language, std::optional<std::string> country)
      : Language(language), Country(std::move(country)) {}

  /// The device's locale now, read afresh.
  static DeviceLocale Read();
  /// The country counts only for Portuguese, where "BR", in any case, is Brazilian.
  static words::GameLanguage Of(SystemLanguage system, std::optional<std::string_view> country);

  words::GameLanguage Interface() const { return Of(Language, Country); }
  /// "Portuguese in BR", "Dutch in no country".
  std::string Printed() const;

  SystemLanguage Language;
  /// Two letters in upper case; none when the device does not say.
  std::optional<std::string> Country;
};

}  // namespace quennath::menus
