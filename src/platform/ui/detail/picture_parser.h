#pragma once

#include <string_view>

#include "platform/ui/style_values.h"

namespace quennath::ui::detail {

/// `none`, a gradient, or a `resource("…")`, which it loads. Throws `SyntaxError`.
Picture ParsePicture(std::string_view text);

}  // namespace quennath::ui::detail
