/*
 * Lays square cells over an area and keeps a number in each, so that a query reads only the cells
 * under a box. Reading and writing both turn the box into a half-open range of cells, so answers
 * are as coarse as a cell: a box can meet a value that was set for its neighbour.
 */
#include "platform/ui/detail/paint/cell_grid.h"

#include <algorithm>

namespace quennath::ui::detail {

CellGrid::CellGrid(const Rect& area, int cellSide)
    : area_(area),
      side_(cellSide),
      count_(glm::ceil(area.Size() / side_)),
      cells_(count_.x * count_.y) {}

CellGrid::Range CellGrid::CellsOf(const Rect& box) const {
  // With cells of 16, a box from 10 to 40 gives 0 up to but not including 3. A box beyond the area
  // has both ends clamped to the same side, which leaves no cells.
  const auto held = [&](Vec2 cell) { return Int2(glm::clamp(cell, Vec2{0}, Vec2(count_))); };
  return {held(glm::floor((box.Min() - area_.Min()) / side_)),
          held(glm::ceil((box.Max() - area_.Min()) / side_))};
}

std::span<const std::int16_t> CellGrid::Row(int y) const {
  return std::span(cells_).subspan(y * count_.x, count_.x);
}

std::int16_t CellGrid::Highest(const Rect& box) const {
  const auto [from, to] = CellsOf(box);
  std::int16_t highest = 0;
  for (int y = from.y; y < to.y; ++y)
    for (const std::int16_t cell : Row(y).subspan(from.x, to.x - from.x))
      highest = std::max(highest, cell);
  return highest;
}

void CellGrid::Set(const Rect& box, std::int16_t value) {
  const auto [from, to] = CellsOf(box);
  for (int y = from.y; y < to.y; ++y)
    std::fill_n(cells_.begin() + y * count_.x + from.x, to.x - from.x, value);
}

std::vector<Rect> CellGrid::Occupied() const {
  std::vector<Rect> boxes;
  for (int top = 0, bottom = 0; top < count_.y; top = bottom) {
    const std::span<const std::int16_t> row = Row(top);
    while (bottom < count_.y && std::ranges::equal(Row(bottom), row)) ++bottom;
    // The cell that ends a run is 0, so the next run starts after it: 0 1 1 0 1 gives the columns
    // 1 to 3 and 4 to 5.
    for (int left = 0, right = 0; left < count_.x; left = ++right) {
      while (right < count_.x && row[right] != 0) ++right;
      if (right == left) continue;
      const Rect box = Rect::Between(area_.Min() + Vec2(left, top) * side_,
                                     area_.Min() + Vec2(right, bottom) * side_);
      // The last cells may stick out of the area.
      boxes.push_back(box.Intersection(area_));
    }
  }
  return boxes;
}

}  // namespace quennath::ui::detail
