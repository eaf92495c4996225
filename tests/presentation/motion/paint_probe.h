#pragma once

#include <variant>
#include <vector>

#include "platform/ui/canvas.h"
#include "platform/ui/detail/paint/drawing.h"
#include "platform/ui/element.h"

namespace quennath::presentation {

/// What an element paints now, as the toolkit would record it.
inline ui::detail::Drawing Painted(ui::Element& element) {
  ui::detail::Drawing drawing;
  ui::Canvas canvas(drawing, element.Resolved());
  element.Paint(canvas);
  return drawing;
}

template <class Mark>
std::vector<Mark> MarksOf(const ui::detail::Drawing& drawing) {
  std::vector<Mark> found;
  for (const auto& mark : drawing.Marks)
    if (const auto* kind = std::get_if<Mark>(&mark)) found.push_back(*kind);
  return found;
}

}  // namespace quennath::presentation
