/*
 * Keeps the bus levels, the listener's volume and the pause in the process state. A change to any
 * of the three is stored first and then passed to the current sound device, so that sounds already
 * playing take it up; without a device it is only stored.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/process_state.h"
#include "platform/audio/detail/sound_device.h"

namespace quennath::audio {
namespace {

struct Bus {
  std::string Name;
  std::string Parameter;
  float Decibels = 0;
};

struct Levels {
  std::vector<Bus> Buses;
  float ListenerVolume = 1;
  bool Paused = false;
};

Levels& State() { return ProcessState::Get<Levels>(); }

Bus* FindBus(std::string Bus::* key, std::string_view value) {
  for (Bus& bus : State().Buses)
    if (bus.*key == value) return &bus;
  return nullptr;
}

void ReachPlayingSounds() {
  if (SoundDevice* device = SoundDevice::Current()) device->FollowMixer();
}

}  // namespace

void Mixer::AddBus(std::string name, std::string parameter) {
  Bus* bus = FindBus(&Bus::Name, name);
  // Adding a bus may move the others in memory, so a `Bus*` must not be kept across this call.
  if (!bus) bus = &State().Buses.emplace_back(Bus{.Name = std::move(name)});
  bus->Parameter = std::move(parameter);
}

bool Mixer::Set(std::string_view parameter, float decibels) {
  Bus* bus = FindBus(&Bus::Parameter, parameter);
  if (!bus) return false;
  bus->Decibels = decibels;
  ReachPlayingSounds();
  return true;
}

std::optional<float> Mixer::Get(std::string_view parameter) {
  const Bus* bus = FindBus(&Bus::Parameter, parameter);
  if (!bus) return std::nullopt;
  return bus->Decibels;
}

void Mixer::SetListenerVolume(float volume) {
  // NaN fails the comparison and becomes 0, as negative volumes do; 1.5 becomes 1.
  State().ListenerVolume = volume > 0 ? std::min(volume, 1.f) : 0;
  ReachPlayingSounds();
}

float Mixer::ListenerVolume() { return State().ListenerVolume; }

float Mixer::Gain(std::string_view bus) {
  const Bus* found = FindBus(&Bus::Name, bus);
  const float decibels = found ? found->Decibels : 0;
  // With the listener at 0.5, -20 decibels give 0.5 * 10^-1 = 0.05, and -80 gives exactly 0. An
  // unknown bus counts as 0 decibels, which leaves just the listener's volume.
  return decibels > kSilenceDecibels ? ListenerVolume() * std::pow(10.f, decibels / 20) : 0;
}

void Mixer::SetPaused(bool paused) {
  State().Paused = paused;
  ReachPlayingSounds();
}

bool Mixer::IsPaused() { return State().Paused; }

}  // namespace quennath::audio
