#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "words/duel/quest_text.h"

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

}  // namespace
}  // namespace quennath::words
