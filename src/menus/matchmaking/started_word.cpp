/*
 * Turns a duel's start into the words of a list entry. Both the start and the current moment go
 * through the same zone, so "today" means the viewer's calendar day and not the UTC one. The
 * shorter overload only looks up the interface language and passes it on. The date then comes from
 * a whole pattern where the language has one, and from the month table otherwise.
 */
#include "menus/matchmaking/started_word.h"

#include <array>
#include <ctime>
#include <string_view>

#include <fmt/format.h>

#include "core/errors.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {
namespace {

using namespace std::chrono;
using words::GameLanguage;

using Months = std::array<std::string_view, 12>;

/// Each culture's abbreviated month names, upper-cased in that culture, without their full stops.
/// In the order of `GameLanguage`; the three languages that write a month and day pattern instead
/// have none.
constexpr std::array<Months, words::kLanguageCount> kMonths{{
    {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"},
    {"ENE", "FEB", "MAR", "ABR", "MAY", "JUN", "JUL", "AGO", "SEPT", "OCT", "NOV", "DIC"},
    {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"},
    {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"},
    {"GEN", "FEB", "MAR", "APR", "MAG", "GIU", "LUG", "AGO", "SET", "OTT", "NOV", "DIC"},
    {"JANV", "FÉVR", "MARS", "AVR", "MAI", "JUIN", "JUIL", "AOÛT", "SEPT", "OCT", "NOV", "DÉC"},
    {"JAN", "FEB", "MÄRZ", "APR", "MAI", "JUNI", "JULI", "AUG", "SEPT", "OKT", "NOV", "DEZ"},
    {"JAN", "FEB", "MRT", "APR", "MEI", "JUN", "JUL", "AUG", "SEP", "OKT", "NOV", "DEC"},
    {"GEN", "FEBR", "MARÇ", "ABR", "MAIG", "JUNY", "JUL", "AG", "SET", "OCT", "NOV", "DES"},
    {"JAN", "FEB", "MAR", "APR", "MAJ", "JUN", "JUL", "AUG", "SEP", "OKT", "NOV", "DEC"},
    {"JAN", "FEB", "MAR", "APR", "MAI", "JUN", "JUL", "AUG", "SEP", "OKT", "NOV", "DES"},
    {"JAN", "FEB", "MARS", "APR", "MAJ", "JUNI", "JULI", "AUG", "SEP", "OKT", "NOV", "DEC"},
    {"JAN", "FEB", "MAR", "APR", "MAÍ", "JÚN", "JÚL", "ÁGÚ", "SEP", "OKT", "NÓV", "DES"},
    {"ЯНВ", "ФЕВР", "МАРТ", "АПР", "МАЙ", "ИЮНЬ", "ИЮЛЬ", "АВГ", "СЕНТ", "ОКТ", "НОЯБ", "ДЕК"},
    {},
    {},
    {},
}};

/// The month and day patterns of Japanese, Korean and Simplified Chinese.
std::string_view MonthDay(GameLanguage language) {
  // An empty result means the language has no pattern and sends the caller to `kMonths`. A
  // language whose row there is empty needs a case here, or its month would come out blank.
  switch (language) {
    case GameLanguage::Korean: return "{}월 {}일";
    case GameLanguage::Japanese:
    case GameLanguage::SimplifiedChinese: return "{}月{}日";
    default: return {};
  }
}

local_time<minutes> InZone(UtcTime moment, const TimeZone& zone) {
  // Floor drops the seconds and rounds down before 1970 too, so 14:05:59 reads 14:05. The zone is
  // still asked about the exact moment.
  const sys_time<minutes> utc = floor<minutes>(moment);
  return local_time<minutes>((utc + zone(moment)).time_since_epoch());
}

}  // namespace

TimeZone LocalZone() {
  return [](UtcTime moment) {
    const std::time_t seconds = system_clock::to_time_t(moment);
    // `localtime_r` fills this local struct instead of a shared one, so calls on different threads
    // do not overwrite each other's result.
    std::tm local{};
    localtime_r(&seconds, &local);
    // `tm_gmtoff` counts seconds east of UTC, so 3600 becomes 60 minutes and zones west of UTC
    // come out negative.
    return duration_cast<minutes>(std::chrono::seconds(local.tm_gmtoff));
  };
}

std::string StartedWord(UtcTime start, const TimeZone& zone, UtcTime now) {
  return StartedWord(start, zone, now, words::MenuWords::Language());
}

std::string StartedWord(UtcTime start, const TimeZone& zone, UtcTime now, GameLanguage language) {
  if (!zone) throw ArgumentError("zone", "A start is told in a time zone.");
  const local_time<minutes> started = InZone(start, zone);
  const local_days startDay = floor<days>(started);
  const hh_mm_ss clock{started - startDay};
  const std::string time =
      fmt::format("{:02}:{:02}", clock.hours().count(), clock.minutes().count());
  // With a zone of +60 minutes, a start at 23:30 UTC seen at 00:10 UTC falls at 00:30 and 01:10 of
  // one local day, so only "00:30" is returned.
  if (startDay == floor<days>(InZone(now, zone))) return time;
  const year_month_day date{startDay};
  const auto month = static_cast<unsigned>(date.month());
  const auto day = static_cast<unsigned>(date.day());
  if (const std::string_view pattern = MonthDay(language); !pattern.empty())
    return fmt::format(fmt::runtime(pattern), month, day) + "\n" + time;
  const auto index = static_cast<std::size_t>(language);
  // A language value past the table takes the first row instead of reading out of bounds.
  const Months& names = index < kMonths.size() ? kMonths[index] : kMonths[0];
  // Months count from 1 and the array from 0, so March, month 3, reads `names[2]`.
  return fmt::format("{} {}\n{}", day, names[month - 1], time);
}

}  // namespace quennath::menus
