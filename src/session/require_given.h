#pragma once

#include <string_view>

#include <fmt/format.h>

#include "core/errors.h"

namespace quennath::session {

/// Throws `ArgumentError` naming `parameter` unless it was `given`, that is, not null.
inline void RequireGiven(bool given, std::string_view parameter) {
  if (!given) throw ArgumentError(parameter, fmt::format("the {} is missing", parameter));
}

}  // namespace quennath::session
