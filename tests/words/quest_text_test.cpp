#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "words/duel/quest_text.h"

#include "core/errors.h"
#include "platform/ui/text_element.h"

namespace quennath::words {
namespace {

using Parts = std::vector<QuestPart>;

TEST(QuestText, AHeadingOpensObjectivesUpToTheReward) {
  const std::vector<std::string> lines = {
      "Gain 1.",         " Hunter's Quest: ", "Play 3 creatures.",
      "Reward: Draw 1.", "Heal 1.",           "Reward: Heal 2."};
  EXPECT_EQ(QuestText::Parts(lines),
            (Parts{QuestPart::None, QuestPart::Heading, QuestPart::Objective, QuestPart::Reward,
                   QuestPart::None, QuestPart::None}));
  const std::vector<std::string> plain = {"Draw 1.", "Reward: Heal 2."};
  EXPECT_EQ(QuestText::Parts(plain), (Parts{QuestPart::None, QuestPart::None}));
  EXPECT_TRUE(QuestText::Parts({}).empty());
}

TEST(QuestText, TheRewardWordEndsAfterItsFirstColonInUtf16Units) {
  EXPECT_EQ(QuestText::RewardWord("Reward: Draw 1."), 7U);
  EXPECT_EQ(QuestText::RewardWord("\u5831\u916C\uFF1A1"), 3U);
  EXPECT_EQ(QuestText::RewardWord("Reward"), 0U);
  EXPECT_EQ(QuestText::RewardWord(""), 0U);
}

std::string Starred(std::string_view text) { return "*" + std::string(text) + "*"; }

TEST(QuestText, WrittenLinesTakeTheirPartsFromTheEnglishAndBoldTheRewardWord) {
  const std::vector<std::string> english = {"Daily Quest:", "Win 2 battles.", "Reward: Draw 1."};
  const std::vector<std::string> said = {"Tägliche Aufgabe:", "Gewinne 2 Kämpfe.",
                                         "Belohnung\uFF1AZiehe 1."};
  EXPECT_EQ(QuestText::Written(english, said, Starred),
            (std::vector<WrittenLine>{{QuestPart::Heading, "*Tägliche Aufgabe:*"},
                                      {QuestPart::Objective, "*Gewinne 2 Kämpfe.*"},
                                      {QuestPart::Reward, "<b>Belohnung\uFF1A</b>*Ziehe 1.*"}}));
  EXPECT_TRUE(QuestText::Lists(QuestText::Written(english, said, Starred)));

  const std::vector<std::string> shorter = {"Daily Quest:", "Reward: Draw 1."};
  const auto plain = QuestText::Written(shorter, said, Starred);
  ASSERT_EQ(plain.size(), 3u);
  for (const WrittenLine& line : plain) EXPECT_EQ(line.Part, QuestPart::None);
  EXPECT_EQ(plain[2].Text, "*Belohnung\uFF1AZiehe 1.*");
  EXPECT_FALSE(QuestText::Lists(plain));
  EXPECT_TRUE(QuestText::Written(english, {}, Starred).empty());
}

TEST(QuestText, AnObjectiveIsSetAsABulletedRowAndAnyOtherLineAsItsLabel) {
  const auto heading = ui::Make<ui::Label>("Daily Quest:");
  EXPECT_EQ(QuestText::Set(QuestPart::Heading, heading), heading);

  const auto words = ui::Make<ui::Label>("Win 2 battles.");
  words->AddClass("t-body");
  const ui::Ref<> row = QuestText::Set(QuestPart::Objective, words);
  ASSERT_NE(row, words);
  EXPECT_TRUE(row->HasClass("quest-objective"));
  EXPECT_EQ(row->Picking(), ui::Picking::Ignore);
  ASSERT_EQ(row->Children().size(), 2u);
  const auto bullet = std::dynamic_pointer_cast<ui::Label>(row->Children()[0]);
  ASSERT_NE(bullet, nullptr);
  EXPECT_EQ(bullet->Text(), "\u2022");
  EXPECT_TRUE(bullet->HasClass("t-body"));
  EXPECT_TRUE(bullet->HasClass("quest-objective__bullet"));
  EXPECT_EQ(row->Children()[1], words);
  EXPECT_TRUE(words->HasClass("quest-objective__words"));
  EXPECT_THROW(QuestText::Set(QuestPart::Objective, nullptr), ArgumentError);
}

}  // namespace
}  // namespace quennath::words
