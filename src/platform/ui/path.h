#pragma once

#include <span>
#include <variant>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/geometry.h"
#include "platform/ui/style_values.h"

namespace quennath::ui {

/// Lines and curves for a `Canvas` to fill or stroke, y down. Angles are degrees, clockwise on
/// screen from the +x axis. A line or curve added to an empty path begins it.
class Path {
 public:
  enum class Verb { Move, Line, Curve, Close };

  struct Step {
    Verb Kind = Verb::Move;
    Vec2 To{0};
    /// The control points of a cubic curve.
    Vec2 First{0};
    Vec2 Second{0};
  };

  static Path Circle(Vec2 center, float radius);
  /// The radius is held to half the smaller side.
  static Path Box(const Rect& box, float radius = 0);
  static Path Polygon(std::span<const Vec2> corners);

  Path& MoveTo(Vec2 point);
  Path& LineTo(Vec2 point);
  Path& CurveTo(Vec2 first, Vec2 second, Vec2 point);
  /// A line to the arc's start, then the arc: clockwise when `to` is the greater.
  Path& Arc(Vec2 center, float radius, float from, float to);
  /// Rounds `corner` on the way from the current point towards `next`.
  Path& ArcTo(Vec2 corner, Vec2 next, float radius);
  Path& Close();

  std::span<const Step> Steps() const { return steps_; }
  /// Around all its points, control points included.
  Rect Bounds() const;

 private:
  std::vector<Step> steps_;
};

/// What a gradient does beyond its two ends.
enum class Beyond { Clamp, Mirror };

struct LinearGradient {
  Vec2 Start{0};
  Vec2 End{0};
  std::vector<GradientStop> Stops;
  ui::Beyond Beyond = ui::Beyond::Clamp;
};

using Brush = std::variant<Color, LinearGradient>;

enum class LineCap { Butt, Round, Square };
enum class LineJoin { Miter, Round, Bevel };

struct Pen {
  float Width = 1;
  LineCap Cap = LineCap::Butt;
  LineJoin Join = LineJoin::Miter;
  /// Lengths drawn and left out, in turn; none for a solid line.
  std::vector<float> Dashes;
};

}  // namespace quennath::ui
