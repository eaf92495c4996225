/*
 * Checks how fonts are found by resource name or by family, weight and slant, and how characters
 * the chosen face lacks are drawn from fallback faces. Most checks go through the resource name of
 * the font that each placed glyph ends up with, so they cover lookup and layout together. The
 * fallback list is static state with a revision number. The last test replaces that list and
 * leaves it empty, so the tests that need the initial list come before it.
 */
#include "platform/text/font.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/errors.h"
#include "platform/text/text_layout.h"

namespace quennath::text {
namespace {

using testing::ElementsAre;

// Gives one resource name per glyph, not per character, in layout order. The names are copied out,
// so they outlive the layout.
std::vector<std::string> FontsOf(std::string_view text, const TextStyle& style) {
  const TextLayout layout(text, style);
  std::vector<std::string> fonts;
  for (const PlacedGlyph& glyph : layout.Glyphs()) fonts.push_back(glyph.Font->Resource());
  return fonts;
}

TEST(Font, OpensEveryFaceThatIsAskedForByName) {
  for (const std::string name :
       {"SofiaSansExtraCondensed-BlackItalic", "SourceSans3-Medium", "SourceSans3-MediumItalic",
        "SourceSans3-SemiBold", "SourceSans3-Bold", "SourceSans3-BoldItalic", "SairaCondensed-Bold",
        "SairaCondensed-SemiBold", "Spectral-SemiBold", "NotoSerif-Bold", "NotoSerifJP-Medium",
        "NotoSerifKR-Medium", "NotoSerifSC-Medium", "NotoSerifJP-Name", "NotoSerifKR-Name",
        "NotoSerifSC-Name"}) {
    const Font* font = Font::Find("Fonts/" + name);
    ASSERT_TRUE(font) << name;
    EXPECT_TRUE(font->Has(U'A')) << name;
    // A second lookup must give the same pointer, so fonts can be compared by address.
    EXPECT_EQ(Font::Find("Fonts/" + name), font);
  }
  // A name that is no font gives null, while a font whose file cannot be read throws. The
  // expression spans both construction and first use, so either may be the one to throw.
  EXPECT_FALSE(Font::Find("Fonts/Cinzel-Licence"));
  EXPECT_THROW(Font("Fonts/Broken", {.File = "/dev/null"}).Has(U'A'), IoError);
}

TEST(Font, ReadsItsMetrics) {
  const FontMetrics& metrics = Font::Find("Fonts/SourceSans3-Medium")->Metrics();
  EXPECT_FLOAT_EQ(metrics.Ascent, 1.024f);
  EXPECT_FLOAT_EQ(metrics.Descent, 0.4f);
  // The line height is exactly ascent plus descent here, 1.024 + 0.4 = 1.424, with no further gap.
  EXPECT_FLOAT_EQ(metrics.LineHeight, 1.424f);
}

// A weight the family lacks goes to a neighbour, so Cinzel at 900 gives Bold. Italic is dropped
// where the family has no such face, and an unknown family becomes Spectral with its weight kept.
TEST(Font, MatchesTheNearestFaceOfAFamily) {
  const struct {
    const char* Family;
    int Weight;
    bool Italic;
    const char* Resource;
  } cases[] = {
      {"Cinzel", 400, false, "Fonts/Cinzel-Regular"},
      {"Cinzel", 900, false, "Fonts/Cinzel-Bold"},
      {"Cinzel", 550, true, "Fonts/Cinzel-SemiBold"},
      {"Spectral", 500, true, "Fonts/Spectral-Italic"},
      {"Spectral", 600, true, "Fonts/Spectral-BoldItalic"},
      {"Saira Condensed", 400, false, "Fonts/SairaCondensed-Medium"},
      {"Source Sans 3", 400, false, "Fonts/SourceSans3-Regular"},
      {"No Such Family", 500, false, "Fonts/Spectral-Medium"},
  };
  for (const auto& wanted : cases) {
    EXPECT_EQ(Font::Match(wanted.Family, wanted.Weight, wanted.Italic).Resource(), wanted.Resource);
  }
  EXPECT_NE(&Font::Match("Cinzel", 400, true), &Font::Match("Cinzel", 400, false));
}

TEST(FallbackFonts, CoverEveryScriptAndSymbolOfTheGame) {
  for (const char* family : {"Cinzel", "Spectral", "Saira Condensed", "Source Sans 3"}) {
    EXPECT_EQ(
        MissingCharacters("Þðæøåßçñ¿ŀ Жёъ 日本語かなカナ 한국어 简体中文 。、，：？！「」・（）～"
                          "·—–×◆«»‹›“”„‘’…•§→↔∞▸▾±№−≤≥\u00A0\u202F\u2060\t\n",
                          {.Family = family}),
        U"")
        << family;
  }
  // Each missing character is listed once, in order of first appearance, so the second emoji adds
  // nothing.
  EXPECT_EQ(MissingCharacters("a😀ب😀", {}), U"😀ب");
}

TEST(FallbackFonts, ServeOnlyWhatTheFamilyLacks) {
  EXPECT_THAT(FontsOf("Ж語", {.Family = "Spectral", .Weight = 700}),
              ElementsAre("Fonts/Spectral-Bold", "Fonts/NotoSerifJP-Bold"));
  // The four characters come from four faces: each goes to a fallback only because Cinzel lacks
  // it, and the A stays in Cinzel.
  EXPECT_THAT(FontsOf("AЖ◆語", {.Family = "Cinzel"}),
              ElementsAre("Fonts/Cinzel-Regular", "Fonts/NotoSerif-Bold", "Fonts/Spectral-Regular",
                          "Fonts/NotoSerifJP-Medium"));
}

TEST(FallbackFonts, ANewListShapesTextsAfresh) {
  const std::uint32_t japanese = TextLayout("直", {}).Glyphs().at(0).Index;
  const unsigned before = FallbackFonts::Revision();

  // The second round passes an equal list and must not raise the revision again, hence before + 1
  // both times.
  for (int time = 0; time < 2; ++time) {
    FallbackFonts::Replace({Font::Find("Fonts/NotoSerifSC-Medium")});
    EXPECT_EQ(FallbackFonts::Revision(), before + 1);
  }
  EXPECT_THAT(FontsOf("直", {}), ElementsAre("Fonts/NotoSerifSC-Medium"));
  EXPECT_NE(TextLayout("直", {}).Glyphs().at(0).Index, japanese);

  EXPECT_THROW(FallbackFonts::Replace({nullptr}), ArgumentError);
  FallbackFonts::Replace({});
  // The arrow is still found with an empty list, so only the ideograph counts as missing.
  EXPECT_EQ(MissingCharacters("直→", {.Family = "Cinzel"}), U"直");
}

}  // namespace
}  // namespace quennath::text
