#pragma once

#include "platform/math/geometry.h"
#include "platform/ui/detail/paint/drawing.h"
#include "platform/ui/detail/paint/shape.h"
#include "platform/ui/style_properties.h"

namespace quennath::ui::detail {

/// An element's box as its style has it. Borders are a whole number of pixels wide, at least one.
struct BoxDrawing {
  BoxDrawing() = default;
  BoxDrawing(const ComputedStyle& style, Vec2 size, float pixelsPerUnit);

  /// Its shadows, background and border.
  Drawing Marks;
  /// Inside the border: what hidden overflow is clipped to.
  Shape Inside;
};

/// In its own units; zero for a picture that takes any size.
Vec2 NaturalSize(const Picture& picture);

}  // namespace quennath::ui::detail
