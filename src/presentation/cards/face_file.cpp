/*
 * Builds prepared face files in memory and checks the header of finished ones. The picture is
 * stretched before anything is measured, so the stored sides and mip count describe the encoded
 * blocks. Reading works the other way: the mip count and file length are recomputed from the
 * stored sides and must match.
 */
#include "presentation/cards/face_file.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/errors.h"

namespace quennath::presentation {
namespace {

constexpr std::array<std::uint8_t, 4> kMagic{'Q', 'N', 'F', '1'};

bool IsSide(int side) { return side >= 1 && side <= FaceCodec::kLongestSide; }

}  // namespace

std::optional<FaceHeader> FaceHeader::Read(std::span<const std::uint8_t> file) {
  // The length test comes first, which keeps the comparison and the three reads below in bounds.
  if (file.size() < kLength || !std::equal(kMagic.begin(), kMagic.end(), file.begin()))
    return std::nullopt;
  const FaceHeader header{ReadInt(file, 4), ReadInt(file, 8), ReadInt(file, 12)};
  // Zero, negative or oversized sides stop here, before any size is computed from them.
  if (!IsSide(header.Width) || !IsSide(header.Height)) return std::nullopt;
  if (header.Levels != FaceCodec::MipCount(header.Width, header.Height)) return std::nullopt;
  // Equality refuses trailing bytes as well as a truncated chain.
  if (file.size() - kLength != FaceCodec::Bc3ChainSize(header.Width, header.Height))
    return std::nullopt;
  return header;
}

Bytes WriteFaceFile(RgbaPicture picture) {
  picture = FaceCodec::ToBlockSize(std::move(picture));
  const Bytes blocks = FaceCodec::ToBc3WithMips(picture.Rgba, picture.Width, picture.Height);
  Bytes file(FaceHeader::kLength + blocks.size());
  std::copy(kMagic.begin(), kMagic.end(), file.begin());
  WriteInt(file, 4, picture.Width);
  WriteInt(file, 8, picture.Height);
  WriteInt(file, 12, FaceCodec::MipCount(picture.Width, picture.Height));
  std::copy(blocks.begin(), blocks.end(), file.begin() + FaceHeader::kLength);
  return file;
}

void WriteInt(std::span<std::uint8_t> bytes, std::size_t at, std::int32_t value) {
  // Comparing what is left avoids computing `at + 4`, which could wrap.
  if (at > bytes.size() || bytes.size() - at < 4)
    throw ArgumentOutOfRangeError("at", std::to_string(at), "four bytes must fit from there");
  const auto bits = static_cast<std::uint32_t>(value);
  // Lowest byte first on any machine: 300 becomes 2C 01 00 00.
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

std::int32_t ReadInt(std::span<const std::uint8_t> bytes, std::size_t at) {
  if (at > bytes.size() || bytes.size() - at < 4)
    throw ArgumentOutOfRangeError("at", std::to_string(at), "four bytes must lie from there");
  std::uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= std::uint32_t(bytes[at + i]) << (8 * i);
  return static_cast<std::int32_t>(bits);
}

}  // namespace quennath::presentation
