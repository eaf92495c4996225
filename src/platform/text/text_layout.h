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

namespace detail {

struct ShapedText;

struct Line {
  /// Its graphemes, without the one that ends a paragraph.
  std::size_t First = 0;
  std::size_t End = 0;
  float Left = 0;
  float Width = 0;
  /// It ends for want of room, and the next line goes on at `End`.
  bool Wrapped = false;
  /// It wraps inside a word, the line having no better place to break.
  bool InsideAWord = false;
  bool Elided = false;
};

}  // namespace detail

enum class Align { Left, Center, Right };

/// In ems.
inline constexpr float kLetterSpacingUnit = 0.0085f;

/// Lengths are in the caller's units; nothing is hinted, so a layout scales without reflowing.
struct TextStyle {
  /// "Cinzel", "Spectral": the nearest weight and slant of the family is taken, and then the
  /// process's fallback fonts for the characters that it lacks.
  std::string Family;
  int Weight = 400;
  bool Italic = false;
  float Size = 14;
  /// In `kLetterSpacingUnit`s, added after every character, the last one too.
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

/// Shaped and broken text, left to right. Main thread.
///
/// Shaping is remembered, so laying a text out again, at any size and in any room, is cheap.
class TextLayout {
 public:
  static constexpr float kUnbounded = std::numeric_limits<float>::infinity();

  /// Lines break at and align within `room.x`; `room.y` matters only to the ellipsis.
  TextLayout(std::string_view text, const TextStyle& style, Vec2 room = Vec2{kUnbounded});

  /// The widest line by the height of all lines. An empty text is one line without width.
  Vec2 Size() const;
  int LineCount() const;
  float FirstBaseline() const;
  bool IsElided() const;
  /// Some line wraps inside a word, for want of room for that word on a line of its own.
  bool BreaksInsideAWord() const;
  const std::vector<PlacedGlyph>& Glyphs() const;
  const std::vector<Rect>& Underlines() const;

  /// The opaque values of the links, in order.
  const std::vector<std::string>& Links() const;
  std::optional<std::string> LinkAt(Vec2 point) const;

  /// Without its markup.
  const std::string& ShownText() const;
  /// Offsets count bytes of the text as shown, and lie between whole graphemes. A caret has no
  /// width and is as high as its line.
  Rect CaretAt(std::size_t offset) const;
  /// Of the caret nearest to `point`.
  std::size_t OffsetAt(Vec2 point) const;

 private:
  void BreakLines(Vec2 room);
  void AlignLines(float room);
  void PlaceLine(const detail::Line& line, float baseline);
  void PlaceGrapheme(const detail::ShapedText& shaped, std::size_t index, Vec2 pen);
  void Underline(Vec2 pen, float width, bool continued);

  TextStyle style_;
  std::shared_ptr<const detail::ShapedText> shaped_;
  std::shared_ptr<const detail::ShapedText> ellipsis_;
  float lineHeight_;
  float width_ = 0;
  std::vector<detail::Line> lines_;
  std::vector<PlacedGlyph> glyphs_;
  std::vector<Rect> underlines_;
};

/// The characters of `text` that neither the style's family nor a fallback can draw, each once.
std::u32string MissingCharacters(std::string_view text, const TextStyle& style);

/// `text` written so that markup shows it exactly as it is: each "<" is kept from starting a tag.
std::string Literal(std::string_view text);

/// Where a caret goes from `offset`; it stops at the text's ends. Words are entered at their start.
std::size_t NextGrapheme(std::string_view text, std::size_t offset);
std::size_t PreviousGrapheme(std::string_view text, std::size_t offset);
std::size_t NextWord(std::string_view text, std::size_t offset);
std::size_t PreviousWord(std::string_view text, std::size_t offset);

}  // namespace quennath::text
