#pragma once

#include <string_view>

#include "platform/ui/style_values.h"

namespace quennath::presentation {

/// The pictures that ship with the game, found by their keys in the resource index. Main thread.
class Pictures {
 public:
  /// The SVG or PNG resource at `path`, or no picture when the index holds none.
  static ui::Picture Resource(std::string_view path);

  /// The avatar named `name` under "Menus/avatars/", when the name is a plain file name and the
  /// index holds it. A name that came from a server is only ever a key into that one folder of
  /// the index: one with a separator or a dot segment finds nothing.
  static ui::Picture Avatar(std::string_view name);
};

}  // namespace quennath::presentation
