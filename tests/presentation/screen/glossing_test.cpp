/*
 * Checks how keywords are found in English rules lines, explained from a glossary and set in bold
 * in the line shown to the player, which may be in another language. Read takes the English lines,
 * fills a BoldSet with the keywords it met and returns the glosses still to be explained; Bold
 * then marks the terms of that set in the shown line. A Glossing remembers what it has explained,
 * so the order of Read calls matters, while the BoldSet belongs to one effect. Most tests use a
 * small table of their own, and the last one uses the shipped glossary.
 */
#include "presentation/screen/glossing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quennath::presentation {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using words::GameLanguage;
using words::KeywordGlossaryTable;

/// The keywords found, in order.
std::vector<std::string> KeywordsOf(const std::vector<Glossing::Gloss>& glosses) {
  // Drops the rows and keeps the order in which Read returned the glosses.
  std::vector<std::string> keywords;
  for (const auto& [keyword, row] : glosses) keywords.push_back(keyword);
  return keywords;
}

// A glossary of its own: a row of each source, a negated keyword with a row, two keywords on one
// row, and a Japanese row.
const KeywordGlossaryTable& Table() {
  // Static, so it is parsed once and outlives the Glossing objects that are handed a reference to
  // it. Fields are separated by tabs, and a bar joins the keywords that share a row.
  static const KeywordGlossaryTable table = KeywordGlossaryTable::Parse(
      "en\tBurn\tglossary\teffects\tdeal that much damage to the opposing duelist\n"
      "en\tFreeze|Frozen\tglossary\tstatuses\tA Frozen creature cannot attack!\n"
      "en\tStack\trule\t3.1\tThe effects waiting to resolve.\n"
      "en\tNon-Legend\tglossary\tkinds\tAny card but a Legend.\n"
      "ja\tBurn\tglossary\teffects\t相手に与える\n");
  return table;
}

// The translator hands the keyword back unchanged, so terms equal keywords even when another
// language is passed; that language then affects the explanations alone.
Glossing English(std::vector<std::string> catalogue,
                 GameLanguage language = GameLanguage::English) {
  return Glossing(
      catalogue, language, [](std::string_view english) { return std::string(english); }, Table());
}

TEST(Glossing, AKeywordOfTwoEffectsIsExplainedUnderTheFirstAndBoldInBoth) {
  Glossing glossing = English({"Burn", "Freeze", "Frozen", "Stack"});
  Glossing::BoldSet first;
  // Burn stands in both lines but is explained once, and the result follows the order of first
  // appearance.
  const std::vector<std::string> firstLines{"Burn 2.", "Freeze an enemy. Burn 1."};
  const auto explained = glossing.Read(firstLines, first);
  ASSERT_EQ(explained.size(), 2u);
  EXPECT_THAT(KeywordsOf(explained), ElementsAre("Burn", "Freeze"));
  EXPECT_EQ(explained[0].second->Text, "deal that much damage to the opposing duelist");
  EXPECT_THAT(first, ElementsAre("Burn", "Freeze"));

  // A fresh set for the second effect, read by the same Glossing: Burn is not explained again but
  // must still be bold. The set records the word that was met, Frozen here, and not the Freeze it
  // shares a row with.
  Glossing::BoldSet second;
  const std::vector<std::string> secondLines{"Burn 3 to a Frozen creature on the Stack."};
  // Frozen shares Freeze's row, already explained; the Stack's row comes from the rules.
  EXPECT_THAT(glossing.Read(secondLines, second), IsEmpty());
  EXPECT_THAT(second, ElementsAre("Burn", "Frozen"));
  EXPECT_EQ(glossing.Bold(secondLines[0], second),
            "<b>Burn</b> 3 to a <b>Frozen</b> creature on the Stack.");
  // Nothing is bold unless the set names it, so an empty set returns the line as it came.
  EXPECT_EQ(glossing.Bold(secondLines[0], {}), secondLines[0]);
  EXPECT_EQ(glossing.Bold("", second), "");
}

TEST(Glossing, AKeywordInsideALongerWordOrNegatedIsNeitherBoldNorExplained) {
  Glossing glossing = English({"Burn", "Non-Legend", "Frozen"});
  Glossing::BoldSet bold;
  // Each word breaks the match in its own way: letters after, letters before, a digit after, and a
  // hyphen before.
  const std::vector<std::string> lines{"Burned, reburn, Burn2, Re-Burn.",
                                       "NON-LEGEND, Non-Legend."};
  EXPECT_THAT(glossing.Read(lines, bold), IsEmpty());
  EXPECT_THAT(bold, IsEmpty());
  // Null although the table has a row for it, because negated keywords are left out. Stack is not
  // in this catalogue, and its row is a rule, not a glossary entry.
  EXPECT_EQ(glossing.Definition("Non-Legend"), nullptr);
  EXPECT_EQ(glossing.Definition("Stack"), nullptr);
  EXPECT_NE(glossing.Definition("Frozen"), nullptr);
  // Put in by hand to show that Bold checks word boundaries itself and does not lean on Read
  // having found nothing.
  bold.insert("Burn");
  EXPECT_EQ(glossing.Bold(lines[0], bold), lines[0]);
}

TEST(Glossing, TwoKeywordsOfOneFormAreBoldOnlyWhereTheLongerWasFound) {
  // Freeze and Frozen both translate to Gel, and Nothing translates to an empty string, which
  // yields no term.
  Glossing glossing(
      std::vector<std::string>{"Freeze", "Frozen", "Burn", "Nothing"}, GameLanguage::English,
      [](std::string_view english) -> std::string {
        if (english == "Freeze" || english == "Frozen") return "Gel";
        if (english == "Burn") return "Brûlure";
        return "";
      },
      Table());
  // Of one length, ordinal order decides: Freeze is met first and owns the form.
  EXPECT_THAT(glossing.Terms(), ElementsAre("Brûlure", "Gel"));
  Glossing::BoldSet frozen;
  glossing.Read(std::vector<std::string>{"A Frozen creature."}, frozen);
  // Frozen was read, but the form Gel belongs to Freeze, so it stays plain. Brûlure stays plain
  // too, since Burn was not in the line read.
  EXPECT_EQ(glossing.Bold("Une créature Gel, Brûlure.", frozen), "Une créature Gel, Brûlure.");
  Glossing::BoldSet freeze;
  glossing.Read(std::vector<std::string>{"Freeze it, then Burn it."}, freeze);
  // The forms are found in the shown line, however far its bytes stand from its units.
  EXPECT_EQ(glossing.Bold("Une créature Gel, Brûlure.", freeze),
            "Une créature <b>Gel</b>, <b>Brûlure</b>.");
  // The heading uses the translated term, while the text comes from the English row, given a
  // capital and a full stop.
  EXPECT_EQ(glossing.Explained("Burn", *glossing.Definition("Burn")),
            "<b>Brûlure</b> — Deal that much damage to the opposing duelist.");
}

TEST(Glossing, ExplanationsFallBackToEnglishAndStopInTheInterfaceLanguage) {
  // Burn has a Japanese row and closes with the Japanese stop. Frozen has none, so its English row
  // is used, and the exclamation mark it already ends with is kept.
  Glossing japanese = English({"Burn", "Frozen"}, GameLanguage::Japanese);
  EXPECT_EQ(japanese.Explained("Burn", *japanese.Definition("Burn")),
            "<b>Burn</b> — 相手に与える。");
  EXPECT_EQ(japanese.Definition("Frozen")->Language, GameLanguage::English);
  EXPECT_EQ(japanese.Explained("Frozen", *japanese.Definition("Frozen")),
            "<b>Frozen</b> — A Frozen creature cannot attack!");
}

// Japanese and Chinese card text sets no space between words, so a keyword's term stands in bold
// inside the sentence that runs on around it.
TEST(Glossing, InJapaneseAndChineseCardTextATermIsBoldInsideItsSentence) {
  struct Case {
    GameLanguage language;
    std::string_view term, shown, bolded;
  };
  const Case cases[] = {
      {GameLanguage::Japanese, "凍結", "凍結に耐性。", "<b>凍結</b>に耐性。"},
      {GameLanguage::SimplifiedChinese, "冰冻", "免疫冰冻。", "免疫<b>冰冻</b>。"},
  };
  for (const Case& each : cases) {
    // This setting is global and separate from the language given to the constructor, so both are
    // set for each case; it is cleared after the loop to keep it from reaching later tests.
    words::Narration::SetCardTextLanguage(each.language);
    Glossing glossing(
        std::vector<std::string>{"Freeze"}, each.language,
        [&](std::string_view) { return std::string(each.term); }, Table());
    Glossing::BoldSet bold;
    // Keywords are still searched for in the English line; the translated term matters only to
    // Bold.
    EXPECT_THAT(KeywordsOf(glossing.Read(std::vector<std::string>{"Immune to Freeze."}, bold)),
                ElementsAre("Freeze"));
    EXPECT_EQ(glossing.Bold(each.shown, bold), each.bolded) << each.shown;
  }
  words::Narration::SetCardTextLanguage(std::nullopt);
}

TEST(Glossing, AGlossIsMadeOneSentence) {
  struct Case {
    std::string_view text;
    GameLanguage language;
    std::string_view sentence;
  };
  // The text is trimmed, its first letter is capitalised, accented ones included, and a stop is
  // added unless one is there. Japanese and Chinese get the full-width stop, Korean the plain one.
  // An end mark of another script counts, so "Done." gains nothing in Japanese. Blank text stays
  // empty and does not become a lone stop.
  const Case cases[] = {
      {"  deal that much damage ", GameLanguage::English, "Deal that much damage."},
      {"étourdi", GameLanguage::French, "Étourdi."},
      {"Stop!", GameLanguage::English, "Stop!"},
      {"止まれ？", GameLanguage::Japanese, "止まれ？"},
      {"止まれ", GameLanguage::Japanese, "止まれ。"},
      {"停止", GameLanguage::SimplifiedChinese, "停止。"},
      {"멈춰", GameLanguage::Korean, "멈춰."},
      {"Done.", GameLanguage::Japanese, "Done."},
      {"", GameLanguage::English, ""},
      {" \t ", GameLanguage::English, ""},
  };
  for (const Case& each : cases)
    EXPECT_EQ(Glossing::Sentence(each.text, each.language), each.sentence) << each.text;
}

TEST(Glossing, TheShippedGlossaryExplainsTheCardSetsKeywordsInEnglish) {
  const std::vector<std::string> keywords{"Burn", "Deal", "Ignite", "Ignite All Enemies"};
  Glossing glossing(keywords, GameLanguage::English);
  // Longer keywords come first, and Burn and Deal, of one length, are in ordinal order. That is
  // why the line below yields Ignite All Enemies whole, with no separate Ignite found inside it.
  EXPECT_THAT(glossing.Keywords(), ElementsAre("Ignite All Enemies", "Ignite", "Burn", "Deal"));
  EXPECT_THAT(glossing.Terms(), ElementsAre("Ignite All Enemies", "Ignite", "Burn", "Deal"));
  Glossing::BoldSet bold;
  const std::vector<std::string> lines{"Ignite All Enemies 1. Deal 2."};
  EXPECT_THAT(KeywordsOf(glossing.Read(lines, bold)), ElementsAre("Ignite All Enemies", "Deal"));
  EXPECT_EQ(glossing.Bold(lines[0], bold), "<b>Ignite All Enemies</b> 1. <b>Deal</b> 2.");
  EXPECT_THAT(Glossing(std::vector<std::string>{}, GameLanguage::English).Keywords(), IsEmpty());
}

}  // namespace
}  // namespace quennath::presentation
