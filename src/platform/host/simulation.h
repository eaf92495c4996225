#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/device.h"
#include "platform/math/geometry.h"

namespace quennath::host {

/// Pixels that the safe area keeps clear of each edge of the screen.
struct SafeInsets {
  float Left = 0;
  float Top = 0;
  float Right = 0;
  float Bottom = 0;
};

/// A device for the platform layer to answer as. What is left empty is the real machine's.
struct DeviceProfile {
  /// A typical device of its kind; the phones are held sideways, with the camera on the left.
  static DeviceProfile Of(host::Platform platform);

  host::Platform Platform = host::Platform::Linux;
  Int2 ScreenSize{1344, 840};
  std::optional<float> Dpi;
  SafeInsets Insets;
  /// In screen pixels from the bottom-left corner.
  std::vector<Rect> Cutouts;
  /// How much of the screen's height the on-screen keyboard covers; 0 when there is none.
  float KeyboardShare = 0;
  /// The mouse's primary button is a finger, and nothing hovers.
  bool MouseIsTouch = false;

  std::optional<int> MemoryMegabytes;
  std::optional<std::string> Locale;
  std::optional<std::string> Identifier;
  /// Holds the data and cache folders, in place of the user's own.
  std::optional<std::filesystem::path> Storage;
};

/// While one exists, the platform layer answers as its device; otherwise as the one that
/// QUENNATH_PLATFORM names, if any. It outlives `ProcessState::Reset`, as a device outlives a
/// restart. Made and destroyed on the main thread; the newest holds.
class SimulatedDevice {
 public:
  explicit SimulatedDevice(DeviceProfile profile);
  ~SimulatedDevice();
  SimulatedDevice(const SimulatedDevice&) = delete;
  SimulatedDevice& operator=(const SimulatedDevice&) = delete;

  /// Becomes `profile`, as when a phone is turned. An open window takes its screen size.
  void Change(DeviceProfile profile);

  /// The profile in force. Any thread.
  static DeviceProfile Current();
  /// The one fact that every frame asks for, without a copy of the profile.
  static bool MouseIsTouch();

 private:
  DeviceProfile previous_;
};

}  // namespace quennath::host
