#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "platform/text/detail/shaped_text.h"
#include "platform/text/text_layout.h"

namespace quennath::text::detail {

/// Cuts a shaped text into lines at one size.
class LineBreaker {
 public:
  LineBreaker(const ShapedText& shaped, const TextStyle& style);

  /// With letter spacing.
  float AdvanceOf(const Grapheme& grapheme) const;
  float LetterSpacing() const { return spacing_; }
  float WidthOf(std::span<const Grapheme> graphemes) const;

  /// At least one line; no more than `most`, with `Elided` on the last if there were more.
  std::vector<Line> Break(float room, std::size_t most) const;
  /// Shortens `line` until it fits `room` together with an ellipsis.
  void Elide(Line& line, float ellipsisWidth, float room) const;

  static bool Fits(float width, float room);

 private:
  Line LineFrom(std::size_t first, float room) const;
  float WidthBetween(std::size_t first, std::size_t end) const;
  std::size_t WithoutTrailingSpaces(std::size_t first, std::size_t end) const;

  std::span<const Grapheme> graphemes_;
  float size_;
  float spacing_;
  bool wrap_;
};

}  // namespace quennath::text::detail
