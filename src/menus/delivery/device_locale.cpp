/*
 * Turns the locale text and country that the device reports into a SystemLanguage, and that into
 * one of the interface languages. OfLocale cuts the language code off the text and looks it up in
 * a table, except for Chinese, where ChineseOf reads on for the script or the country.
 * DeviceLocale::Read joins the result with the country, and Of makes the final choice, with
 * English for whatever has no interface of its own. The tables are constant and nothing is cached,
 * so the functions here share no changing state.
 */
#include "menus/delivery/device_locale.h"

#include <array>
#include <utility>

#include "hosting/device_country.h"
#include "platform/host/device.h"

namespace quennath::menus {
namespace {

using words::GameLanguage;

// One row of the code table. The view points at a literal, so the table can be built at compile
// time and owns nothing.
struct Known {
  std::string_view Code;
  SystemLanguage Language;
};

// By the two- or three-letter codes that locales use, old spellings included.
constexpr std::array kCodes{
    Known{"af", SystemLanguage::Afrikaans},     Known{"ar", SystemLanguage::Arabic},
    Known{"eu", SystemLanguage::Basque},        Known{"be", SystemLanguage::Belarusian},
    Known{"bg", SystemLanguage::Bulgarian},     Known{"ca", SystemLanguage::Catalan},
    Known{"cs", SystemLanguage::Czech},         Known{"da", SystemLanguage::Danish},
    Known{"nl", SystemLanguage::Dutch},         Known{"en", SystemLanguage::English},
    Known{"et", SystemLanguage::Estonian},      Known{"fo", SystemLanguage::Faroese},
    Known{"fi", SystemLanguage::Finnish},       Known{"fr", SystemLanguage::French},
    Known{"de", SystemLanguage::German},        Known{"el", SystemLanguage::Greek},
    Known{"he", SystemLanguage::Hebrew},        Known{"iw", SystemLanguage::Hebrew},
    Known{"hi", SystemLanguage::Hindi},         Known{"hu", SystemLanguage::Hungarian},
    Known{"is", SystemLanguage::Icelandic},     Known{"id", SystemLanguage::Indonesian},
    Known{"in", SystemLanguage::Indonesian},    Known{"it", SystemLanguage::Italian},
    Known{"ja", SystemLanguage::Japanese},      Known{"ko", SystemLanguage::Korean},
    Known{"lv", SystemLanguage::Latvian},       Known{"lt", SystemLanguage::Lithuanian},
    Known{"no", SystemLanguage::Norwegian},     Known{"nb", SystemLanguage::Norwegian},
    Known{"nn", SystemLanguage::Norwegian},     Known{"pl", SystemLanguage::Polish},
    Known{"pt", SystemLanguage::Portuguese},    Known{"ro", SystemLanguage::Romanian},
    Known{"ru", SystemLanguage::Russian},       Known{"sh", SystemLanguage::SerboCroatian},
    Known{"sr", SystemLanguage::SerboCroatian}, Known{"hr", SystemLanguage::SerboCroatian},
    Known{"bs", SystemLanguage::SerboCroatian}, Known{"sk", SystemLanguage::Slovak},
    Known{"sl", SystemLanguage::Slovenian},     Known{"es", SystemLanguage::Spanish},
    Known{"sv", SystemLanguage::Swedish},       Known{"th", SystemLanguage::Thai},
    Known{"tr", SystemLanguage::Turkish},       Known{"uk", SystemLanguage::Ukrainian},
    Known{"vi", SystemLanguage::Vietnamese},
};

// Searched by value, so the order is free. A language added to the enum needs a row here too, or
// Name reports it as "Unknown".
constexpr std::array kNames{
    std::pair{SystemLanguage::Unknown, std::string_view{"Unknown"}},
    std::pair{SystemLanguage::Afrikaans, std::string_view{"Afrikaans"}},
    std::pair{SystemLanguage::Arabic, std::string_view{"Arabic"}},
    std::pair{SystemLanguage::Basque, std::string_view{"Basque"}},
    std::pair{SystemLanguage::Belarusian, std::string_view{"Belarusian"}},
    std::pair{SystemLanguage::Bulgarian, std::string_view{"Bulgarian"}},
    std::pair{SystemLanguage::Catalan, std::string_view{"Catalan"}},
    std::pair{SystemLanguage::Chinese, std::string_view{"Chinese"}},
    std::pair{SystemLanguage::SimplifiedChinese, std::string_view{"Simplified Chinese"}},
    std::pair{SystemLanguage::TraditionalChinese, std::string_view{"Traditional Chinese"}},
    std::pair{SystemLanguage::Czech, std::string_view{"Czech"}},
    std::pair{SystemLanguage::Danish, std::string_view{"Danish"}},
    std::pair{SystemLanguage::Dutch, std::string_view{"Dutch"}},
    std::pair{SystemLanguage::English, std::string_view{"English"}},
    std::pair{SystemLanguage::Estonian, std::string_view{"Estonian"}},
    std::pair{SystemLanguage::Faroese, std::string_view{"Faroese"}},
    std::pair{SystemLanguage::Finnish, std::string_view{"Finnish"}},
    std::pair{SystemLanguage::French, std::string_view{"French"}},
    std::pair{SystemLanguage::German, std::string_view{"German"}},
    std::pair{SystemLanguage::Greek, std::string_view{"Greek"}},
    std::pair{SystemLanguage::Hebrew, std::string_view{"Hebrew"}},
    std::pair{SystemLanguage::Hindi, std::string_view{"Hindi"}},
    std::pair{SystemLanguage::Hungarian, std::string_view{"Hungarian"}},
    std::pair{SystemLanguage::Icelandic, std::string_view{"Icelandic"}},
    std::pair{SystemLanguage::Indonesian, std::string_view{"Indonesian"}},
    std::pair{SystemLanguage::Italian, std::string_view{"Italian"}},
    std::pair{SystemLanguage::Japanese, std::string_view{"Japanese"}},
    std::pair{SystemLanguage::Korean, std::string_view{"Korean"}},
    std::pair{SystemLanguage::Latvian, std::string_view{"Latvian"}},
    std::pair{SystemLanguage::Lithuanian, std::string_view{"Lithuanian"}},
    std::pair{SystemLanguage::Norwegian, std::string_view{"Norwegian"}},
    std::pair{SystemLanguage::Polish, std::string_view{"Polish"}},
    std::pair{SystemLanguage::Portuguese, std::string_view{"Portuguese"}},
    std::pair{SystemLanguage::Romanian, std::string_view{"Romanian"}},
    std::pair{SystemLanguage::Russian, std::string_view{"Russian"}},
    std::pair{SystemLanguage::SerboCroatian, std::string_view{"Serbo-Croatian"}},
    std::pair{SystemLanguage::Slovak, std::string_view{"Slovak"}},
    std::pair{SystemLanguage::Slovenian, std::string_view{"Slovenian"}},
    std::pair{SystemLanguage::Spanish, std::string_view{"Spanish"}},
    std::pair{SystemLanguage::Swedish, std::string_view{"Swedish"}},
    std::pair{SystemLanguage::Thai, std::string_view{"Thai"}},
    std::pair{SystemLanguage::Turkish, std::string_view{"Turkish"}},
    std::pair{SystemLanguage::Ukrainian, std::string_view{"Ukrainian"}},
    std::pair{SystemLanguage::Vietnamese, std::string_view{"Vietnamese"}},
};

// ASCII only, and independent of the C locale, unlike std::tolower; bytes outside A to Z come back
// unchanged.
constexpr char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Equal apart from ASCII case, over the whole length: "ZH" matches "zh", but "fil" does not match
// "fi".
bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

/// Which writing a Chinese locale names, by its script or, failing that, its country.
SystemLanguage ChineseOf(std::string_view locale) {
  // Drops the encoding and modifier, so that "zh_TW.UTF-8" is read as "zh_TW". With neither
  // present the search gives npos and the whole text is kept.
  const std::string_view rest = locale.substr(0, locale.find_first_of("@."));
  // The script is looked for through all the parts before any country is considered: "zh-Hans-HK"
  // is simplified, although HK alone would make it traditional.
  for (std::size_t at = 0; at < rest.size();) {
    // The last part has no separator after it; the minimum turns npos into the end of the text.
    const std::size_t end = std::min(rest.find_first_of("_-", at), rest.size());
    const std::string_view part = rest.substr(at, end - at);
    if (SameLetters(part, "Hans")) return SystemLanguage::SimplifiedChinese;
    if (SameLetters(part, "Hant")) return SystemLanguage::TraditionalChinese;
    // Steps over the separator. After the last part this lies beyond the end and stops the loop;
    // an empty part between two separators matches neither script and is passed over.
    at = end + 1;
  }
  const auto country = hosting::DeviceCountry::Region(rest);
  // With neither script nor country, as in a bare "zh", the writing stays open instead of being
  // guessed.
  if (!country) return SystemLanguage::Chinese;
  // Compared exactly, in capitals, unlike the script names above. Any other country, such as CN or
  // SG, falls through to simplified.
  if (*country == "TW" || *country == "HK" || *country == "MO")
    return SystemLanguage::TraditionalChinese;
  return SystemLanguage::SimplifiedChinese;
}

}  // namespace

SystemLanguage SystemLanguages::OfLocale(std::string_view locale) {
  // Stops at the first separator of any kind: "pt_BR.UTF-8" and "pt-BR" both give "pt". An empty
  // locale gives an empty code, which no row matches.
  const std::string_view code = locale.substr(0, locale.find_first_of("_-.@"));
  // Comes before the table, which has no row for "zh". The whole locale is passed on, since the
  // code alone has lost the script and the country.
  if (SameLetters(code, "zh")) return ChineseOf(locale);
  // Several codes may lead to one language, as "no", "nb" and "nn" do to Norwegian, but each code
  // has a single row, so the order does not matter.
  for (const Known& known : kCodes)
    if (SameLetters(code, known.Code)) return known.Language;
  return SystemLanguage::Unknown;
}

// The view points into the constant table or at a literal, so it stays valid for the whole run. A
// value with no row gets the same text as Unknown.
std::string_view SystemLanguages::Name(SystemLanguage language) {
  for (const auto& [each, name] : kNames)
    if (each == language) return name;
  return "Unknown";
}

// Asks the host for both parts on each call, so a setting changed since the last call is picked up
// by the next.
DeviceLocale DeviceLocale::Read() {
  return DeviceLocale(SystemLanguages::OfLocale(host::Device::Locale()),
                      hosting::DeviceCountry::Read());
}

GameLanguage DeviceLocale::Of(SystemLanguage system, std::optional<std::string_view> country) {
  switch (system) {
    case SystemLanguage::Spanish: return GameLanguage::Spanish;
    case SystemLanguage::Portuguese:
      // "pt_BR" leads to Brazilian Portuguese; "pt_PT", or Portuguese with no country at all,
      // leads to the European one.
      return country && SameLetters(*country, "BR") ? GameLanguage::BrazilianPortuguese
                                                    : GameLanguage::Portuguese;
    case SystemLanguage::Italian: return GameLanguage::Italian;
    case SystemLanguage::French: return GameLanguage::French;
    case SystemLanguage::German: return GameLanguage::German;
    case SystemLanguage::Dutch: return GameLanguage::Dutch;
    case SystemLanguage::Catalan: return GameLanguage::Catalan;
    case SystemLanguage::Danish: return GameLanguage::Danish;
    case SystemLanguage::Norwegian: return GameLanguage::Norwegian;
    case SystemLanguage::Swedish: return GameLanguage::Swedish;
    case SystemLanguage::Icelandic: return GameLanguage::Icelandic;
    case SystemLanguage::Russian: return GameLanguage::Russian;
    case SystemLanguage::Japanese: return GameLanguage::Japanese;
    case SystemLanguage::Korean: return GameLanguage::Korean;
    // All three share one interface language, so a device set to traditional Chinese also gets the
    // simplified texts.
    case SystemLanguage::Chinese:
    case SystemLanguage::SimplifiedChinese:
    case SystemLanguage::TraditionalChinese: return GameLanguage::SimplifiedChinese;
    // Takes in Unknown and the languages that have no case above, Polish for example. A new
    // interface language needs its own case, or its speakers keep getting English.
    default: return GameLanguage::English;
  }
}

std::string DeviceLocale::Printed() const {
  return std::string(SystemLanguages::Name(Language)) + " in " + Country.value_or("no country");
}

}  // namespace quennath::menus
