#include <gtest/gtest.h>

#include "core/process_state.h"
#include "presentation/cards/live/card_fonts.h"
#include "presentation/cards/live/text_setter.h"

namespace quennath::presentation {
namespace {

class CardFontsTest : public testing::Test {
 protected:
  void TearDown() override { ProcessState::Reset(); }
};

TEST_F(CardFontsTest, FallbacksFollowTheRangesOfEachCut) {
  // Hangul lies in the Korean cut's ranges only; Han is taken from the Japanese cut first.
  text::DistanceFieldAtlas* hangul = CardFonts::FallbackFor(CardTypeface::Text, U'\uD55C');
  ASSERT_NE(hangul, nullptr);
  EXPECT_EQ(hangul->Name(), "Fonts/NotoSerifKR-Medium|Text");
  text::DistanceFieldAtlas* han = CardFonts::FallbackFor(CardTypeface::Text, U'\u5F15');
  ASSERT_NE(han, nullptr);
  EXPECT_EQ(han->Name(), "Fonts/NotoSerifJP-Medium|Text");
  EXPECT_EQ(CardFonts::FallbackFor(CardTypeface::Title, U'\u5F15')->Name(),
            "Fonts/NotoSerifJP-Medium|Title");
  EXPECT_EQ(CardFonts::FallbackFor(CardTypeface::Stats, U'\u5F15'), nullptr);
  EXPECT_EQ(CardFonts::FallbackFor(CardTypeface::Regulation, U'\uD55C'), nullptr);
  EXPECT_EQ(CardFonts::FallbackFor(CardTypeface::Text, U'A'), nullptr);
  EXPECT_EQ(CardFonts::FallbacksOf(CardTypeface::Stats).size(), 0U);
  EXPECT_EQ(CardFonts::FallbacksOf(CardTypeface::Footer).size(), 3U);
}

TEST_F(CardFontsTest, TheTextFamilySharesOneFallbackPerCut) {
  text::DistanceFieldAtlas* text = CardFonts::FallbackFor(CardTypeface::Text, U'\u5F15');
  EXPECT_EQ(CardFonts::FallbackFor(CardTypeface::TextBold, U'\u5F15'), text);
  EXPECT_TRUE(CardFonts::IsFallback(text));
  EXPECT_FALSE(CardFonts::IsFallback(&CardFonts::Face(CardTypeface::Text)));
  EXPECT_FALSE(CardFonts::IsFallback(nullptr));
  EXPECT_EQ(&CardFonts::Face(CardTypeface::Text), &CardFonts::Face(CardTypeface::Text));
  // A fallback sits on the lines of the typeface that asked for it.
  EXPECT_FLOAT_EQ(CardFonts::LinesOf(*text).Ascent, 1.024f);
  EXPECT_FLOAT_EQ(
      CardFonts::LinesOf(*CardFonts::FallbackFor(CardTypeface::Title, U'\u5F15')).Descent, 0.3f);
}

// The first typeface asked for brings the first pages of all eight, so that a card setting one
// that no card before it used draws on a page that is already there.
TEST_F(CardFontsTest, TheFirstTypefaceAskedForMakesEveryTypefacesFirstPage) {
  CardFonts::Face(CardTypeface::Title);
  for (int face = 0; face < 8; ++face) {
    text::DistanceFieldAtlas& atlas = CardFonts::Face(static_cast<CardTypeface>(face));
    EXPECT_EQ(atlas.PageCount(), 1) << face;
  }
}

TEST_F(CardFontsTest, EveryTypefaceHasItsFontAndItsLigatures) {
  for (int face = 0; face < 8; ++face) {
    const auto typeface = static_cast<CardTypeface>(face);
    EXPECT_TRUE(CardFonts::Has(CardFonts::Face(typeface), U'A')) << NameOf(typeface);
  }
  EXPECT_EQ(CardFonts::FileOf(CardTypeface::Title), "Fonts/SofiaSansExtraCondensed-BlackItalic");
  EXPECT_EQ(CardFonts::LigaturesOf(CardTypeface::Stats).front(), "ffi");
  EXPECT_EQ(CardFonts::LigaturesOf(CardTypeface::Footer).front(), "fft");
  EXPECT_FLOAT_EQ(CardFonts::MetricsOf(CardTypeface::Regulation).Height(), 1.574f);
}

TEST_F(CardFontsTest, IsCjkCoversTheSetterRanges) {
  EXPECT_TRUE(TextSetter::IsCjk(U'\u3000'));
  EXPECT_TRUE(TextSetter::IsCjk(U'\uFF01'));
  EXPECT_FALSE(TextSetter::IsCjk(U'\uAC00'));
  EXPECT_FALSE(TextSetter::IsCjk(U'A'));
}

}  // namespace
}  // namespace quennath::presentation
