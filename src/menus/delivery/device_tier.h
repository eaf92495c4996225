#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/host/device.h"
#include "platform/host/window.h"

namespace quennath::menus {

/// How much drawing a device can take.
enum class Tier : std::int32_t { Low = 0, Standard = 1 };

/// Sorts the device into a performance tier, for the loading screens' flying cards, the start-up
/// warm-up and the start-up timing line. Static; the override is process state, set and read on
/// the main thread.
class DeviceTier {
 public:
  static constexpr int LowMemoryMegabytes = 5000;

  /// `Override` when set, else `Of` the running device; worked out on every call.
  static Tier Current();
  static bool Low() { return Current() == Tier::Low; }

  /// Desktops are standard; a phone with less than `LowMemoryMegabytes` is low, and so is an
  /// Android phone with more that draws through OpenGL ES 3.
  static Tier Of(host::Platform platform, int memoryMegabytes, host::GraphicsApi api);

  static std::optional<Tier> Override();
  static void SetOverride(std::optional<Tier> tier);

  /// "low" or "standard", the word of the logs.
  static std::string_view Named(Tier tier);
};

}  // namespace quennath::menus
