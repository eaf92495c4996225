#pragma once

#include <memory>
#include <string>

#include "platform/audio/clip.h"

namespace quennath::audio {

class Channel;

struct VoiceSettings {
  /// From 0 to 1.
  float Volume = 1;
  /// From -1, fully left, to 1.
  float Pan = 0;
  /// A factor of the speed; 2 is an octave up.
  float Pitch = 1;
  bool Loop = false;
  bool IgnoresPause = false;
  /// Empty, or a bus that the mixer does not have, plays straight to the listener.
  std::string Bus;
};

/// Plays one clip at a time, and stops when it is destroyed. Without a sound device it is silent
/// and never playing. Main thread.
class Voice {
 public:
  Voice();
  ~Voice();
  Voice(Voice&&) noexcept;
  Voice& operator=(Voice&&) noexcept;

  /// From the start, in place of whatever it was playing. A null clip only stops it.
  void Play(std::shared_ptr<const Clip> clip, VoiceSettings settings = {});
  void Stop();
  /// Also while the mixer's pause holds it.
  bool IsPlaying() const;

  /// Changes the sound as it plays.
  void Adjust(VoiceSettings settings);
  const VoiceSettings& Settings() const { return settings_; }
  /// The clip that it was given last.
  const std::shared_ptr<const Clip>& LastClip() const { return clip_; }

 private:
  std::shared_ptr<const Clip> clip_;
  VoiceSettings settings_;
  /// The output owns it, so that a voice may outlive the output.
  std::weak_ptr<Channel> channel_;
};

}  // namespace quennath::audio
