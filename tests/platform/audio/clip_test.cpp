/*
 * Builds small WAV files in memory and checks how Clip turns them into 16-bit samples, which files
 * it refuses, and how it loads one by resource name. Wav puts the header together from Bytes, so a
 * case needs just the encoding, channels, width and raw data.
 */
#include "platform/audio/clip.h"

#include <cstdint>
#include <future>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/files.h"
#include "platform/host/resources.h"
#include "support/temporary_folder.h"

namespace quennath::audio {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::ElementsAreArray;

// Writes the low byte first, as WAV fields are stored: 8000 is 0x1F40, so four bytes give 40 1F 00
// 00.
std::string Bytes(std::uint32_t value, int count) {
  std::string bytes;
  for (; count > 0; --count, value >>= 8) bytes += static_cast<char>(value);
  return bytes;
}

/// At 8,000 hertz, with a chunk of odd length to step over.
std::string Wav(int encoding, int channels, int bits, const std::string& data) {
  // The one-byte chunk is followed by a padding byte, and a reader that forgot it would look for
  // "fmt " one byte early. The RIFF size, byte rate and block size are left at 0.
  return "RIFF" + Bytes(0, 4) + "WAVEnote" + Bytes(1, 4) + "x\0"s + "fmt " + Bytes(16, 4) +
         Bytes(encoding, 2) + Bytes(channels, 2) + Bytes(8000, 4) + Bytes(0, 4) + Bytes(0, 2) +
         Bytes(bits, 2) + "data" + Bytes(data.size(), 4) + data;
}

TEST(Clip, ReadsEverySampleWidth) {
  // Eight-bit data is unsigned, so 0xC0 gives (192 - 128) x 256 = 16384. Wider integers keep their
  // top 16 bits. The stereo case drops a last sample that has no partner. The floats are -1, 2 and
  // not-a-number: 2 is clamped to 32767 and the last becomes 0.
  const struct {
    std::string File;
    std::vector<std::int16_t> Samples;
  } cases[] = {
      {Wav(1, 1, 8, "\x00\x80\xc0"s), {-32768, 0, 16384}},
      {Wav(1, 2, 16, "\x34\x12\xff\xff\x01\x00"s), {0x1234, -1}},
      {Wav(1, 1, 24, "\x56\x34\x12\x00\x00\x80"s), {0x1234, -32768}},
      {Wav(1, 1, 32, "\x78\x56\x34\x12"s), {0x1234}},
      {Wav(3, 1, 32, "\x00\x00\x80\xbf\x00\x00\x00\x40\x00\x00\xc0\x7f"s), {-32767, 32767, 0}},
  };
  for (const auto& [file, samples] : cases)
    EXPECT_THAT(Clip::FromWav(file)->Samples(), ElementsAreArray(samples));
}

TEST(Clip, RefusesWhatItCannotPlay) {
  for (const auto& file : {"OggS and so on"s, Wav(2, 1, 4, "ab"), Wav(1, 0, 16, "ab"),
                           Wav(1, 6, 16, "ab"), Wav(1, 1, 0, "ab"), Wav(3, 1, 64, "ab")})
    EXPECT_THROW(Clip::FromWav(file), SoundFormatError);

  // A whole header with no samples. Cutting it at each shorter length must give the format error
  // and never a read past the end.
  const std::string empty = Wav(1, 1, 16, "");
  for (std::size_t size = 0; size < empty.size(); ++size)
    EXPECT_THROW(Clip::FromWav(empty.substr(0, size)), SoundFormatError) << size;
  // Three samples cannot be shared out evenly over two channels.
  EXPECT_THROW(Clip::FromSamples(std::vector<float>(3), 2, 8000), ArgumentError);
}

TEST(Clip, LoadsAResourceOffTheMainThread) {
  const TemporaryFolder folder;
  files::Replace(folder / "Resources/Trial/tick.wav", Wav(1, 2, 16, "\x01\x00\x02\x00"s));
  host::Assets::Mount(folder.Path());

  // The async policy forces a second thread; a deferred call would run on this one inside get.
  const auto clip = std::async(std::launch::async, Clip::Load, "Trial/tick").get();
  ASSERT_TRUE(clip);
  EXPECT_THAT(clip->Samples(), ElementsAre(1, 2));
  // Two samples over two channels are one frame, and 1/8000 of a second is 0.000125.
  EXPECT_DOUBLE_EQ(clip->Length().count(), 0.000125);
  // A missing resource gives an empty result and does not throw.
  EXPECT_FALSE(Clip::Load("Trial/tock"));
}

}  // namespace
}  // namespace quennath::audio
