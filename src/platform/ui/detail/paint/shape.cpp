/*
 * Works out boxes with round or cut corners and traces them as outlines in pixels. `Rounded` and
 * `Inset` both end in `Fitted`, so the radii they return fit their box. For an outline, `StepsFor`
 * picks the steps of each corner from its size in pixels, and `Trace` lays the points with those
 * steps.
 */
#include "platform/ui/detail/paint/shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quennath::ui::detail {
namespace {

constexpr float kQuarterTurn = std::numbers::pi_v<float> / 2;
/// How much shorter a cut at 45 degrees gets for each unit that its box is inset.
constexpr float kCutShrink = 2 - std::numbers::sqrt2_v<float>;
constexpr int kMostSteps = 128;

bool IsWhole(Vec2 point) {
  const Vec2 off = glm::abs(point - glm::round(point));
  return std::max(off.x, off.y) < 0.02f;
}

/// The share of two opposite insets that `room` can take.
float Share(float room, float wanted) { return wanted > room ? room / wanted : 1; }

}  // namespace

Shape Shape::Rounded(const Rect& box, float radius) {
  const Vec2 both{std::max(radius, 0.f)};
  return Shape{box, {both, both, both, both}}.Fitted();
}

Shape Shape::Fitted() const {
  // The tightest side sets one share for all corners. Two radii of 80 along a width of 100 want
  // 160, so every radius is multiplied by 0.625 and those become 50.
  const float share = std::min(
      {Share(Box.Width, Radii[0].x + Radii[1].x), Share(Box.Width, Radii[3].x + Radii[2].x),
       Share(Box.Height, Radii[0].y + Radii[3].y), Share(Box.Height, Radii[1].y + Radii[2].y)});
  Shape fitted = *this;
  // A radius that is zero or negative on one axis makes the corner square on both, which also
  // tidies up what `Inset` subtracts too far.
  for (Vec2& radius : fitted.Radii)
    radius = radius.x > 0 && radius.y > 0 ? radius * share : Vec2{0};
  return fitted;
}

Shape Shape::Inset(const Edges& by) const {
  // Opposite insets shrink together when they do not fit: 8 and 12 in a width of 10 become 4 and
  // 6.
  const Vec2 share{Share(Box.Width, by.Left + by.Right), Share(Box.Height, by.Top + by.Bottom)};
  const std::array insets{Vec2{by.Left, by.Top} * share, Vec2{by.Right, by.Top} * share,
                          Vec2{by.Right, by.Bottom} * share, Vec2{by.Left, by.Bottom} * share};
  Shape inset = *this;
  const Vec2 min = Box.Min() + insets[0];
  // The maximum keeps rounding errors from turning the box inside out.
  inset.Box = Rect::Between(min, glm::max(min, Box.Max() - insets[2]));
  // The slanted edge itself moves in by the inset, so a cut shrinks less than a round corner: a
  // radius of 10 inset by 5 leaves about 7.07, not 5.
  const float shrink = Corners == CornerShape::Bevel ? kCutShrink : 1;
  // Square corners are skipped, or a negative inset would round them.
  for (std::size_t corner = 0; corner < 4; ++corner)
    if (Radii[corner].x > 0) inset.Radii[corner] -= insets[corner] * shrink;
  return inset.Fitted();
}

bool Placement::IsCrisp() const {
  return ToPixels.IsUpright() && std::abs(ToPixels.XAxis.x - RasterScale.x) < 1e-4f &&
         std::abs(ToPixels.YAxis.y - RasterScale.y) < 1e-4f;
}

int StepsForArc(float radius, float radians, float tolerance) {
  // A chord over a small angle strays from the arc by about radius times angle squared over 8, and
  // this solves that for the number of chords. A quarter turn of radius 8 at a tolerance of 0.08
  // gives 5.55, so 6 steps.
  const float steps = std::ceil(radians * std::sqrt(radius / (8 * tolerance)));
  return steps > 2 ? static_cast<int>(std::min<float>(steps, kMostSteps)) : 2;
}

CornerSteps StepsFor(const Shape& shape, const Placement& placement, float tolerance) {
  CornerSteps steps{};
  for (std::size_t corner = 0; corner < 4; ++corner) {
    const Vec2 radius = shape.Radii[corner] * placement.Scale;
    if (radius.x <= 0) continue;
    steps[corner] = shape.Corners == CornerShape::Bevel
                        ? 1
                        : StepsForArc(std::max(radius.x, radius.y), kQuarterTurn, tolerance);
  }
  return steps;
}

std::vector<Vec2> Trace(const Shape& shape, const CornerSteps& steps, const Placement& placement) {
  const std::array<Vec2, 4> outward{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
  const std::array<Vec2, 4> compass{{{-1, 0}, {0, -1}, {1, 0}, {0, 1}}};
  std::vector<Vec2> points;
  points.reserve(4 + steps[0] + steps[1] + steps[2] + steps[3]);
  for (std::size_t corner = 0; corner < 4; ++corner) {
    // A corner without steps drops its radius, so its single point lands on the corner of the box.
    const Vec2 radius = steps[corner] > 0 ? shape.Radii[corner] : Vec2{0};
    const Vec2 center = shape.Box.Center() + outward[corner] * (shape.Box.Size() / 2.f - radius);
    // Both ends are included, so a corner of n steps gives n + 1 points.
    for (int step = 0; step <= steps[corner]; ++step) {
      const float angle = kQuarterTurn * step / std::max(steps[corner], 1);
      // Turns from one compass direction to the next: the first corner runs from left to up.
      const Vec2 heading =
          compass[corner] * std::cos(angle) + compass[(corner + 1) % 4] * std::sin(angle);
      points.push_back(placement.ToPixels(center + heading * radius));
    }
  }
  return points;
}

bool IsOnPixels(const Shape& shape, const Placement& placement) {
  // Two opposite corners are enough to test, since the box stays upright.
  return shape.IsSquare() && placement.ToPixels.IsUpright() &&
         IsWhole(placement.ToPixels(shape.Box.Min())) &&
         IsWhole(placement.ToPixels(shape.Box.Max()));
}

}  // namespace quennath::ui::detail
