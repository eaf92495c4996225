#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "presentation/cards/face_codec.h"

namespace quennath::presentation {

/// The 16-byte header of a prepared face file: "QNF1", then width, height and mip count as signed
/// 32-bit little-endian integers. The BC3 blocks of the whole chain follow it. Any thread.
struct FaceHeader {
  static constexpr std::size_t kLength = 16;

  int Width = 0;
  int Height = 0;
  int Levels = 0;

  /// The header of a whole, valid file, or none: the sides in 1..16384, the full chain, and exactly
  /// its blocks after the header.
  static std::optional<FaceHeader> Read(std::span<const std::uint8_t> file);
};

/// The face file of a decoded picture: stretched to whole blocks, with its chain encoded.
Bytes WriteFaceFile(RgbaPicture picture);

void WriteInt(std::span<std::uint8_t> bytes, std::size_t at, std::int32_t value);
std::int32_t ReadInt(std::span<const std::uint8_t> bytes, std::size_t at);

}  // namespace quennath::presentation
