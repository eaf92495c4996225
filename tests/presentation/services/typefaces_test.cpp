/*
 * Checks which font faces are chosen for a pair of languages and a platform, and that the chosen
 * fonts can be loaded and installed as fallbacks. FacesFor gives the list as resource names, and
 * Install turns the languages currently set on Narration into the installed list. The names of the
 * languages written in Han characters or Hangul are drawn with faces of their own, which are in
 * the list whatever languages are chosen.
 */
#include "presentation/services/typefaces.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/unicode.h"
#include "platform/text/font.h"
#include "words/duel/narration.h"

namespace quennath::presentation {
namespace {

using host::Platform;
using testing::ElementsAre;
using words::GameLanguage;
using words::Narration;

TEST(Typefaces, EachLanguageGetsItsHanFaceOnceAndPhonesTheSymbols) {
  // Either language can bring in a Medium face: Korean does so as the second argument and
  // Simplified Chinese as the first. Japanese given twice adds its face once, and English and
  // Russian add none.
  EXPECT_THAT(
      Typefaces::FacesFor(GameLanguage::Japanese, GameLanguage::Japanese, Platform::Linux),
      ElementsAre("Fonts/NotoSerif-Bold", "Fonts/NotoSerifJP-Medium", "Fonts/NotoSerifJP-Name",
                  "Fonts/NotoSerifKR-Name", "Fonts/NotoSerifSC-Name"));
  EXPECT_THAT(
      Typefaces::FacesFor(GameLanguage::English, GameLanguage::Korean, Platform::Android),
      ElementsAre("Fonts/NotoSerif-Bold", "Fonts/NotoSerifKR-Medium", "Fonts/NotoSerifJP-Name",
                  "Fonts/NotoSerifKR-Name", "Fonts/NotoSerifSC-Name", "Fonts/Spectral-SemiBold"));
  EXPECT_THAT(
      Typefaces::FacesFor(GameLanguage::SimplifiedChinese, GameLanguage::Russian, Platform::Ios),
      ElementsAre("Fonts/NotoSerif-Bold", "Fonts/NotoSerifSC-Medium", "Fonts/NotoSerifJP-Name",
                  "Fonts/NotoSerifKR-Name", "Fonts/NotoSerifSC-Name", "Fonts/Spectral-SemiBold"));
  EXPECT_TRUE(Typefaces::SystemDrawsSymbols(Platform::Windows));
  // Where the system does not draw the symbols, as on Android, the Spectral face is added at the
  // end of the list.
  EXPECT_FALSE(Typefaces::SystemDrawsSymbols(Platform::Android));
}

TEST(Typefaces, OnlyTheHanAndHangulLanguagesHaveNameFaces) {
  EXPECT_EQ(Typefaces::NameFaceOf(GameLanguage::Korean), "Fonts/NotoSerifKR-Name");
  EXPECT_EQ(Typefaces::HanFaceOf(GameLanguage::SimplifiedChinese), "Fonts/NotoSerifSC-Medium");
  // HanFaceOf answers a language without such a face with nullopt, whereas NameFaceOf treats the
  // same question as an error.
  EXPECT_EQ(Typefaces::HanFaceOf(GameLanguage::Russian), std::nullopt);
  // The exception is caught by hand because its parameter name and message are checked as well as
  // its type.
  try {
    Typefaces::NameFaceOf(GameLanguage::Russian);
    ADD_FAILURE() << "Russian was given a name face";
  } catch (const ArgumentError& error) {
    EXPECT_EQ(error.Parameter(), "language");
    EXPECT_THAT(error.what(), testing::HasSubstr("Russian is not written in Han characters or "
                                                 "Hangul, so its name needs no face of its own"));
  }
}

TEST(Typefaces, TheNameFacesDrawTheNamesOfTheirLanguages) {
  const auto names = Typefaces::OwnNames();
  // Asserted rather than expected, since the lines below index three entries.
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(names[0].second, "日本語");
  EXPECT_EQ(names[1].second, "한국어");
  EXPECT_EQ(names[2].second, "简体中文");
  for (const auto& [language, name] : names) {
    const text::Font& face = Typefaces::BakedFace(Typefaces::NameFaceOf(language));
    // The name is UTF-8 with several bytes to a character, so it is split into code points before
    // the face is asked about each.
    for (const char32_t character : unicode::ToUtf32(name))
      EXPECT_TRUE(face.Has(character)) << name;
  }
}

TEST(Typefaces, InstallingFollowsTheLanguagesAndLeavesAnEqualListAlone) {
  // The languages are shared state that the installed list is derived from, so both are set before
  // it is read.
  Narration::SetLanguage(GameLanguage::English);
  Narration::SetCardTextLanguage(GameLanguage::Japanese);
  const auto& installed = Typefaces::Installed();
  std::vector<std::string> resources;
  for (const text::Font* font : installed) resources.push_back(font->Resource());
  EXPECT_THAT(resources, ElementsAre("Fonts/NotoSerif-Bold", "Fonts/NotoSerifJP-Medium",
                                     "Fonts/NotoSerifJP-Name", "Fonts/NotoSerifKR-Name",
                                     "Fonts/NotoSerifSC-Name"));

  // The revision counts changes to the fallback list, so installing an equal list must not move
  // it.
  const unsigned revision = text::FallbackFonts::Revision();
  Typefaces::Install();
  EXPECT_EQ(text::FallbackFonts::Revision(), revision);
  // Without Japanese card text the JP Medium face drops out, leaving four of the five faces and
  // one more revision.
  Narration::SetCardTextLanguage(std::nullopt);
  Typefaces::Install();
  EXPECT_EQ(text::FallbackFonts::Revision(), revision + 1);
  EXPECT_EQ(Typefaces::Fallbacks().size(), 4u);
}

TEST(Typefaces, AFontThatDoesNotShipIsASetUpError) {
  // A missing resource throws from both lookups instead of yielding an empty font.
  EXPECT_THROW(Typefaces::FaceOf("Fonts/Nothing-Regular"), InvalidOperationError);
  EXPECT_THROW(Typefaces::BakedFace("Fonts/Nothing-Name"), InvalidOperationError);
}

}  // namespace
}  // namespace quennath::presentation
