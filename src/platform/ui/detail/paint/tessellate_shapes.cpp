/*
 * Turns fills, borders, shadows, discs and arcs into coloured polygons in pixels, written through
 * a `PieceWriter` that the `Site` hands out. Borders that miss the pixel grid and arcs are built
 * from rungs, which `AddLine` joins pairwise into soft-edged strips. Shadows are rings between two
 * traces of a blurred outline, clipped by a `Mask`. Lines and discs thinner than a pixel are
 * widened to one and tinted more weakly.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <span>
#include <vector>

#include "platform/ui/detail/paint/tessellator.h"

namespace quennath::ui::detail {
namespace {

constexpr float kFullTurn = 2 * std::numbers::pi_v<float>;

/// A cut across a line: the outer and inner end of one soft edge, then those of the other.
struct Rung {
  std::array<Vec2, 4> Points;
  Vec4 Tint;
};

// Joins two rungs with three quads: coverage climbs from 0 to 1, stays at 1, and falls back to 0.
// The tint runs from one rung to the other, which blends corners and fades the ends of arcs.
void AddLine(PieceWriter& writer, const Rung& from, const Rung& to) {
  constexpr std::array<float, 4> kCoverage{0, 1, 1, 0};
  const auto vertex = [&](const Rung& rung, std::size_t point) {
    return Vertex{rung.Points[point], rung.Tint, Vec4{0}, kCoverage[point]};
  };
  if (from.Tint.a <= 0 && to.Tint.a <= 0) return;
  for (std::size_t strip = 0; strip < 3; ++strip)
    writer.Add(std::array{vertex(from, strip), vertex(to, strip), vertex(to, strip + 1),
                          vertex(from, strip + 1)});
}

/// Clockwise from the top.
std::array<float, 4> SidesOf(const Edges& edges) {
  return {edges.Top, edges.Right, edges.Bottom, edges.Left};
}

// Gives its edges no softness, so both outlines must lie on whole pixels. Neighbouring sides share
// the slanted edge between outer and inner corner, and so meet without a gap.
void AddSharpBorder(PieceWriter& writer, const BorderMark& border, const Placement& place) {
  const std::vector<Vec2> outer = Trace(border.Outline, {}, place);
  const std::vector<Vec2> inner = Trace(border.Outline.Inset(border.Widths), {}, place);
  for (std::size_t side = 0; side < 4; ++side) {
    if (border.Colors[side].A <= 0) continue;
    const std::size_t next = (side + 1) % 4;
    const auto vertex = [&](Vec2 at) {
      return Vertex{glm::round(at), TintOf(border.Colors[side])};
    };
    writer.Add(std::array{vertex(outer[side]), vertex(outer[next]), vertex(inner[next]),
                          vertex(inner[side])});
  }
}

void AddSmoothBorder(PieceWriter& writer, const BorderMark& border, const Placement& place) {
  // A side thinner than a pixel is drawn a pixel wide and fainter.
  const Vec2 pixel = place.Pixel();
  std::array<float, 4> widths = SidesOf(border.Widths);
  std::array<Vec4, 4> tints;
  for (std::size_t side = 0; side < 4; ++side) {
    const float least = side % 2 == 0 ? pixel.y : pixel.x;
    // A top side of 0.25 where a pixel is 0.5 keeps half its tint and grows to 0.5. A side of
    // width 0 loses its tint and is not widened.
    tints[side] = TintOf(border.Colors[side]) * std::min(widths[side] / least, 1.f);
    if (widths[side] > 0) widths[side] = std::max(widths[side], least);
  }
  const Shape inside = border.Outline.Inset(Edges{widths[0], widths[1], widths[2], widths[3]});
  // All four rings share these steps, so that points of equal index face each other across the
  // line.
  const CornerSteps steps = StepsFor(border.Outline, place);
  const std::array rings{Trace(border.Outline.Inset(-pixel / 2.f), steps, place),
                         Trace(border.Outline.Inset(pixel / 2.f), steps, place),
                         Trace(inside.Inset(-pixel / 2.f), steps, place),
                         Trace(inside.Inset(pixel / 2.f), steps, place)};
  const auto rung = [&](std::size_t point, Vec4 tint) {
    point %= rings[0].size();
    return Rung{{rings[0][point], rings[1][point], rings[2][point], rings[3][point]}, tint};
  };

  std::size_t point = 0;
  for (std::size_t side = 0; side < 4; ++side) {
    // Corner `side` comes just before side `side`, so the tint runs from the previous side's to
    // this one's. A corner without steps never gets here, so nothing is divided by zero.
    const auto blend = [&](int step) {
      return glm::mix(tints[(side + 3) % 4], tints[side], static_cast<float>(step) / steps[side]);
    };
    for (int step = 0; step < steps[side]; ++step, ++point)
      AddLine(writer, rung(point, blend(step)), rung(point + 1, blend(step + 1)));
    // The straight part leads from this corner's last point to the next one's first, so a corner
    // of 4 steps uses 5 points. After the last side `rung` wraps to point 0.
    AddLine(writer, rung(point, tints[side]), rung(point + 1, tints[side]));
    ++point;
  }
}

/// A blurred shape: nothing of it reaches beyond `Outer`, and it is at its densest within `Inner`.
struct Penumbra {
  std::vector<Vec2> Outer;
  std::vector<Vec2> Inner;
  /// Below 1 where the blur is wider than the shape.
  float Density = 1;
};

Penumbra Blurred(Shape shape, float blur, const Placement& place) {
  // At least half a pixel, so that a shadow without blur still has a soft edge one pixel wide.
  const Vec2 reach = glm::max(Vec2{blur}, place.Pixel() / 2.f);
  // Blurring rounds every corner; a cut one comes to look like a round one of a larger radius.
  const bool staysCut = shape.Corners == CornerShape::Bevel && blur < 3;
  if (blur > 0 && !staysCut) {
    const float growth = shape.Corners == CornerShape::Bevel ? 1.6f : 1;
    // A round radius of 3 with a reach of 4 becomes 5. A bevel of 10 with a reach of 12 becomes
    // the root of 256 + 144, which is 20.
    for (Vec2& radius : shape.Radii)
      radius = glm::sqrt(radius * radius * growth * growth + reach * reach);
    shape.Corners = CornerShape::Round;
    shape = shape.Fitted();
  }
  const Shape outer = shape.Inset(-reach);
  const CornerSteps steps = StepsFor(outer, place, std::max(0.08f, blur * place.Scale.x / 40));
  // A side of twice the reach or more gives density 1. One as long as the reach has depth 0.75,
  // which smoothstep turns into 0.84, leaving 0.69.
  const Vec2 depth = 0.5f + shape.Box.Size() / (4.f * reach);
  const Vec2 density = 2.f * glm::smoothstep(Vec2{0}, Vec2{1}, depth) - 1.f;
  return {Trace(outer, steps, place), Trace(shape.Inset(reach), steps, place),
          density.x * density.y};
}

/// The shadow's shader eases the first texture coordinate, from 0 for none of it to 1 for all.
void AddRing(std::span<const Vec2> from, float fromDepth, std::span<const Vec2> to, float toDepth,
             Vec4 tint, const Mask::Sink& sink) {
  // Needs as many points in `to` as in `from`, matched by index; the last quad closes the ring.
  for (std::size_t point = 0; point < from.size(); ++point) {
    const std::size_t next = (point + 1) % from.size();
    sink(std::array<Vertex, 4>{{{from[point], tint, Vec4{fromDepth}},
                                {from[next], tint, Vec4{fromDepth}},
                                {to[next], tint, Vec4{toDepth}},
                                {to[point], tint, Vec4{toDepth}}}});
  }
}

Polygon Filled(std::span<const Vec2> points, Vec4 tint, float depth) {
  Polygon polygon;
  for (const Vec2 point : points) polygon.push_back({point, tint, Vec4{depth}});
  return polygon;
}

}  // namespace

void Tessellate(const FillMark& fill, const Site& site) {
  const Mask mask(fill.Area, site.Place);
  PieceWriter writer = site.Write({});
  if (fill.Tint.A >= 1) writer.FillsOpaquely(mask.Core());
  writer.AddInside(Quad(mask.Bounds(), TintOf(fill.Tint)), mask);
}

void Tessellate(const BorderMark& border, const Site& site) {
  PieceWriter writer = site.Write({});
  if (IsOnPixels(border.Outline, site.Place) &&
      IsOnPixels(border.Outline.Inset(border.Widths), site.Place))
    AddSharpBorder(writer, border, site.Place);
  else
    AddSmoothBorder(writer, border, site.Place);
}

void Tessellate(const ShadowMark& shadow, const Site& site) {
  const Shadow& cast = shadow.Cast;
  Shape caster = shadow.Outline.Inset(Vec2{cast.Inset ? cast.Spread : -cast.Spread});
  caster.Box.X += cast.Offset.x;
  caster.Box.Y += cast.Offset.y;
  const Penumbra blurred = Blurred(caster, cast.Blur, site.Place);
  const Mask mask(shadow.Outline, site.Place);
  PieceWriter writer = site.Write({.Shading = Shading::Shadow});

  if (!cast.Inset) {
    const Vec4 tint = TintOf(cast.Color) * blurred.Density;
    // What lies under the element itself is masked away, so it cannot show through a translucent
    // fill.
    const Mask::Sink add = [&](std::span<const Vertex> part) { writer.AddOutside(part, mask); };
    AddRing(blurred.Outer, 0, blurred.Inner, 1, tint, add);
    add(Filled(blurred.Inner, tint, 1));
    return;
  }
  const Vec4 tint = TintOf(cast.Color);
  // An inset shadow is the reverse of its blurred hole: full outside, and in the middle what the
  // density leaves over. A density of 0.69 leaves 0.31 there.
  const float least = 1 - blurred.Density;
  const Mask::Sink add = [&](std::span<const Vertex> part) { writer.AddInside(part, mask); };
  AddRing(blurred.Outer, 1, blurred.Inner, least, tint, add);
  if (least > 0) add(Filled(blurred.Inner, tint, least));

  // Beyond the blur it is solid, for as far as its offset and spread have uncovered.
  const Vec2 center = site.Place.ToPixels(caster.Box.Center());
  // Only the ratio of this to `narrowest` is used, so lengths before scaling can stretch points in
  // pixels. An edge half of `narrowest` from the centre moves out by that half plus twice
  // `uncovered`.
  const float uncovered = glm::length(cast.Offset) + std::abs(cast.Spread) + cast.Blur + 1;
  const float narrowest = std::min(caster.Box.Width, caster.Box.Height) + 2 * cast.Blur;
  std::vector<Vec2> far = blurred.Outer;
  for (Vec2& point : far)
    point += (point - center) * (1 + 4 * uncovered / std::max(narrowest, 1.f));
  AddRing(far, 1, blurred.Outer, 1, tint, add);
}

void Tessellate(const DiscMark& disc, const Site& site) {
  const float scale = std::min(site.Place.Scale.x, site.Place.Scale.y);
  const float radius = std::max(disc.Radius * scale, 0.5f);
  // Widening a disc adds to it in both directions, hence the square below: a radius of 0.25 pixels
  // is drawn at 0.5 with a quarter of the tint.
  const float faintness = disc.Radius * scale / radius;
  const Vec4 tint = TintOf(disc.Tint) * faintness * faintness;
  const float reach = radius + 0.5f;
  std::array<Vertex, 4> quad{{{{-1, -1}}, {{1, -1}}, {{1, 1}}, {{-1, 1}}}};
  // `At` holds the corner as a multiple of the reach, and is read here before the assignment
  // replaces it with the place in pixels.
  for (Vertex& vertex : quad)
    vertex = {site.Place.ToPixels(disc.Center + vertex.At * reach / scale), tint,
              Vec4{vertex.At * reach, reach, 0}};
  site.Write({.Shading = Shading::Disc}).Add(quad);
}

void Tessellate(const ArcMark& arc, const Site& site) {
  const float pixel = 1 / std::min(site.Place.Scale.x, site.Place.Scale.y);
  const float half = std::max(arc.Width, pixel) / 2;
  const Vec4 tint = TintOf(arc.Tint) * std::min(arc.Width / pixel, 1.f);
  const auto rung = [&](float angle, Vec4 rungTint) {
    const auto at = [&](float offset) {
      const Vec2 heading{std::cos(angle), std::sin(angle)};
      return site.Place.ToPixels(arc.Center + heading * std::max(arc.Radius + offset, 0.f));
    };
    return Rung{
        {at(half + pixel / 2), at(half - pixel / 2), at(pixel / 2 - half), at(-pixel / 2 - half)},
        rungTint};
  };

  const float sweep = std::min(arc.To - arc.From, kFullTurn);
  // The angle that spans one pixel at the radius, but no more than the arc or its gap. At a full
  // turn it is 0, so the fading ends vanish and the ring closes.
  const float fade = std::min({pixel / arc.Radius, sweep, kFullTurn - sweep});
  // Each fade straddles its end of the arc, half within the sweep and half beyond it.
  const float start = arc.From + fade / 2;
  const float solid = sweep - fade;
  const int steps = StepsForArc((arc.Radius + half) / pixel, solid, 0.08f);
  PieceWriter writer = site.Write({});
  AddLine(writer, rung(start - fade, Vec4{0}), rung(start, tint));
  for (int step = 0; step < steps; ++step)
    AddLine(writer, rung(start + solid * step / steps, tint),
            rung(start + solid * (step + 1) / steps, tint));
  AddLine(writer, rung(start + solid, tint), rung(start + sweep, Vec4{0}));
}

}  // namespace quennath::ui::detail
