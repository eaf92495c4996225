#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace quennath::presentation {

using Bytes = std::vector<std::uint8_t>;

/// 8-bit RGBA pixels, four bytes each, rows packed and the first row at the bottom of the picture.
struct RgbaPicture {
  int Width = 0;
  int Height = 0;
  Bytes Rgba;
};

/// Turns downloaded PNG art into BC3 mip chains and back. Pure and stateless: any thread, any
/// number at once. Sizes are in pixels; a chain runs from the given size down to one pixel.
class FaceCodec {
 public:
  static constexpr std::array<std::uint8_t, 8> Signature{137, 80, 78, 71, 13, 10, 26, 10};
  static constexpr int kLongestSide = 16384;
  static constexpr std::size_t kBlockBytes = 16;

  /// The picture of an 8-bit grey, grey and alpha, RGB, RGBA or palette PNG that is not
  /// interlaced; none for anything else, however it is broken.
  static std::optional<RgbaPicture> TryDecodePng(std::span<const std::uint8_t> png);

  /// The picture stretched bilinearly to the next multiples of 4; unchanged when it already is one.
  static RgbaPicture ToBlockSize(RgbaPicture picture);

  /// The blocks of every level of the chain of a picture whose sides are multiples of 4.
  static Bytes ToBc3WithMips(std::span<const std::uint8_t> rgba, int width, int height);

  /// Decodes the chain whose blocks start at `offset` into RGBA levels, largest first. Throws
  /// `ArgumentError` when `bc3` or `output` is too short for it.
  static Bytes FromBc3WithMips(std::span<const std::uint8_t> bc3, std::size_t offset, int width,
                               int height);
  static void FromBc3WithMips(std::span<const std::uint8_t> bc3, std::size_t offset, int width,
                              int height, std::span<std::uint8_t> output);

  static int MipCount(int width, int height);
  /// The blocks of one level.
  static std::size_t Bc3Size(int width, int height);
  /// The blocks of the whole chain.
  static std::size_t Bc3ChainSize(int width, int height);
  /// The pixels of the whole chain.
  static std::size_t RgbaSize(int width, int height);
};

}  // namespace quennath::presentation
