/*
 * Cuts shaped graphemes into lines, each a range of grapheme indices with its width. Break asks
 * LineFrom for one line at a time and begins the next where that one ended, past a line end or a
 * separator that wrapping left without use. Elide works on a line already cut and makes room in it
 * for an ellipsis. The graphemes are viewed and not copied, so the ShapedText has to outlive the
 * breaker.
 */
#include "platform/text/detail/line_breaker.h"

#include <algorithm>

#include "platform/text/detail/graphemes.h"

namespace quennath::text::detail {
namespace {

using Role = Grapheme::Role;

/// A measured width comes back as room after padding was added to it and taken off again.
constexpr float kRoundingSlack = 0.02f;

}  // namespace

LineBreaker::LineBreaker(const ShapedText& shaped, const TextStyle& style)
    : graphemes_(shaped.Graphemes),
      size_(style.Size),
      spacing_(style.LetterSpacing * kLetterSpacingUnit * style.Size),
      wrap_(style.Wrap) {}

// Advances are in ems until here: 0.5 at size 20 with a spacing of 1 comes to 11. Hidden graphemes
// and line ends get no spacing either, or they would leave a gap.
float LineBreaker::AdvanceOf(const Grapheme& grapheme) const {
  const bool takesRoom = grapheme.Kind == Role::Visible || grapheme.Kind == Role::Space;
  return takesRoom ? grapheme.Advance * size_ + spacing_ : 0;
}

float LineBreaker::WidthOf(std::span<const Grapheme> graphemes) const {
  float width = 0;
  for (const Grapheme& grapheme : graphemes) width += AdvanceOf(grapheme);
  return width;
}

bool LineBreaker::Fits(float width, float room) { return width <= room + kRoundingSlack; }

std::vector<Line> LineBreaker::Break(float room, std::size_t most) const {
  std::vector<Line> lines{LineFrom(0, room)};
  while (lines.back().End < graphemes_.size()) {
    const Line& last = lines.back();
    // An unwrapped line ends on its line end, which belongs to no line. A text that closes with
    // one therefore gets an empty last line, or, if `most` is reached, does not count as elided.
    std::size_t next = last.Wrapped ? last.End : last.End + 1;
    // A separator where the line breaks has nothing left to separate.
    if (last.Wrapped && StartsWithSeparator(graphemes_, next)) {
      for (++next; next < graphemes_.size() && graphemes_[next].Kind == Role::Space;) ++next;
      if (next >= graphemes_.size()) break;
    }
    if (lines.size() >= most) {
      lines.back().Elided = next < graphemes_.size();
      break;
    }
    lines.push_back(LineFrom(next, room));
  }
  return lines;
}

Line LineBreaker::LineFrom(std::size_t first, float room) const {
  std::size_t lastAllowed = first;
  std::size_t lastInEmergency = first;
  std::size_t lastSeparator = first;
  float pen = 0;
  std::size_t at = first;
  for (; at < graphemes_.size() && graphemes_[at].Kind != Role::LineEnd; ++at) {
    const Grapheme& grapheme = graphemes_[at];
    if (grapheme.Break == BreakBefore::Allowed) lastAllowed = at;
    if (grapheme.Break == BreakBefore::InEmergency) lastInEmergency = at;
    if (at > first && StartsWithSeparator(graphemes_, at)) lastSeparator = at;
    pen += AdvanceOf(grapheme);
    // Breaks are noted before this test, so the very grapheme that overflows can open the next
    // line. Spaces never cause a wrap.
    if (!wrap_ || grapheme.Kind != Role::Visible || Fits(pen, room)) continue;

    // Phrases joined by a separator break between them rather than inside the last one.
    const std::size_t end = lastSeparator > first ? lastSeparator
                            : lastAllowed > first ? lastAllowed
                                                  : lastInEmergency;
    // Without a break after `first` the line runs on beyond the room until one comes. A wrapped
    // line thus holds at least one grapheme, and Break always moves forward.
    if (end > first) {
      const float width = WidthBetween(first, WithoutTrailingSpaces(first, end));
      const bool insideAWord = !(lastSeparator > first) && !(lastAllowed > first);
      return {
          .First = first, .End = end, .Width = width, .Wrapped = true, .InsideAWord = insideAWord};
    }
  }
  // Spaces that end a paragraph count as far as there is room for them.
  const float inked = WidthBetween(first, WithoutTrailingSpaces(first, at));
  // With room for 100, ink of 90 and 20 of spaces count as 100, while ink of 120 that could not
  // break stays 120.
  return {.First = first, .End = at, .Width = std::max(inked, std::min(pen, room))};
}

void LineBreaker::Elide(Line& line, float ellipsisWidth, float room) const {
  std::size_t end = line.First;
  float pen = ellipsisWidth;
  // The ellipsis is paid for first. If it leaves no room for even one grapheme, the line ends up
  // empty and as wide as the ellipsis.
  for (; end < line.End; ++end) {
    pen += AdvanceOf(graphemes_[end]);
    if (!Fits(pen, room)) break;
  }
  while (end > line.First && end < line.End && graphemes_[end].Ligated) --end;

  line.End = WithoutTrailingSpaces(line.First, end);
  line.Width = WidthBetween(line.First, line.End) + ellipsisWidth;
  line.Wrapped = false;
  line.InsideAWord = false;
  line.Elided = true;
}

float LineBreaker::WidthBetween(std::size_t first, std::size_t end) const {
  return WidthOf(graphemes_.subspan(first, end - first));
}

std::size_t LineBreaker::WithoutTrailingSpaces(std::size_t first, std::size_t end) const {
  while (end > first && graphemes_[end - 1].Kind != Role::Visible) --end;
  return end;
}

}  // namespace quennath::text::detail
