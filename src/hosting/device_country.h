#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/math/geometry.h"

namespace quennath::hosting {

/// The device's two-letter country code, read from its locale. Any thread.
class DeviceCountry {
 public:
  /// `Region(Platform())`; none, with a warning, when the locale cannot be read.
  static std::optional<std::string> Read();
  /// The device's locale as the system spells it, "pt_BR.UTF-8"; on Android, Java's default
  /// locale, "pt_BR".
  static std::string Platform();
  /// The country of a locale: "en_US" and "pt-br" give "US" and "BR", a lone "US" gives "US", and
  /// a lone "us" or "USA" gives none.
  static std::optional<std::string> Region(std::string_view locale);
};

/// Where a cursor falls in a frame that is shown letterboxed in a window. Main thread.
class WindowsCursor {
 public:
  /// The start-up hook that runs as soon as the program is loaded, before the lifecycle's. The
  /// window's own pointer mapping serves every build here, so it has nothing to install.
  static void Install();
  /// `client` in pixels of the window's client area from its top-left corner; the point in the
  /// `rendered` frame from its bottom-left corner, or none in the bars or outside.
  static std::optional<Vec2> OnScreen(Vec2 client, Vec2 window, Vec2 rendered);
};

}  // namespace quennath::hosting
