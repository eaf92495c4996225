#pragma once

#include <cstdint>
#include <memory>

#include "platform/math/geometry.h"
#include "platform/render/texture.h"

namespace quennath::text {

class Font;

struct GlyphRequest {
  const text::Font* Font = nullptr;
  std::uint32_t Index = 0;
  float PixelSize = 0;
  /// How far right of a whole pixel the pen stands; rounded to quarters.
  float Fraction = 0;
  /// In pixels, for shadows: twice the deviation of a Gaussian, as in a style sheet.
  float Blur = 0;
  /// In pixels: how far the glyph grows on every side.
  float Outline = 0;

  bool operator==(const GlyphRequest&) const = default;
};

struct GlyphPicture {
  /// In pixels from the whole pixel of the pen, y down. No area for a glyph without ink.
  Rect Box;
  /// The texture coordinates of the box's top-left and bottom-right corners.
  Vec2 UvTopLeft{0};
  Vec2 UvBottomRight{0};
};

/// The interface's glyphs as coverage, each drawn at the size it is shown, in one single-channel
/// texture so that any text can share a draw. Main thread.
class GlyphAtlas {
 public:
  static GlyphAtlas& Shared();

  GlyphAtlas();
  ~GlyphAtlas();

  /// Needs no graphics device. Small glyphs are sharpest with their baseline on a whole pixel.
  GlyphPicture Picture(const GlyphRequest& request);
  /// With everything asked for so far uploaded.
  std::shared_ptr<render::Texture> Texture();
  /// Rises when the atlas had to grow or start over, which voids every earlier picture.
  unsigned Generation() const;

 private:
  class Sheet;

  std::unique_ptr<Sheet> sheet_;
  unsigned generation_ = 0;
};

}  // namespace quennath::text
