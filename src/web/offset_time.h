#pragma once

#include <chrono>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "core/clock.h"

namespace quennath::web {

/// A moment, with the offset from UTC in which the web server wrote it. An immutable value.
struct OffsetTime {
  /// ISO 8601 as the web API writes it: a date, optionally "T" and a time of day with seconds and a
  /// fraction, then "Z" or an offset as +hh:mm, +hhmm or +hh. A text without an offset is in the
  /// device's local time. None for anything else. A date beyond the some 292 years on each side of
  /// 1970 that the clock holds, such as a "never" of 9999-12-31, stands on the clock's last (or
  /// first) whole day.
  static std::optional<OffsetTime> Parse(std::string_view text);

  /// As 2026-03-01T12:00:00.0000000+00:00: the local time of the offset, seven digits of fraction.
  std::string ToString() const;

  bool operator==(const OffsetTime&) const = default;

  UtcTime Utc;
  std::chrono::minutes Offset{0};
};

std::ostream& operator<<(std::ostream& stream, const OffsetTime& time);

}  // namespace quennath::web

template <>
struct fmt::formatter<quennath::web::OffsetTime> : fmt::formatter<fmt::string_view> {
  template <class Context>
  auto format(const quennath::web::OffsetTime& time, Context& context) const {
    return fmt::formatter<fmt::string_view>::format(time.ToString(), context);
  }
};
