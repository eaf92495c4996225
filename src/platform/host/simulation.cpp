/*
 * Holds the one device profile that the platform layer answers as, behind a mutex. The first
 * access builds it from the environment variable. Each SimulatedDevice saves the profile it finds,
 * installs its own through Change and puts the saved one back when it ends. They must therefore
 * end in the reverse order of their making, or an older profile returns while a newer device still
 * exists.
 */
#include "platform/host/simulation.h"

#include <array>
#include <mutex>
#include <string_view>
#include <utility>

#include "core/log.h"
#include "platform/host/detail/environment.h"
#include "platform/host/window.h"

namespace quennath::host {
namespace {

constexpr std::array<std::pair<std::string_view, Platform>, 5> kPlatformNames{{
    {"linux", Platform::Linux},
    {"windows", Platform::Windows},
    {"macos", Platform::MacOs},
    {"android", Platform::Android},
    {"ios", Platform::Ios},
}};

Platform PlatformOfTheEnvironment() {
  const auto asked = Environment("QUENNATH_PLATFORM");
  if (!asked) return Platform::Linux;
  // The match is exact, so "iOS" or "Android" ends in the warning and Linux.
  for (const auto& [name, platform] : kPlatformNames)
    if (name == *asked) return platform;
  log::Warning("QUENNATH_PLATFORM is \"{}\", which is not android, ios, macos or windows.", *asked);
  return Platform::Linux;
}

struct ProfileInForce {
  std::mutex Mutex;
  DeviceProfile Profile = DeviceProfile::Of(PlatformOfTheEnvironment());
};

/// Outside `ProcessState`, because a reset does not change which device this is.
ProfileInForce& InForce() {
  // Never freed, so code that still asks during static destruction finds a live mutex and profile.
  static ProfileInForce& inForce = *new ProfileInForce;
  return inForce;
}

}  // namespace

/// The phones have 1.5 pixels to a density-independent one, so that they fit on a desktop.
DeviceProfile DeviceProfile::Of(host::Platform platform) {
  if (!IsPhone(platform)) return {.Platform = platform};
  DeviceProfile phone{.Platform = platform,
                      .Dpi = 240,
                      .KeyboardShare = 0.55f,
                      .MouseIsTouch = true,
                      .MemoryMegabytes = 6144};
  if (platform == host::Platform::Android) {
    phone.ScreenSize = {1344, 620};
    phone.Insets = {.Left = 48};
    // Centred on the short edge, (620 - 48) / 2 = 286, and inside the left inset of 48.
    phone.Cutouts = {{0, 286, 48, 48}};
  } else {
    phone.ScreenSize = {1278, 590};
    phone.Insets = {.Left = 88, .Right = 88, .Bottom = 32};
    phone.Cutouts = {{16, 201, 56, 188}};
  }
  return phone;
}

SimulatedDevice::SimulatedDevice(DeviceProfile profile) : previous_(Current()) {
  Change(std::move(profile));
}

SimulatedDevice::~SimulatedDevice() {
  log::Contain("Ending a simulated device", [this] { Change(std::move(previous_)); });
}

void SimulatedDevice::Change(DeviceProfile profile) {
  // Read before the profile is moved from.
  const Int2 size = profile.ScreenSize;
  {
    // Released before the window is asked: PixelSize can call Current, which takes this same
    // non-recursive mutex.
    const std::lock_guard lock(InForce().Mutex);
    InForce().Profile = std::move(profile);
  }
  // Also replaces a size left by an earlier Resize, which would otherwise hide the new profile's.
  if (Window::PixelSize() != size) Window::Resize(size);
}

DeviceProfile SimulatedDevice::Current() {
  const std::lock_guard lock(InForce().Mutex);
  return InForce().Profile;
}

bool SimulatedDevice::MouseIsTouch() {
  const std::lock_guard lock(InForce().Mutex);
  return InForce().Profile.MouseIsTouch;
}

}  // namespace quennath::host
