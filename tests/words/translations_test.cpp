/*
 * Checks that each language on offer has words for the duel phrases, the menu phrases and the card
 * texts, with the English tables as the list of what must exist. The tests set the narration's
 * language for the whole process and then speak through calls that take no language, so
 * SetLanguage has to come before them in each pass. The fixture undoes that setting after each
 * test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/process_state.h"
#include "words/duel/narration.h"
#include "words/languages.h"
#include "words/menus/menu_words.h"
#include "words/tables/word_tables.h"

namespace quennath::words {
namespace {

/// The languages beside English whose every table is whole, which are the ones a player can
/// choose; a language with a gap is never offered, and has nothing to hold here.
std::vector<GameLanguage> Translated() {
  std::vector<GameLanguage> spoken = Languages::Spoken();
  std::erase(spoken, GameLanguage::English);
  return spoken;
}

// The reset sits in the destructor, so it also runs when an ASSERT leaves a test early, and no
// later test starts in a foreign language.
class Translations : public testing::Test {
 protected:
  ~Translations() override { ProcessState::Reset(); }
};

/// Says the phrase with each of its slots filled by a value of the slot's own name.
std::string SayFilled(Phrase phrase) {
  std::vector<std::string> slots;
  // The slot names come from the English template, while Say answers in the language last set, so
  // a translation is tried with the very names that the English uses.
  for (const auto slot : Narration::Slots(GameLanguage::English, phrase)) slots.emplace_back(slot);
  // Say takes its names and values as separate arguments, so each number of slots needs a call of
  // its own. A phrase with more than four slots is reported as a failure until a case is added.
  switch (slots.size()) {
    case 0: return Narration::Say(phrase);
    case 1: return Narration::Say(phrase, slots[0], "A");
    case 2: return Narration::Say(phrase, slots[0], "A", slots[1], "B");
    case 3: return Narration::Say(phrase, slots[0], "A", slots[1], "B", slots[2], "C");
    case 4:
      return Narration::Say(phrase, slots[0], "A", slots[1], "B", slots[2], "C", slots[3], "D");
    default: ADD_FAILURE() << "more slots than any phrase has"; return {};
  }
}

TEST_F(Translations, EveryDuelPhraseIsSaidInEveryLanguageWithTheValuesOfItsEnglish) {
  // The row number in this table serves as the value of the Phrase, here and for the counted
  // phrases below, so the rows must stand in the order of the enumeration.
  const std::size_t phrases = WordTable("en", "duel_phrases").size();
  for (const GameLanguage language : Translated()) {
    Narration::SetLanguage(language);
    for (std::size_t index = 0; index < phrases; ++index) {
      const auto phrase = static_cast<Phrase>(index);
      std::string said;
      EXPECT_NO_THROW(said = SayFilled(phrase))
          << Narration::NameOf(language) << " " << Narration::NameOf(phrase);
      EXPECT_FALSE(said.empty()) << Narration::NameOf(language) << " " << Narration::NameOf(phrase);
    }
    // The counted phrases in each form that a count takes in the language.
    for (const WordRow& row : WordTable("en", "duel_counted")) {
      // A counted row is known only by its key; its place among the duel phrases gives the Phrase,
      // so the key has to appear in both tables.
      const auto named =
          std::ranges::find_if(WordTable("en", "duel_phrases"),
                               [&](const WordRow& each) { return each.Key == row.Key; });
      const auto phrase = static_cast<Phrase>(named - WordTable("en", "duel_phrases").begin());
      // The counts reach the different plural forms. In Russian, for example, 21 goes with 1 and
      // 22 with 2, while 11 and 12 go with 5.
      for (const std::int64_t count : {0, 2, 3, 5, 11, 12, 21, 22, 101, 1500}) {
        const CountForm form = Narration::FormOf(language, count);
        EXPECT_EQ(Narration::SlotsIn(Narration::CountedTemplate(language, phrase, form)),
                  std::vector<std::string_view>{"n"})
            << Narration::NameOf(language) << " " << row.Key << " " << count;
      }
    }
  }
}

TEST_F(Translations, EveryMenuPhraseHasWordsInEveryLanguageAndEveryCountItsForm) {
  for (const GameLanguage language : Translated()) {
    Narration::SetLanguage(language);
    for (const std::string_view phrase : MenuWords::All()) {
      std::string_view words;
      EXPECT_NO_THROW(words = MenuWords::Say(language, phrase))
          << Narration::NameOf(language) << " `" << phrase << "`";
      EXPECT_FALSE(words.empty()) << Narration::NameOf(language) << " `" << phrase << "`";
    }
    const auto all = MenuWords::All();
    for (const std::string_view many : MenuWords::Counts()) {
      const auto at = std::ranges::find(all, many);
      // The singular stands directly before its plural in All, so a plural in first place would
      // have none, and the step back below would leave the list.
      ASSERT_NE(at, all.begin());
      const std::string_view one = *(at - 1);
      for (const std::int64_t count : {0, 1, 2, 4, 5, 11, 21, 22, 1500}) {
        std::string said;
        EXPECT_NO_THROW(said = MenuWords::Counted(count, one, many))
            << Narration::NameOf(language) << " `" << many << "` " << count;
        // A phrase without "{0}" does not show its count, so there is no number to look for.
        if (many.find("{0}") == std::string_view::npos) continue;
        // The number is looked for as the menus write it, not as plain digits, so the check holds
        // for 1500 however a language sets it.
        EXPECT_NE(said.find(MenuWords::Number(count)), std::string::npos)
            << Narration::NameOf(language) << " `" << many << "` " << count << ": " << said;
      }
    }
  }
}

TEST_F(Translations, EveryCardTextButATermIsTranslatedInEveryLanguage) {
  for (const GameLanguage language : Translated()) {
    const CardWordTable& table = Narration::CardWords(language);
    for (const WordRow& row : WordTable("en", "duel_cards")) {
      // In this English table the text column can hold the mark "term" instead of words; those
      // rows are not required in the card tables.
      if (row.Text == "term") continue;
      const auto found = table.find(row.Key);
      // Stops at the first text that is missing, since `found` could not be read below; an empty
      // translation is only noted, and the loop goes on.
      ASSERT_NE(found, table.end()) << Narration::NameOf(language) << " `" << row.Key << "`";
      EXPECT_FALSE(found->second.empty()) << Narration::NameOf(language) << " `" << row.Key << "`";
    }
  }
}

}  // namespace
}  // namespace quennath::words
