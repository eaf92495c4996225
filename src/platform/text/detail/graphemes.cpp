#include "platform/text/detail/graphemes.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include "core/unicode.h"
#include "platform/text/detail/boundaries.h"

namespace quennath::text::detail {
namespace {

using Role = Grapheme::Role;

/// No-break spaces, the no-break hyphen and the word joiner.
bool IsGlue(char32_t codePoint) {
  const int kind = u_getIntPropertyValue(codePoint, UCHAR_LINE_BREAK);
  return kind == U_LB_GLUE || kind == U_LB_WORD_JOINER;
}

bool IsHangul(char32_t codePoint) {
  return uscript_hasScript(codePoint, USCRIPT_HANGUL) && unicode::IsLetter(codePoint);
}

Role RoleOf(char32_t codePoint) {
  constexpr std::u32string_view kLineEnds = U"\n\r\v\f\x85\u2028\u2029";
  if (kLineEnds.find(codePoint) != std::u32string_view::npos) return Role::LineEnd;
  if (unicode::IsWhiteSpace(codePoint)) return IsGlue(codePoint) ? Role::Visible : Role::Space;
  const bool hidden =
      u_iscntrl(codePoint) || u_hasBinaryProperty(codePoint, UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
  return hidden ? Role::Hidden : Role::Visible;
}

/// Unicode lets Korean break between any two syllables, but it is written and read in words.
bool IsInsideKoreanWord(const Grapheme& before, const Grapheme& after) {
  if (before.Kind != Role::Visible) return false;
  return IsHangul(after.Base) || (IsHangul(before.Base) && u_isalnum(after.Base));
}

BreakBefore BreakBetween(const Grapheme& before, const Grapheme& after, bool isLineBoundary) {
  if (IsGlue(before.Base) || IsGlue(after.Base) || after.Kind == Role::Space) {
    return BreakBefore::Never;
  }
  return isLineBoundary && !IsInsideKoreanWord(before, after) ? BreakBefore::Allowed
                                                              : BreakBefore::InEmergency;
}

}  // namespace

std::vector<Grapheme> GraphemesOf(const MarkedText& marked) {
  const std::vector<std::size_t> lineBoundaries = BoundariesOf(marked.Text, Boundary::Line);
  std::vector<std::size_t> starts = BoundariesOf(marked.Text, Boundary::Grapheme);
  starts.pop_back();

  std::vector<Grapheme> graphemes;
  graphemes.reserve(starts.size());
  auto span = marked.Spans.begin();
  for (const std::size_t start : starts) {
    while (span->End <= start) ++span;
    std::size_t next = start;
    const char32_t base = unicode::Next(marked.Text, next);
    Grapheme grapheme{
        .Offset = start, .Base = base, .Kind = RoleOf(base), .Emphasis = span->Emphasis};
    if (!graphemes.empty()) {
      grapheme.Break = BreakBetween(graphemes.back(), grapheme,
                                    std::ranges::binary_search(lineBoundaries, start));
    }
    graphemes.push_back(grapheme);
  }
  return graphemes;
}

}  // namespace quennath::text::detail
