/*
 * Connects the settings to the platform's window and mixer. Running bundles the two adapters with
 * the given volume, and the adapters keep no state, forwarding to static services instead. Making
 * the bundle already declares the mixer's buses, before a level is set through it.
 */
#include "menus/settings/settings_targets.h"

#include <string>

#include "menus/settings/settings_store.h"
#include "platform/audio/mixer.h"
#include "platform/math/geometry.h"

namespace quennath::menus {

SettingsTargets SettingsTargets::Running(scene::Handle<scene::PostVolume> volume) {
  return {.Volume = volume,
          .Mixer = std::make_shared<MixerLevels>(),
          .Display = std::make_shared<ScreenDisplay>()};
}

std::vector<host::Resolution> ScreenDisplay::Resolutions() const {
  return host::Window::Resolutions();
}

host::Resolution ScreenDisplay::Current() const { return host::Window::CurrentResolution(); }

void ScreenDisplay::Set(int width, int height, host::WindowMode mode) {
  if (!Resizable(host::Device::Platform())) return;
  host::Window::SetResolution(Int2(width, height), mode);
}

MixerLevels::MixerLevels() {
  // Each bus is declared with the settings store's own parameter name, because Set takes a
  // parameter and not a bus name.
  audio::Mixer::AddBus(std::string(MusicBus), std::string(SettingsStore::MusicParameter));
  audio::Mixer::AddBus(std::string(EffectsBus), std::string(SettingsStore::SoundEffectsParameter));
}

bool MixerLevels::Set(std::string_view parameter, float decibels) {
  return audio::Mixer::Set(parameter, decibels);
}

}  // namespace quennath::menus
