/*
 * Lays out text and checks line breaking, alignment, ellipsis, caret positions and markup, mostly
 * without reading pixels. Offsets are in bytes of the shown UTF-8 text, which for markup is the
 * text without its tags. Room is usually given as the measured width of a sample string, so the
 * expectations do not hang on exact glyph widths. The lines themselves are recovered by asking the
 * layout which offset lies at the left end of each row.
 */
#include "platform/text/text_layout.h"

#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/text/font.h"

namespace quennath::text {
namespace {

using testing::ElementsAre;
using Lines = std::vector<std::string>;

constexpr float kUnbounded = TextLayout::kUnbounded;

float WidthOf(std::string_view text, const TextStyle& style = {}) {
  return TextLayout(text, style).Size().x;
}

// Walks the rows from the last to the first, since each row ends where the one below it starts.
// For "one two three" in two lines, the last row starts at 8 and gives "three", and the first then
// takes bytes 0 to 8, "one two " with its space. All rows must be equally high, as the pitch is
// the total height divided by the line count.
Lines LinesOf(const TextLayout& layout) {
  const float pitch = layout.Size().y / layout.LineCount();
  Lines lines(layout.LineCount());
  std::size_t end = layout.ShownText().size();
  for (int row = layout.LineCount() - 1; row >= 0; --row) {
    // A point far to the left falls before the row's first character, whatever the alignment.
    const std::size_t start = layout.OffsetAt({-1000, (row + 0.5f) * pitch});
    lines[row] = layout.ShownText().substr(start, end - start);
    end = start;
  }
  return lines;
}

TEST(TextLayout, KernsAndLigatesUnlessLettersAreSpaced) {
  EXPECT_LT(WidthOf("AV"), WidthOf("A") + WidthOf("V") - 0.5f);
  EXPECT_EQ(TextLayout("fi", {}).Glyphs().size(), 1u);
  // Spacing has to separate the letters, so the ligature gives way to two glyphs.
  EXPECT_EQ(TextLayout("fi", {.LetterSpacing = 1}).Glyphs().size(), 2u);

  const float added = WidthOf("PLAY ON", {.Family = "Cinzel", .Size = 20, .LetterSpacing = 10}) -
                      WidthOf("PLAY ON", {.Family = "Cinzel", .Size = 20});
  // The spacing is not a plain number of pixels: a value of 10 over these seven characters adds
  // 11.9 in total.
  EXPECT_NEAR(added, 11.9f, 0.001f);
}

// Each case also says whether some line had to break inside a word, for want of a better place.
TEST(TextLayout, BreaksWhereAReaderExpects) {
  const struct {
    const char* Text;
    const char* RoomOf;
    Lines Expected;
    bool InsideAWord = false;
  } cases[] = {
      {"one two three", "one two th", {"one two ", "three"}},
      {"two   one", "two", {"two   ", "one"}},
      {"two-handed", "two-hand", {"two-", "handed"}},
      {"deal 3\u00A0fire", "deal 3 fi", {"deal ", "3\u00A0fire"}},
      {"no oui \u00A0?", "no oui  ", {"no ", "oui \u00A0?"}},
      {"o mmmmmmm", "mmm", {"o ", "mmm", "mmm", "m"}, true},
      {"mmm\u00A0m", "mmm", {"mm", "m\u00A0m"}, true},
      {"mmmmmm", "mmmmmm", {"mmmmmm"}},
      {"e\u0301e\u0301", "", {"e\u0301", "e\u0301"}, true},
      {"カード。引く", "カード", {"カー", "ド。引", "く"}},
      {"카드 뽑기를", "카드 뽑기", {"카드 ", "뽑기를"}},
      {"a\r\n\nb\n", "wide", {"a\r\n", "\n", "b\n", ""}},
      {"", "", {""}},
  };
  for (const auto& wanted : cases) {
    const TextLayout layout(wanted.Text, {}, {WidthOf(wanted.RoomOf), kUnbounded});
    EXPECT_EQ(LinesOf(layout), wanted.Expected) << wanted.Text;
    EXPECT_EQ(layout.BreaksInsideAWord(), wanted.InsideAWord) << wanted.Text;
  }
  EXPECT_EQ(TextLayout("one two", {.Wrap = false}, {5, 5}).LineCount(), 1);
  // A width that is not a number counts as no limit.
  EXPECT_EQ(TextLayout("one two", {}, Vec2{kNotANumber}).LineCount(), 1);
  // An ellipsis ends a word that does not fit instead.
  EXPECT_FALSE(TextLayout("mmmmmm", {.Ellipsis = true}, {WidthOf("mmm"), 20}).BreaksInsideAWord());
}

TEST(TextLayout, BreaksAtASeparatorAndLeavesItOut) {
  // Wherever the room ends near the dot, the second phrase starts the next line and the dot shows
  // on neither; a dot that is not between spaces is a letter like any other.
  for (const char* room : {"cost 3  ", "cost 3  \u00b7", "cost 3  \u00b7  pa"}) {
    const TextLayout layout("cost 3  \u00b7  pass", {}, {WidthOf(room), kUnbounded});
    EXPECT_EQ(LinesOf(layout), (Lines{"cost 3  \u00b7  ", "pass"})) << room;
    // Spaces make no glyphs, so the nine are the letters and the digit of "cost 3" and "pass".
    // Unbroken, the dot is drawn as the tenth.
    EXPECT_EQ(layout.Glyphs().size(), 9u) << room;
    EXPECT_NEAR(layout.Size().x, WidthOf("cost 3"), 0.01f) << room;
  }
  EXPECT_EQ(TextLayout("cost 3  \u00b7  pass", {}).Glyphs().size(), 10u);
  // A phrase after a separator is kept whole when the line has to break inside it.
  EXPECT_EQ(LinesOf(TextLayout("hand or pass  \u00b7  total cost 3", {},
                               {WidthOf("hand or pass  \u00b7  total co"), kUnbounded})),
            (Lines{"hand or pass  \u00b7  ", "total cost 3"}));
  EXPECT_EQ(LinesOf(TextLayout("a\u00b7b cd", {}, {WidthOf("a\u00b7b c"), kUnbounded})),
            (Lines{"a\u00b7b ", "cd"}));
  // Nothing follows this separator, so it hangs like a trailing space and opens no second line.
  EXPECT_EQ(TextLayout("end  \u00b7  ", {}, {WidthOf("end"), kUnbounded}).LineCount(), 1);
}

// Interface layout measures a text and then lays it out in the size it got. The second pass must
// find the same lines, even though the room is then exactly as wide as the longest line.
TEST(TextLayout, KeepsItsLinesInItsOwnMeasuredWidth) {
  const char* text =
      "Queue for a duel on the game server — 日本語、Жизнь and take the seat it gives. ";
  for (float size = 9; size < 40; size += 1.37f) {
    for (const float room : {kUnbounded, 333.f, 120.f}) {
      const TextStyle style{.Size = size, .LetterSpacing = 4.3f, .Ellipsis = true};
      const TextLayout measured(text, style, {room, kUnbounded});
      // Adding and subtracting a large number loses the last bits of the size: sums between 1024
      // and 2048 are rounded to steps of 1/8192. The room may thus be slightly narrower than
      // measured, and that must neither wrap nor elide anything.
      const TextLayout laid(text, style, measured.Size() + 1234.5f - 1234.5f);
      EXPECT_EQ(LinesOf(laid), LinesOf(measured)) << size;
      EXPECT_FALSE(laid.IsElided());
    }
  }
}

TEST(TextLayout, AlignsEachLineWithoutItsHangingSpace) {
  // The room of 50 holds one "short", and the space after it hangs, so it must not count towards
  // the slack.
  const float slack = 50 - WidthOf("short");
  for (const auto& [align, left] :
       {std::pair{Align::Left, 0.f}, {Align::Center, slack / 2}, {Align::Right, slack}}) {
    const TextLayout layout("short short", {.LineHeight = 2, .Align = align}, {50, kUnbounded});
    EXPECT_NEAR(layout.Glyphs().at(0).Pen.x, left, 0.2f);
    EXPECT_NEAR(layout.Glyphs().at(5).Pen.x, left, 0.2f);
    // Glyph 5 is the first of the second line, because the space has no glyph. The default size is
    // 14, so a line height of 2 gives a pitch of 28 and a block of 56.
    EXPECT_FLOAT_EQ(layout.Glyphs().at(5).Pen.y, layout.FirstBaseline() + 28);
    EXPECT_EQ(layout.Size().y, 56);
  }
}

TEST(TextLayout, EndsWhatDoesNotFitWithAnEllipsis) {
  const std::uint32_t ellipsis = Font::Match("Spectral").GlyphOf(U'…').value();

  const TextLayout line("A very long name", {.Wrap = false, .Ellipsis = true},
                        {WidthOf("A very …") + 1, 100});
  EXPECT_TRUE(line.IsElided());
  // The five letters of "A very" and the ellipsis make six, and the space again makes none.
  EXPECT_EQ(line.Glyphs().size(), 6u);
  EXPECT_EQ(line.Glyphs().back().Index, ellipsis);

  // Each line is 14 high. A height of 0 still shows one line, 29 has room for two, and 27.5 also
  // gets two although they need 28, so a shortfall of half a pixel is forgiven.
  for (const auto& [height, lines] : {std::pair{0.f, 1}, {29.f, 2}, {27.5f, 2}}) {
    const TextLayout block("one two six ten", {.LineHeight = 1, .Ellipsis = true}, {40, height});
    EXPECT_EQ(block.LineCount(), lines);
    EXPECT_EQ(block.Glyphs().back().Index, ellipsis);
    EXPECT_LE(block.Size().x, 40);
  }
  // The line dropped here is empty, so nothing counts as cut off.
  EXPECT_FALSE(TextLayout("one\n", {.Ellipsis = true}, {100, 1}).IsElided());
}

TEST(TextLayout, PutsCaretsBetweenGraphemes) {
  const TextLayout layout("fie\u0301 語\nx", {.LineHeight = 1});
  float before = -1;
  // These are the grapheme starts of the first line and its end: the accented e takes bytes 2 to
  // 4, the space is 5, the ideograph is 6 to 8 and the line feed is 9. Offset 1 lies inside the fi
  // ligature and must still have a place of its own.
  for (const std::size_t offset : {0, 1, 2, 5, 6, 9}) {
    const Rect caret = layout.CaretAt(offset);
    EXPECT_GT(caret.X, before + 0.5f) << offset;
    EXPECT_EQ(layout.OffsetAt(caret.Center() + Vec2{1, 0}), offset);
    EXPECT_EQ(layout.OffsetAt(caret.Center() - Vec2{1, 0}), offset);
    before = caret.X;
  }
  // An offset inside a grapheme falls back to its start, one past the end is held at 11, and 10 is
  // the start of the second line, 14 further down.
  EXPECT_EQ(layout.CaretAt(3), layout.CaretAt(2));
  EXPECT_EQ(layout.CaretAt(10), (Rect{0, 14, 0, 14}));
  EXPECT_EQ(layout.CaretAt(999), layout.CaretAt(11));
  EXPECT_EQ(layout.OffsetAt({999, 999}), 11u);
  EXPECT_EQ(TextLayout("", {.LineHeight = 1}).CaretAt(0), (Rect{0, 0, 0, 14}));
}

TEST(CaretSteps, MoveByGraphemesAndWords) {
  EXPECT_EQ(NextGrapheme("e\u0301x", 0), 3u);
  EXPECT_EQ(PreviousGrapheme("e\u0301x", 3), 0u);
  EXPECT_EQ(NextGrapheme("ab", 2), 2u);
  EXPECT_EQ(PreviousGrapheme({}, 0), 0u);
  // From inside a word the step passes the rest of it and the spaces after it: the apostrophe does
  // not end the word, so 1 leads to 7. At either end of the text the offset stays put.
  EXPECT_EQ(NextWord("don't  go", 1), 7u);
  EXPECT_EQ(NextWord("don't  go", 7), 9u);
  EXPECT_EQ(PreviousWord("don't  go", 9), 7u);
  EXPECT_EQ(PreviousWord("don't  go", 7), 0u);
}

TEST(Markup, ShowsEverythingButItsTags) {
  // Only exactly written tags vanish. A closing tag without an opening one is dropped, and an
  // unclosed one is accepted, but a wrong case, an unquoted link value or a stray space leaves the
  // tag as text. A byte that is not valid UTF-8 shows as the replacement character.
  const std::pair<const char*, const char*> cases[] = {
      {"<b>a<i>b</b></i><u>c</u>", "abc"},
      {"x <noparse><</noparse> y", "x < y"},
      {"<noparse><b></noparse><noparse></b>", "<b></b>"},
      {"</b><i>open", "open"},
      {"<b></b>", ""},
      {"1 < 2 <b <size=9> <B> <", "1 < 2 <b <size=9> <B> <"},
      {"<link=a>x<link=\"a\" >y<link=\"", "<link=a>x<link=\"a\" >y<link=\""},
      {"\xFF<b>", "\uFFFD"},
  };
  for (const auto& [markup, shown] : cases) {
    EXPECT_EQ(TextLayout(markup, {.Markup = true}).ShownText(), shown);
  }
  EXPECT_EQ(TextLayout("<b>a</b>", {}).Glyphs().size(), 8u);
}

TEST(Markup, ALiteralShowsAsItIsWritten) {
  // The texts include a closing noparse tag, which would end a plain noparse wrapping early.
  for (const char* text : {"<b>Ash</b>walker", "a</noparse><i>b", "<noparse>", "<<", "plain", ""})
    EXPECT_EQ(TextLayout(Literal(text), {.Markup = true}).ShownText(), text);
}

TEST(Markup, NestsItsEmphasis) {
  // Bold is counted, so the first closing tag ends only the inner one and b stays bold. Tags may
  // also overlap: bold ends before d while italic runs on.
  const TextLayout layout("<b><b>a</b>b<i>c</b>d</i>e", {.Markup = true});
  Lines fonts;
  for (const PlacedGlyph& glyph : layout.Glyphs()) fonts.push_back(glyph.Font->Resource());
  EXPECT_THAT(fonts,
              ElementsAre("Fonts/Spectral-Bold", "Fonts/Spectral-Bold", "Fonts/Spectral-BoldItalic",
                          "Fonts/Spectral-Italic", "Fonts/Spectral-Regular"));
}

TEST(Markup, FindsAnOpaqueLinkOnEachOfItsLines) {
  // The link's value holds angle brackets and a tag, none of which may be read as markup.
  const TextLayout layout("see <link=\"a><b>/c\"><u>the turn</u></link> now",
                          {.LineHeight = 1, .Markup = true}, {WidthOf("turn now") + 1, kUnbounded});
  ASSERT_EQ(LinesOf(layout), (Lines{"see the ", "turn now"}));
  EXPECT_THAT(layout.Links(), ElementsAre("a><b>/c"));

  EXPECT_EQ(layout.LinkAt({30, 7}), "a><b>/c");
  EXPECT_EQ(layout.LinkAt({5, 21}), "a><b>/c");
  // The rows span 0 to 14 and 14 to 28. These points lie on the words before and after the link,
  // right of "the", left of the text, below the last row and above the first.
  for (const Vec2 beside : {Vec2{5, 7}, {50, 7}, {45, 21}, {-1, 21}, {5, 29}, {30, -1}}) {
    EXPECT_FALSE(layout.LinkAt(beside)) << beside.x << ", " << beside.y;
  }

  ASSERT_EQ(layout.Underlines().size(), 2u);
  // The underline stops at the word, without the space that hangs at the end of the line.
  EXPECT_NEAR(layout.Underlines()[0].Width, WidthOf("the"), 0.5f);
  EXPECT_NEAR(layout.Underlines()[1].Width, WidthOf("turn"), 0.5f);
  EXPECT_GT(layout.Underlines()[0].Y, layout.FirstBaseline());
}

}  // namespace
}  // namespace quennath::text
