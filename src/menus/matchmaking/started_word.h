#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "core/clock.h"
#include "words/duel/narration.h"

namespace quennath::menus {

/// A time zone as the menus need one: its offset from UTC at a moment.
using TimeZone = std::function<std::chrono::minutes(UtcTime)>;

/// The device's own zone, daylight saving included.
TimeZone LocalZone();

/// When a duel started, in `zone` and the interface language: "14:05" on the day of `now`, and
/// otherwise the day and month on a line above the time ("3 MAR\n14:05"; the culture's month and
/// day in Japanese, Korean and Simplified Chinese). An empty `zone` is an `ArgumentError`.
std::string StartedWord(UtcTime start, const TimeZone& zone, UtcTime now);
/// The same in `language`.
std::string StartedWord(UtcTime start, const TimeZone& zone, UtcTime now,
                        words::GameLanguage language);

}  // namespace quennath::menus
