/*
 * Plays clips through OpenAL: a `SoundDevice` owns the context, the channels and a buffer for each
 * clip in use, and a `Channel` owns one source. `BufferOf` uploads a clip on first use,
 * `Channel::Play` attaches the buffer, and `FollowMixer` starts the sound or keeps it waiting, so
 * it has to run again when the mixer's gain or pause changes. `held_` marks a sound kept back,
 * which still counts as playing.
 */
#include "platform/audio/detail/sound_device.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include <AL/alext.h>

#include "platform/audio/mixer.h"

namespace quennath::audio {
namespace {

constexpr float kLowestPitch = 0.01f;
constexpr float kHighestPitch = 10;
/// From straight ahead to either loudspeaker: a sound placed there is in that one alone.
constexpr float kSpeakerAngle = std::numbers::pi_v<float> / 3;

float Within(float value, float lowest, float highest, float ifNotANumber) {
  return std::isnan(value) ? ifNotANumber : std::clamp(value, lowest, highest);
}

}  // namespace

Channel::~Channel() { alDeleteSources(1, &source_); }

void Channel::Play(std::shared_ptr<const Clip> clip, ALuint buffer, VoiceSettings settings) {
  // OpenAL refuses a new buffer on a source that is playing or paused.
  Stop();
  alSourcei(source_, AL_BUFFER, buffer);
  // The old clip is let go only after its buffer is detached, since `DeleteUnusedBuffers` deletes
  // the buffers of clips that nobody holds.
  clip_ = std::move(clip);
  // Held from the start, so that not a sample escapes while the mixer is paused.
  held_ = true;
  Adjust(std::move(settings));
}

void Channel::Stop() {
  alSourceStop(source_);
  held_ = false;
}

bool Channel::IsPlaying() const { return held_ || State() == AL_PLAYING; }

void Channel::Adjust(VoiceSettings settings) {
  settings_ = std::move(settings);
  alSourcef(source_, AL_PITCH, Within(settings_.Pitch, kLowestPitch, kHighestPitch, 1));
  alSourcei(source_, AL_LOOPING, settings_.Loop);
  Pan();
  FollowMixer();
}

/// A stereo clip keeps its width in the middle, and narrows as it moves to a side.
void Channel::Pan() {
  // OpenAL places mono by position and stereo by angles, so both are set. A pan of 0.5 turns by 30
  // degrees and leaves a spread of 30: the left channel lies straight ahead and the right one 60
  // degrees to the right. At 1 both lie there.
  const float pan = Within(settings_.Pan, -1, 1, 0);
  const float angle = pan * kSpeakerAngle;
  alSource3f(source_, AL_POSITION, std::sin(angle), 0, -std::cos(angle));
  const float spread = (1 - std::abs(pan)) * kSpeakerAngle;
  const std::array anticlockwise{spread - angle, -spread - angle};
  alSourcefv(source_, AL_STEREO_ANGLES, anticlockwise.data());
}

void Channel::FollowMixer() {
  alSourcef(source_, AL_GAIN, Within(settings_.Volume, 0, 1, 0) * Mixer::Gain(settings_.Bus));
  const bool holds = Mixer::IsPaused() && !settings_.IgnoresPause;
  if (holds && State() == AL_PLAYING) {
    alSourcePause(source_);
    // The sound may run out just before the pause; it is then not held, or it would start over on
    // release.
    held_ = State() == AL_PAUSED;
  }
  // The flag is cleared only once nothing holds the sound. A paused source resumes where it
  // stopped.
  if (!holds && std::exchange(held_, false)) alSourcePlay(source_);
}

ALint Channel::State() const {
  ALint state = AL_STOPPED;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  return state;
}

void SoundDevice::Release::operator()(ALCcontext* context) const {
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context);
}

std::unique_ptr<SoundDevice> SoundDevice::Over(ALCdevice* device, std::vector<ALCint> attributes) {
  if (!device) return nullptr;
  auto sound = std::make_unique<SoundDevice>();
  sound->device_.reset(device);
  // The sounds are mixed for plain stereo; a headphone filter would colour them.
  attributes.insert(attributes.end(), {ALC_HRTF_SOFT, ALC_FALSE, 0});
  sound->context_.reset(alcCreateContext(device, attributes.data()));
  if (!sound->context_ || !alcMakeContextCurrent(sound->context_.get())) return nullptr;
  alDistanceModel(AL_NONE);
  return sound;
}

SoundDevice::~SoundDevice() {
  // Sources go before buffers, as OpenAL will not delete a buffer that a source still uses.
  channels_.clear();
  for (const auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer);
}

std::weak_ptr<Channel> SoundDevice::AddChannel() {
  ALuint source = 0;
  // Clears any older error, which would otherwise pass for a failure of the next call.
  alGetError();
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) return {};
  return channels_.emplace_back(std::make_shared<Channel>(source));
}

void SoundDevice::Remove(const std::shared_ptr<Channel>& channel) {
  std::erase(channels_, channel);
}

ALuint SoundDevice::BufferOf(const std::shared_ptr<const Clip>& clip) {
  if (const auto found = buffers_.find(clip); found != buffers_.end()) return found->second;
  DeleteUnusedBuffers();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, clip->Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16,
               clip->Samples().data(), clip->Samples().size_bytes(), clip->SampleRate());
  return buffers_[clip] = buffer;
}

void SoundDevice::DeleteUnusedBuffers() {
  std::erase_if(buffers_, [](const auto& entry) {
    const bool unused = entry.first.expired();
    if (unused) alDeleteBuffers(1, &entry.second);
    return unused;
  });
}

void SoundDevice::FollowMixer() {
  for (const auto& channel : channels_) channel->FollowMixer();
}

}  // namespace quennath::audio
