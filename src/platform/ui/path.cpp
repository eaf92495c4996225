/*
 * Builds outlines as a list of moves, lines, cubic curves and closes. The shapes are put together
 * from the same steps that callers chain, and arcs are turned into curves on the way in, so a
 * reader of the steps meets no arc.
 */
#include "platform/ui/path.h"

#include <algorithm>
#include <cmath>

namespace quennath::ui {
namespace {

Vec2 Heading(float radians) { return {std::cos(radians), std::sin(radians)}; }

// With y down, +x (1, 0) turns to (0, 1), which points down the screen.
Vec2 TurnedClockwise(Vec2 heading) { return {-heading.y, heading.x}; }

}  // namespace

Path Path::Circle(Vec2 center, float radius) {
  Path path;
  path.Arc(center, radius, 0, 360).Close();
  return path;
}

Path Path::Box(const Rect& box, float radius) {
  radius = std::max(std::min({radius, box.Width / 2, box.Height / 2}), 0.f);
  const Vec2 min = box.Min() + radius;
  const Vec2 max = box.Max() - radius;
  Path path;
  // Each Arc first draws a line to its own start, which gives the straight sides. With radius 0
  // only those lines remain, and they meet in the corners.
  path.Arc({max.x, min.y}, radius, -90, 0)
      .Arc(max, radius, 0, 90)
      .Arc({min.x, max.y}, radius, 90, 180)
      .Arc(min, radius, 180, 270)
      .Close();
  return path;
}

Path Path::Polygon(std::span<const Vec2> corners) {
  Path path;
  for (const Vec2 corner : corners) path.LineTo(corner);
  path.Close();
  return path;
}

Path& Path::MoveTo(Vec2 point) {
  steps_.push_back({Verb::Move, point});
  return *this;
}

Path& Path::LineTo(Vec2 point) {
  steps_.push_back({steps_.empty() ? Verb::Move : Verb::Line, point});
  return *this;
}

Path& Path::CurveTo(Vec2 first, Vec2 second, Vec2 point) {
  if (steps_.empty()) MoveTo(first);
  steps_.push_back({Verb::Curve, point, first, second});
  return *this;
}

Path& Path::Arc(Vec2 center, float radius, float from, float to) {
  const float start = glm::radians(from);
  LineTo(center + Heading(start) * radius);
  const float sweep = std::clamp(to - from, -360.f, 360.f);
  // Written as a negation so that NaN also ends here, with just the line to the start.
  if (!(radius > 0 && std::abs(sweep) > 0)) return *this;

  // One cubic curve follows a quarter of a circle to within three parts in ten thousand.
  const int curves = static_cast<int>(std::ceil(std::abs(sweep) / 90));
  // A sweep of 120 degrees takes two curves of 60. A negative sweep makes both step and handle
  // negative, which turns the control points the other way.
  const float step = glm::radians(sweep) / curves;
  const float handle = 4.f / 3 * std::tan(step / 4);
  for (int curve = 0; curve < curves; ++curve) {
    const Vec2 first = Heading(start + step * curve) * radius;
    const Vec2 last = Heading(start + step * (curve + 1)) * radius;
    CurveTo(center + first + TurnedClockwise(first) * handle,
            center + last - TurnedClockwise(last) * handle, center + last);
  }
  return *this;
}

Path& Path::ArcTo(Vec2 corner, Vec2 next, float radius) {
  if (steps_.empty()) return MoveTo(corner);
  const Vec2 in = glm::normalize(corner - steps_.back().To);
  const Vec2 out = glm::normalize(next - corner);
  const float sine = glm::dot(TurnedClockwise(in), out);
  // Parallel directions leave no corner to round. A corner equal to the current point normalizes
  // to NaN, fails the comparison and also becomes a plain line.
  if (!(radius > 0 && std::abs(sine) > 1e-4f)) return LineTo(corner);

  const float turn = std::atan2(sine, glm::dot(in, out));
  // From (0, 0) round (10, 0) towards (10, 10) with radius 2, the turn is 90 degrees, the tangent
  // point (8, 0) and the centre (8, 2). The arc runs from -90 to 0 degrees and ends at (10, 2).
  const Vec2 tangent = corner - in * radius * std::tan(std::abs(turn) / 2);
  const Vec2 inward = TurnedClockwise(in) * std::copysign(radius, turn);
  const float from = glm::degrees(std::atan2(-inward.y, -inward.x));
  return Arc(tangent + inward, radius, from, from + glm::degrees(turn));
}

Path& Path::Close() {
  // The closing step carries the start of the latest subpath, so that a following ArcTo continues
  // from there. An empty path stays empty.
  const auto start = std::ranges::find(steps_.rbegin(), steps_.rend(), Verb::Move, &Step::Kind);
  if (start != steps_.rend()) steps_.push_back({Verb::Close, start->To});
  return *this;
}

Rect Path::Bounds() const {
  if (steps_.empty()) return {};
  // Begins at the first point, not at a default rectangle, which could draw the origin into the
  // bounds.
  Rect bounds = Rect::Between(steps_.front().To, steps_.front().To);
  const auto include = [&](Vec2 point) { bounds = bounds.Union(Rect::Between(point, point)); };
  for (const Step& step : steps_) {
    include(step.To);
    if (step.Kind != Verb::Curve) continue;
    include(step.First);
    include(step.Second);
  }
  return bounds;
}

}  // namespace quennath::ui
