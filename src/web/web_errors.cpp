#include "web/web_errors.h"

#include <utility>

#include <fmt/format.h>

namespace quennath::web {

WebRefusedException::WebRefusedException(int status, std::string code,
                                         std::optional<std::chrono::milliseconds> retryAfter)
    : Error(fmt::format("the web server refused with `{}` ({})", code, status)),
      status_(status),
      code_(std::move(code)),
      retryAfter_(retryAfter) {}

}  // namespace quennath::web
