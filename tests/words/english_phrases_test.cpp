/*
 * Holds the embedded English phrase table against a catalogue kept in a separate text file.
 * Catalogue reads that file into rows, and the first test compares each row with the phrase of the
 * same number by name, by template and as said through Narration::Say. The other tests count
 * phrases by their number of slots and probe the numbers just outside the table.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/strings.h"
#include "words/duel/narration.h"

namespace quennath::words {
namespace {

struct Listed {
  int Number = 0;
  std::string Name;
  std::string Text;
};

/// The catalogue as written down beside the tests, apart from the table the program embeds:
/// number, name and the template in double quotes, so that its spaces show.
std::vector<Listed> Catalogue() {
  // Binary mode keeps the bytes as they are, so a carriage return at a line's end would fail the
  // closing quote check. A file that cannot be opened gives an empty list, which the row count in
  // the test catches.
  std::ifstream file(WORDS_FIXTURES "/english_phrases.txt", std::ios::binary);
  std::vector<Listed> listed;
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line.starts_with('#')) continue;
    const auto fields = Split(line, '\t');
    // The length check rules out a lone quote, which would pass as both the opening and the
    // closing one.
    if (fields.size() != 3 || fields[2].size() < 2 || !fields[2].starts_with('"') ||
        !fields[2].ends_with('"')) {
      ADD_FAILURE() << "not a catalogue line: " << line;
      continue;
    }
    listed.push_back({*ParseInt32(fields[0]), std::string(fields[1]),
                      std::string(fields[2].substr(1, fields[2].size() - 2))});
  }
  return listed;
}

/// Says the phrase with every slot filled by its own name in braces, which a value never is
/// scanned for, so the template itself comes back.
std::string SayWithOwnSlots(Phrase phrase) {
  std::vector<std::string> slots;
  for (const auto slot : Narration::Slots(phrase)) slots.emplace_back(slot);
  std::vector<std::string> values;
  for (const auto& slot : slots) values.push_back("{" + slot + "}");
  // Say takes its names and values as separate arguments, so each number of slots needs a call of
  // its own.
  switch (slots.size()) {
    case 0: return Narration::Say(phrase);
    case 1: return Narration::Say(phrase, slots[0], values[0]);
    case 2: return Narration::Say(phrase, slots[0], values[0], slots[1], values[1]);
    case 3:
      return Narration::Say(phrase, slots[0], values[0], slots[1], values[1], slots[2], values[2]);
    case 4:
      return Narration::Say(phrase, slots[0], values[0], slots[1], values[1], slots[2], values[2],
                            slots[3], values[3]);
    default: ADD_FAILURE() << "more slots than any phrase has"; return {};
  }
}

TEST(EnglishPhrases, EveryPhraseIsSaidExactlyAsCatalogued) {
  const auto listed = Catalogue();
  ASSERT_EQ(listed.size(), 502u);
  ASSERT_EQ(kPhraseCount, 502);
  for (std::size_t index = 0; index < listed.size(); ++index) {
    const Listed& each = listed[index];
    // Row numbers must run from 0 to 501 without gap, repeat or change of order, which makes the
    // cast to Phrase sound.
    ASSERT_EQ(each.Number, static_cast<int>(index));
    const auto phrase = static_cast<Phrase>(each.Number);
    EXPECT_EQ(Narration::NameOf(phrase), each.Name) << each.Number;
    EXPECT_EQ(Narration::Template(GameLanguage::English, phrase), each.Text) << each.Name;
    EXPECT_EQ(SayWithOwnSlots(phrase), each.Text) << each.Name;
  }
}

TEST(EnglishPhrases, SlotsAreCountedAsCatalogued) {
  int bySlots[5] = {};
  for (int number = 0; number < kPhraseCount; ++number) {
    const auto slots = Narration::Slots(GameLanguage::English, static_cast<Phrase>(number));
    // Must come before the count, as bySlots has room for 0 to 4 slots only.
    ASSERT_LE(slots.size(), 4u);
    ++bySlots[slots.size()];
  }
  // The five counts add up to the 502 phrases.
  EXPECT_EQ(bySlots[0], 330);
  EXPECT_EQ(bySlots[1], 102);
  EXPECT_EQ(bySlots[2], 55);
  EXPECT_EQ(bySlots[3], 14);
  EXPECT_EQ(bySlots[4], 1);
}

// The last phrase is 501. Outside the range NameOf falls back to the bare number, while Template
// throws.
TEST(EnglishPhrases, NoNumberOutsideTheCatalogueIsAPhrase) {
  EXPECT_EQ(Narration::NameOf(static_cast<Phrase>(502)), "502");
  EXPECT_EQ(Narration::NameOf(static_cast<Phrase>(-1)), "-1");
  EXPECT_THROW(Narration::Template(static_cast<Phrase>(502)), InvalidOperationError);
}

}  // namespace
}  // namespace quennath::words
