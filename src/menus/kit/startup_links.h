#pragma once

#include <functional>
#include <optional>
#include <string>

namespace quennath::menus {

/// Holds a deep link that the desktop delivers before the menus exist (a provider's return link
/// that launched the program, say) until the menu shell takes it.
///
/// Main thread. Static: the boot scene listens when it wakes, the menu shell's landing step hands
/// the held link over once it listens for links itself.
class StartupLinks {
 public:
  /// Starts holding the links that the platform's deep-link activation raises.
  static void Listen();
  static bool Listening();
  /// Holds `url`, in place of any link held before.
  static void Keep(std::string url);
  /// Stops holding and gives the held link, if there is one, to `handle`. Whoever takes over
  /// subscribes to the activation first, so that no link falls between the two.
  static void HandOver(const std::function<void(const std::string&)>& handle);

  static const std::optional<std::string>& Held();
};

}  // namespace quennath::menus
