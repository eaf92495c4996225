/*
 * Pins down the text helpers on literals, with no state shared between tests. The Unicode part
 * covers UTF-8 with malformed bytes, lengths in UTF-16 units, trimming and case; the rest covers
 * splitting, replacing, excerpts and the parsing of numbers.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/strings.h"
#include "core/unicode.h"

namespace quennath {
namespace {

TEST(Unicode, ReadsMalformedBytesAsReplacementsInBothDirections) {
  // E2 82 opens a three-byte character that the emoji breaks off, and the two bytes read as one
  // replacement. The lone continuation byte 80 reads as another.
  const std::string_view text = "a\xE2\x82😀\x80";
  EXPECT_FALSE(unicode::IsValid(text));
  EXPECT_TRUE(unicode::IsValid("\uFFFD"));
  EXPECT_EQ(unicode::Sanitized(text), "a\uFFFD😀\uFFFD");

  std::u32string backwards;
  // Previous moves offset back itself, so the loop has no step of its own.
  for (std::size_t offset = text.size(); offset > 0;) backwards += unicode::Previous(text, offset);
  EXPECT_TRUE(backwards == U"\uFFFD😀\uFFFDa");
  EXPECT_EQ(unicode::FromUtf16(u"😀\xD800!"), "😀\uFFFD!");
}

TEST(Unicode, CountsAndCutsInUtf16Units) {
  EXPECT_EQ(unicode::CodePointCount("é😀x"), 3u);
  EXPECT_EQ(unicode::Utf16Length("é😀x"), 4u);
  // The units are 1 for é, 2 for the emoji and 1 for x. A cut at 2 would split the emoji, so it is
  // left out whole.
  EXPECT_EQ(unicode::TruncateToUtf16("é😀x", 2), "é");
  EXPECT_EQ(unicode::TruncateToUtf16("é😀x", 3), "é😀");
}

TEST(Unicode, TrimsAndCasesBeyondAscii) {
  EXPECT_EQ(unicode::Trim("\u00A0\t a à\u3000\n"), "a à");
  EXPECT_FALSE(unicode::IsBlank("\u200B"));
  EXPECT_EQ(unicode::ToUpper("straße é"), "STRAßE É");
  EXPECT_EQ(unicode::ToLower("ЖI"), "жi");
  // The second word ends in ς, while Σ lower-cased by itself gives σ; the comparison has to take
  // both for one letter.
  EXPECT_TRUE(unicode::EqualsIgnoringCase("ΟΔΟΣ", "οδος"));
  EXPECT_FALSE(unicode::EqualsIgnoringCase("one", "ONES"));
}

TEST(Unicode, UpperCasesInTheConventionsOfALanguage) {
  // Here one character may become several, unlike in ToUpper, which leaves ß as it is.
  EXPECT_EQ(unicode::ToUpperIn("straße", "de"), "STRASSE");
  EXPECT_EQ(unicode::ToUpperIn("ﬁn ŉ", "en"), "FIN ʼN");
  EXPECT_EQ(unicode::ToUpperIn("istanbul", "tr"), "İSTANBUL");
  EXPECT_EQ(unicode::ToUpperIn("istanbul", "pt-BR"), "ISTANBUL");
  EXPECT_EQ(unicode::ToUpperIn("жёлтый", "no-such-language"), "ЖЁЛТЫЙ");
  EXPECT_EQ(unicode::ToUpperIn("", "de"), "");
}

TEST(Strings, SplitAndReplaceKeepWhatLiesBetween) {
  EXPECT_THAT(Split(",a,,b,", ','), testing::ElementsAre("", "a", "", "b", ""));
  // Text put in is not searched again, or this would never end: three a's become six.
  EXPECT_EQ(ReplaceAll("aaa-a", "a", "aa"), "aaaaaa-aa");
  EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
}

TEST(Strings, AnExcerptKeepsAShortTextWholeAndCutsALongOneBetweenCharacters) {
  EXPECT_EQ(Excerpt("short", 5), "short");
  EXPECT_EQ(Excerpt("abcdef", 3), "abc\u2026 (6 bytes in all)");
  // "é" is two bytes: a cut inside it keeps neither.
  EXPECT_EQ(Excerpt("a\u00e9b", 2), "a\u2026 (4 bytes in all)");
  EXPECT_EQ(Excerpt(std::string(1000, 'x')).size(),
            200 + std::string("\u2026 (1000 bytes in all)").size());
}

TEST(Strings, ParseOnlyWholeNumbersThatFit) {
  EXPECT_EQ(ParseInt32(" +0042\t"), 42);
  EXPECT_EQ(ParseInt64("-2147483649"), -2147483649);
  EXPECT_EQ(ParseDouble("+1.5e2 "), 150.0);
  // The last of these is one more than the largest 32-bit integer.
  for (auto text : {"", " ", "+", "+-1", "++1", "+ 1", "1.0", "1,000", "0x10", "2147483648"})
    EXPECT_FALSE(ParseInt32(text)) << text;
  for (auto text : {"inf", "nan", "1e999", "1,5"}) EXPECT_FALSE(ParseDouble(text)) << text;
}

}  // namespace
}  // namespace quennath
