#pragma once

#include <string_view>

#include "platform/ui/style_values.h"

namespace quennath::presentation::detail {

/// The SVG or PNG resource at `path`, or no picture when the index holds none.
ui::Picture ResourcePicture(std::string_view path);

/// The avatar named `name` under "Menus/avatars/", when the name is a plain file name and the
/// index holds it. A name that came from a server is only ever a key into that one folder of the
/// index: one with a separator or a dot segment finds nothing.
ui::Picture AvatarPicture(std::string_view name);

}  // namespace quennath::presentation::detail
