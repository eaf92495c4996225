#pragma once

#include <string>
#include <string_view>

#include <fmt/core.h>

#include "core/errors.h"

namespace quennath::ui {

/// A line of a style sheet or a layout document.
struct SourceLine {
  std::string File;
  int Line = 1;
};

/// A mistake in a style sheet or a layout document: "styles/login.css:12: there is no property x".
class SourceError : public Error {
 public:
  SourceError(const SourceLine& where, std::string_view mistake)
      : Error(fmt::format("{}:{}: {}", where.File, where.Line, mistake)) {}
};

}  // namespace quennath::ui
