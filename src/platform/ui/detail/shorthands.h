#pragma once

#include <string_view>
#include <vector>

#include "platform/ui/inline_style.h"
#include "platform/ui/style_properties.h"

namespace quennath::ui::detail {

/// An empty value stands for `inherit`.
using Settings = std::vector<InlineStyle::Entry>;

/// The property of that name, or those of the shorthand; none for an unknown name.
std::vector<PropertyId> PropertiesNamed(std::string_view name);

/// What `name: value` sets. Throws `SyntaxError`.
Settings Expand(std::string_view name, std::string_view value);

}  // namespace quennath::ui::detail
