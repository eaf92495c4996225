#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/host/device.h"
#include "platform/host/window.h"
#include "platform/scene/handle.h"
#include "platform/scene/post_volume.h"

namespace quennath::menus {

/// The display as the settings see it. Main thread.
class IDisplay {
 public:
  virtual ~IDisplay() = default;
  /// The full-screen resolutions on offer, in the display's own order.
  virtual std::vector<host::Resolution> Resolutions() const = 0;
  /// The resolution shown now.
  virtual host::Resolution Current() const = 0;
  virtual void Set(int width, int height, host::WindowMode mode) = 0;
};

/// The audio mixer as the settings see it. Main thread.
class IMixer {
 public:
  virtual ~IMixer() = default;
  /// Sets an exposed level; false when the mixer exposes no parameter of that name.
  virtual bool Set(std::string_view parameter, float decibels) = 0;
};

/// What the settings act on besides the process's own services. Made by the owner of a settings
/// store, which keeps it for its life.
struct SettingsTargets {
  /// Carries the brightness in its colour adjustments; may be absent.
  scene::Handle<scene::PostVolume> Volume;
  /// May be absent.
  std::shared_ptr<IMixer> Mixer;
  /// Required.
  std::shared_ptr<IDisplay> Display;

  /// The program's own window and mixer, with `volume` if there is one.
  static SettingsTargets Running(scene::Handle<scene::PostVolume> volume = {});
};

/// The window's display. On a phone the system owns the screen, and `Set` changes nothing.
class ScreenDisplay final : public IDisplay {
 public:
  std::vector<host::Resolution> Resolutions() const override;
  host::Resolution Current() const override;
  void Set(int width, int height, host::WindowMode mode) override;

  /// False on Android and iOS.
  static bool Resizable(host::Platform platform) { return !host::IsPhone(platform); }
};

/// The platform's mixer, with the two buses whose levels the settings set: music, and the sound
/// board's effects. Declaring them here lets a level hold before anything plays through them.
class MixerLevels final : public IMixer {
 public:
  static constexpr std::string_view MusicBus = "Music";
  static constexpr std::string_view EffectsBus = "Effects";

  MixerLevels();
  bool Set(std::string_view parameter, float decibels) override;
};

}  // namespace quennath::menus
