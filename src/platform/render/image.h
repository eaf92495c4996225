#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/geometry.h"

namespace quennath::render {

/// Pixels in memory, row 0 at the bottom as in a texture. Any thread.
struct Image {
  Int2 Size{0};
  std::vector<Rgba8> Pixels;

  static Image Filled(Int2 size, Rgba8 color);

  /// Throws `ArgumentError` outside the picture.
  Rgba8 At(int x, int y) const;
};

/// None for anything that is not a whole, sanely sized PNG file.
std::optional<Image> DecodePng(std::string_view bytes);
std::string EncodePng(const Image& image);

}  // namespace quennath::render
