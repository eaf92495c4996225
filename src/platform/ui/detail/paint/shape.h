#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "platform/math/geometry.h"
#include "platform/ui/style_values.h"

namespace quennath::ui::detail {

/// A box with round or cut corners, in an element's own units.
struct Shape {
  Rect Box;
  /// Clockwise from the top-left corner; zero is square.
  std::array<Vec2, 4> Radii{};
  CornerShape Corners = CornerShape::Round;

  static Shape Rounded(const Rect& box, float radius);

  bool IsSquare() const { return Radii == std::array<Vec2, 4>{}; }
  /// With the radii shrunk alike until no two meet.
  Shape Fitted() const;
  /// The shape whose edge runs at these distances inside; it shrinks to a line at most.
  Shape Inset(const Edges& by) const;
  Shape Inset(Vec2 by) const { return Inset(Edges{by.y, by.x, by.y, by.x}); }

  bool operator==(const Shape&) const = default;
};

/// Where an element's units land among the pixels of its panel, y down.
struct Placement {
  Affine ToPixels;
  /// Pixels to a unit along its own axes.
  Vec2 Scale{1};
  /// The same for what has to be rasterised first. While it zooms this moves in coarse steps.
  Vec2 RasterScale{1};
  /// It has kept its size and its scale since the last frame.
  bool Resting = true;

  /// Whether what is rasterised for it can land texel on pixel.
  bool IsCrisp() const;
  /// One pixel in its units.
  Vec2 Pixel() const { return 1.f / Scale; }

  bool operator==(const Placement&) const = default;
};

/// How many straight steps each corner is drawn in. Shapes traced alike have matching points.
using CornerSteps = std::array<int, 4>;

/// Enough to stay within `tolerance` pixels of the true curve.
CornerSteps StepsFor(const Shape& shape, const Placement& placement, float tolerance = 0.08f);
int StepsForArc(float radius, float radians, float tolerance);
/// Its outline in pixels, clockwise from the left end of the top-left corner.
std::vector<Vec2> Trace(const Shape& shape, const CornerSteps& steps, const Placement& placement);
/// Whether it is a plain rectangle on whole pixels, which needs no antialiasing.
bool IsOnPixels(const Shape& shape, const Placement& placement);

}  // namespace quennath::ui::detail
