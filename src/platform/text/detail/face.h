#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <hb.h>

#include "platform/math/geometry.h"
#include "platform/text/detail/owned.h"
#include "platform/text/detail/rasterizer.h"
#include "platform/text/font.h"

namespace quennath::text::detail {

struct ShapedGlyph {
  std::uint32_t Index = 0;
  /// Where the first character that it stands for begins in the text.
  std::size_t Source = 0;
  float Advance = 0;
  /// From the pen, y up.
  Vec2 Offset{0};
};

/// An open font file: its tables, its shaper and its outlines. Lengths are in ems.
class Face {
 public:
  explicit Face(const Font::Source& source);

  const FontMetrics& Metrics() const { return metrics_; }
  std::uint32_t GlyphCount() const;
  std::optional<std::uint32_t> GlyphOf(char32_t codePoint) const;
  float Advance(std::uint32_t glyph) const;
  /// From the pen, y up.
  Rect Ink(std::uint32_t glyph) const;

  /// Left to right, kerned.
  std::vector<ShapedGlyph> Shape(std::string_view text, bool ligatures);
  /// What `second` adds to the advance of `first` by following it.
  float Kerning(std::uint32_t first, std::uint32_t second);

  Rasterizer& Outlines();

 private:
  using ShapingFont = Owned<hb_font_t, hb_font_destroy>;

  FontMetrics ReadMetrics() const;
  float KerningIn(hb_script_t script, std::uint32_t first, std::uint32_t second);
  hb_buffer_t* FreshBuffer();

  int index_;
  float slant_;
  Owned<hb_blob_t, hb_blob_destroy> file_;
  ShapingFont font_;
  /// The same font, with each glyph under a private-use character of its own.
  ShapingFont byGlyph_;
  Owned<hb_buffer_t, hb_buffer_destroy> buffer_;
  float unit_ = 0;
  FontMetrics metrics_;
  std::unique_ptr<Rasterizer> rasterizer_;
};

}  // namespace quennath::text::detail
