/*
 * Checks how card keywords are found in a text and explained from a glossary table. LongestFirst
 * orders the keywords, Matches finds where they stand, and Explanations looks up the rows for
 * those a text uses, in the reader's language or else in English. KeywordGlossaryTable parses and
 * formats the tab-separated rows. The last test holds the shipped glossary against the keywords of
 * the card set.
 */
#include "words/duel/keyword_glossary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/cards/card_set.h"

namespace quennath::words {
namespace {

using Strings = std::vector<std::string>;
constexpr GameLanguage English = GameLanguage::English;

// Only a format error is turned into text; an exception of another type escapes and fails the
// calling test.
std::string FailureOf(std::string_view text) {
  try {
    KeywordGlossaryTable::Parse(text);
  } catch (const GlossaryFormatError& error) {
    return error.what();
  }
  return "no failure";
}

TEST(KeywordGlossary, MatchesWholeWordsLongestFirst) {
  // At a place where both keywords fit, the longer one must win, and "Ignite" is not reported
  // again inside it.
  const Strings keywords = KeywordGlossary::LongestFirst(Strings{"Ignite", "Ignite All Enemies"});
  // "(Mandatory): " is 13 characters long, hence the position.
  EXPECT_EQ(KeywordGlossary::Matches("(Mandatory): Ignite All Enemies 1.", keywords, English),
            (std::vector<KeywordMatch>{{13, "Ignite All Enemies"}}));
  EXPECT_EQ(KeywordGlossary::Matches("Ignite 1. Then Ignite", keywords, English),
            (std::vector<KeywordMatch>{{0, "Ignite"}, {15, "Ignite"}}));
  const Strings draw{"Draw"};
  // A letter or hyphen touching either side makes the keyword part of another word, and a Japanese
  // character counts as a letter. Case must match as well.
  for (const auto line : {"Drawn", "Redraw", "Draw-step", "pre-Draw", "draw", "戦Draw"}) {
    EXPECT_TRUE(KeywordGlossary::Matches(line, draw, English).empty()) << line;
  }
  // Punctuation, an apostrophe and an underscore all leave the word's edge intact.
  for (const auto line : {"Draw'", "Draw,", "Draw.", "(Draw)", "Draw", "x Draw", "Draw_x"}) {
    EXPECT_EQ(KeywordGlossary::Matches(line, draw, English).size(), 1u) << line;
  }
  EXPECT_TRUE(KeywordGlossary::Matches("anything", Strings{""}, English).empty());
  // Positions count UTF-16 units: "É" is one, "𝄞" two.
  EXPECT_EQ(KeywordGlossary::Matches("É 𝄞 Draw", draw, English),
            (std::vector<KeywordMatch>{{5, "Draw"}}));
}

// Japanese and Chinese set no space between words: their keywords stand wherever they are met,
// while a Latin keyword among them still needs its word's edges.
TEST(KeywordGlossary, InTheLanguagesWithoutSpacesAKeywordStandsWhereverItIsMet) {
  // The sort puts "凍結中" before "凍結", so the second text below yields the longer keyword at 10 and
  // not the shorter one inside it.
  const Strings japanese = KeywordGlossary::LongestFirst(Strings{"凍結", "凍結中", "ドロー"});
  EXPECT_EQ(KeywordGlossary::Matches("凍結に耐性。", japanese, GameLanguage::Japanese),
            (std::vector<KeywordMatch>{{0, "凍結"}}));
  EXPECT_EQ(KeywordGlossary::Matches("カードを1枚ドロー。凍結中", japanese, GameLanguage::Japanese),
            (std::vector<KeywordMatch>{{6, "ドロー"}, {10, "凍結中"}}));
  EXPECT_EQ(
      KeywordGlossary::Matches("免疫冰冻。", Strings{"冰冻"}, GameLanguage::SimplifiedChinese),
      (std::vector<KeywordMatch>{{2, "冰冻"}}));
  // The word rule holds for the other languages, and for a Latin keyword in these two.
  EXPECT_TRUE(KeywordGlossary::Matches("凍結に耐性。", japanese, English).empty());
  // Korean keeps the word rule, so the keyword that was found in Chinese is not found here in the
  // same text.
  EXPECT_TRUE(
      KeywordGlossary::Matches("免疫冰冻。", Strings{"冰冻"}, GameLanguage::Korean).empty());
  EXPECT_TRUE(KeywordGlossary::Matches("Redraw", Strings{"Draw"}, GameLanguage::Japanese).empty());
  EXPECT_TRUE(KeywordGlossary::Matches("戦Draw", Strings{"Draw"}, GameLanguage::Japanese).empty());
}

// Keywords of equal length come out in alphabetical order: "Freeze" before "Frozen", "Bury" before
// "Kill". The first input has both pairs the other way round, so keeping the given order would not
// be enough.
TEST(KeywordGlossary, SortsLongestFirstWhateverTheOrderGiven) {
  const Strings sorted{"Frostbite", "Freeze", "Frozen", "Bury", "Kill"};
  EXPECT_EQ(KeywordGlossary::LongestFirst(Strings{"Kill", "Frozen", "Bury", "Frostbite", "Freeze"}),
            sorted);
  EXPECT_EQ(KeywordGlossary::LongestFirst(Strings{"Freeze", "Kill", "Frostbite", "Bury", "Frozen"}),
            sorted);
}

TEST(KeywordGlossary, GathersEachKeywordOnceAndEachRowOnce) {
  const auto table = KeywordGlossaryTable::Parse(
      "en\tFreeze|Frozen\tglossary\tstatuses\tCold.\n"
      "en\tDraw\trule\t3.1\tTake cards.\n"
      "fr\tDraw\tglossary\t\tPiocher.\n");
  const Strings keywords{"Draw", "Frozen", "Freeze", "Kill"};
  const std::string text = "<ENTRANCE> Freeze 1.\nDraw 1 card.\n<BATTLE> Frozen foes. Draw 2.";
  // The order is that of first appearance in the text, not that of the list, and the second "Draw"
  // adds nothing.
  EXPECT_EQ(KeywordGlossary::Keywords(text, keywords), (Strings{"Freeze", "Draw", "Frozen"}));
  // "Freeze" and "Frozen" share a row, so their explanation appears once and names both.
  EXPECT_EQ(KeywordGlossary::Explanations(text, keywords, GameLanguage::English, table),
            (std::vector<KeywordExplanation>{{{"Freeze", "Frozen"}, "Cold.", GameLanguage::English},
                                             {{"Draw"}, "Take cards.", GameLanguage::English}}));
  // French has Draw of its own; Freeze falls back to English, and says so.
  EXPECT_EQ(KeywordGlossary::Explanations(text, keywords, GameLanguage::French, table),
            (std::vector<KeywordExplanation>{{{"Freeze", "Frozen"}, "Cold.", GameLanguage::English},
                                             {{"Draw"}, "Piocher.", GameLanguage::French}}));
  EXPECT_TRUE(KeywordGlossary::Keywords("", keywords).empty());
}

TEST(KeywordGlossary, RefusesWhatIsNotARow) {
  // A row has exactly five fields, so a trailing tab or a missing field is refused. Language codes
  // are known ones in their exact case. A line of spaces is not blank, and a comment must start
  // with its "#" in the first column.
  for (const auto line : {"   ", " # comment", "en\tDraw\tglossary\t\ttext\t", "EN\tDraw\tg\t\tt",
                          "en\tDraw\tglossary\ttext", "xx\tDraw\tg\tl\tt"}) {
    EXPECT_EQ(FailureOf(line), std::string("not a keyword glossary row: ") + line);
  }
  // A keyword may stand once per language, whether the repeat is in the same row or a later one.
  // The same keyword in English and German is no clash.
  EXPECT_EQ(FailureOf("en\tDraw|Draw\tg\tl\tt"), "Draw has two rows in en's glossary");
  EXPECT_EQ(FailureOf("pt-BR\tDraw\tg\tl\tt\npt-BR\tKill|Draw\tg\tl\tt"),
            "Draw has two rows in pt-BR's glossary");
  EXPECT_EQ(FailureOf("en\tDraw\tg\tl\tt\nde\tDraw\tg\tl\tt"), "no failure");
}

TEST(KeywordGlossary, ReadsWhatItWrites) {
  const std::vector<KeywordGlossaryRow> rows{
      {GameLanguage::English, {"Freeze", "Frozen"}, "glossary", "statuses", "Cold."},
      {GameLanguage::SimplifiedChinese, {""}, "rule", "", "空"}};
  // Each line of the heading becomes a comment, which Parse then skips, so the rows read back
  // equal those written.
  const std::string text = KeywordGlossaryTable::Format("first\nsecond", rows);
  EXPECT_EQ(text,
            "# first\n# second\nen\tFreeze|Frozen\tglossary\tstatuses\tCold.\n"
            "zh-Hans\t\trule\t\t空\n");
  const auto read = KeywordGlossaryTable::Parse(text);
  EXPECT_EQ(std::vector(read.Rows().begin(), read.Rows().end()), rows);
  EXPECT_NE(read.Find("", GameLanguage::SimplifiedChinese), nullptr);
  // The carriage return is not kept in the last field, and a line holding nothing else counts as
  // blank.
  const auto crlf = KeywordGlossaryTable::Parse("en\tDraw\tg\tl\tTake.\r\n\r\n");
  ASSERT_EQ(crlf.Rows().size(), 1u);
  EXPECT_EQ(crlf.Rows()[0].Text, "Take.");
  // Find does not fall back to English; only Explanations does that.
  EXPECT_EQ(crlf.Find("Draw", GameLanguage::German), nullptr);
}

TEST(KeywordGlossary, ExplainsEveryKeywordOfTheCardSetInEnglish) {
  const auto& shipped = KeywordGlossary::Shipped();
  const auto& keywords = rules::Catalogue().Keywords;
  ASSERT_FALSE(keywords.empty());
  for (const std::string& keyword : keywords) {
    const KeywordGlossaryRow* row = shipped.Find(keyword, GameLanguage::English);
    // Has to stop the test, since the row is dereferenced next.
    ASSERT_NE(row, nullptr) << keyword;
    EXPECT_FALSE(row->Text.empty()) << keyword;
    EXPECT_TRUE(row->Source == KeywordGlossaryTable::Glossary ||
                row->Source == KeywordGlossaryTable::Rule)
        << keyword;
  }
  // And nothing that the card set does not call a keyword.
  for (const KeywordGlossaryRow& row : shipped.Rows()) {
    // This goes through the rows of every language, so a translated row cannot name a keyword
    // unknown to the card set either.
    for (const std::string& keyword : row.Keywords) {
      EXPECT_NE(std::ranges::find(keywords, keyword), keywords.end()) << keyword;
    }
  }
}

}  // namespace
}  // namespace quennath::words
