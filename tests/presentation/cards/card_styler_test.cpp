/*
 * Checks how CardStyler turns rules text into effects, paragraphs and runs of inked text, and how
 * those runs become HTML. Some tests style texts of real cards from the catalogue, others pass
 * single lines through RunsOf, and the last two call detail::StyledRuns directly with an English
 * line and its translation. The expected runs are written out in full, so text, ink, the unbroken
 * mark and the places where runs split are all fixed here.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "presentation/cards/live/card_styler.h"
#include "presentation/cards/live/detail/styled_runs.h"
#include "rules/cards/card_set.h"
#include "wire/rules_markup.h"

namespace quennath::presentation {
namespace {

using words::GameLanguage;
using Runs = std::vector<StyledRun>;

// Short names for the inks, so that the expected runs below stay readable as tables.
constexpr CardInk R = CardInk::Regular;
constexpr CardInk B = CardInk::Bold;
constexpr CardInk I = CardInk::Italic;
constexpr CardInk BI = CardInk::BoldItalic;

}  // namespace

// Stands outside the unnamed namespace, in the namespace of StyledRun, because GoogleTest finds it
// by argument-dependent lookup when it prints a failed comparison.
void PrintTo(const StyledRun& run, std::ostream* out) {
  *out << '"' << run.Text << "\" ink " << static_cast<int>(run.Ink)
       << (run.Unbroken ? " unbroken" : "");
}

namespace {

// Takes the first printing of that name. An unknown name records a failure and yields an empty
// text, so the caller goes on and may fail again on missing effects.
std::string RulesOf(std::string_view name) {
  for (const wire::CatalogueEntry& entry : rules::Catalogue().Printings) {
    if (entry.Name == name) return entry.RulesText;
  }
  ADD_FAILURE() << "no card named " << name;
  return {};
}

// The runs of the one paragraph of an English text's first effect.
Runs RunsOf(std::string_view line) {
  // The tag line is needed because lines before the first tag are read as requirements, not as an
  // effect. The checks on size merely record a failure; at() then throws instead of reading past
  // the end.
  const StyledCardText styled =
      CardStyler::Style("<ACTIVE>\n" + std::string(line), GameLanguage::English);
  EXPECT_EQ(styled.Effects.size(), 1U);
  EXPECT_EQ(styled.Effects.at(0).Paragraphs.size(), 1U);
  return styled.Effects.at(0).Paragraphs.at(0).Runs;
}

TEST(CardStyler, FlagsAreUnbrokenAndTheRestIsStyledAfterThem) {
  const StyledCardText styled =
      CardStyler::Style(RulesOf("Flame Elemental"), GameLanguage::English);
  ASSERT_EQ(styled.Effects.size(), 1U);
  EXPECT_EQ(styled.Effects[0].Trigger, wire::Trigger::Entrance);
  ASSERT_EQ(styled.Effects[0].Paragraphs.size(), 1U);
  // The flag and the keyword phrase are marked unbroken, while the space between them is a run of
  // its own that may break.
  EXPECT_EQ(styled.Effects[0].Paragraphs[0].Runs, (Runs{{"(Mandatory):", BI, true},
                                                        {" ", R, false},
                                                        {"Ignite All Enemies", B, true},
                                                        {" 1.", R, false}}));
  EXPECT_EQ(RunsOf("(Fast): Search 1 Spell."), (Runs{{"(Fast):", BI, true},
                                                     {" ", R, false},
                                                     {"Search", B, false},
                                                     {" 1 ", R, false},
                                                     {"Spell", I, false},
                                                     {".", R, false}}));
  // The infinity flag is bold alone, unlike the worded flags, which are bold italic.
  EXPECT_EQ(RunsOf("(\u221E): Draw 1."),
            (Runs{{"(\u221E):", B, true}, {" ", R, false}, {"Draw", B, false}, {" 1.", R, false}}));
}

TEST(CardStyler, TermsNeedACapitalExceptHandAndTakeTheirInflections) {
  EXPECT_EQ(RunsOf("Recruit a Beast. Target creatures are Frozen."),
            (Runs{{"Recruit", B, false},
                  {" a ", R, false},
                  {"Beast", B, false},
                  {". ", R, false},
                  {"Target", B, false},
                  {" creatures are ", R, false},
                  {"Frozen", B, false},
                  {".", R, false}}));
  // A lower-case term gets no ink but is still cut out as a run of its own, so three regular runs
  // follow each other here. The word hand is inked without a capital.
  EXPECT_EQ(RunsOf("Return target creature to your hand."), (Runs{{"Return ", R, false},
                                                                  {"target", R, false},
                                                                  {" creature to your ", R, false},
                                                                  {"hand", B, false},
                                                                  {".", R, false}}));
  // An inflected form counts as the term, but a longer word that merely begins like one does not.
  EXPECT_EQ(
      RunsOf("Spinning Spins Spinster"),
      (Runs{
          {"Spinning", B, false}, {" ", R, false}, {"Spins", B, false}, {" Spinster", R, false}}));
  // A term written in capitals must match exactly, so Atk stays part of the plain text.
  EXPECT_EQ(RunsOf("Gain 2 ATK, not 2 Atk."),
            (Runs{{"Gain 2 ", R, false}, {"ATK", B, false}, {", not 2 Atk.", R, false}}));
  EXPECT_EQ(RunsOf("Play Beasts."),
            (Runs{{"Play ", R, false}, {"Beasts", B, false}, {".", R, false}}));
}

TEST(CardStyler, ChoicesAreABoldHeaderAndBulletedOptions) {
  const StyledCardText styled = CardStyler::Style(RulesOf("Radiance"), GameLanguage::English);
  ASSERT_EQ(styled.Effects.size(), 1U);
  const std::vector<StyledParagraph>& paragraphs = styled.Effects[0].Paragraphs;
  ASSERT_EQ(paragraphs.size(), 3U);
  EXPECT_FALSE(paragraphs[0].Bullet);
  EXPECT_EQ(paragraphs[0].Runs, (Runs{{"Choose 1:", B, true}}));
  EXPECT_TRUE(paragraphs[1].Bullet);
  EXPECT_EQ(
      paragraphs[1].Runs,
      (Runs{{"Counter", B, false}, {" the ", R, false}, {"attack", R, false}, {".", R, false}}));
  EXPECT_TRUE(paragraphs[2].Bullet);
  // Text() joins the runs of a paragraph, which checks the wording without fixing the inks.
  EXPECT_EQ(paragraphs[2].Text(), "Kill the attacker after the battle.");

  // Not a header: the lines are one paragraph.
  const StyledCardText spelled =
      CardStyler::Style("<ACTIVE>\nChoose two:\nDraw 1.\nHeal 1.", GameLanguage::English);
  // A number spelled as a word does not make a choice header, so there are no bullets and the
  // three lines are joined by spaces.
  ASSERT_EQ(spelled.Effects[0].Paragraphs.size(), 1U);
  EXPECT_EQ(spelled.Effects[0].Paragraphs[0].Text(), "Choose two: Draw 1. Heal 1.");
}

// The lines between the quest header and the reward are the objectives and take the bullets. The
// reward line ends the list and has none.
TEST(CardStyler, AQuestBulletsItsObjectivesAndBoldsTheRewardWord) {
  const StyledCardText styled =
      CardStyler::Style(RulesOf("Let's Go On An Adventure!"), GameLanguage::English);
  ASSERT_EQ(styled.Effects.size(), 1U);
  const std::vector<StyledParagraph>& paragraphs = styled.Effects[0].Paragraphs;
  ASSERT_EQ(paragraphs.size(), 4U);
  EXPECT_EQ(paragraphs[0].Text(), "Quest:");
  EXPECT_FALSE(paragraphs[0].Bullet);
  EXPECT_TRUE(paragraphs[1].Bullet);
  EXPECT_EQ(paragraphs[1].Text(), "Play 3 creatures.");
  EXPECT_TRUE(paragraphs[2].Bullet);
  EXPECT_EQ(paragraphs[2].Runs, (Runs{{"Attack", B, false}, {" 4 times.", R, false}}));
  EXPECT_FALSE(paragraphs[3].Bullet);
  EXPECT_EQ(
      paragraphs[3].Runs,
      (Runs{{"Reward:", B, true}, {" Gain 3 ", R, false}, {"Reserve", B, false}, {".", R, false}}));
}

TEST(CardStyler, RemindersAndQuotationsAreItalic) {
  // The passage after the full stop is a reminder and turns italic, with its terms in bold italic.
  // The one inside a sentence, (if able), stays regular.
  EXPECT_EQ(RunsOf("Draw 1. (Discard a card.) Heal 1 (if able)."),
            (Runs{{"Draw", B, false},
                  {" 1. ", R, false},
                  {"(", I, false},
                  {"Discard", BI, false},
                  {" a card.)", I, false},
                  {" ", R, false},
                  {"Heal", B, false},
                  {" 1 (if able).", R, false}}));
  // A term inside a quotation stays plain; an unclosed parenthesis runs to the end.
  EXPECT_EQ(RunsOf("Name \u201CDraw Deal\u201D. (Then Heal"),
            (Runs{{"Name ", R, false},
                  {"\u201CDraw Deal\u201D", I, false},
                  {". ", R, false},
                  {"(Then ", I, false},
                  {"Heal", BI, false}}));
  // Requirements are unstyled lines before the first tag.
  const StyledCardText fire = CardStyler::Style(RulesOf("Fire Dancer"), GameLanguage::English);
  // Requirements come back as plain strings, apart from the effects, so they carry no runs or
  // inks.
  EXPECT_EQ(fire.Requirements, (std::vector<std::string>{"You have no \"Fire Dancer\" in play."}));
}

TEST(CardStyler, LinesOfOneEffectJoinWithASpaceAndEmptyTextGivesNothing) {
  const StyledCardText styled = CardStyler::Style(RulesOf("Alchemy"), GameLanguage::English);
  ASSERT_EQ(styled.Effects.size(), 1U);
  ASSERT_EQ(styled.Effects[0].Paragraphs.size(), 1U);
  EXPECT_EQ(styled.Effects[0].Paragraphs[0].Text(), "Bury 1 card from your hand. Draw 2 cards.");
  // Japanese and Chinese lines run on without a space; Korean ones keep it. Terms need no word
  // boundary in any of the three.
  const StyledCardText japanese = CardStyler::Style(RulesOf("Alchemy"), GameLanguage::Japanese);
  // Style is handed the English rules text together with the language and answers with the
  // translated wording. Terms are found in the middle of unspaced text, as with the two characters
  // at the start.
  EXPECT_EQ(japanese.Effects.at(0).Paragraphs.at(0).Runs,
            (Runs{{"\u624B\u672D", B, false},
                  {"\u306E\u30AB\u30FC\u30C91\u679A\u3092", R, false},
                  {"\u57CB\u846C", B, false},
                  {"\u3059\u308B\u3002\u30AB\u30FC\u30C9\u30922\u679A", R, false},
                  {"\u30C9\u30ED\u30FC", B, false},
                  {"\u3002", R, false}}));
  const StyledCardText korean = CardStyler::Style(RulesOf("Alchemy"), GameLanguage::Korean);
  EXPECT_EQ(korean.Effects.at(0).Paragraphs.at(0).Text(),
            "\uC190\uD328\uC758 \uCE74\uB4DC 1\uC7A5 \uB9E4\uC7A5. \uCE74\uB4DC 2\uC7A5 "
            "\uB4DC\uB85C\uC6B0.");
  const StyledCardText empty = CardStyler::Style("", GameLanguage::English);
  EXPECT_TRUE(empty.Requirements.empty());
  EXPECT_TRUE(empty.Effects.empty());
}

// Guards against styling that drops, repeats or reorders text. The effect count and the absence of
// empty runs are checked in both languages, the wording in English alone.
TEST(CardStyler, EveryCardOfTheSetKeepsEveryWordOfItsEffects) {
  for (const GameLanguage language : {GameLanguage::English, GameLanguage::Japanese}) {
    for (const wire::CatalogueEntry& entry : rules::Catalogue().Printings) {
      const wire::PrintedText printed = wire::RulesMarkup::Parse(entry.RulesText);
      const StyledCardText styled = CardStyler::Style(entry.RulesText, language);
      ASSERT_EQ(styled.Effects.size(), printed.Effects.size()) << entry.Name;
      for (std::size_t e = 0; e < printed.Effects.size(); ++e) {
        std::string runs;
        for (const StyledParagraph& paragraph : styled.Effects[e].Paragraphs) {
          for (const StyledRun& run : paragraph.Runs) {
            EXPECT_FALSE(run.Text.empty()) << entry.Name;
            runs += run.Text;
          }
        }
        // The parsed lines are English, so a translated text cannot be compared with them.
        if (language != GameLanguage::English) continue;
        std::string lines;
        for (const std::string& line : printed.Effects[e].Lines) lines += line;
        // Spaces are removed on both sides, because styling puts one between joined lines while
        // the lines here are strung together without any.
        std::erase(lines, ' ');
        std::erase(runs, ' ');
        EXPECT_EQ(runs, lines) << entry.Name;
      }
    }
  }
}

TEST(CardStyler, HtmlTagsInksAndSiteHtmlListsBulletsAndGlues) {
  const StyledCardText styled = CardStyler::Style(RulesOf("Radiance"), GameLanguage::English);
  // Paragraphs are parted by a line break here and bullets are not shown; the site's form below
  // makes a list of the bulleted ones.
  EXPECT_EQ(CardStyler::Html(styled.Effects[0]),
            "<b>Choose 1:</b><br><b>Counter</b> the attack.<br><b>Kill</b> the attacker after the "
            "battle.");
  // The header's space becomes a no-break space, so that the number cannot slip to the next line.
  EXPECT_EQ(CardStyler::SiteHtml(styled.Effects[0], GameLanguage::English),
            "<b>Choose\u00A01:</b><ul><li><b>Counter</b> the attack.</li><li><b>Kill</b> the "
            "attacker after the battle.</li></ul>");
  // A number is tied to the word after it, while the space before it stays ordinary. The ampersand
  // and the angle brackets pass through unescaped, so this result is plain text and not HTML.
  EXPECT_EQ(CardStyler::GluedText("Deal 3 damage & <more>", GameLanguage::English),
            "Deal 3\u00A0damage & <more>");
  // The counter follows its number without a space, so an invisible word joiner, U+2060, holds
  // them together. The spaced 12 and x get a no-break space, and the space between the two pairs
  // may still break.
  EXPECT_EQ(CardStyler::GluedText("3\u679A 12 x", GameLanguage::Japanese),
            "3\u2060\u679A 12\u00A0x");
}

TEST(CardStyler, TheTermTableKeepsItsOrderAndInflectsFromItsStems) {
  EXPECT_EQ(CardStyler::Terms().front().Term, "Archive");
  EXPECT_EQ(CardStyler::Terms().back().Term, "Frozen");
  // Adding or removing a term has to change this count as well, which makes an accidental edit of
  // the table show.
  EXPECT_EQ(CardStyler::Terms().size(), 105U);
  // Wishes is recognised through its stem, with the ink of that term. Frost is no form of any
  // term, so it has no ink at all.
  EXPECT_EQ(CardStyler::InkOf("Wishes"), I);
  EXPECT_EQ(CardStyler::InkOf("Frozen"), B);
  EXPECT_EQ(CardStyler::InkOf("Fast"), BI);
  EXPECT_EQ(CardStyler::InkOf("Frost"), std::nullopt);
}

// The third argument is the length of a lead at the start of the translation: "Prix :" takes 6,
// and 0 means that there is none. The flag is found by its colon, so the space that French puts
// before it belongs to the flag.
TEST(CardStyler, ATranslatedFlagEndsAtItsColonWithinForty) {
  EXPECT_EQ(detail::StyledRuns("(Fast): Draw 1.", "(Rapide) : piocher 1.", 0, GameLanguage::French),
            (Runs{{"(Rapide) :", BI, true}, {" piocher 1.", R, false}}));
  // The colon stands at index 42, after the bracket, forty letters and the closing bracket. That
  // is too far along for a flag, so the whole text stays one regular run.
  const std::string late = "(" + std::string(40, 'x') + "): y";
  EXPECT_EQ(detail::StyledRuns("(Fast): Draw 1.", late, 0, GameLanguage::French),
            (Runs{{late, R, false}}));
  // A lead is bold and unbroken only when there is no flag.
  EXPECT_EQ(detail::StyledRuns("Reward: Gain 3.", "Prix : 3.", 6, GameLanguage::French),
            (Runs{{"Prix :", B, true}, {" 3.", R, false}}));
}

TEST(CardStyler, TranslatedRemindersFollowTheEnglishOrTheirOwnLength) {
  // As many passages as the English: the English decides.
  EXPECT_EQ(detail::StyledRuns("x (Discard it.)", "x (d\u00E9faussez)", 0, GameLanguage::French),
            (Runs{{"x ", R, false}, {"(d\u00E9faussez)", I, false}}));
  // Counts differ: the shown passage decides, and in Japanese a long one is a reminder.
  EXPECT_EQ(
      detail::StyledRuns("x", "\u5F15\u304F\uFF08\u3053\u308C\u306F\u9577\u3044\uFF09", 0,
                         GameLanguage::Japanese),
      (Runs{{"\u5F15\u304F", R, false}, {"\uFF08\u3053\u308C\u306F\u9577\u3044\uFF09", I, false}}));
  // One character between the brackets is too short for a reminder, where the five above were
  // enough.
  EXPECT_EQ(detail::StyledRuns("x", "\u5F15\uFF08\u3053\uFF09", 0, GameLanguage::Japanese),
            (Runs{{"\u5F15\uFF08\u3053\uFF09", R, false}}));
  // Five letters do not make a reminder in French, so the length that counts depends on the
  // language.
  EXPECT_EQ(detail::StyledRuns("x", "y (court)", 0, GameLanguage::French),
            (Runs{{"y (court)", R, false}}));
}

}  // namespace
}  // namespace quennath::presentation
