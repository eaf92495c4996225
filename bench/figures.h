#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/clock.h"

namespace quennath::bench {

/// Declared at namespace scope, it adds a measurement to the program. `measure` reports the figures
/// whose names start with `prefix`, and runs only when one of them may be wanted.
struct Measurement {
  Measurement(std::string prefix, std::function<void()> measure);
};

/// Whether any figure whose name starts with `prefix` was asked for.
bool MayBeWanted(std::string_view prefix);
void Report(std::string_view name, double value);

/// The time of one call of `work`, repeated until the answer is steady.
Seconds TimePerCall(const std::function<void()>& work);
/// The time of a single call by the wall, whoever drives the `Clock`.
Seconds TimeOnce(const std::function<void()>& work);

double Median(std::vector<double> values);

}  // namespace quennath::bench
