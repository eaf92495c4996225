/*
 * Checks how Narration picks the grammatical form for a count and which template that form then
 * leads to. A table drives FormOf across languages with different plural rules, and the later
 * tests go through Counted, CountedPhrases, Slots and CountedTemplate. Two refusals are pinned
 * down to their exact message. The tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/errors.h"
#include "words/duel/narration.h"

namespace quennath::words {
namespace {

// Groups the counts of one language by the form expected of them. An empty list makes its loop run
// zero times, so an empty Few asserts nothing by itself; what shows the lack of a Few form is a
// count such as 2 listed under Many.
struct FormCase {
  GameLanguage Language;
  std::vector<std::int64_t> One, Few, Many;
};

TEST(Counted, EachLanguageFormsItsCounts) {
  // In the Russian row the last digit decides, unless the last two digits are 11 to 14: 21 and 101
  // are One, 104 is Few, yet 111 and 112 are Many. Negative counts are Many even at -1 and -21.
  // Icelandic treats 21 as One but not 11 or 111. Zero is One in French and Brazilian Portuguese
  // but Many in Portuguese, which is why the two Portuguese rows are separate.
  const std::vector<FormCase> cases{
      {GameLanguage::Russian,
       {1, 21, 31, 101},
       {2, 3, 4, 22, 104},
       {0, 5, 11, 12, 14, 111, 112, -1, -2, -21, -22}},
      {GameLanguage::Icelandic, {1, 21, 31}, {}, {0, 11, 111, 2, -1, -21}},
      {GameLanguage::French, {0, 1}, {}, {2, -1, 21}},
      {GameLanguage::BrazilianPortuguese, {0, 1}, {}, {2, -1}},
      {GameLanguage::English, {1}, {}, {0, 2, 21, -1}},
      {GameLanguage::Portuguese, {1}, {}, {0, 2, 21}},
      {GameLanguage::Japanese, {1}, {}, {0, 2}},
  };
  for (const auto& each : cases) {
    // EXPECT_EQ carries on after a failure, so the language and the count are streamed to tell the
    // failing entry apart.
    const auto name = Narration::NameOf(each.Language);
    for (const auto count : each.One) {
      EXPECT_EQ(Narration::FormOf(each.Language, count), CountForm::One) << name << " " << count;
    }
    for (const auto count : each.Few) {
      EXPECT_EQ(Narration::FormOf(each.Language, count), CountForm::Few) << name << " " << count;
    }
    for (const auto count : each.Many) {
      EXPECT_EQ(Narration::FormOf(each.Language, count), CountForm::Many) << name << " " << count;
    }
  }
  // The lowest 64-bit value has no positive counterpart, so taking its absolute value would
  // overflow. It must come out as Many like the other negative counts.
  EXPECT_EQ(Narration::FormOf(GameLanguage::Russian, INT64_MIN), CountForm::Many);
}

TEST(Counted, EnglishSaysEveryOtherCountInThePlural) {
  // The count goes in twice: as a number and as the text that appears in the sentence.
  EXPECT_EQ(Narration::Counted(Phrase::OptionDraws, 2, "2"), "2 draws");
  EXPECT_EQ(Narration::Counted(Phrase::OptionDraws, 5, "5"), "5 draws");
  EXPECT_EQ(Narration::Counted(Phrase::LineTriggersWaiting, 3, "3"), "3 TRIGGERS ARE WAITING");
  EXPECT_EQ(Narration::Counted(Phrase::InspectForMoreTurns, 21, "21"), "for 21 more turns");
}

TEST(Counted, KnowsItsEightPhrases) {
  // Compares the whole sequence, so adding, dropping or reordering a counted phrase fails here.
  // The two iterators come from separate calls and must therefore belong to the same sequence.
  EXPECT_EQ(
      std::vector<Phrase>(Narration::CountedPhrases().begin(), Narration::CountedPhrases().end()),
      (std::vector<Phrase>{Phrase::OptionDraws, Phrase::OptionPayHpForMany,
                           Phrase::OptionPayHpForManyDetail, Phrase::CostDiscardMany,
                           Phrase::CostSacrificeMany, Phrase::CostExileMany,
                           Phrase::LineTriggersWaiting, Phrase::InspectForMoreTurns}));
  for (const Phrase phrase : Narration::CountedPhrases()) {
    EXPECT_EQ(Narration::Slots(GameLanguage::English, phrase), std::vector<std::string_view>{"n"});
  }
}

TEST(Counted, RefusesAPhraseThatIsNotCounted) {
  // A try block is used because EXPECT_THROW alone would not check the message. FAIL is reached if
  // nothing was thrown.
  try {
    Narration::Counted(Phrase::OptionOneDraw, 2, "2");
    FAIL() << "no failure";
  } catch (const InvalidOperationError& error) {
    EXPECT_STREQ(error.what(),
                 "OptionOneDraw is said of a count and is not one of Narration.CountedPhrases, so "
                 "a language with more than two forms has none written for it");
  }
}

TEST(Counted, RussianWritesItsOwnSingularAndFewForms) {
  const auto russian = GameLanguage::Russian;
  EXPECT_EQ(Narration::CountedTemplate(russian, Phrase::OptionDraws, CountForm::One), "{n} карта");
  EXPECT_EQ(Narration::CountedTemplate(russian, Phrase::OptionDraws, CountForm::Few), "{n} карты");
  // The verb changes along with the noun between One and Few, and {n} stands between them, so a
  // form has to be a whole template and not just a noun ending.
  EXPECT_EQ(Narration::CountedTemplate(russian, Phrase::LineTriggersWaiting, CountForm::One),
            "ОЖИДАЕТ {n} ЭФФЕКТ");
  EXPECT_EQ(Narration::CountedTemplate(russian, Phrase::LineTriggersWaiting, CountForm::Few),
            "ОЖИДАЮТ {n} ЭФФЕКТА");
  EXPECT_EQ(Narration::CountedTemplate(russian, Phrase::InspectForMoreTurns, CountForm::Few),
            "ещё {n} хода");
  // The Many form is the phrase table's own.
  if (Narration::IsComplete(russian)) {
    EXPECT_EQ(Narration::CountedTemplate(russian, Phrase::OptionDraws, CountForm::Many),
              Narration::Template(russian, Phrase::OptionDraws));
  }
  try {
    // A missing Few form is refused rather than replaced by the Many text, and the message names
    // both the form and the phrase.
    Narration::CountedTemplate(russian, Phrase::OptionOneDraw, CountForm::Few);
    FAIL() << "no failure";
  } catch (const InvalidOperationError& error) {
    EXPECT_STREQ(error.what(),
                 "the Russian narration table writes no Few form of OptionOneDraw, so a count "
                 "that takes it would be said in the wrong form");
  }
}

TEST(Counted, LanguagesWithoutFormsOfTheirOwnReadThePhraseTable) {
  // The form One gives the plural template as well, so CountedTemplate does not supply an English
  // singular.
  for (const auto form : {CountForm::One, CountForm::Few, CountForm::Many}) {
    EXPECT_EQ(Narration::CountedTemplate(GameLanguage::English, Phrase::CostDiscardMany, form),
              "discard {n} cards");
  }
  // Icelandic takes the form One for 21 but has no forms beside its phrase table, so every form
  // reads it; as every language does but Russian.
  for (int index = 1; index < kLanguageCount; ++index) {
    const auto language = static_cast<GameLanguage>(index);
    if (language == GameLanguage::Russian || !Narration::IsComplete(language)) continue;
    for (const auto form : {CountForm::One, CountForm::Few, CountForm::Many}) {
      EXPECT_EQ(Narration::CountedTemplate(language, Phrase::OptionDraws, form),
                Narration::Template(language, Phrase::OptionDraws))
          << Narration::NameOf(language);
    }
  }
}

}  // namespace
}  // namespace quennath::words
