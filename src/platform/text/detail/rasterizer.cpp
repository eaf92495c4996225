/*
 * Draws single glyphs into coverage rasters with FreeType. Fill has PlacedOutline load, scale,
 * lean and shift the outline, then sizes a raster around it and renders into that. Both work on
 * the face's one glyph slot, so an outline is good only until the next glyph is loaded.
 */
#include "platform/text/detail/rasterizer.h"

#include <cmath>

#include <freetype/ftoutln.h>

#include "core/errors.h"

namespace quennath::text::detail {
namespace {

/// Outlines count in 64ths of a pixel, their transforms in 65536ths.
constexpr int kPixel = 64;
constexpr FT_Fixed kOne = 0x10000;
constexpr FT_Int32 kHinted = FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT;

}  // namespace

Rasterizer::Rasterizer(std::span<const char> file, int index, float slant) : slant_(slant) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) throw IoError("the glyph rasteriser could not be started");
  // Owned before the face is opened, so that a throw below still releases the library.
  library_.reset(library);

  FT_Face face = nullptr;
  const auto* bytes = reinterpret_cast<const FT_Byte*>(file.data());
  if (FT_New_Memory_Face(library, bytes, std::ssize(file), index, &face) != 0) {
    throw IoError("the outlines of a font could not be read");
  }
  face_.reset(face);
}

Coverage Rasterizer::Fill(const GlyphSetting& setting, int density) {
  FT_Outline* outline = PlacedOutline(setting, density);
  if (!outline || outline->n_points == 0) return {};

  FT_BBox box;
  FT_Outline_Get_CBox(outline, &box);
  // The extra pixel on each side is the empty border. An outline from -10 to 130 in x covers
  // pixels -1 to 3, so the raster runs from -2 to 4 and is 6 wide.
  const Int2 min = Int2(glm::floor(Vec2(box.xMin, box.yMin) / float{kPixel})) - 1;
  const Int2 max = Int2(glm::ceil(Vec2(box.xMax, box.yMax) / float{kPixel})) + 1;
  Coverage coverage(min, max - min);

  FT_Bitmap target{};
  target.width = coverage.Size.x;
  target.rows = coverage.Size.y;
  target.pitch = -coverage.Size.x;  // Negative for rows that run upwards.
  target.buffer = coverage.Values.data();
  target.num_grays = 256;
  target.pixel_mode = FT_PIXEL_MODE_GRAY;
  FT_Outline_Translate(outline, -min.x * kPixel, -min.y * kPixel);
  if (FT_Outline_Get_Bitmap(library_.get(), outline, &target) != 0) return {};
  return coverage;
}

FT_Outline* Rasterizer::PlacedOutline(const GlyphSetting& setting, int density) {
  const FT_F26Dot6 size = std::lround(setting.PixelSize * kPixel);
  // A resolution of 0 means 72 dpi, at which a point is a pixel.
  if (size != size_ && FT_Set_Char_Size(face_.get(), 0, size, 0, 0) != 0) return nullptr;
  size_ = size;

  const FT_Int32 flags = setting.Hinted ? kHinted : FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING;
  if (FT_Load_Glyph(face_.get(), setting.Index, flags) != 0) return nullptr;

  FT_Outline* outline = &face_->glyph->outline;
  const FT_Fixed scale = density * kOne;
  // Hinting has happened at the real size, and only then is the outline enlarged, so hinted edges
  // stay on whole pixels. At density 4 a slant of 0.2 gives 262144 and 52429.
  const FT_Matrix transform{.xx = scale, .xy = std::lround(slant_ * scale), .yx = 0, .yy = scale};
  FT_Outline_Transform(outline, &transform);
  FT_Outline_Translate(outline, std::lround(setting.Shift * density * kPixel), 0);
  return outline;
}

}  // namespace quennath::text::detail
