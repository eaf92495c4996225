/*
 * Holds Languages to one rule: a language is spoken exactly when its duel narration and its menu
 * words are both complete, and one that is not spoken is refused without changing what Narration
 * uses. Narration and MenuWords say what is complete, and Languages is compared with them index by
 * index.
 */
#include "words/languages.h"

#include <gtest/gtest.h>

#include "core/process_state.h"
#include "words/menus/menu_words.h"

namespace quennath::words {
namespace {

class LanguagesTest : public testing::Test {
 protected:
  // Apply changes state shared by the whole process, so the reset runs after each test body, even
  // one that failed.
  ~LanguagesTest() override { ProcessState::Reset(); }
};

TEST_F(LanguagesTest, ALanguageIsSpokenOnceItsDuelAndMenuWordsAreWhole) {
  std::vector<GameLanguage> spoken;
  for (int index = 0; index < kLanguageCount; ++index) {
    const auto language = static_cast<GameLanguage>(index);
    EXPECT_EQ(Languages::IsSpoken(language),
              Narration::IsComplete(language) && MenuWords::IsComplete(language))
        << index;
    if (Languages::IsSpoken(language)) spoken.push_back(language);
  }
  EXPECT_EQ(Languages::Spoken(), spoken);
  EXPECT_TRUE(Languages::IsSpoken(GameLanguage::English));
  // Since every index below kLanguageCount must be spoken, 17 has to lie past the last language.
  EXPECT_FALSE(Languages::IsSpoken(static_cast<GameLanguage>(17)));
}

TEST_F(LanguagesTest, TheGameSpeaksEveryOneOfItsLanguages) {
  for (int index = 0; index < kLanguageCount; ++index) {
    const auto language = static_cast<GameLanguage>(index);
    EXPECT_TRUE(Languages::IsSpoken(language)) << Narration::NameOf(language);
    for (const std::string& gap : MenuWords::Gaps(language)) ADD_FAILURE() << gap;
  }
}

TEST_F(LanguagesTest, ALanguageThatIsNotSpokenIsNotApplied) {
  const auto unknown = static_cast<GameLanguage>(17);
  EXPECT_FALSE(Languages::Apply(unknown));
  EXPECT_EQ(Narration::Language(), GameLanguage::English);
  EXPECT_FALSE(Languages::ApplyCardText(unknown));
  EXPECT_EQ(Narration::CardTextLanguage(), std::nullopt);

  EXPECT_TRUE(Languages::ApplyCardText(GameLanguage::English));
  EXPECT_EQ(Narration::CardTextLanguage(), GameLanguage::English);
  // Having no card language is a valid choice, unlike an unknown one, and clears English again.
  EXPECT_TRUE(Languages::ApplyCardText(std::nullopt));
  EXPECT_EQ(Narration::CardTextLanguage(), std::nullopt);
  EXPECT_TRUE(Languages::Apply(GameLanguage::English));
}

}  // namespace
}  // namespace quennath::words
