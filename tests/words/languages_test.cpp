#include "words/languages.h"

#include <gtest/gtest.h>

#include "core/process_state.h"

namespace quennath::words {
namespace {

class LanguagesTest : public testing::Test {
 protected:
  ~LanguagesTest() override { ProcessState::Reset(); }
};

TEST_F(LanguagesTest, OnlyEnglishIsSpokenUntilAnotherHasAllItsWords) {
  EXPECT_EQ(Languages::Spoken(), std::vector{GameLanguage::English});
  for (int index = 1; index < kLanguageCount; ++index) {
    EXPECT_FALSE(Languages::IsSpoken(static_cast<GameLanguage>(index))) << index;
  }
}

TEST_F(LanguagesTest, ALanguageThatIsNotSpokenIsNotApplied) {
  EXPECT_FALSE(Languages::Apply(GameLanguage::German));
  EXPECT_EQ(Narration::Language(), GameLanguage::English);
  EXPECT_FALSE(Languages::ApplyCardText(GameLanguage::Japanese));
  EXPECT_EQ(Narration::CardTextLanguage(), std::nullopt);

  EXPECT_TRUE(Languages::ApplyCardText(GameLanguage::English));
  EXPECT_EQ(Narration::CardTextLanguage(), GameLanguage::English);
  EXPECT_TRUE(Languages::ApplyCardText(std::nullopt));
  EXPECT_EQ(Narration::CardTextLanguage(), std::nullopt);
  EXPECT_TRUE(Languages::Apply(GameLanguage::English));
}

}  // namespace
}  // namespace quennath::words
