/*
 * Checks how quest text is cut into lines, given a part line by line, and turned into objectives,
 * targets and a reward. The small steps are tested alone first, then Of, Written and Set on whole
 * quests. Parts are judged on the English lines and a translation borrows them by position, so its
 * line count has to equal the English one. When it does not, Of falls back to the English words,
 * while Written keeps the words it was given and makes them all None.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/errors.h"
#include "words/duel/quest_text.h"

namespace quennath::words {
namespace {

using Parts = std::vector<QuestPart>;
using Texts = std::vector<std::string>;
// Short names let an expected list read as one part for each line, in line order.
constexpr QuestPart None = QuestPart::None;
constexpr QuestPart Heading = QuestPart::Heading;
constexpr QuestPart Objective = QuestPart::Objective;
constexpr QuestPart Reward = QuestPart::Reward;

// Plays the markup callback that Written takes. The brackets show which stretch of a line was
// passed to it, so text that Written adds itself, such as the bold tags, stays outside them.
std::string Marked(std::string_view text) { return "[" + std::string(text) + "]"; }

TEST(QuestText, AHeadingOpensObjectivesUpToTheReward) {
  const Texts daily = {"Daily Quest:", "Win 2 battles.", "Play 3 creatures.",
                       "Reward: Draw a card."};
  EXPECT_EQ(QuestText::Parts(daily), (Parts{Heading, Objective, Objective, Reward}));
  // The spaces around the heading do not hide it. The first reward closes the quest, so the line
  // after it is None, and so is the second "Reward:" line.
  const Texts around = {"Gain 1.",         " Hunter's Quest: ", "Play 3 creatures.",
                        "Reward: Draw 1.", "Heal 1.",           "Reward: Heal 2."};
  EXPECT_EQ(QuestText::Parts(around), (Parts{None, Heading, Objective, Reward, None, None}));
  // Without a reward every line after the heading is an objective; without a heading nothing is.
  const Texts endless = {"Quest:", "Win 2 battles.", "Reward is near."};
  // "Reward is near." has no colon after its first word, so it does not close the quest and counts
  // as an objective.
  EXPECT_EQ(QuestText::Parts(endless), (Parts{Heading, Objective, Objective}));
  EXPECT_EQ(QuestText::Parts(Texts{"Draw 1.", "Reward: Heal 2."}), (Parts{None, None}));
  EXPECT_TRUE(QuestText::Parts({}).empty());
  // Only the heading's end is looked at.
  EXPECT_EQ(QuestText::Parts(Texts{"<i>Daily Quest:"})[0], Heading);
  // The closing tag comes after the colon, so the line no longer ends in "Quest:".
  EXPECT_EQ(QuestText::Parts(Texts{"<b>Quest:</b>"})[0], None);
}

TEST(QuestText, LinesAreTrimmedAndLoseOneLeadingTag) {
  // Both \r\n and \n end a line, and a blank line stays as an empty entry, so lines keep their
  // positions for the pairing with a translation.
  EXPECT_EQ(QuestText::Lines("<ACTIVE> Quest:\r\n  Win 2 battles. \r\n\nReward: Draw 1."),
            (Texts{"Quest:", "Win 2 battles.", "", "Reward: Draw 1."}));
  // Only the first tag goes, and a "<" that is never closed is ordinary text.
  EXPECT_EQ(QuestText::Lines("<b><i>Quest:"), (Texts{"<i>Quest:"}));
  EXPECT_EQ(QuestText::Lines("< no end"), (Texts{"< no end"}));
  EXPECT_EQ(QuestText::Lines("<>"), (Texts{""}));
  // A final newline opens one more, empty line, whereas empty text has no lines at all.
  EXPECT_EQ(QuestText::Lines("one\n"), (Texts{"one", ""}));
  EXPECT_TRUE(QuestText::Lines("").empty());
}

TEST(QuestText, AnObjectivesTargetIsItsFirstNumberAndAtLeastOne) {
  // The first run of digits decides, so "Deal 12 damage in 3 turns" gives 12, not 3. Zero or no
  // number is raised to 1, and a number too large for 32 bits stops at 2147483647 instead of
  // wrapping.
  const std::vector<std::pair<std::string_view, int>> cases = {
      {"Win 2 battles", 2},
      {"Win 0 battles", 1},
      {"Win battles", 1},
      {"Deal 12 damage in 3 turns", 12},
      {"Play 007 cards", 7},
      {"Deal 99999999999 damage", 2147483647},
      {"", 1}};
  for (const auto& [line, target] : cases) EXPECT_EQ(QuestText::FirstNumber(line), target) << line;
}

TEST(QuestText, TheRewardWordEndsAfterItsFirstColonInUtf16Units) {
  EXPECT_EQ(QuestText::RewardWord("Reward: Draw 1."), 7U);
  // The full-width colon ends the word too and is counted with it: two characters and the colon
  // make 3.
  EXPECT_EQ(QuestText::RewardWord("\u5831\u916C\uFF1A1"), 3U);
  EXPECT_EQ(QuestText::RewardWord("Belohnung\uFF1AZiehe eine Karte\u3002"), 10U);
  // The emoji is one character and four UTF-8 bytes, but two UTF-16 units; with the colon that
  // makes 3.
  EXPECT_EQ(QuestText::RewardWord("\U0001F381: 1"), 3U);
  // Zero means that the line has no reward word, which Written takes as nothing to bold.
  EXPECT_EQ(QuestText::RewardWord("Reward"), 0U);
  EXPECT_EQ(QuestText::RewardWord(""), 0U);
}

TEST(QuestText, StoppedDropsOneFinalFullStop) {
  EXPECT_EQ(QuestText::Stopped("  Win 2 battles. "), "Win 2 battles");
  // The ideographic full stop is dropped like the Latin one.
  EXPECT_EQ(QuestText::Stopped("Ziehe eine Karte\u3002"), "Ziehe eine Karte");
  EXPECT_EQ(QuestText::Stopped("Wait..."), "Wait..");
  EXPECT_EQ(QuestText::Stopped("Go!"), "Go!");
  EXPECT_EQ(QuestText::Stopped(""), "");
}

TEST(QuestText, AQuestCountsTheObjectivesTheDuelTracks) {
  const std::string english =
      "<ACTIVE> Quest:\nPlay 3 creatures.\nAttack 4 times.\nReward: Gain 3 Reserve.";
  const QuestText quest = QuestText::Of(english, english, 3);
  // The list is filled up to the 3 objectives asked for: the text has two, so the third is empty
  // and gets the target 1, as an empty line does.
  EXPECT_EQ(quest.Objectives(), (Texts{"Play 3 creatures", "Attack 4 times", ""}));
  EXPECT_EQ(quest.Targets(), (std::vector<std::int32_t>{3, 4, 1}));
  EXPECT_EQ(quest.Reward(), "Gain 3 Reserve");
  EXPECT_TRUE(quest.RewardsReserve());

  // Four objectives are cut to the 3 asked for, yet the reward after the fourth is still found.
  // The empty translation does not match the six English lines, so the English is shown.
  const QuestText fewer = QuestText::Of(
      "Quest:\nWin 1 battle.\nWin 2 battles.\nWin 3 battles.\nWin 4 battles.\nReward: Draw 1.", "",
      3);
  EXPECT_EQ(fewer.Objectives(), (Texts{"Win 1 battle", "Win 2 battles", "Win 3 battles"}));
  EXPECT_EQ(fewer.Targets(), (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(fewer.Reward(), "Draw 1");
  EXPECT_FALSE(fewer.RewardsReserve());

  const QuestText plain = QuestText::Of("Draw 1.", "Draw 1.", 0);
  EXPECT_TRUE(plain.Objectives().empty());
  EXPECT_EQ(plain.Reward(), "");
  EXPECT_FALSE(plain.RewardsReserve());
}

TEST(QuestText, ATranslationIsShownOnlyWhenItsLinesMatchTheEnglish) {
  const std::string english = "Quest:\nWin 2 battles.\nReward: Draw a card.";
  // Neither "Aufgabe:" nor "Belohnung" is a word that marks a part, so the German lines can only
  // get their parts from the English lines at the same positions.
  const QuestText german = QuestText::Of(
      english, "Aufgabe:\nGewinne 2 Kämpfe.\nBelohnung\uFF1AZiehe eine Karte\u3002", 1);
  EXPECT_EQ(german.Objectives(), (Texts{"Gewinne 2 Kämpfe"}));
  EXPECT_EQ(german.Targets(), (std::vector<std::int32_t>{2}));
  EXPECT_EQ(german.Reward(), "Ziehe eine Karte");

  // Two lines against three: the whole translation is set aside, even the objective line that
  // would have matched.
  const QuestText mismatched = QuestText::Of(english, "Aufgabe:\nGewinne 2 Kämpfe.", 1);
  EXPECT_EQ(mismatched.Objectives(), (Texts{"Win 2 battles"}));
  EXPECT_EQ(mismatched.Reward(), "Draw a card");
}

TEST(QuestText, WrittenLinesBoldTheRewardWordAndPassTheRestThrough) {
  const Texts english = {"Quest:", "Win 2 battles.", "Reward: Draw a card."};
  const Texts said = {"Aufgabe:", "Gewinne 2 Kämpfe.", "Belohnung\uFF1AZiehe eine Karte."};
  const std::vector<WrittenLine> written = QuestText::Written(english, said, Marked);
  // The reward word, colon included, is set in bold without passing through the callback; only
  // what follows it is marked.
  EXPECT_EQ(written, (std::vector<WrittenLine>{
                         {Heading, "[Aufgabe:]"},
                         {Objective, "[Gewinne 2 Kämpfe.]"},
                         {Reward, "<b>Belohnung\uFF1A</b>[Ziehe eine Karte.]"},
                     }));
  EXPECT_FALSE(written[0].Bullet());
  EXPECT_TRUE(written[1].Bullet());
  EXPECT_TRUE(QuestText::Lists(written));

  // A reward line without a colon has no word to bold.
  const std::vector<WrittenLine> colonless =
      QuestText::Written(english, Texts{"A", "B", "Reward"}, Marked);
  EXPECT_EQ(colonless[2], (WrittenLine{Reward, "[Reward]"}));
}

TEST(QuestText, WithoutMatchingEnglishEveryWrittenLineIsPlain) {
  const Texts said = {"Quest:", "Win 2 battles.", "Reward: Draw a card."};
  // Neither list has the three lines of `said`: one is empty and the other has two. The lines stay
  // None although they read as an English quest themselves, since Written does not judge parts
  // from the words it shows.
  for (const Texts& english : {Texts{}, Texts{"Quest:", "Win 2 battles."}}) {
    const std::vector<WrittenLine> written = QuestText::Written(english, said, Marked);
    ASSERT_EQ(written.size(), 3U);
    for (std::size_t at = 0; at < 3; ++at) {
      EXPECT_EQ(written[at], (WrittenLine{None, "[" + said[at] + "]"}));
    }
    EXPECT_FALSE(QuestText::Lists(written));
  }
  EXPECT_TRUE(QuestText::Written(said, {}, Marked).empty());
  EXPECT_THROW(QuestText::Written(said, said, nullptr), ArgumentError);
}

TEST(QuestText, AnObjectiveIsSetAsARowOfABulletAndItsWords) {
  auto heading = ui::Make<ui::Label>("Quest:");
  // A heading or a reward comes back as the very label passed in, with no row around it and no
  // class added.
  EXPECT_EQ(QuestText::Set(QuestPart::Heading, heading), heading);
  EXPECT_EQ(QuestText::Set(QuestPart::Reward, heading), heading);
  EXPECT_FALSE(heading->HasClass("quest-objective__words"));

  auto words = ui::Make<ui::Label>("Win 2 battles.");
  words->AddClass("inspect__line");
  const ui::Ref<> row = QuestText::Set(QuestPart::Objective, words);
  ASSERT_NE(row, words);
  EXPECT_TRUE(row->HasClass("quest-objective"));
  EXPECT_EQ(row->Picking(), ui::Picking::Ignore);
  // Stops the test here on a wrong count, before the children are indexed below.
  ASSERT_EQ(row->Children().size(), 2U);
  const auto bullet = std::dynamic_pointer_cast<ui::Label>(row->Children()[0]);
  ASSERT_NE(bullet, nullptr);
  EXPECT_EQ(bullet->Text(), "\u2022");
  EXPECT_EQ(bullet->Picking(), ui::Picking::Ignore);
  // The bullet carries the class that the label had before Set, but not the one Set gives to the
  // words. A class added to the label afterwards reaches the words alone, so line classes belong
  // on it before the call.
  EXPECT_TRUE(bullet->HasClass("inspect__line"));
  EXPECT_TRUE(bullet->HasClass("quest-objective__bullet"));
  EXPECT_FALSE(bullet->HasClass("quest-objective__words"));
  // The row holds the caller's own label, not a copy.
  EXPECT_EQ(row->Children()[1], words);
  EXPECT_TRUE(words->HasClass("quest-objective__words"));

  EXPECT_THROW(QuestText::Set(QuestPart::Objective, nullptr), ArgumentError);
}

}  // namespace
}  // namespace quennath::words
