#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/geometry.h"

namespace quennath::ui::detail {

/// A number for each square cell of an area, to answer "what lies here?" without a search.
class CellGrid {
 public:
  CellGrid(const Rect& area, int cellSide);

  /// Over the cells that `box` touches.
  std::int16_t Highest(const Rect& box) const;
  void Set(const Rect& box, std::int16_t value);
  /// The cells that are not 0, as few rectangles within the area that do not overlap.
  std::vector<Rect> Occupied() const;

 private:
  struct Range {
    Int2 From;
    Int2 To;
  };

  Range CellsOf(const Rect& box) const;
  std::span<const std::int16_t> Row(int y) const;

  Rect area_;
  float side_;
  Int2 count_;
  std::vector<std::int16_t> cells_;
};

}  // namespace quennath::ui::detail
