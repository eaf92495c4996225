/*
 * Owns the sound device in the process state, opened either on the system's output or as a
 * loopback that renders into memory. Both ways of opening first replace the whole state with an
 * empty one. The mixer and the voices reach the device through `SoundDevice::Current`.
 */
#include "platform/audio/output.h"

#include <cmath>
#include <memory>

#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>

#include "core/errors.h"
#include "core/log.h"
#include "core/process_state.h"
#include "platform/audio/detail/sound_device.h"

namespace quennath::audio {
namespace {

struct OutputState {
  std::unique_ptr<SoundDevice> Device;
  bool IsLoopback = false;
};

/// The library has one current context, so the old device goes before a new one comes.
OutputState& Closed() { return ProcessState::Get<OutputState>() = {}; }

}  // namespace

SoundDevice* SoundDevice::Current() {
  // The state itself may be absent, not just the device in it; both cases give null.
  const auto* state = ProcessState::Find<OutputState>();
  return state ? state->Device.get() : nullptr;
}

void Output::Open() {
  OutputState& state = Closed();
  state.Device = SoundDevice::Over(alcOpenDevice(nullptr), {});
  if (!state.Device) log::Info("There is no sound device, so the game is silent.");
}

void Output::OpenLoopback() {
  OutputState& state = Closed();
  state.Device = SoundDevice::Over(alcLoopbackOpenDeviceSOFT(nullptr),
                                   {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                    ALC_FLOAT_SOFT, ALC_FREQUENCY, kLoopbackRate});
  if (!state.Device) throw NotSupportedError("The sound library has no loopback device.");
  // Set only once the device exists, so `Render` can use `Device` unchecked after testing this
  // flag.
  state.IsLoopback = true;
}

bool Output::IsOpen() { return SoundDevice::Current() != nullptr; }

StereoSamples Output::Render(Seconds span) {
  const OutputState& state = ProcessState::Get<OutputState>();
  if (!state.IsLoopback) throw InvalidOperationError("Only a loopback output can be rendered.");
  // Rounded to whole frames: 0.01 seconds give 480, and less than half a frame gives none.
  const long frames = std::lround(span.count() * kLoopbackRate);
  if (frames <= 0) return {};
  // Two floats a frame, left before right, matching the stereo float format that `OpenLoopback`
  // asks for.
  std::vector<float> interleaved(2 * frames);
  alcRenderSamplesSOFT(state.Device->Handle(), interleaved.data(), frames);

  StereoSamples samples;
  for (long frame = 0; frame < frames; ++frame) {
    samples.Left.push_back(interleaved[2 * frame]);
    samples.Right.push_back(interleaved[2 * frame + 1]);
  }
  return samples;
}

}  // namespace quennath::audio
