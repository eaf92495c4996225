/*
 * Draws paths with cairo into a bitmap and shows that as a single textured quad. The raster, its
 * scale and the area it covers are stored in the mark itself, so later calls reuse them until the
 * element rests at another raster scale. Figures are painted in order, each with its outline, its
 * brush and then a stroke or a fill, so later ones cover earlier ones.
 */
#include <memory>
#include <variant>
#include <vector>

#include <cairo.h>

#include "platform/ui/detail/paint/cairo_sheet.h"
#include "platform/ui/detail/paint/tessellator.h"

namespace quennath::ui::detail {
namespace {

void Follow(cairo_t* cairo, const Path& path) {
  cairo_new_path(cairo);
  for (const auto& [verb, to, first, second] : path.Steps()) {
    switch (verb) {
      case Path::Verb::Move: cairo_move_to(cairo, to.x, to.y); break;
      case Path::Verb::Line: cairo_line_to(cairo, to.x, to.y); break;
      case Path::Verb::Curve:
        // Cairo takes both control points first and the end point last.
        cairo_curve_to(cairo, first.x, first.y, second.x, second.y, to.x, to.y);
        break;
      case Path::Verb::Close: cairo_close_path(cairo); break;
    }
  }
}

void Use(cairo_t* cairo, const Color& color) {
  cairo_set_source_rgba(cairo, color.R, color.G, color.B, color.A);
}

void Use(cairo_t* cairo, const LinearGradient& gradient) {
  // `cairo_set_source` takes a reference of its own, so releasing this one at the end of the
  // function leaves the source in place.
  const std::unique_ptr<cairo_pattern_t, decltype(&cairo_pattern_destroy)> pattern(
      cairo_pattern_create_linear(gradient.Start.x, gradient.Start.y, gradient.End.x,
                                  gradient.End.y),
      cairo_pattern_destroy);
  for (const auto& [at, color] : gradient.Stops)
    cairo_pattern_add_color_stop_rgba(pattern.get(), at, color.R, color.G, color.B, color.A);
  cairo_pattern_set_extend(
      pattern.get(), gradient.Beyond == Beyond::Mirror ? CAIRO_EXTEND_REFLECT : CAIRO_EXTEND_PAD);
  cairo_set_source(cairo, pattern.get());
}

void Use(cairo_t* cairo, const Pen& pen) {
  // Indexed by the enum's value, so both tables must keep the order in which `Pen` declares its
  // caps and joins.
  constexpr cairo_line_cap_t kCaps[] = {CAIRO_LINE_CAP_BUTT, CAIRO_LINE_CAP_ROUND,
                                        CAIRO_LINE_CAP_SQUARE};
  constexpr cairo_line_join_t kJoins[] = {CAIRO_LINE_JOIN_MITER, CAIRO_LINE_JOIN_ROUND,
                                          CAIRO_LINE_JOIN_BEVEL};
  cairo_set_line_width(cairo, pen.Width);
  cairo_set_line_cap(cairo, kCaps[static_cast<int>(pen.Cap)]);
  cairo_set_line_join(cairo, kJoins[static_cast<int>(pen.Join)]);
  cairo_set_miter_limit(cairo, PathsMark::kMiterLimit);
  const std::vector<double> dashes(pen.Dashes.begin(), pen.Dashes.end());
  // An empty list turns dashing off, which also clears the dashes of an earlier figure in the same
  // context.
  cairo_set_dash(cairo, dashes.data(), static_cast<int>(dashes.size()), 0);
}

void Rasterize(const PathsMark& paths, Vec2 wantedScale) {
  // The 4 pixels leave room for rounding out, less than 2 on an axis, and for the clear pixel on
  // either side.
  const Vec2 scale = glm::min(wantedScale, (Bitmap::kLongestSide - 4.f) / paths.Bounds.Size());
  // A clear pixel all around keeps the edges smooth when it is shown turned or scaled.
  const Rect pixels =
      RoundedOut(Rect::Between(paths.Bounds.Min() * scale, paths.Bounds.Max() * scale)).Grown(1);
  const CairoSheet sheet{Int2(pixels.Size())};
  cairo_t* cairo = sheet.Context();
  // Cairo applies the later scale to the points first, so this shift is in pixels. A left edge at
  // 10 units and scale 2 lies at pixel 20, the sheet starts at 19, and the edge lands on its pixel
  // 1.
  cairo_translate(cairo, -pixels.X, -pixels.Y);
  cairo_scale(cairo, scale.x, scale.y);
  for (const PathsMark::Figure& figure : paths.Figures) {
    Follow(cairo, figure.Outline);
    std::visit([&](const auto& brush) { Use(cairo, brush); }, figure.Paint);
    if (figure.Stroke) {
      Use(cairo, *figure.Stroke);
      cairo_stroke(cairo);
    } else {
      cairo_fill(cairo);
    }
  }
  paths.Raster = Bitmap::Alone(sheet.Pixels());
  // Keeps the scale that was asked for, not the limited one; otherwise a mark too large for a
  // bitmap would never match and be rasterised again on every call at rest.
  paths.RasterScale = wantedScale;
  // Back in units, with the clear rim included, so that the quad covers the whole sheet.
  paths.RasterArea = Rect::Between(pixels.Min() / scale, pixels.Max() / scale);
}

}  // namespace

void Tessellate(const PathsMark& paths, const Site& site) {
  const Placement& place = site.Place;
  // While it zooms, an existing raster is shown stretched; only a mark without one is rasterised
  // then.
  if (!paths.Raster.Texture || (place.Resting && paths.RasterScale != place.RasterScale))
    Rasterize(paths, place.RasterScale);
  const Rect& area = paths.RasterArea;
  Polygon quad = Quad(area);
  // The texture coordinates come from positions in units, so they have to be set before the quad
  // is moved to pixels.
  for (Vertex& vertex : quad)
    vertex.Uv = {paths.Raster.UvAt((vertex.At - area.Min()) / area.Size()), 0, 0};
  Transform(quad, place.ToPixels);
  site.Write({.Shading = Shading::Premultiplied, .Texture = paths.Raster.Texture}).Add(quad);
}

}  // namespace quennath::ui::detail
