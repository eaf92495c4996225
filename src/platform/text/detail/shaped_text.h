#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/geometry.h"
#include "platform/text/detail/markup.h"
#include "platform/text/font.h"
#include "platform/text/text_layout.h"

namespace quennath::text::detail {

/// Whether a line may begin with a grapheme.
enum class BreakBefore : std::uint8_t { Never, InEmergency, Allowed };

/// What a reader takes for one character.
struct Grapheme {
  enum class Role : std::uint8_t {
    Visible,
    /// May hang beyond the end of a line.
    Space,
    /// Takes no room: a control character, a word joiner.
    Hidden,
    LineEnd,
  };

  /// Where it begins in the text as shown.
  std::size_t Offset = 0;
  /// Its first code point.
  char32_t Base = 0;
  Role Kind = Role::Visible;
  BreakBefore Break = BreakBefore::InEmergency;
  /// It is drawn by a ligature of the grapheme before it, whose advance the two share.
  bool Ligated = false;
  detail::Emphasis Emphasis;
  const text::Font* Font = nullptr;
  float Advance = 0;
  /// Its part of `ShapedText::Glyphs`.
  std::size_t FirstGlyph = 0;
  std::size_t GlyphCount = 0;
};

/// A text as one endless line, in ems: all that is known before its size and its room are.
struct ShapedText {
  struct Glyph {
    std::uint32_t Index = 0;
    /// From its grapheme's pen, y down.
    Vec2 Offset{0};
  };

  std::string Text;
  std::vector<std::string> Links;
  std::vector<Grapheme> Graphemes;
  std::vector<Glyph> Glyphs;
  /// Those of the style's own font: fallbacks do not move the lines.
  FontMetrics Metrics;

  /// Where a grapheme begins; the text's length for the one after the last.
  std::size_t OffsetOf(std::size_t grapheme) const {
    return grapheme < Graphemes.size() ? Graphemes[grapheme].Offset : Text.size();
  }
};

/// Recent answers are remembered, until the fallback fonts change.
std::shared_ptr<const ShapedText> Shape(std::string_view text, const TextStyle& style);

}  // namespace quennath::text::detail
