/*
 * Cuts a gradient into polygons within which its tint changes evenly, so that tints at the
 * vertices are enough to draw it. The stops first become bands along one axis, the outer two
 * running on with the end colours. Linear bands are then strips cut from the area, and radial ones
 * are rings of narrow wedges cut to it.
 */
#include "platform/ui/detail/paint/gradient_bands.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <utility>

namespace quennath::ui::detail {
namespace {

/// Beyond any position that a gradient is shown at.
constexpr float kFar = 1e4f;

struct Band {
  float From;
  float To;
  Vec4 FromTint;
  Vec4 ToTint;

  Vec4 TintAt(float position) const {
    // The division is sound because a band without width is not made.
    return glm::mix(FromTint, ToTint, std::clamp((position - From) / (To - From), 0.f, 1.f));
  }
};

// Stops at 0.2 and 0.7 give three bands: up to 0.2, from 0.2 to 0.7, and beyond. Tints are
// premultiplied, so a fade to transparent does not take on the colour of the transparent stop.
std::vector<Band> VisibleBands(const std::vector<GradientStop>& stops) {
  std::vector<Band> bands;
  float from = -kFar;
  for (std::size_t index = 0; !stops.empty() && index <= stops.size(); ++index) {
    const Color& before = stops[index > 0 ? index - 1 : 0].Color;
    const Color& after = stops[std::min(index, stops.size() - 1)].Color;
    // A stop that lies before the one ahead of it is moved up to it: 0.6 followed by 0.4 becomes a
    // sharp change at 0.6.
    const float to = index < stops.size() ? std::max(from, stops[index].At) : kFar;
    if (to > from && (before.A > 0 || after.A > 0))
      bands.push_back(
          {from, to, before.Premultiplied().Channels(), after.Premultiplied().Channels()});
    from = to;
  }
  return bands;
}

std::vector<Polygon> LinearBands(const Gradient& gradient, const Rect& tile, const Rect& area) {
  const float angle = glm::radians(gradient.Angle);
  // An angle of 0 heads towards smaller y, and 90 degrees towards larger x.
  const Vec2 heading{std::sin(angle), -std::cos(angle)};
  // Just long enough for the farthest corners to get the positions 0 and 1. A tile of 200 by 100
  // gives 200 at 90 degrees and about 212 at 45.
  const float length = glm::dot(glm::abs(heading), tile.Size());
  const Vec2 start = tile.Center() - heading * length / 2.f;
  std::vector<Polygon> polygons;
  for (const Band& band : VisibleBands(gradient.Stops)) {
    Polygon polygon = Quad(area);
    Keep(polygon, HalfPlane::Through(start + heading * length * band.From, -heading));
    Keep(polygon, HalfPlane::Through(start + heading * length * band.To, heading));
    for (Vertex& vertex : polygon)
      vertex.Tint = band.TintAt(glm::dot(vertex.At - start, heading) / length);
    polygons.push_back(std::move(polygon));
  }
  return polygons;
}

std::vector<Polygon> RadialBands(const Gradient& gradient, const Rect& tile, const Rect& area) {
  const auto within = [&](const LengthPair& pair) {
    return Vec2{pair.X.Of(tile.Width), pair.Y.Of(tile.Height)};
  };
  const Vec2 center = tile.Min() + within(gradient.Center);
  // A radius of zero would be divided by below.
  const Vec2 radius = glm::max(within(gradient.Radius), Vec2{0.5f});
  const Vec2 farthest = glm::max(glm::abs(area.Min() - center), glm::abs(area.Max() - center));
  // In radii, how far out the farthest corner can lie. The straight edges between spokes cut
  // inside the circle, by under 1% with 24 spokes, and the extra 5% makes up for that.
  const float reach = glm::length(farthest / radius) * 1.05f;
  const int spokes = std::max(radius.x, radius.y) > 48 ? 64 : 24;
  const auto spoke = [&](int index) {
    // The remainder brings the last spoke back to exactly the first, so the ring closes without a
    // gap.
    const float angle = 2 * std::numbers::pi_v<float> * (index % spokes) / spokes;
    return Vec2{std::cos(angle), std::sin(angle)} * radius;
  };

  std::vector<Polygon> polygons;
  for (const Band& band : VisibleBands(gradient.Stops)) {
    const float from = std::max(band.From, 0.f);
    const float to = std::min(band.To, reach);
    const auto vertex = [&](Vec2 along, float at) {
      return Vertex{center + along * at, band.TintAt(at)};
    };
    for (int index = 0; from < to && index < spokes; ++index) {
      const Vec2 first = spoke(index);
      const Vec2 second = spoke(index + 1);
      Polygon polygon{vertex(first, from), vertex(first, to), vertex(second, to)};
      // At the centre both inner corners would be the same point, so a triangle does.
      if (from > 0) polygon.push_back(vertex(second, from));
      Keep(polygon, area);
      polygons.push_back(std::move(polygon));
    }
  }
  return polygons;
}

}  // namespace

std::vector<Polygon> GradientBands(const Gradient& gradient, const Rect& tile, const Rect& area) {
  return gradient.Kind == Gradient::Shape::Linear ? LinearBands(gradient, tile, area)
                                                  : RadialBands(gradient, tile, area);
}

}  // namespace quennath::ui::detail
