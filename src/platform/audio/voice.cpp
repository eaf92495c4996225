/*
 * Forwards requests to a channel that the sound device owns and the voice holds only weakly, so it
 * is locked anew for each call. Once the device is gone the lock fails, and the voice merely
 * remembers its clip and settings.
 */
#include "platform/audio/voice.h"

#include <utility>

#include "platform/audio/detail/sound_device.h"

namespace quennath::audio {

Voice::Voice() = default;
Voice::Voice(Voice&&) noexcept = default;

Voice& Voice::operator=(Voice&& other) noexcept {
  // After the swaps `taken` holds this voice's former channel, and its destructor hands that to
  // the device for removal.
  Voice taken(std::move(other));
  std::swap(clip_, taken.clip_);
  std::swap(settings_, taken.settings_);
  std::swap(channel_, taken.channel_);
  return *this;
}

Voice::~Voice() {
  if (SoundDevice* device = SoundDevice::Current()) device->Remove(channel_.lock());
}

void Voice::Play(std::shared_ptr<const Clip> clip, VoiceSettings settings) {
  clip_ = std::move(clip);
  settings_ = std::move(settings);
  SoundDevice* device = SoundDevice::Current();
  if (!device || !clip_) return Stop();
  // Needed on first use, and again when the device that owned the last channel has gone.
  if (channel_.expired()) channel_ = device->AddChannel();
  if (const auto channel = channel_.lock())
    channel->Play(clip_, device->BufferOf(clip_), settings_);
}

void Voice::Stop() {
  if (const auto channel = channel_.lock()) channel->Stop();
}

bool Voice::IsPlaying() const {
  const auto channel = channel_.lock();
  return channel && channel->IsPlaying();
}

void Voice::Adjust(VoiceSettings settings) {
  settings_ = std::move(settings);
  if (const auto channel = channel_.lock()) channel->Adjust(settings_);
}

}  // namespace quennath::audio
