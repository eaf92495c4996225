/*
 * Draws text as one textured quad per glyph, with pictures from the shared glyph atlas, and
 * underlines as plain fills. Where the placement is crisp, glyphs and underlines are snapped to
 * the pixel grid; elsewhere they follow the full transform. Glyphs whose pen is far outside the
 * clip are dropped before the atlas is asked for them.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/text/glyph_atlas.h"
#include "platform/ui/detail/paint/tessellator.h"

namespace quennath::ui::detail {
namespace {

/// Larger glyphs are stretched from this size, to spare the atlas.
constexpr float kLargestGlyph = 384;

std::array<Vertex, 4> GlyphQuad(const text::GlyphPicture& glyph, const Affine& toPixels,
                                Vec4 tint) {
  std::array<Vertex, 4> quad{{{{0, 0}}, {{1, 0}}, {{1, 1}}, {{0, 1}}}};
  for (Vertex& vertex : quad)
    vertex = {toPixels(glyph.Box.Min() + glyph.Box.Size() * vertex.At), tint,
              Vec4{glm::mix(glyph.UvTopLeft, glyph.UvBottomRight, vertex.At), 0, 0}};
  return quad;
}

}  // namespace

void Tessellate(const TextMark& run, const Site& site) {
  const Placement& place = site.Place;
  // A run of size 200 at a raster scale of 3 would need 600 pixels; it gets a scale of 1.92
  // instead. That no longer equals the raster scale, so such a run is not snapped either.
  const float scale =
      std::min(std::max(place.RasterScale.x, place.RasterScale.y), kLargestGlyph / run.Size);
  const bool crisp = place.IsCrisp() && place.RasterScale == Vec2{scale};
  // Only the pen is tested against the clip, so the margin must cover whatever a glyph draws
  // around it.
  const float reach =
      (2 * run.Size + run.Blur + run.Outline) * std::max(place.Scale.x, place.Scale.y);
  const Rect nearby = site.Within.Bounds.Grown(reach);

  text::GlyphAtlas& atlas = text::GlyphAtlas::Shared();
  PieceWriter writer = site.Write({.Shading = Shading::Glyph});
  for (const text::PlacedGlyph& glyph : run.Glyphs) {
    const Vec2 pen = place.ToPixels(run.Origin + glyph.Pen);
    if (!nearby.Contains(pen)) continue;
    Affine toPixels{place.ToPixels.XAxis / scale, place.ToPixels.YAxis / scale, pen};
    float fraction = 0;
    if (crisp) {
      // A blurred glyph looks the same at any fraction, and is dear to make four times.
      const float x = run.Blur > 0 ? std::round(pen.x) : std::round(pen.x * 4) / 4;
      // A pen at 10.8 goes to 10.75, so pixel 10 and fraction 0.75; one at 10.9 goes to 11 and
      // fraction 0. The atlas thus sees four fractions at most.
      toPixels = {.Origin = {std::floor(x), std::round(pen.y)}};
      fraction = x - std::floor(x);
    }
    const text::GlyphPicture picture = atlas.Picture({.Font = glyph.Font,
                                                      .Index = glyph.Index,
                                                      .PixelSize = run.Size * scale,
                                                      .Fraction = fraction,
                                                      .Blur = run.Blur * scale,
                                                      .Outline = run.Outline * scale});
    if (picture.Box.HasArea()) writer.Add(GlyphQuad(picture, toPixels, TintOf(run.Tint)));
  }
}

void Tessellate(const UnderlineMark& underline, const Site& site) {
  Rect line = underline.Line;
  if (site.Place.IsCrisp()) {
    const Rect exact = site.Place.ToPixels.Bounds(line);
    Rect snapped = Rounded(exact);
    // Rounded by itself, so that the thickness does not depend on where the line falls: 1.4 pixels
    // become 1, and 0.3 also become 1 rather than nothing.
    snapped.Height = std::max(std::round(exact.Height), 1.f);
    line = site.Place.ToPixels.Inverse().Bounds(snapped);
  }
  Tessellate(FillMark{{line}, underline.Tint}, site);
}

}  // namespace quennath::ui::detail
