#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/geometry.h"

namespace quennath::text {

class Font;

enum class Align { Left, Center, Right };

/// Lengths are in the caller's units; nothing is hinted, so a layout scales without reflowing.
struct TextStyle {
  /// "Cinzel", "Spectral": the nearest weight and slant of the family is taken, and then the
  /// process's fallback fonts for the characters that it lacks.
  std::string Family;
  int Weight = 400;
  bool Italic = false;
  float Size = 14;
  /// One unit is 0.0085 em.
  float LetterSpacing = 0;
  /// A multiple of `Size`; 0 takes the font's own.
  float LineHeight = 0;
  text::Align Align = text::Align::Left;
  bool Wrap = true;
  /// Ends what does not fit with an ellipsis.
  bool Ellipsis = false;
  /// Reads <b>, <i>, <u>, <noparse> and <link="…"> instead of showing them.
  bool Markup = false;

  bool operator==(const TextStyle&) const = default;
};

struct PlacedGlyph {
  const text::Font* Font = nullptr;
  std::uint32_t Index = 0;
  /// On the baseline, from the layout's top-left corner, y down.
  Vec2 Pen{0};
  /// Into `TextLayout::Links`, or -1.
  int Link = -1;
};

/// Shaped and broken text. Main thread.
class TextLayout {
 public:
  static constexpr float kUnbounded = std::numeric_limits<float>::infinity();

  /// Lines break at and align within `room.x`; `room.y` matters only to the ellipsis.
  TextLayout(std::string_view text, const TextStyle& style, Vec2 room = Vec2{kUnbounded});

  /// The widest line by the height of all lines.
  Vec2 Size() const;
  int LineCount() const;
  float FirstBaseline() const;
  bool IsElided() const;
  const std::vector<PlacedGlyph>& Glyphs() const;
  const std::vector<Rect>& Underlines() const;

  /// The opaque values of the links, in order.
  const std::vector<std::string>& Links() const;
  std::optional<std::string> LinkAt(Vec2 point) const;

  /// Offsets count bytes of the text as shown, and lie between whole graphemes.
  Rect CaretAt(std::size_t offset) const;
  std::size_t OffsetAt(Vec2 point) const;
};

std::size_t NextGrapheme(std::string_view text, std::size_t offset);
std::size_t PreviousGrapheme(std::string_view text, std::size_t offset);
std::size_t NextWord(std::string_view text, std::size_t offset);
std::size_t PreviousWord(std::string_view text, std::size_t offset);

}  // namespace quennath::text
