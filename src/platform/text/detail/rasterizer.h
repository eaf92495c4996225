#pragma once

#include <cstdint>
#include <span>

#include <freetype/freetype.h>

#include "platform/text/detail/owned.h"
#include "platform/text/detail/raster.h"

namespace quennath::text::detail {

/// How a glyph is put on the pixel grid.
struct GlyphSetting {
  std::uint32_t Index = 0;
  float PixelSize = 0;
  /// How far right of a whole pixel the pen stands.
  float Shift = 0;
  /// Moves horizontal edges onto the grid. Widths stay as they are.
  bool Hinted = false;
};

/// Fills the outlines of one face.
class Rasterizer {
 public:
  /// `file` outlives this. `slant` is how far the outlines lean for each unit of height.
  Rasterizer(std::span<const char> file, int index, float slant);

  /// With `density` samples to a pixel each way, and an empty sample all round. Empty for a glyph
  /// without ink.
  Coverage Fill(const GlyphSetting& setting, int density);

 private:
  FT_Outline* PlacedOutline(const GlyphSetting& setting, int density);

  Owned<FT_LibraryRec_, FT_Done_FreeType> library_;
  Owned<FT_FaceRec, FT_Done_Face> face_;
  float slant_;
  FT_F26Dot6 size_ = 0;
};

}  // namespace quennath::text::detail
