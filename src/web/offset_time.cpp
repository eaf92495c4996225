/*
 * Converts between ISO 8601 text and a UTC moment paired with an offset. Parse walks the text once
 * with a Cursor, through date, optional time and offset, and gives up at the first piece that
 * doesn't fit. The offset comes from ReadOffset or, when the text has already ended, from
 * LocalOffsetAt. ToString adds the offset back before it formats. Equality compares both fields,
 * so 12:00Z and 14:00+02:00 of one day are unequal though they are the same moment.
 */
#include "web/offset_time.h"

#include <time.h>

#include <algorithm>
#include <cstdint>
#include <ostream>

#include <fmt/format.h>

namespace quennath::web {
namespace {

using namespace std::chrono;

constexpr int kLargestOffsetMinutes = 14 * 60;

// The clock holds some 292 years on each side of 1970. A date beyond them, such as a server's
// "never" written as 9999-12-31, stands on the last day that the clock holds whole, with room left
// for the time of day and the offset.
constexpr sys_days kEarliestDay =
    ceil<days>(time_point<system_clock, system_clock::duration>::min()) + days(2);
// With a clock of 64-bit nanoseconds, the maximum falls on 2262-04-11 and this is 2262-04-09. The
// last time of day at offset -14:00 lies just under 38 hours after its midnight, within the 48
// left free.
constexpr sys_days kLatestDay =
    floor<days>(time_point<system_clock, system_clock::duration>::max()) - days(2);

/// Reads left to right; every step says whether what it wanted was there.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}

  bool AtEnd() const { return text_.empty(); }

  bool Skip(char wanted) {
    if (text_.empty() || text_.front() != wanted) return false;
    text_.remove_prefix(1);
    return true;
  }

  bool SkipAny(std::string_view wanted) {
    if (text_.empty() || wanted.find(text_.front()) == std::string_view::npos) return false;
    text_.remove_prefix(1);
    return true;
  }

  char Peek() const { return text_.empty() ? '\0' : text_.front(); }

  /// Exactly `count` digits.
  std::optional<int> Digits(int count) {
    // The text is shortened only after all the digits have passed, so a failed read leaves the
    // cursor where it was.
    if (text_.size() < static_cast<std::size_t>(count)) return std::nullopt;
    int value = 0;
    for (int index = 0; index < count; ++index) {
      const char c = text_[static_cast<std::size_t>(index)];
      if (c < '0' || c > '9') return std::nullopt;
      value = value * 10 + (c - '0');
    }
    text_.remove_prefix(static_cast<std::size_t>(count));
    return value;
  }

  /// One or more digits of a fraction, as nanoseconds; digits past the ninth are dropped.
  std::optional<nanoseconds> Fraction() {
    std::int64_t value = 0;
    int digits = 0;
    while (!text_.empty() && text_.front() >= '0' && text_.front() <= '9') {
      // Later digits are still consumed below, or they would stand in the way of the offset that
      // follows.
      if (digits < 9) {
        value = value * 10 + (text_.front() - '0');
        ++digits;
      }
      text_.remove_prefix(1);
    }
    if (digits == 0) return std::nullopt;
    // Scales to nanoseconds: ".5" reads as 5 with one digit, and eight more steps make it
    // 500000000.
    for (int index = digits; index < 9; ++index) value *= 10;
    return nanoseconds(value);
  }

 private:
  std::string_view text_;
};

/// The device's offset from UTC at a local time of day.
minutes LocalOffsetAt(sys_seconds asIfUtc) {
  // The wall-clock time is first treated as UTC, then its same fields are read as local time. At
  // UTC+2, 12:00 gives a naive 12:00 UTC and an actual 10:00 UTC, so the difference is +120
  // minutes.
  const time_t naive = system_clock::to_time_t(asIfUtc);
  tm local{};
  gmtime_r(&naive, &local);
  // Lets mktime work out whether daylight saving applies. The zero left by gmtime_r would mean
  // standard time, an hour off in most zones' summers.
  local.tm_isdst = -1;
  const time_t actual = mktime(&local);
  if (actual == static_cast<time_t>(-1)) return minutes(0);
  return duration_cast<minutes>(seconds(naive - actual));
}

std::optional<minutes> ReadOffset(Cursor& cursor) {
  if (cursor.SkipAny("Zz")) return minutes(0);
  // Peeked before it is skipped, because SkipAny doesn't tell which character it took.
  const char sign = cursor.Peek();
  if (!cursor.SkipAny("+-")) return std::nullopt;
  const auto hours = cursor.Digits(2);
  if (!hours) return std::nullopt;
  int minutesPart = 0;
  if (!cursor.AtEnd()) {
    cursor.Skip(':');
    const auto read = cursor.Digits(2);
    if (!read || *read > 59) return std::nullopt;
    minutesPart = *read;
  }
  // The hours have no check of their own; the total covers them. "+14:00" makes 840 and passes,
  // "+14:01" makes 841 and is refused.
  const int total = *hours * 60 + minutesPart;
  if (total > kLargestOffsetMinutes) return std::nullopt;
  return minutes(sign == '-' ? -total : total);
}

}  // namespace

std::optional<OffsetTime> OffsetTime::Parse(std::string_view text) {
  Cursor cursor(text);
  const auto yearNumber = cursor.Digits(4);
  if (!yearNumber || !cursor.Skip('-')) return std::nullopt;
  const auto monthNumber = cursor.Digits(2);
  if (!monthNumber || !cursor.Skip('-')) return std::nullopt;
  const auto dayNumber = cursor.Digits(2);
  if (!dayNumber) return std::nullopt;
  const year_month_day date{year(*yearNumber), month(static_cast<unsigned>(*monthNumber)),
                            day(static_cast<unsigned>(*dayNumber))};
  // Has to come before the conversion to sys_days, which would carry 2026-02-30 over into March
  // instead of refusing it.
  if (!date.ok()) return std::nullopt;

  nanoseconds timeOfDay{0};
  if (cursor.SkipAny("Tt ")) {
    const auto hour = cursor.Digits(2);
    if (!hour || *hour > 23 || !cursor.Skip(':')) return std::nullopt;
    const auto minute = cursor.Digits(2);
    if (!minute || *minute > 59) return std::nullopt;
    int second = 0;
    nanoseconds fraction{0};
    // Seconds may be left out, as in "12:30Z"; a fraction is looked for only after them.
    if (cursor.Skip(':')) {
      const auto read = cursor.Digits(2);
      if (!read || *read > 59) return std::nullopt;
      second = *read;
      if (cursor.SkipAny(".,")) {
        const auto readFraction = cursor.Fraction();
        if (!readFraction) return std::nullopt;
        fraction = *readFraction;
      }
    }
    timeOfDay = hours(*hour) + minutes(*minute) + seconds(second) + fraction;
  }

  // Clamped while still counted in days, since the year 9999 does not fit a 64-bit count of
  // nanoseconds. The time of day is kept, even on a clamped date.
  const sys_time<nanoseconds> local =
      std::clamp(sys_days(date), kEarliestDay, kLatestDay) + timeOfDay;
  minutes offset{0};
  if (cursor.AtEnd()) {
    offset = LocalOffsetAt(floor<seconds>(local));
  } else {
    const auto read = ReadOffset(cursor);
    // Text left over after the offset makes the whole reading fail.
    if (!read || !cursor.AtEnd()) return std::nullopt;
    offset = *read;
  }
  return OffsetTime{.Utc = time_point_cast<system_clock::duration>(local - offset),
                    .Offset = offset};
}

std::string OffsetTime::ToString() const {
  const auto local = time_point_cast<nanoseconds>(Utc) + Offset;
  // Floor, not truncation, so that times before 1970 stay on their own day: 1969-12-31T23:00 gives
  // that day and 23 hours, not 1970-01-01 and minus one.
  const auto midnight = floor<days>(local);
  const year_month_day date(midnight);
  const hh_mm_ss time(local - midnight);
  // Units of 100 nanoseconds fill the seven digits: half a second is 500000000 / 100 = 5000000.
  const auto ticks = time.subseconds().count() / 100;
  // The sign is printed separately, so -90 minutes becomes 90 and then "-01:30"; dividing the
  // negative value would put a minus in both parts.
  const auto offset = Offset.count() < 0 ? -Offset.count() : Offset.count();
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}{}{:02}:{:02}",
                     static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                     static_cast<unsigned>(date.day()), time.hours().count(),
                     time.minutes().count(), time.seconds().count(), ticks,
                     Offset.count() < 0 ? '-' : '+', offset / 60, offset % 60);
}

std::ostream& operator<<(std::ostream& stream, const OffsetTime& time) {
  return stream << time.ToString();
}

}  // namespace quennath::web
