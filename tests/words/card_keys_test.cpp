#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "core/strings.h"
#include "core/unicode.h"
#include "rules/cards/card_set.h"
#include "words/tables/word_tables.h"

namespace quennath::words {
namespace {

/// The English texts that the card tables translate: en/duel_cards holds them as a set.
std::set<std::string_view> EnglishKeys() {
  std::set<std::string_view> keys;
  for (const WordRow& row : WordTable("en", "duel_cards")) keys.insert(row.Key);
  return keys;
}

/// A line of rules text as the card-text lookup takes it: trimmed, its tag set aside.
std::string_view KeyOfLine(std::string_view line) {
  while (line.ends_with('\r')) line.remove_suffix(1);
  line = unicode::Trim(line);
  if (line.starts_with('<')) {
    const std::size_t close = line.find('>');
    if (close != std::string_view::npos) line = unicode::Trim(line.substr(close + 1));
  }
  return line;
}

/// Every text of the card set that a card-text lookup is asked for: names, printed lines and the
/// words of options and optional steps.
std::set<std::string> PrintedTexts() {
  std::set<std::string> texts;
  for (const auto& printing : rules::Catalogue().Printings) {
    texts.insert(printing.Name);
    for (const std::string_view line : Split(printing.RulesText, '\n')) {
      if (const std::string_view key = KeyOfLine(line); !key.empty()) texts.emplace(key);
    }
  }
  for (const rules::CardDefinition& card : rules::AllCards()) {
    for (const rules::Effect& effect : card.Effects) {
      for (const std::string_view words : effect.Words) texts.emplace(words);
    }
  }
  return texts;
}

TEST(CardKeys, EveryTextThatTheCardSetPrintsIsAKeyOfTheCardTables) {
  const std::set<std::string_view> keys = EnglishKeys();
  ASSERT_FALSE(keys.empty());
  for (const std::string& text : PrintedTexts()) {
    EXPECT_TRUE(keys.contains(text)) << "en/duel_cards has no key for the printed text\n" << text;
  }
}

TEST(CardKeys, KeysAreSingleTrimmedLinesWithoutTags) {
  for (const std::string_view key : EnglishKeys()) {
    EXPECT_FALSE(key.empty());
    EXPECT_EQ(key, unicode::Trim(key)) << key;
    EXPECT_EQ(key.find_first_of("\n\t"), std::string_view::npos) << key;
    EXPECT_EQ(key.find("  "), std::string_view::npos) << key;
    EXPECT_FALSE(key.starts_with('<')) << key;
  }
}

}  // namespace
}  // namespace quennath::words
