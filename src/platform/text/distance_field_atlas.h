#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/math/geometry.h"
#include "platform/render/texture.h"
#include "platform/text/font.h"

namespace quennath::text {

struct DistanceFieldOptions {
  /// Texels to the em.
  int SamplingSize = 90;
  /// The texels around each glyph's ink that its field goes on into.
  int Padding = 24;
  int PageSize = 2048;
};

/// Lengths are texels at the sampling size, y up.
struct FieldGlyph {
  std::uint32_t Index = 0;
  float Advance = 0;
  /// From the pen to the top-left corner of the ink.
  Vec2 Bearing{0};
  /// Of the ink; zero for a space, which lies on no page.
  Vec2 Size{0};
  int Page = 0;
  /// Exactly where the ink lies on its page, without the padding.
  Rect Cell;
};

/// The glyphs of one font as signed distances, which stay sharp at any size and give outlines and
/// shadows for free. Filled on demand. Main thread.
///
/// A page has one channel, red: 0.5 on the edge of the ink, rising inwards by 1 over `Range()`
/// texels. Only `Page` draws glyphs or needs the graphics device, so setting text costs little.
class DistanceFieldAtlas {
 public:
  DistanceFieldAtlas(std::string name, const Font& font, DistanceFieldOptions options = {});
  ~DistanceFieldAtlas();

  const std::string& Name() const { return name_; }
  const Font& GetFont() const { return font_; }
  const DistanceFieldOptions& Options() const { return options_; }
  float Range() const { return 2.f * (options_.Padding + 1); }

  /// Null when the font has no such glyph. A glyph lives as long as its atlas.
  const FieldGlyph* Character(char32_t codePoint);
  const FieldGlyph* Glyph(std::uint32_t index);
  /// The one glyph that the font sets `characters` ("ff") as; null when it takes several.
  const FieldGlyph* Ligature(std::string_view characters);
  /// The texels that glyph `second` adds to the advance of glyph `first` by following it.
  float PairAdjustment(std::uint32_t first, std::uint32_t second);

  int PageCount() const;
  /// Always the same texture for a page. Glyphs added to it since are in it after the next call.
  std::shared_ptr<render::Texture> Page(int page);
  /// Makes the first page's texture now, for an atlas that is sure to be drawn from: a whole page
  /// is slow to make on a software rasteriser, and should not hold up the frame of its first glyph.
  void MakeFirstPage();

 private:
  struct Sheet;

  void Place(FieldGlyph& glyph, const Rect& ink);

  std::string name_;
  const Font& font_;
  DistanceFieldOptions options_;
  std::unordered_map<std::uint32_t, FieldGlyph> glyphs_;
  std::unordered_map<std::uint64_t, float> pairs_;
  std::vector<Sheet> sheets_;
};

}  // namespace quennath::text
