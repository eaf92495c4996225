/*
 * Holds the computer's decks to what other tests build on: the two starter decks in front, no deck
 * that breaks a rule, and no id or name used twice.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "rules/cards/decks.h"

namespace quennath::rules {
namespace {

TEST(BotDecks, AreFourOrMoreLegalDecksWithTheStarterDecksFirst) {
  const auto& decks = BotDecks();
  // Stops the test when the list is short, as `decks[0]` and `decks[1]` follow and `SeededOpening`
  // picks among the first four.
  ASSERT_GE(decks.size(), 4u);
  EXPECT_EQ(decks[0].Name, "Mercenaries");
  EXPECT_EQ(decks[1].Name, "Rise of the Phoenix");
  std::set<std::string> ids, names;
  for (const auto& deck : decks) {
    EXPECT_EQ(DeckProblem(deck.Main, deck.Nexus), std::nullopt) << deck.Id;
    EXPECT_FALSE(deck.Archetype.empty() || deck.Plan.empty()) << deck.Id;
    ids.insert(deck.Id);
    names.insert(deck.Name);
  }
  EXPECT_EQ(ids.size(), decks.size());
  EXPECT_EQ(names.size(), decks.size());
}

}  // namespace
}  // namespace quennath::rules
