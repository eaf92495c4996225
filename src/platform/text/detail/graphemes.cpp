/*
 * Turns marked text into graphemes, each with its role, its emphasis and whether a line may break
 * before it. GraphemesOf walks the grapheme starts once, matching them with the emphasis spans and
 * ICU's line boundaries, and judges each break from the two neighbours. A second pass then moves
 * breaks to the front of separators, which needs the graphemes on both sides.
 */
#include "platform/text/detail/graphemes.h"

#include <algorithm>
#include <cstddef>
#include <span>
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
  // Line ends go first, because they are white space or control characters too and would be caught
  // by the tests below.
  if (kLineEnds.find(codePoint) != std::u32string_view::npos) return Role::LineEnd;
  // A no-break space counts as visible, so it isn't treated as a place where words part.
  if (unicode::IsWhiteSpace(codePoint)) return IsGlue(codePoint) ? Role::Visible : Role::Space;
  const bool hidden =
      u_iscntrl(codePoint) || u_hasBinaryProperty(codePoint, UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
  return hidden ? Role::Hidden : Role::Visible;
}

/// Unicode lets Korean break between any two syllables, but it is written and read in words.
bool IsInsideKoreanWord(const Grapheme& before, const Grapheme& after) {
  if (before.Kind != Role::Visible) return false;
  // A Hangul letter stays with any visible grapheme before it, and a letter or digit stays with
  // Hangul before it, as in "제3장".
  return IsHangul(after.Base) || (IsHangul(before.Base) && u_isalnum(after.Base));
}

BreakBefore BreakBetween(const Grapheme& before, const Grapheme& after, bool isLineBoundary) {
  // In "ab cd" the space gets Never, c gets Allowed, and b and d get InEmergency.
  if (IsGlue(before.Base) || IsGlue(after.Base) || after.Kind == Role::Space) {
    return BreakBefore::Never;
  }
  return isLineBoundary && !IsInsideKoreanWord(before, after) ? BreakBefore::Allowed
                                                              : BreakBefore::InEmergency;
}

/// A dot or bullet standing between spaces separates two phrases ("cost 3  ·  pass").
bool IsSeparator(std::span<const Grapheme> graphemes, std::size_t at) {
  const char32_t base = graphemes[at].Base;
  // A dot at either end of the text has no space on one side and is no separator.
  return (base == U'\u00B7' || base == U'\u2022') && at > 0 && at + 1 < graphemes.size() &&
         graphemes[at - 1].Kind == Role::Space && graphemes[at + 1].Kind == Role::Space;
}

/// A line breaks before a separator rather than after it, so that the separator never ends a
/// line; the breaker then leaves it out of both lines.
void BreakBeforeSeparators(std::vector<Grapheme>& graphemes) {
  for (std::size_t at = 0; at < graphemes.size(); ++at) {
    if (!IsSeparator(graphemes, at)) continue;
    graphemes[at].Break = BreakBefore::Allowed;
    std::size_t word = at + 1;
    while (word < graphemes.size() && graphemes[word].Kind == Role::Space) ++word;
    // In "3 · pass" the break before "pass" is demoted, leaving the one before the dot. If the
    // next word is itself a separator, its own turn allows its break again.
    if (word < graphemes.size() && graphemes[word].Break == BreakBefore::Allowed)
      graphemes[word].Break = BreakBefore::InEmergency;
  }
}

}  // namespace

bool StartsWithSeparator(std::span<const Grapheme> graphemes, std::size_t at) {
  return at < graphemes.size() && IsSeparator(graphemes, at);
}

std::vector<Grapheme> GraphemesOf(const MarkedText& marked) {
  const std::vector<std::size_t> lineBoundaries = BoundariesOf(marked.Text, Boundary::Line);
  std::vector<std::size_t> starts = BoundariesOf(marked.Text, Boundary::Grapheme);
  // The last boundary is the text's length, where no grapheme starts. Empty text has the single
  // boundary 0, so nothing is left.
  starts.pop_back();

  std::vector<Grapheme> graphemes;
  graphemes.reserve(starts.size());
  // Spans must be in order and reach the text's end, as nothing else stops the walk; a span that
  // ends at a start is already over.
  auto span = marked.Spans.begin();
  for (const std::size_t start : starts) {
    while (span->End <= start) ++span;
    std::size_t next = start;
    // The first code point decides for the whole grapheme, so "\r\n" is one line end.
    const char32_t base = unicode::Next(marked.Text, next);
    Grapheme grapheme{
        .Offset = start, .Base = base, .Kind = RoleOf(base), .Emphasis = span->Emphasis};
    if (!graphemes.empty()) {
      grapheme.Break = BreakBetween(graphemes.back(), grapheme,
                                    std::ranges::binary_search(lineBoundaries, start));
    }
    graphemes.push_back(grapheme);
  }
  BreakBeforeSeparators(graphemes);
  return graphemes;
}

}  // namespace quennath::text::detail
