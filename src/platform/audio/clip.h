#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "core/clock.h"
#include "core/errors.h"

namespace quennath::audio {

/// Bytes that are not a WAV file of a kind that we play.
class SoundFormatError : public Error {
 public:
  using Error::Error;
};

/// One sound, mono or stereo, whole in memory. Immutable; made and shared on any thread, with or
/// without a sound device.
class Clip {
 public:
  /// The WAV resource at `resourcePath`; null when there is none.
  static std::shared_ptr<const Clip> Load(std::string_view resourcePath);
  /// Integer samples of 8 to 32 bits, or floats.
  static std::shared_ptr<const Clip> FromWav(std::string_view bytes);
  /// `samples` run from -1 to 1, with the channels interleaved.
  static std::shared_ptr<const Clip> FromSamples(std::span<const float> samples, int channels,
                                                 int sampleRate);

  Clip(std::vector<std::int16_t> samples, int channels, int sampleRate);

  std::span<const std::int16_t> Samples() const { return samples_; }
  int Channels() const { return channels_; }
  int SampleRate() const { return sampleRate_; }
  Seconds Length() const;

 private:
  std::vector<std::int16_t> samples_;
  int channels_;
  int sampleRate_;
};

}  // namespace quennath::audio
