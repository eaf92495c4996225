/*
 * Reads the two starter decks out of their deck codes and checks cards, names and rules against
 * the card set's catalogue. Decks() works from the catalogue function given to the constructor,
 * while the static Read() takes a DeckGuidance directly, and the tests use both. A deck that
 * cannot be read is logged and left out instead of throwing, so the failure test looks for log
 * lines beside an empty result.
 */
#include "decks/starter_decks.h"

#include <map>
#include <stdexcept>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/errors.h"
#include "decks/deck_code.h"
#include "rules/cards/card_set.h"
#include "support/log_capture.h"
#include "support/starter_decklists.h"

namespace quennath::decks {
namespace {

using testing::IsEmpty;
using Counts = std::map<std::string, int>;

// Drops the order but keeps the copies: {"a", "b", "a"} becomes a:2, b:1. Main decks are compared
// this way, while nexus decks must match card by card in order.
Counts CountsOf(std::span<const std::string> cards) {
  Counts counts;
  for (const std::string& card : cards) ++counts[card];
  return counts;
}

StarterDecks OverTheBaseSet() {
  return StarterDecks([] { return rules::Catalogue(); });
}

TEST(StarterDecks, ReadAgainstTheStandInsCardSet) {
  const auto decks = OverTheBaseSet().Decks();
  // Fatal, because the lines below index both decks.
  ASSERT_EQ(decks.size(), 2u);

  const DeckDocument& mercenaries = decks[0];
  EXPECT_EQ(mercenaries.Id(), "starter-mercenaries");
  EXPECT_EQ(mercenaries.Name, "SD: Mercenaries");
  EXPECT_EQ(CountsOf(mercenaries.MainDeck().Cards()), kMercenaries.Main);
  EXPECT_THAT(mercenaries.NexusDeck().Cards(), testing::ElementsAreArray(kMercenaries.Nexus));

  const DeckDocument& phoenix = decks[1];
  EXPECT_EQ(phoenix.Id(), "starter-rise-of-the-phoenix");
  EXPECT_EQ(phoenix.Name, "SD: Rise of the Phoenix");
  EXPECT_EQ(CountsOf(phoenix.MainDeck().Cards()), kRiseOfThePhoenix.Main);
  EXPECT_THAT(phoenix.NexusDeck().Cards(), testing::ElementsAreArray(kRiseOfThePhoenix.Nexus));

  const DeckGuidance rules(rules::Catalogue());
  for (const DeckDocument& deck : decks) {
    const DeckSummary summary = rules.Summarise(deck);
    EXPECT_THAT(summary.Problems, IsEmpty()) << deck.Id();
    EXPECT_EQ(summary.MetaLine(), "30 MAIN · 2 LEGENDS · 3 WISHES");
    EXPECT_TRUE(deck.MainDeck().AllNonFoil() && deck.NexusDeck().AllNonFoil());
    EXPECT_FALSE(deck.Presentation);
  }
}

TEST(StarterDecks, TakeTheirOwnNamesOverTheNamesTheirCodesCarry) {
  const DeckGuidance rules(rules::Catalogue());
  const auto mercenaries = DeckCode::Decode(StarterDecks::MercenariesCode, rules);
  const auto phoenix = DeckCode::Decode(StarterDecks::PhoenixCode, rules);
  ASSERT_TRUE(mercenaries.Succeeded() && phoenix.Succeeded());
  // The codes carry other names than the "SD: ..." ones expected of Decks(), so passing on the
  // decoded name would not be enough.
  EXPECT_EQ(mercenaries.Deck->Name, "MERCENARIES");
  EXPECT_EQ(phoenix.Deck->Name, "Rise of the Phoenix");
}

TEST(StarterDecks, WriteTheirCardsBackIntoCodesThatReadTheSame) {
  const DeckGuidance rules(rules::Catalogue());
  for (const DeckDocument& deck : StarterDecks::Read(rules)) {
    // Compares the decks and not the code strings, so an encoder may spell a code differently as
    // long as it decodes to the same cards.
    const auto again = DeckCode::Decode(DeckCode::Encode(deck, rules), rules);
    ASSERT_TRUE(again.Succeeded());
    EXPECT_EQ(again.Deck->MainDeck(), deck.MainDeck());
    EXPECT_EQ(again.Deck->NexusDeck(), deck.NexusDeck());
  }
}

TEST(StarterDecks, AreLeftOutWhenTheCardSetCannotHoldThem) {
  const LogCapture log;
  EXPECT_THAT(StarterDecks::Read(DeckGuidance()), IsEmpty());
  EXPECT_TRUE(log.Contains(
      "the starter deck starter-mercenaries is not seeded: its code reads as UnknownCards"));
  EXPECT_TRUE(
      log.Contains("the starter deck starter-rise-of-the-phoenix is not seeded: its code reads as "
                   "UnknownCards"));

  // The return type is spelled out because a lambda that only throws would otherwise return void.
  // One line is logged for both decks, ending in the error's own message.
  const StarterDecks failing([]() -> wire::CardCatalogue { throw IoError("no card set here"); });
  EXPECT_THAT(failing.Decks(), IsEmpty());
  EXPECT_TRUE(
      log.Contains("the starter decks are not seeded: this build's card set could not be "
                   "read — no card set here"));
  // A null function is refused at construction, before any deck is asked for.
  EXPECT_THROW(StarterDecks(nullptr), ArgumentError);
}

TEST(StarterDecks, GiveNewDocumentsEachTime) {
  const StarterDecks starters = OverTheBaseSet();
  auto first = starters.Decks();
  // Empties the first call's copy; the next call must still give the full 30 cards.
  first[0].MainDeck().Clear();
  EXPECT_EQ(starters.Decks()[0].MainDeck().Count(), 30u);
}

}  // namespace
}  // namespace quennath::decks
