/*
 * Walks UTF-8 one code point at a time through ICU's macros and builds conversions, counts,
 * trimming and case mapping on that walk. Next and Previous read malformed bytes as U+FFFD, and
 * Append does all the encoding back to UTF-8, so text built through it is valid even when the
 * input was not. ForEach drives most forward passes, and Mapped joins it to Append. Functions that
 * return a view point into the caller's text, which must outlive the result.
 */
#include "core/unicode.h"

#include <algorithm>
#include <cstdint>

#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

namespace quennath::unicode {
namespace {

const std::uint8_t* BytesOf(std::string_view text) {
  return reinterpret_cast<const std::uint8_t*>(text.data());
}

/// Negative for a malformed sequence.
UChar32 Decode(std::string_view text, std::size_t& offset) {
  // U8_NEXT moves the offset by at least one byte even over a malformed sequence, so the loops
  // built on this end. Test the sign before converting to char32_t, which has no negative values.
  const std::uint8_t* bytes = BytesOf(text);
  UChar32 codePoint = 0;
  U8_NEXT(bytes, offset, text.size(), codePoint);
  return codePoint;
}

template <class Visit>
void ForEach(std::string_view text, Visit visit) {
  for (std::size_t offset = 0; offset < text.size();) visit(Next(text, offset));
}

std::string Mapped(std::string_view text, char32_t (*map)(char32_t)) {
  std::string mapped;
  // Only a first guess: a result can need more bytes than its source, as U+FFFD takes three where
  // a stray byte took one.
  mapped.reserve(text.size());
  ForEach(text, [&](char32_t codePoint) { Append(mapped, map(codePoint)); });
  return mapped;
}

}  // namespace

char32_t Next(std::string_view text, std::size_t& offset) {
  const UChar32 codePoint = Decode(text, offset);
  return codePoint < 0 ? kReplacement : codePoint;
}

char32_t Previous(std::string_view text, std::size_t& offset) {
  // ICU counts in 32 bits, so it is shown only the bytes that one character can span.
  const std::size_t start = offset - std::min<std::size_t>(offset, U8_MAX_LENGTH);
  // With offset 10 the window is bytes 6 to 9 and index starts at 4. If the last character takes
  // three bytes, index ends at 1, and adding start back gives offset 7.
  const std::uint8_t* bytes = BytesOf(text) + start;
  auto index = static_cast<std::int32_t>(offset - start);
  UChar32 codePoint = 0;
  U8_PREV_OR_FFFD(bytes, 0, index, codePoint);
  offset = start + index;
  return codePoint;
}

void Append(std::string& text, char32_t codePoint) {
  // The unsafe macro below checks nothing, so values above U+10FFFF and surrogates, which UTF-8
  // cannot hold, are replaced first.
  if (codePoint > UCHAR_MAX_VALUE || U_IS_SURROGATE(codePoint)) codePoint = kReplacement;
  char bytes[U8_MAX_LENGTH];
  std::size_t length = 0;
  U8_APPEND_UNSAFE(bytes, length, codePoint);
  text.append(bytes, length);
}

bool IsValid(std::string_view text) {
  for (std::size_t offset = 0; offset < text.size();)
    if (Decode(text, offset) < 0) return false;
  return true;
}

std::string Sanitized(std::string_view bytes) {
  if (IsValid(bytes)) return std::string(bytes);
  return Mapped(bytes, [](char32_t codePoint) { return codePoint; });
}

std::u32string ToUtf32(std::string_view text) {
  std::u32string wide;
  ForEach(text, [&](char32_t codePoint) { wide += codePoint; });
  return wide;
}

std::string FromUtf32(std::u32string_view text) {
  std::string narrow;
  for (const char32_t codePoint : text) Append(narrow, codePoint);
  return narrow;
}

std::u16string ToUtf16(std::string_view text) {
  std::u16string wide;
  ForEach(text, [&](char32_t codePoint) {
    if (U_IS_BMP(codePoint))
      wide += static_cast<char16_t>(codePoint);
    else
      wide += {U16_LEAD(codePoint), U16_TRAIL(codePoint)};
  });
  return wide;
}

std::string FromUtf16(std::u16string_view text) {
  std::string narrow;
  for (std::size_t offset = 0; offset < text.size();) {
    UChar32 codePoint = 0;
    // An unpaired surrogate comes out of U16_NEXT as itself, and Append then writes it as U+FFFD.
    U16_NEXT(text, offset, text.size(), codePoint);
    Append(narrow, codePoint);
  }
  return narrow;
}

std::size_t CodePointCount(std::string_view text) {
  std::size_t count = 0;
  ForEach(text, [&](char32_t) { ++count; });
  return count;
}

std::size_t Utf16Length(std::string_view text) {
  std::size_t units = 0;
  ForEach(text, [&](char32_t codePoint) { units += U16_LENGTH(codePoint); });
  return units;
}

std::string_view TruncateToUtf16(std::string_view text, std::size_t units) {
  std::size_t used = 0;
  for (std::size_t offset = 0; offset < text.size();) {
    const std::size_t start = offset;
    const char32_t codePoint = Next(text, offset);
    used += U16_LENGTH(codePoint);
    // For "a", U+1F600, "b" and a limit of 2, used goes from 1 to 3 at the second character, so
    // the cut falls at its start and "a" is left.
    if (used > units) return text.substr(0, start);
  }
  return text;
}

bool IsWhiteSpace(char32_t codePoint) { return u_isUWhiteSpace(codePoint); }
bool IsLetter(char32_t codePoint) { return u_isalpha(codePoint); }
bool IsDigit(char32_t codePoint) { return u_isdigit(codePoint); }
bool IsUpper(char32_t codePoint) { return u_isupper(codePoint); }
bool IsPunctuationOrSymbol(char32_t codePoint) {
  return (U_GET_GC_MASK(codePoint) & (U_GC_P_MASK | U_GC_S_MASK)) != 0;
}

std::string_view Trim(std::string_view text) { return TrimEnd(TrimStart(text)); }

std::string_view TrimStart(std::string_view text) {
  while (!text.empty()) {
    std::size_t offset = 0;
    if (!IsWhiteSpace(Next(text, offset))) break;
    text.remove_prefix(offset);
  }
  return text;
}

std::string_view TrimEnd(std::string_view text) {
  while (!text.empty()) {
    std::size_t offset = text.size();
    if (!IsWhiteSpace(Previous(text, offset))) break;
    // Previous has moved offset to the first byte of the space, so one of several bytes, such as
    // U+00A0, goes whole.
    text = text.substr(0, offset);
  }
  return text;
}

bool IsBlank(std::string_view text) { return TrimStart(text).empty(); }

char32_t ToUpper(char32_t codePoint) { return u_toupper(codePoint); }
char32_t ToLower(char32_t codePoint) { return u_tolower(codePoint); }
std::string ToUpper(std::string_view text) { return Mapped(text, ToUpper); }
std::string ToLower(std::string_view text) { return Mapped(text, ToLower); }

std::string ToUpperIn(std::string_view text, std::string_view language) {
  std::string locale(language);
  // ICU writes locale ids with an underscore, so "pt-BR" becomes "pt_BR".
  std::replace(locale.begin(), locale.end(), '-', '_');
  const std::u16string source = ToUtf16(text);
  // Full mapping can lengthen a text, by at most three units a unit.
  std::u16string mapped(source.size() * 3 + 1, u'\0');
  UErrorCode status = U_ZERO_ERROR;
  const int32_t length =
      u_strToUpper(mapped.data(), static_cast<int32_t>(mapped.size()), source.data(),
                   static_cast<int32_t>(source.size()), locale.c_str(), &status);
  // On failure the text still gets the one-to-one mapping, in which "ß" stays as it is.
  if (U_FAILURE(status)) return ToUpper(text);
  mapped.resize(static_cast<std::size_t>(length));
  return FromUtf16(mapped);
}

bool EqualsIgnoringCase(std::string_view left, std::string_view right) {
  const auto nextFolded = [](std::string_view text, std::size_t& offset) {
    return u_foldCase(Next(text, offset), U_FOLD_CASE_DEFAULT);
  };
  std::size_t inLeft = 0;
  std::size_t inRight = 0;
  // Each side keeps its own offset because equal characters may differ in size: the Kelvin sign
  // U+212A takes three bytes and folds to the one-byte "k". Folding is one to one, so "ß" does not
  // equal "ss".
  while (inLeft < left.size() && inRight < right.size())
    if (nextFolded(left, inLeft) != nextFolded(right, inRight)) return false;
  return inLeft == left.size() && inRight == right.size();
}

}  // namespace quennath::unicode
