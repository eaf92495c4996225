#pragma once

#include <map>
#include <memory>
#include <vector>

#include <AL/al.h>
#include <AL/alc.h>

#include "platform/audio/clip.h"
#include "platform/audio/voice.h"

namespace quennath::audio {

/// The library's source behind one voice.
class Channel {
 public:
  explicit Channel(ALuint source) : source_(source) {}
  ~Channel();
  Channel(const Channel&) = delete;
  Channel& operator=(const Channel&) = delete;

  void Play(std::shared_ptr<const Clip> clip, ALuint buffer, VoiceSettings settings);
  void Stop();
  bool IsPlaying() const;
  void Adjust(VoiceSettings settings);
  /// Takes up the mixer's levels and its pause.
  void FollowMixer();

 private:
  ALint State() const;
  void Pan();

  ALuint source_;
  /// Held for as long as its buffer is attached, so that the device does not delete that.
  std::shared_ptr<const Clip> clip_;
  VoiceSettings settings_;
  bool held_ = false;
};

/// An open OpenAL device, with the channels and the clips' buffers that live in it.
class SoundDevice {
 public:
  /// The one that `Output` has opened; null when there is none.
  static SoundDevice* Current();
  /// Null when `device` is, or when it gives no context.
  static std::unique_ptr<SoundDevice> Over(ALCdevice* device, std::vector<ALCint> attributes);

  ~SoundDevice();

  ALCdevice* Handle() const { return device_.get(); }

  /// Empty when the device has no source to spare.
  std::weak_ptr<Channel> AddChannel();
  void Remove(const std::shared_ptr<Channel>& channel);
  ALuint BufferOf(const std::shared_ptr<const Clip>& clip);
  void FollowMixer();

 private:
  struct Release {
    void operator()(ALCdevice* device) const { alcCloseDevice(device); }
    void operator()(ALCcontext* context) const;
  };

  void DeleteUnusedBuffers();

  std::unique_ptr<ALCdevice, Release> device_;
  std::unique_ptr<ALCcontext, Release> context_;
  std::map<std::weak_ptr<const Clip>, ALuint, std::owner_less<>> buffers_;
  std::vector<std::shared_ptr<Channel>> channels_;
};

}  // namespace quennath::audio
