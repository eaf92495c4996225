#pragma once

#include <string_view>

#include "platform/ui/style_values.h"

namespace quennath::ui {
class Element;
}

namespace quennath::menus {

/// A player's portrait, by the avatar key that the web API's player and seat records carry, and
/// the badges that wear one: the dashboard's badge and avatar tiles, the matchmaking screen's
/// badge and seats.
///
/// Static, no state; main thread. Nothing is cached: every call loads the resource again.
class Avatars {
 public:
  static constexpr std::string_view Folder = "Menus/avatars/";
  /// The element inside a badge that shows the portrait.
  static constexpr std::string_view FaceName = "avatar";

  /// The portrait under `Folder` named by the key unchanged, or no picture. An empty key gives
  /// none quietly; a key without a portrait warns at every call. A key is only ever a name in
  /// that one folder: one holding a separator or naming a dot segment finds nothing.
  static ui::Picture Portrait(std::string_view key);

  /// Shows the key's portrait in the badge's "avatar" element, or gives that element's background
  /// back to the style sheet when there is none, so that a badge never keeps a portrait it wore
  /// before. A badge without an "avatar" element is left as it is.
  static void Wear(ui::Element& badge, std::string_view key);
};

}  // namespace quennath::menus
