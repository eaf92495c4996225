/*
 * Draws a text into an image on the processor, without the glyph atlas. The layout's glyphs and
 * underlines are stamped as coverage onto one sheet with a margin around it, and the finished
 * sheet becomes the alpha of a single colour.
 */
#include "platform/text/text_image.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/text/detail/glyph_coverage.h"

namespace quennath::text {
namespace {

/// In ems.
constexpr float kOverhang = 0.25f;

/// `pen` is in the sheet's pixels, y up.
void Stamp(const detail::Coverage& glyph, Int2 pen, detail::Coverage& sheet) {
  const Int2 corner = pen + glyph.Corner;
  // Clips the glyph to the sheet, so ink beyond the margin is dropped rather than written out of
  // bounds.
  const Int2 min = glm::max(corner, 0);
  const Int2 max = glm::min(corner + glyph.Size, sheet.Size);
  for (int y = min.y; y < max.y; ++y) {
    for (int x = min.x; x < max.x; ++x) {
      std::uint8_t& ink = sheet.Row(y)[x];
      // Covers a share of what is still bare, so overlaps cannot exceed 255: 128 over 128 adds 127
      // * 128 / 255 = 63 and gives 191.
      ink += (255 - ink) * glyph.Row(y - corner.y)[x - corner.x] / 255;
    }
  }
}

detail::Coverage InkOf(const TextLayout& layout, float size) {
  const int margin = static_cast<int>(std::ceil(size * kOverhang));
  detail::Coverage sheet(Int2{0}, glm::max(Int2(glm::ceil(layout.Size())) + 2 * margin, 1));
  const auto pixelOf = [&](Vec2 point) {
    // x is floored because the glyph request carries the rest: a pen at 12.75 with a margin of 10
    // lands on pixel 22 with a fraction of 0.75. y has no such fraction and is rounded.
    return Int2(margin + std::floor(point.x), sheet.Size.y - margin - std::round(point.y));
  };

  for (const PlacedGlyph& glyph : layout.Glyphs()) {
    const GlyphRequest request{.Font = glyph.Font,
                               .Index = glyph.Index,
                               .PixelSize = size,
                               .Fraction = glm::fract(glyph.Pen.x)};
    Stamp(detail::CoverageOf(request), pixelOf(glyph.Pen), sheet);
  }
  for (const Rect& underline : layout.Underlines()) {
    const Int2 extent = glm::max(Int2(glm::round(underline.Size())), 1);
    // The corner lies one height below the pen, so the bar hangs down from the underline's top
    // edge.
    Stamp(detail::Coverage({0, -extent.y}, extent, 255), pixelOf(underline.Min()), sheet);
  }
  return sheet;
}

}  // namespace

render::Image DrawToImage(std::string_view text, const TextStyle& style, Color color) {
  const detail::Coverage ink = InkOf(TextLayout(text, style), style.Size);
  const Rgba8 fill = color.Bytes();

  render::Image image;
  image.Size = ink.Size;
  image.Pixels.reserve(ink.Values.size());
  for (const std::uint8_t value : ink.Values) {
    image.Pixels.push_back(
        {fill.R, fill.G, fill.B, static_cast<std::uint8_t>(fill.A * value / 255)});
  }
  return image;
}

}  // namespace quennath::text
