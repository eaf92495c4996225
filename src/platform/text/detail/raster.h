#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/math/geometry.h"

namespace quennath::text::detail {

/// A value for each pixel of a rectangle near a glyph's pen, row 0 at the bottom.
template <class T>
struct Raster {
  Raster() = default;
  Raster(Int2 corner, Int2 size, T value = {})
      : Corner(corner), Size(size), Values(static_cast<std::size_t>(size.x) * size.y, value) {}

  bool IsEmpty() const { return Values.empty(); }
  T* Row(int y) { return Values.data() + static_cast<std::ptrdiff_t>(y) * Size.x; }
  const T* Row(int y) const { return Values.data() + static_cast<std::ptrdiff_t>(y) * Size.x; }

  /// The bottom-left corner from the pen, y up.
  Int2 Corner{0};
  Int2 Size{0};
  std::vector<T> Values;
};

/// How much of each pixel is ink, from 0 to 255.
using Coverage = Raster<std::uint8_t>;

}  // namespace quennath::text::detail
