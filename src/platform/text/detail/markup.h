#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quennath::text::detail {

struct Emphasis {
  bool Bold = false;
  bool Italic = false;
  bool Underlined = false;
  /// Into `MarkedText::Links`, or -1.
  int Link = -1;

  bool operator==(const Emphasis&) const = default;
};

/// A text as it is shown, and what its tags said about it.
struct MarkedText {
  struct Span {
    /// A span begins where the one before it ends.
    std::size_t End = 0;
    detail::Emphasis Emphasis;
  };

  std::string Text;
  std::vector<Span> Spans;
  std::vector<std::string> Links;
};

MarkedText Unmarked(std::string_view text);

/// Anything that is not one of the tags, exactly, is text. A tag that is never closed holds to the
/// end, and one that closes nothing does nothing, since callers cut marked texts into lines.
MarkedText ReadMarkup(std::string_view markup);

}  // namespace quennath::text::detail
