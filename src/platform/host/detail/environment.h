#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace quennath::host {

/// None for a variable that is unset or empty.
inline std::optional<std::string> Environment(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return std::nullopt;
  return value;
}

}  // namespace quennath::host
