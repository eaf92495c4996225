/*
 * Turns a styled text into positioned glyphs and underlines, and answers questions about links and
 * carets. The constructor does the work in a fixed order: shape, break into lines, align them,
 * then place each line's graphemes. The queries walk the same lines with the same advances from
 * `LineBreaker`, which keeps hit tests and carets in step with what is drawn. Shaped data is in
 * ems and is multiplied by the style's size only here.
 */
#include "platform/text/text_layout.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <span>

#include "platform/text/detail/line_breaker.h"
#include "platform/text/detail/shaped_text.h"

namespace quennath::text {
namespace {

using detail::Grapheme;
using detail::Line;
using detail::LineBreaker;
using detail::ShapedText;

/// The part of a line that may be cut off before the line counts as not fitting: heights are
/// rounded to pixels, and the bottom of a line is mostly empty.
constexpr float kLineSlack = 0.1f;

// NaN stands for a side without a limit.
float OrUnbounded(float room) { return std::isnan(room) ? TextLayout::kUnbounded : room; }

/// `lines` rounded down, and brought between 0 and `most`.
std::size_t WholeLines(float lines, std::size_t most) {
  // The minimum is taken before the cast, since converting infinity to an integer is undefined.
  // 2.9 gives 2, infinity gives `most`, and negative numbers or NaN give 0.
  return lines > 0 ? static_cast<std::size_t>(std::min<double>(lines, most)) : 0;
}

std::span<const Grapheme> GraphemesBetween(const ShapedText& shaped, std::size_t first,
                                           std::size_t end) {
  return std::span(shaped.Graphemes).subspan(first, end - first);
}

}  // namespace

// Members are initialised in the order the header declares them. `lineHeight_` reads `shaped_`, so
// `shaped_` has to stay declared before it.
TextLayout::TextLayout(std::string_view text, const TextStyle& style, Vec2 room)
    : style_(style),
      shaped_(detail::Shape(text, style)),
      lineHeight_(style.Size *
                  (style.LineHeight > 0 ? style.LineHeight : shaped_->Metrics.LineHeight)) {
  room = {OrUnbounded(room.x), OrUnbounded(room.y)};
  BreakLines(room);
  AlignLines(room.x);

  glyphs_.reserve(shaped_->Glyphs.size());
  for (int row = 0; row < LineCount(); ++row) {
    PlaceLine(lines_[row], FirstBaseline() + row * lineHeight_);
  }
}

void TextLayout::BreakLines(Vec2 room) {
  const LineBreaker breaker(*shaped_, style_);
  // More lines than there are graphemes, which serves as no limit.
  const std::size_t everyLine = shaped_->Graphemes.size() + 1;
  if (!style_.Ellipsis) {
    lines_ = breaker.Break(room.x, everyLine);
    return;
  }

  lines_ = breaker.Break(room.x, WholeLines(room.y / lineHeight_ + kLineSlack, everyLine));
  for (Line& line : lines_) {
    // Besides lines that the breaker already marked, this catches any that is wider than the room.
    if (!line.Elided && LineBreaker::Fits(line.Width, room.x)) continue;
    // Shaped once, for the first line that needs it. `IsElided` goes by this pointer, so it must
    // stay null while nothing is cut.
    if (!ellipsis_) ellipsis_ = detail::Shape("…", style_);
    breaker.Elide(line, breaker.WidthOf(ellipsis_->Graphemes), room.x);
  }
}

void TextLayout::AlignLines(float room) {
  // Needs at least one line, as do the row lookups below: the maximum of an empty range is
  // undefined.
  width_ = std::ranges::max(lines_, {}, &Line::Width).Width;
  // Without a limit, lines align within the widest one, which keeps `Left` finite.
  if (std::isinf(room)) room = width_;

  // The spacing after the last letter is not ink, and would push a centred word off the centre.
  const float trailing = LineBreaker(*shaped_, style_).LetterSpacing();
  for (Line& line : lines_) {
    // In a room of 100, a line of 42 that includes a trailing 2 starts at (100 - 42 + 2) / 2 = 30.
    // Its ink ends at 70, with 30 free on both sides.
    if (style_.Align == Align::Center) line.Left = (room - line.Width + trailing) / 2;
    if (style_.Align == Align::Right) line.Left = room - line.Width;
  }
}

void TextLayout::PlaceLine(const Line& line, float baseline) {
  const LineBreaker breaker(*shaped_, style_);
  const float right = line.Left + line.Width;
  Vec2 pen{line.Left, baseline};
  bool underlining = false;
  for (std::size_t index = line.First; index < line.End; ++index) {
    const Grapheme& grapheme = shaped_->Graphemes[index];
    const float advance = breaker.AdvanceOf(grapheme);
    PlaceGrapheme(*shaped_, index, pen);

    // Graphemes past the line's measured width get no underline. Testing the middle rather than
    // the end leaves slack for rounding: with `right` at 100, a grapheme 6 wide at 96 passes with
    // 99.
    const bool underlined = grapheme.Emphasis.Underlined && pen.x + advance / 2 <= right;
    if (underlined) Underline(pen, advance, underlining);
    // Remembers just the grapheme before, so a gap starts a new rectangle; the flag begins as
    // false on each line, so no underline runs over from the line above.
    underlining = underlined;
    pen.x += advance;
  }
  // The pen now stands after the last kept grapheme. The ellipsis is a text of its own, hence
  // index 0 into its shaping.
  if (line.Elided) PlaceGrapheme(*ellipsis_, 0, pen);
}

void TextLayout::PlaceGrapheme(const ShapedText& shaped, std::size_t index, Vec2 pen) {
  const Grapheme& grapheme = shaped.Graphemes[index];
  // Other kinds still move the pen in `PlaceLine`, but leave no glyph.
  if (grapheme.Kind != Grapheme::Role::Visible) return;
  for (const ShapedText::Glyph& glyph :
       std::span(shaped.Glyphs).subspan(grapheme.FirstGlyph, grapheme.GlyphCount)) {
    glyphs_.push_back({.Font = grapheme.Font,
                       .Index = glyph.Index,
                       .Pen = pen + glyph.Offset * style_.Size,
                       .Link = grapheme.Emphasis.Link});
  }
}

// `continued` may be true only if the last rectangle belongs to the grapheme just before on this
// line, because that rectangle is widened.
void TextLayout::Underline(Vec2 pen, float width, bool continued) {
  if (continued) {
    underlines_.back().Width += width;
    return;
  }
  const float thickness = shaped_->Metrics.UnderlineThickness * style_.Size;
  const float middle = pen.y + shaped_->Metrics.UnderlineDepth * style_.Size;
  underlines_.push_back({pen.x, middle - thickness / 2, width, thickness});
}

Vec2 TextLayout::Size() const { return {width_, LineCount() * lineHeight_}; }

int TextLayout::LineCount() const { return static_cast<int>(lines_.size()); }

// With size 10, ascent 0.9, descent 0.3 and a line height of 16, the font fills 12 and 2 are left
// above it, so the baseline is at 2 + 9 = 11; the formula gives (16 + 6) / 2.
float TextLayout::FirstBaseline() const {
  // Whatever the line is higher than its font is shared between above and below.
  return (lineHeight_ + (shaped_->Metrics.Ascent - shaped_->Metrics.Descent) * style_.Size) / 2;
}

bool TextLayout::IsElided() const { return ellipsis_ != nullptr; }

bool TextLayout::BreaksInsideAWord() const {
  return std::ranges::any_of(lines_, [](const detail::Line& line) { return line.InsideAWord; });
}

const std::vector<PlacedGlyph>& TextLayout::Glyphs() const { return glyphs_; }

const std::vector<Rect>& TextLayout::Underlines() const { return underlines_; }

const std::vector<std::string>& TextLayout::Links() const { return shaped_->Links; }

const std::string& TextLayout::ShownText() const { return shaped_->Text; }

std::optional<std::string> TextLayout::LinkAt(Vec2 point) const {
  const std::size_t row = WholeLines(point.y / lineHeight_, lines_.size() - 1);
  const Line& line = lines_[row];
  // The row was clamped to an existing line, so points above, below or beside the text are turned
  // away here.
  if (!Rect{line.Left, row * lineHeight_, line.Width, lineHeight_}.Contains(point)) {
    return std::nullopt;
  }

  const LineBreaker breaker(*shaped_, style_);
  float pen = line.Left;
  for (const Grapheme& grapheme : GraphemesBetween(*shaped_, line.First, line.End)) {
    pen += breaker.AdvanceOf(grapheme);
    if (point.x >= pen) continue;
    if (grapheme.Emphasis.Link < 0) break;
    return Links()[grapheme.Emphasis.Link];
  }
  return std::nullopt;
}

Rect TextLayout::CaretAt(std::size_t offset) const {
  const auto startOf = [&](const Line& line) { return shaped_->OffsetOf(line.First); };
  // The last line that starts at or before `offset`. An offset where a line wraps therefore shows
  // at the start of the next one. Stepping back is valid because the first line starts at offset
  // 0.
  const auto line = std::prev(std::ranges::upper_bound(lines_, offset, {}, startOf));
  // Moves past graphemes that end at or before `offset`; an offset inside a grapheme falls back to
  // its start.
  std::size_t end = line->First;
  while (end < line->End && shaped_->OffsetOf(end + 1) <= offset) ++end;

  const float before =
      LineBreaker(*shaped_, style_).WidthOf(GraphemesBetween(*shaped_, line->First, end));
  return {line->Left + before, (line - lines_.begin()) * lineHeight_, 0, lineHeight_};
}

std::size_t TextLayout::OffsetAt(Vec2 point) const {
  const Line& line = lines_[WholeLines(point.y / lineHeight_, lines_.size() - 1)];
  // The end of a wrapped line is the start of the next, where its caret would show.
  const std::size_t last = line.Wrapped ? line.End - 1 : line.End;

  const LineBreaker breaker(*shaped_, style_);
  float pen = line.Left;
  for (const Grapheme& grapheme : GraphemesBetween(*shaped_, line.First, last)) {
    const float advance = breaker.AdvanceOf(grapheme);
    // The nearer side wins: for a grapheme 8 wide at 10, an x of 13 gives the caret before it and
    // 15 goes on to the next.
    if (point.x < pen + advance / 2) return grapheme.Offset;
    pen += advance;
  }
  return shaped_->OffsetOf(last);
}

std::string Literal(std::string_view text) {
  std::string literal;
  literal.reserve(text.size());
  for (const char c : text) {
    // "a<b" becomes "a<noparse><</noparse>b". Going byte by byte is sound in UTF-8, where "<" does
    // not occur inside a longer sequence.
    if (c == '<')
      literal += "<noparse><</noparse>";
    else
      literal += c;
  }
  return literal;
}

std::u32string MissingCharacters(std::string_view text, const TextStyle& style) {
  // Glyph 0 of every font is its mark for a character that it lacks.
  const auto isMark = [](const ShapedText::Glyph& glyph) { return glyph.Index == 0; };
  const auto shaped = detail::Shape(text, style);
  std::u32string missing;
  for (const Grapheme& grapheme : shaped->Graphemes) {
    const auto glyphs = std::span(shaped->Glyphs).subspan(grapheme.FirstGlyph, grapheme.GlyphCount);
    // One mark among a grapheme's glyphs is enough, and the grapheme is listed by its base
    // character, in order of first appearance.
    if (std::ranges::any_of(glyphs, isMark) && missing.find(grapheme.Base) == missing.npos) {
      missing += grapheme.Base;
    }
  }
  return missing;
}

}  // namespace quennath::text
