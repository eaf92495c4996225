/*
 * Checks how menu text is built: values filled into numbered places, singular and plural forms
 * chosen by a count, numbers grouped by language, and card names put in capitals. Filling and
 * counting accept only wording that MenuWords knows, so the tests use real menu phrases and expect
 * exceptions for others. Number and Culture without a language argument read the one language that
 * Narration holds for the whole program. A test that begins by expecting English therefore needs
 * that language to be English when it starts, whatever an earlier test selected.
 */
#include "words/menus/menu_words.h"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <tuple>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/errors.h"
#include "words/duel/narration.h"

namespace quennath::words {
namespace {

using testing::StrEq;
using testing::ThrowsMessage;

TEST(MenuWords, FormatFillsEachPlaceWithItsValue) {
  EXPECT_EQ(MenuWords::Format("MOVE {0} OF {1}", 3, 12), "MOVE 3 OF 12");
  EXPECT_EQ(MenuWords::Format("{0}W {1}L {2}D", 10, 0, std::int64_t{-4}), "10W 0L -4D");
  EXPECT_EQ(MenuWords::Format("DELETE {0}?", std::string("Ember Rush")), "DELETE Ember Rush?");
  EXPECT_EQ(MenuWords::Format("The web server at {0} didn't answer. Check that it is running, "
                              "and the address under Settings.",
                              std::string_view("http://127.0.0.1:9000")),
            "The web server at http://127.0.0.1:9000 didn't answer. Check that it is running, "
            "and the address under Settings.");
  // The dash is a multi-byte character directly between two places, so copying the text around the
  // braces must not split or drop its bytes. The unsigned arguments also show that mixed integer
  // types are accepted in one call.
  EXPECT_EQ(MenuWords::Format("PAGES {0}–{1} OF {2}", 3u, 4ull, 20), "PAGES 3–4 OF 20");
}

TEST(MenuWords, AFilledValueIsNeverReadAgain) {
  // The values look like places themselves. Replacing one place after another in the growing
  // result would go wrong: {0} becomes {1}, which the next round turns into {2}}, and the last
  // into {{0}}. The expected text needs a single pass over the phrase alone.
  EXPECT_EQ(MenuWords::Format("{0} copies of '{1}'; a Main Deck holds at most {2} copies of any "
                              "card",
                              "{1}", "{2}}", "{{0}"),
            "{1} copies of '{2}}'; a Main Deck holds at most {{0} copies of any card");
}

TEST(MenuWords, FormatRefusesAPlaceWithoutAValueAndATextThatIsNotAPhrase) {
  EXPECT_THAT([] { MenuWords::Format("MOVE {0} OF {1}", 3); },
              ThrowsMessage<ArgumentError>(
                  StrEq("`MOVE {0} OF {1}` has the place {1}, and only 1 values were given.")));
  // There are enough values here even for {2}, so this is not the missing-value case above. The
  // text itself is refused, and with a different exception type.
  EXPECT_THROW(MenuWords::Format("MOVE {0} OF {2}", 1, 2, 3), InvalidOperationError);
  // Values beyond the places are left out, as a phrase may not show them all.
  EXPECT_EQ(MenuWords::Format("WINS", 3), "WINS");
}

TEST(MenuWords, CountedSaysTheFormOfTheCountWithItsFigure) {
  // Each row holds the count, the form for one, the form for many and the expected text. Only
  // exactly 1 takes the first form; 0 and -1 take the second. The figure is grouped, so 1500 reads
  // 1,500, and a form without {0} shows no figure at all.
  const std::tuple<std::int64_t, std::string_view, std::string_view, std::string> cases[] = {
      {1, "{0} CARD", "{0} CARDS", "1 CARD"},
      {2, "{0} CARD", "{0} CARDS", "2 CARDS"},
      {0, "{0} CARD", "{0} CARDS", "0 CARDS"},
      {1500, "{0} CARD", "{0} CARDS", "1,500 CARDS"},
      {-1, "{0} MINUTE AGO", "{0} MINUTES AGO", "-1 MINUTES AGO"},
      {3, "WIN", "WINS", "WINS"},
      {1, "WIN", "WINS", "WIN"},
      {1, "That deck uses {0} card this version of Quennath doesn't have.",
       "That deck uses {0} cards this version of Quennath doesn't have.",
       "That deck uses 1 card this version of Quennath doesn't have."},
  };
  for (const auto& [count, one, many, said] : cases) {
    EXPECT_EQ(MenuWords::Counted(count, one, many), said);
  }
  EXPECT_EQ(MenuWords::SayCounted(3, "WIN", "WINS"), "WINS");
  EXPECT_TRUE(MenuWords::One(1));
  EXPECT_FALSE(MenuWords::One(0));
}

TEST(MenuWords, EveryCountedPairSaysOneAndTwo) {
  const std::tuple<std::string_view, std::string_view, std::string, std::string> pairs[] = {
      {"{0} LEGEND", "{0} LEGENDS", "1 LEGEND", "2 LEGENDS"},
      {"{0} WISH", "{0} WISHES", "1 WISH", "2 WISHES"},
      {"{0} DECK FILE COULD NOT BE READ AND WAS LEFT ALONE",
       "{0} DECK FILES COULD NOT BE READ AND WERE LEFT ALONE",
       "1 DECK FILE COULD NOT BE READ AND WAS LEFT ALONE",
       "2 DECK FILES COULD NOT BE READ AND WERE LEFT ALONE"},
      {"{0} CARD", "{0} CARDS", "1 CARD", "2 CARDS"},
      {"WIN", "WINS", "WIN", "WINS"},
      {"LOSS", "LOSSES", "LOSS", "LOSSES"},
      {"DRAW", "DRAWS", "DRAW", "DRAWS"},
      {"{0} MINUTE AGO", "{0} MINUTES AGO", "1 MINUTE AGO", "2 MINUTES AGO"},
      {"{0} HOUR AGO", "{0} HOURS AGO", "1 HOUR AGO", "2 HOURS AGO"},
      {"{0} DAY AGO", "{0} DAYS AGO", "1 DAY AGO", "2 DAYS AGO"},
      {"{0} MATCH", "{0} MATCHES", "1 MATCH", "2 MATCHES"},
      {"That deck uses {0} card this version of Quennath doesn't have.",
       "That deck uses {0} cards this version of Quennath doesn't have.",
       "That deck uses 1 card this version of Quennath doesn't have.",
       "That deck uses 2 cards this version of Quennath doesn't have."},
  };
  // Counted throws for a pair it doesn't know, so equal sizes together with the loop below tie
  // this table to Counts. A pair added there makes this line fail until its row is added here.
  ASSERT_EQ(MenuWords::Counts().size(), std::size(pairs));
  for (const auto& [one, many, saidOfOne, saidOfTwo] : pairs) {
    EXPECT_EQ(MenuWords::Counted(1, one, many), saidOfOne);
    EXPECT_EQ(MenuWords::Counted(2, one, many), saidOfTwo);
  }
}

TEST(MenuWords, CountedRefusesAManyFormThatIsNotCounted) {
  EXPECT_THAT([] { MenuWords::Counted(2, "{0} CARD", "{0} CARD"); },
              ThrowsMessage<InvalidOperationError>(
                  StrEq("`{0} CARD` is said of a count and is not one of MenuWords.Counts, so a "
                        "language with a few form has none written for it")));
  // The pair has to match as a whole: a known form for many does not make up for an unknown form
  // for one.
  EXPECT_THROW(MenuWords::Counted(1, "{0} CARDZ", "{0} CARDS"), InvalidOperationError);
}

TEST(MenuWords, NumbersAreGroupedByEachLanguage) {
  constexpr std::int64_t smallest = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();
  const std::tuple<GameLanguage, std::int64_t, std::string_view> cases[] = {
      {GameLanguage::English, 1234567, "1,234,567"},
      {GameLanguage::German, 1234567, "1.234.567"},
      {GameLanguage::French, 1234567, "1\u00A0234\u00A0567"},
      {GameLanguage::Russian, 1600, "1\u00A0600"},
      {GameLanguage::Norwegian, 1600, "1\u00A0600"},
      {GameLanguage::Swedish, 1600, "1\u00A0600"},
      {GameLanguage::Japanese, 1600, "1,600"},
      {GameLanguage::Korean, 1600, "1,600"},
      {GameLanguage::SimplifiedChinese, 1600, "1,600"},
      {GameLanguage::Danish, 1600, "1.600"},
      {GameLanguage::Icelandic, 1600, "1.600"},
      {GameLanguage::BrazilianPortuguese, 1600, "1.600"},
      {GameLanguage::English, 999, "999"},
      {GameLanguage::English, 1000, "1,000"},
      {GameLanguage::English, 0, "0"},
      {GameLanguage::German, -1234, "-1.234"},
      {GameLanguage::English, -999, "-999"},
      {GameLanguage::English, smallest, "-9,223,372,036,854,775,808"},
      {GameLanguage::German, smallest, "-9.223.372.036.854.775.808"},
      {GameLanguage::English, largest, "9,223,372,036,854,775,807"},
      {static_cast<GameLanguage>(40), 1600, "1.600"},
  };
  for (const auto& [language, value, written] : cases) {
    EXPECT_EQ(MenuWords::Number(language, value), written) << value;
  }
  Narration::SetLanguage(GameLanguage::French);
  EXPECT_EQ(MenuWords::Number(-1234), "-1\u00A0234");
}

TEST(MenuWords, EachLanguageHasItsCulture) {
  // English has the empty culture name, and so does a value outside the enum, such as -3 below.
  EXPECT_EQ(MenuWords::Culture(), "");
  const std::pair<GameLanguage, std::string_view> cases[] = {
      {GameLanguage::Spanish, "es-ES"},    {GameLanguage::BrazilianPortuguese, "pt-BR"},
      {GameLanguage::Norwegian, "nb-NO"},  {GameLanguage::SimplifiedChinese, "zh-CN"},
      {static_cast<GameLanguage>(-3), ""},
  };
  for (const auto& [language, culture] : cases) EXPECT_EQ(MenuWords::CultureOf(language), culture);
  Narration::SetLanguage(GameLanguage::Catalan);
  EXPECT_EQ(MenuWords::Culture(), "ca-ES");
}

TEST(MenuWords, ACardNameIsSaidInCapitals) {
  // Capitals are made letter by letter: ß has no single-letter capital in the simple Unicode
  // mapping, so it stays as it is instead of becoming SS. A missing name gives an empty string,
  // not an error.
  EXPECT_EQ(MenuWords::CardName("Ashen Drake"), "ASHEN DRAKE");
  EXPECT_EQ(MenuWords::CardName("Straße der Flammen"), "STRAßE DER FLAMMEN");
  EXPECT_EQ(MenuWords::CardName(std::nullopt), "");
  EXPECT_EQ(MenuWords::CardName(""), "");
}

TEST(MenuWords, EnglishIsAlwaysWhole) {
  EXPECT_TRUE(MenuWords::IsComplete(GameLanguage::English));
  // A value that names no language counts as incomplete; it is not taken for English here.
  EXPECT_FALSE(MenuWords::IsComplete(static_cast<GameLanguage>(17)));
}

}  // namespace
}  // namespace quennath::words
