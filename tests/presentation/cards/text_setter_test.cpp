/*
 * Tests where TextSetter breaks lines, how wide it reports them and which glyphs it places. Many
 * tests measure a prefix with WidthOf and pass that width to Broken or Set as the room, so the
 * expected break follows from the font's own metrics and not from fixed lengths. TextsOf turns the
 * Setting back into strings to compare. The last test sends the rules text of the whole catalogue
 * through CardStyler and the setter together.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/process_state.h"
#include "presentation/cards/live/card_styler.h"
#include "presentation/cards/live/text_setter.h"
#include "rules/cards/card_set.h"

namespace quennath::presentation {
namespace {

using words::GameLanguage;
using Lines = std::vector<std::string>;
constexpr float kSize = 0.05f;
constexpr float kWide = TextSetter::Unlimited;

// The final false lets the setter break lines inside the span.
Span Plain(std::string text, CardTypeface face = CardTypeface::Text) {
  return {std::move(text), face, CardInk::Regular, false};
}

// Spaces at the end of a line are glyphs too, so the expected lines keep them, as in "Deal ".
Lines TextsOf(const Setting& setting) {
  Lines texts;
  for (int line = 0; line < setting.LineCount(); ++line) {
    std::string text;
    for (const Placed& place : setting.LineGlyphs(line)) text += place.Character;
    texts.push_back(text);
  }
  return texts;
}

// The width a text takes on one line.
float WidthOf(std::string text, GameLanguage language = GameLanguage::English) {
  const std::vector<Span> spans = {Plain(std::move(text))};
  return TextSetter(language).Set(spans, kSize, kWide, kWide).LineWidth(0);
}

// The lines of a text with `room` on its first line and no end to the others.
Lines Broken(std::vector<Span> spans, float room, GameLanguage language = GameLanguage::English) {
  return TextsOf(TextSetter(language).Set(spans, kSize, room, kWide));
}

class TextSetterTest : public testing::Test {
 protected:
  // GoogleTest runs this after a failed assertion too, so a test that stops early does not skip
  // the reset.
  void TearDown() override { ProcessState::Reset(); }
};

TEST_F(TextSetterTest, EmptyTextIsOneEmptyLineAtTheTextPitch) {
  const Setting setting = TextSetter(GameLanguage::English).Set({}, 0.1f, kWide, kWide);
  EXPECT_EQ(setting.LineCount(), 1);
  EXPECT_EQ(setting.LineWidth(0), 0);
  EXPECT_EQ(setting.InkWidth(0), 0);
  EXPECT_TRUE(setting.LineGlyphs(0).empty());
  // The pitch is a multiple of the size that depends on the face: 1.424 times 0.1 for text and
  // 1.574 times 0.1 for stats. With no span to name a face, the text face decides.
  EXPECT_FLOAT_EQ(setting.Pitch(), 0.1424f);
  const std::vector<Span> stats = {Plain("12", CardTypeface::Stats)};
  EXPECT_FLOAT_EQ(TextSetter(GameLanguage::English).Set(stats, 0.1f, kWide, kWide).Pitch(),
                  0.1574f);
}

TEST_F(TextSetterTest, ALoneDigitStaysWithTheWordAfterIt) {
  // A room that ends inside "damage".
  const float room = WidthOf("Deal 3 dam");
  EXPECT_EQ(Broken({Plain("Deal 3 damage")}, room), (Lines{"Deal ", "3 damage"}));
  // A number of two digits moves down with its word as well, but a one-letter word does not: "a"
  // stays on the first line.
  EXPECT_EQ(Broken({Plain("Deal 13 damage")}, room), (Lines{"Deal ", "13 damage"}));
  EXPECT_EQ(Broken({Plain("Deal a damage")}, WidthOf("Deal a dam")), (Lines{"Deal a ", "damage"}));
}

TEST_F(TextSetterTest, HyphensAndSlashesBreakOnlyBetweenLetters) {
  const float room = WidthOf("two-han");
  // The hyphen stays at the end of the line it breaks.
  EXPECT_EQ(Broken({Plain("two-handed")}, room), (Lines{"two-", "handed"}));
  EXPECT_EQ(Broken({Plain("ATK/HP")}, WidthOf("ATK/H")), (Lines{"ATK/", "HP"}));
  // "-3" has no letter before the hyphen, so it overflows whole.
  EXPECT_EQ(Broken({Plain("x -3333")}, WidthOf("x -33")), (Lines{"x ", "-3333"}));
  // A word with no place to break runs past its room in one piece; the room guides breaks and cuts
  // nothing off.
  EXPECT_EQ(Broken({Plain("Overheal")}, WidthOf("Over")), (Lines{"Overheal"}));
}

TEST_F(TextSetterTest, TrailingSpacesDoNotCountAndNoBreakSpacesHoldTogether) {
  const Setting setting =
      TextSetter(GameLanguage::English)
          .Set(std::vector{Plain("Draw   cards")}, kSize, WidthOf("Draw   ca"), kWide);
  EXPECT_EQ(TextsOf(setting), (Lines{"Draw   ", "cards"}));
  // The line still holds its three spaces, yet it measures the same as the bare word.
  EXPECT_FLOAT_EQ(setting.LineWidth(0), WidthOf("Draw"));
  EXPECT_FLOAT_EQ(setting.LineWidth(1), WidthOf("cards"));
  // The room ends inside "more", and the no-break space takes the 2 down with it.
  EXPECT_EQ(Broken({Plain("Heal 2\u00A0more here")}, WidthOf("Heal 2\u00A0mo")),
            (Lines{"Heal ", "2\u00A0more here"}));
  // Only spaces: no width.
  EXPECT_EQ(WidthOf("   "), 0);
}

TEST_F(TextSetterTest, AnUnbrokenSpanBreaksOnlyWhereItMeetsAnother) {
  // The true marks the middle span as unbroken.
  const std::vector<Span> spans = {
      Plain("Then "), {"Ignite All", CardTypeface::TextBold, CardInk::Bold, true}, Plain(" foes")};
  const TextSetter setter(GameLanguage::English);
  const float room = WidthOf("Then");
  // The space after "All" belongs to the third span. It stays on the line it follows, so the break
  // falls after that space and not exactly where the spans meet.
  EXPECT_EQ(TextsOf(setter.Set(spans, kSize, room, room)), (Lines{"Then ", "Ignite All ", "foes"}));
  // The same words in one ordinary span break at each space, which shows that the flag and not the
  // room kept "Ignite All" whole.
  const std::vector<Span> plain = {Plain("Then Ignite All foes")};
  EXPECT_EQ(TextsOf(setter.Set(plain, kSize, room, room)),
            (Lines{"Then ", "Ignite ", "All ", "foes"}));
}

TEST_F(TextSetterTest, TheFirstLineHasItsOwnRoom) {
  const TextSetter setter(GameLanguage::English);
  const std::vector<Span> spans = {Plain("one two three four")};
  const Setting setting = setter.Set(spans, kSize, WidthOf("one"), WidthOf("two three four"));
  EXPECT_EQ(TextsOf(setting), (Lines{"one ", "two three four"}));
  // Only the later room has shrunk, so "four" moves to a third line and the first line stays as it
  // was.
  EXPECT_EQ(TextsOf(setter.Set(spans, kSize, WidthOf("one"), WidthOf("two three"))),
            (Lines{"one ", "two three ", "four"}));
  // Positions run on from each line's start.
  const std::vector<Placed> second = setting.LineGlyphs(1);
  EXPECT_EQ(second.front().X, 0);
  // The line has no trailing space, so the end of its last glyph is also the line's width.
  EXPECT_FLOAT_EQ(second.back().X + second.back().Advance, WidthOf("two three four"));
  EXPECT_GT(setting.InkWidth(1), 0);
}

TEST_F(TextSetterTest, JapaneseBreaksBetweenCharactersButKeepsNumbersAndBrackets) {
  const GameLanguage ja = GameLanguage::Japanese;
  // The room is exactly as wide as the first four characters, and a line that fills its room
  // exactly still fits.
  EXPECT_EQ(Broken({Plain("カードを引く")}, WidthOf("カードを", ja), ja),
            (Lines{"カードを", "引く"}));
  // No break between a digit and the kanji after it, none before a closing mark.
  EXPECT_EQ(Broken({Plain("あ3枚")}, WidthOf("あ3", ja), ja), (Lines{"あ", "3枚"}));
  // The full stop may not start a line, so the break moves back one character and takes the last
  // kana down with it.
  EXPECT_EQ(Broken({Plain("引く。次")}, WidthOf("引く", ja), ja), (Lines{"引", "く。次"}));
  // Korean breaks at spaces only.
  const GameLanguage ko = GameLanguage::Korean;
  EXPECT_EQ(Broken({Plain("카드를 뽑는다")}, WidthOf("카드를 뽑", ko), ko),
            (Lines{"카드를 ", "뽑는다"}));
  // Without a space there is nowhere to break, so the whole text overflows on one line.
  EXPECT_EQ(Broken({Plain("카드를뽑는다")}, WidthOf("카드를", ko), ko), (Lines{"카드를뽑는다"}));
}

TEST_F(TextSetterTest, JapanesePunctuationIsSqueezed) {
  const GameLanguage ja = GameLanguage::Japanese;
  const TextSetter setter(ja);
  const std::vector<Span> pair = {Plain("」「")};
  const std::vector<Placed> glyphs = setter.Set(pair, kSize, kWide, kWide).LineGlyphs(0);
  ASSERT_EQ(glyphs.size(), 2U);
  // A third of three closing brackets measured as English is one bracket's full advance. Between
  // the two facing brackets half the size is taken off that, 0.025 at this size.
  EXPECT_FLOAT_EQ(glyphs[0].Advance, WidthOf("」」」", GameLanguage::English) / 3 - kSize / 2);
  // An opening bracket that starts a later line is pulled left by half the size.
  const std::vector<Span> spans = {Plain("あい「う」")};
  const Setting setting = setter.Set(spans, kSize, WidthOf("あい", ja), kWide);
  ASSERT_EQ(TextsOf(setting), (Lines{"あい", "「う」"}));
  EXPECT_FLOAT_EQ(setting.LineGlyphs(1)[0].Shift, -kSize / 2);
}

TEST_F(TextSetterTest, MissingCharactersAreListedEachTimeAndTakeNoRoom) {
  // The stats face has no glyph for U+0416. It stands twice in the text and is listed twice, not
  // merged into one entry.
  const std::vector<Span> spans = {Plain("A\u0416\u0416", CardTypeface::Stats)};
  const Setting setting = TextSetter(GameLanguage::English).Set(spans, kSize, kWide, kWide);
  EXPECT_EQ(setting.Missing(),
            (std::vector<std::string>{"U+0416 '\u0416' in Stats", "U+0416 '\u0416' in Stats"}));
  EXPECT_FLOAT_EQ(setting.LineWidth(0),
                  TextSetter(GameLanguage::English)
                      .Set(std::vector{Plain("A", CardTypeface::Stats)}, kSize, kWide, kWide)
                      .LineWidth(0));
}

TEST_F(TextSetterTest, LigaturesComeFromTheFont) {
  const std::vector<Span> spans = {Plain("offt fi")};
  const std::vector<Placed> glyphs =
      TextSetter(GameLanguage::English).Set(spans, kSize, kWide, kWide).LineGlyphs(0);
  // There is one entry for each of the seven characters, also for letters that a ligature has
  // swallowed, so an index here is a position in the text: 1 to 3 are "fft", 5 and 6 are "fi".
  ASSERT_EQ(glyphs.size(), 7U);
  // The text face names "fft", "ff" and "ft"; whichever the font sets as one glyph, the letters
  // after its first draw nothing and take no room.
  EXPECT_NE(glyphs[1].Glyph, nullptr);
  EXPECT_EQ(glyphs[2].Glyph, nullptr);
  EXPECT_EQ(glyphs[2].Advance, 0);
  // A glyph index other than that of a plain f shows that a ligature was set. Entry 3 is not
  // checked, because it depends on whether the ligature takes in the t.
  EXPECT_NE(glyphs[1].Glyph->Index, CardFonts::Face(CardTypeface::Text).Character(U'f')->Index);
  // "fi" is no ligature of the text face.
  EXPECT_EQ(glyphs[5].Glyph->Index, CardFonts::Face(CardTypeface::Text).Character(U'f')->Index);
  EXPECT_NE(glyphs[6].Glyph, nullptr);
}

TEST_F(TextSetterTest, EveryEffectOfTheSetIsSetWithoutAMissingGlyph) {
  const TextSetter setter(GameLanguage::English);
  // A span carries its face and its ink separately, so the ink the styler chose must be turned
  // into the matching face here.
  const auto faceOf = [](CardInk ink) {
    switch (ink) {
      case CardInk::Bold: return CardTypeface::TextBold;
      case CardInk::Italic: return CardTypeface::TextItalic;
      case CardInk::BoldItalic: return CardTypeface::TextBoldItalic;
      // Leaves the switch for the return below, which also gives any other value the text face.
      case CardInk::Regular: break;
    }
    return CardTypeface::Text;
  };
  for (const wire::CatalogueEntry& entry : rules::Catalogue().Printings) {
    const StyledCardText styled = CardStyler::Style(entry.RulesText, GameLanguage::English);
    for (const StyledEffect& effect : styled.Effects) {
      for (const StyledParagraph& paragraph : effect.Paragraphs) {
        std::vector<Span> spans;
        for (const StyledRun& run : paragraph.Runs) {
          spans.push_back({run.Text, faceOf(run.Ink), run.Ink, run.Unbroken});
        }
        const Setting setting = setter.Set(spans, kSize, 0.6f, 0.6f);
        // The message is put together only when the check fails, and then the list has a first
        // entry to show.
        EXPECT_TRUE(setting.Missing().empty()) << entry.Name << ": " << setting.Missing().front();
        for (int line = 0; line < setting.LineCount(); ++line) {
          // A word or unbroken run wider than 0.6 would overflow its line, so this also fails on a
          // phrase too long for the room.
          EXPECT_LE(setting.LineWidth(line), 0.6f) << entry.Name << " line " << line;
        }
      }
    }
  }
}

}  // namespace
}  // namespace quennath::presentation
