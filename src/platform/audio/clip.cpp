/*
 * Turns WAV bytes or float samples into clips of 16-bit samples. `Load` finds a resource and hands
 * its bytes to `FromWav`, which cuts out the format and data chunks, checks the first and decodes
 * the second by it. A malformed file throws `SoundFormatError`, to which `Load` adds the path.
 * Both decoded and quantised samples end in the `Clip` constructor, which checks their shape.
 */
#include "platform/audio/clip.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "platform/host/resources.h"

namespace quennath::audio {
namespace {

constexpr int kHighestRate = 384'000;

constexpr std::uint32_t kIntegerEncoding = 1;
constexpr std::uint32_t kFloatEncoding = 3;
/// The real encoding follows further on in the format chunk.
constexpr std::uint32_t kExtendedEncoding = 0xfffe;

bool IsPlayable(int channels, int sampleRate) {
  return (channels == 1 || channels == 2) && sampleRate > 0 && sampleRate <= kHighestRate;
}

// Clamped before scaling, so that loud samples flatten instead of wrapping: 1.5 becomes 32767 and
// -1 becomes -32767. A clamp would let NaN through, so that is turned into silence.
std::int16_t Quantised(float sample) {
  return std::isnan(sample) ? 0 : std::lround(std::clamp(sample, -1.f, 1.f) * 32767);
}

// Builds the number from its last byte down: 0x34 0x12 gives 0x1234. The result has room for four
// bytes.
std::uint32_t LittleEndian(std::string_view bytes, std::size_t offset, std::size_t size) {
  if (offset + size > bytes.size()) throw SoundFormatError("The WAV file is cut short.");
  std::uint32_t value = 0;
  while (size-- > 0) value = value << 8 | static_cast<std::uint8_t>(bytes[offset + size]);
  return value;
}

/// A chunk that claims more than there is gives what there is, as streamed files do.
std::string_view Chunk(std::string_view file, std::string_view name) {
  constexpr std::size_t kFileHeader = 12;
  constexpr std::size_t kChunkHeader = 8;
  if (file.size() < kFileHeader || !file.starts_with("RIFF") || file.substr(8, 4) != "WAVE")
    throw SoundFormatError("It is not a WAV file.");
  for (std::size_t at = kFileHeader; at + kChunkHeader <= file.size();) {
    const std::size_t size = LittleEndian(file, at + 4, 4);
    if (file.substr(at, 4) == name) return file.substr(at + kChunkHeader, size);
    // An odd size is followed by a pad byte: a chunk of 5 bytes moves on by 8 + 5 + 1 = 14.
    at += kChunkHeader + size + size % 2;
  }
  throw SoundFormatError(fmt::format("The WAV file has no \"{}\" chunk.", name));
}

class WavFormat {
 public:
  explicit WavFormat(std::string_view chunk)
      : encoding_(LittleEndian(chunk, 0, 2)),
        channels_(LittleEndian(chunk, 2, 2)),
        sampleRate_(LittleEndian(chunk, 4, 4)),
        bits_(LittleEndian(chunk, 14, 2)) {
    if (encoding_ == kExtendedEncoding) encoding_ = LittleEndian(chunk, 24, 2);
    const bool integers =
        encoding_ == kIntegerEncoding && bits_ % 8 == 0 && bits_ > 0 && bits_ <= 32;
    const bool floats = encoding_ == kFloatEncoding && bits_ == 32;
    // A stored rate too large for `int` has turned negative by now, and `IsPlayable` refuses it.
    if (!(integers || floats) || !IsPlayable(channels_, sampleRate_))
      throw SoundFormatError("The WAV file is not uncompressed mono or stereo sound.");
  }

  std::shared_ptr<const Clip> Decode(std::string_view data) const {
    const std::size_t width = bits_ / 8;
    // Dividing first drops a cut-off last frame: 10 bytes of 16-bit stereo make 10 / 4 = 2 frames,
    // so 4 samples.
    std::vector<std::int16_t> samples(data.size() / (width * channels_) * channels_);
    for (std::size_t index = 0; index < samples.size(); ++index)
      samples[index] = Sample(LittleEndian(data, index * width, width));
    return std::make_shared<Clip>(std::move(samples), channels_, sampleRate_);
  }

 private:
  // Keeps the top 16 bits: a 24-bit 0x800000 shifts to 0x8000, which the return type reads as
  // -32768. An eight-bit 0 also becomes -32768, and 128 is silence.
  std::int16_t Sample(std::uint32_t stored) const {
    if (encoding_ == kFloatEncoding) return Quantised(std::bit_cast<float>(stored));
    // Eight-bit samples alone are unsigned.
    return bits_ == 8 ? (stored - 128) << 8 : stored >> (bits_ - 16);
  }

  std::uint32_t encoding_;
  int channels_;
  int sampleRate_;
  int bits_;
};

}  // namespace

std::shared_ptr<const Clip> Clip::Load(std::string_view resourcePath) {
  const auto asset = host::Resources::Find(resourcePath, ".wav");
  if (!asset) return nullptr;
  try {
    return FromWav(asset->Read());
  } catch (const SoundFormatError& error) {
    throw SoundFormatError(fmt::format("\"{}\" cannot be played. {}", asset->Path, error.what()));
  }
}

std::shared_ptr<const Clip> Clip::FromWav(std::string_view bytes) {
  return WavFormat(Chunk(bytes, "fmt ")).Decode(Chunk(bytes, "data"));
}

std::shared_ptr<const Clip> Clip::FromSamples(std::span<const float> samples, int channels,
                                              int sampleRate) {
  std::vector<std::int16_t> quantised(samples.size());
  std::transform(samples.begin(), samples.end(), quantised.begin(), Quantised);
  return std::make_shared<Clip>(std::move(quantised), channels, sampleRate);
}

Clip::Clip(std::vector<std::int16_t> samples, int channels, int sampleRate)
    : samples_(std::move(samples)), channels_(channels), sampleRate_(sampleRate) {
  // The channel count is checked first, so a count of zero never reaches the remainder.
  if (!IsPlayable(channels, sampleRate) || samples_.size() % channels != 0)
    throw ArgumentError("samples", "A clip is whole frames of mono or stereo, at an audio rate.");
}

// Counts frames, not samples: 88,200 stereo samples at 44,100 Hz last one second.
Seconds Clip::Length() const { return Seconds(samples_.size() / channels_) / sampleRate_; }

}  // namespace quennath::audio
