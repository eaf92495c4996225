/*
 * Runs DeckGuidance against a small made-up catalogue and checks what it says of decks that are
 * legal, illegal, empty or full of unknown cards. Rules builds the catalogue, while MainOf and
 * Deck turn a card count and lists of id and copies into a document. Summarise, Lanes and
 * StandardDeck are then compared with exact texts and exact orders. The expected values therefore
 * depend on the order in which Rules adds its printings, and on their names and kinds.
 */
#include "decks/deck_guidance.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "wire/catalogue.h"

namespace quennath::decks {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using wire::CardKind;

wire::CatalogueEntry Printing(std::string id, std::string name, CardKind kind) {
  wire::CatalogueEntry entry;
  entry.Id = {.Value = std::move(id)};
  entry.Name = std::move(name);
  entry.Kind = kind;
  return entry;
}

/// A Legend, seventeen Main Deck cards c0 to c16 ("Card 0"...), another Legend and four Wishes.
DeckGuidance Rules() {
  // Seventeen Main Deck cards at three copies each make 51, so a test can pass the upper size
  // limit without breaking the copy limit as well.
  std::vector<wire::CatalogueEntry> printings;
  printings.push_back(Printing("legend", "Old King", CardKind::LegendaryCreature));
  for (int card = 0; card < 17; ++card)
    printings.push_back(Printing("c" + std::to_string(card), "Card " + std::to_string(card),
                                 card == 5 ? CardKind::Spell : CardKind::Creature));
  printings.push_back(Printing("legend2", "Young Queen", CardKind::LegendaryCreature));
  for (int wish = 0; wish < 4; ++wish)
    printings.push_back(
        Printing("w" + std::to_string(wish), "Wish " + std::to_string(wish), CardKind::Wish));
  return DeckGuidance(wire::CardCatalogue{.Printings = printings, .Keywords = {"Swift"}});
}

/// `copies` of each card named, in order.
DeckDocument Deck(std::vector<std::pair<std::string, int>> main,
                  std::vector<std::pair<std::string, int>> nexus) {
  // Nothing is checked while the deck is filled: four copies of c9, or a Wish in the Main Deck, go
  // in as asked, and it is Summarise that reports them.
  DeckDocument deck("d", "D");
  for (const auto& [card, copies] : main)
    for (int copy = 0; copy < copies; ++copy) deck.MainDeck().Add(card);
  for (const auto& [card, copies] : nexus)
    for (int copy = 0; copy < copies; ++copy) deck.NexusDeck().Add(card);
  return deck;
}

// Exactly the number of Wishes a Nexus Deck needs, so that a size test can expect the Main Deck's
// problem alone.
const std::vector<std::pair<std::string, int>> kThreeWishes{{"w0", 1}, {"w1", 1}, {"w2", 1}};

// Spreads `cards` over c0, c1 and so on, three copies at a time, with the remainder on the last:
// 29 gives c0 to c8 three times and c9 twice. Zero gives an empty list. Above 51 it would name
// c17, which Rules does not have.
std::vector<std::pair<std::string, int>> MainOf(int cards) {
  std::vector<std::pair<std::string, int>> main;
  for (int card = 0; cards > 0; ++card, cards -= 3)
    main.emplace_back("c" + std::to_string(card), std::min(cards, 3));
  return main;
}

TEST(DeckGuidance, AcceptsThirtyToFiftyMainDeckCards) {
  const DeckGuidance rules = Rules();
  // Both limits are legal sizes themselves; 29 and 51 below are the nearest sizes outside them.
  for (const int size : {30, 33, 50}) {
    const auto summary = rules.Summarise(Deck(MainOf(size), kThreeWishes));
    EXPECT_TRUE(summary.Legal()) << size;
    EXPECT_EQ(summary.MainDeck, size);
  }
  EXPECT_THAT(rules.Summarise(Deck(MainOf(29), kThreeWishes)).Problems,
              ElementsAre("a Main Deck holds 30 to 50 cards, and this one holds 29"));
  EXPECT_THAT(rules.Summarise(Deck(MainOf(51), kThreeWishes)).Problems,
              ElementsAre("a Main Deck holds 30 to 50 cards, and this one holds 51"));
}

TEST(DeckGuidance, NamesEveryProblemInTheOrderOfTheCheck) {
  const DeckGuidance rules = Rules();
  const auto empty = rules.Summarise(DeckDocument("e", "E"));
  EXPECT_THAT(empty.Problems,
              ElementsAre("a Main Deck holds 30 to 50 cards, and this one holds 0",
                          "a Nexus Deck holds exactly 3 Wishes, and this one holds 0"));
  EXPECT_FALSE(empty.Legal());
  EXPECT_EQ(empty.Status(), "ILLEGAL");
  EXPECT_EQ(empty.StatusClass(), "status--warn");

  // Fifteen cards, four of c9, four of w3 and one ghost make the 24 that the first problem
  // reports. The size comes first, then the Main Deck's cards in deck order, then the Nexus
  // Deck's. Wish 3 breaks two rules and gets two lines, kind before copies. Card 10 gets only the
  // line about its kind, though it is there twice, as the Nexus limit counts Legends and Wishes.
  auto main = MainOf(15);
  main.emplace_back("c9", 4);
  main.emplace_back("w3", 4);
  main.emplace_back("ghost", 1);
  const auto summary = rules.Summarise(
      Deck(main, {{"w0", 1}, {"c10", 2}, {"legend", 2}, {"ghost", 1}, {"w1", 1}, {"w2", 1}}));
  EXPECT_THAT(
      summary.Problems,
      ElementsAre(
          "a Main Deck holds 30 to 50 cards, and this one holds 24",
          "4 copies of 'Card 9'; a Main Deck holds at most 3 copies of any card",
          "'Wish 3' is a Wish; a Main Deck holds Creature, Spell, Trap, Equipment and Arena only",
          "4 copies of 'Wish 3'; a Main Deck holds at most 3 copies of any card",
          "this build's card set holds no printing with id 'ghost'",
          "'Card 10' is a Creature; a Nexus Deck holds Legends and Wishes only",
          "2 copies of 'Old King'; a Nexus Deck holds at most 1 copy of any Legend or Wish"));
  // The ghost lies in both decks but is listed once, and has one line among the problems.
  EXPECT_THAT(summary.Unknown, ElementsAre("ghost"));
  EXPECT_EQ(summary.Legends, 2);
  EXPECT_EQ(summary.Wishes, 3);
}

TEST(DeckGuidance, SaysALegalDeckInOneLine) {
  const DeckGuidance rules = Rules();
  const DeckDocument deck = Deck(MainOf(40), {{"legend", 1}, {"w0", 1}, {"w1", 1}, {"w2", 1}});
  const auto summary = rules.Summarise(deck);
  EXPECT_THAT(summary.Problems, IsEmpty());
  EXPECT_EQ(summary.Status(), "LEGAL");
  EXPECT_EQ(summary.StatusClass(), "status--ok");
  EXPECT_EQ(summary.MetaLine(), "40 MAIN · 1 LEGEND · 3 WISHES");
  // Counts set by hand, to reach the plural of Legend and the singular of Wish that the deck above
  // does not show.
  const DeckSummary counted{.MainDeck = 30, .Legends = 2, .Wishes = 1};
  EXPECT_EQ(counted.MetaLine(), "30 MAIN · 2 LEGENDS · 1 WISH");
}

TEST(DeckGuidance, SplitsTheNexusDeckIntoLegendsAndWishes) {
  const auto lanes =
      Rules().Lanes(Deck({{"c0", 1}}, {{"w1", 1}, {"legend", 1}, {"ghost", 1}, {"c3", 1}}));
  EXPECT_THAT(lanes.Main, ElementsAre(DeckCopy{"c0"}));
  // A Nexus card that is not a Wish goes to the Legends lane, even an unknown id or a Creature, so
  // no card drops out of sight. Deck order is kept within a lane.
  EXPECT_THAT(lanes.Legends, ElementsAre(DeckCopy{"legend"}, DeckCopy{"ghost"}, DeckCopy{"c3"}));
  EXPECT_THAT(lanes.Wishes, ElementsAre(DeckCopy{"w1"}));
}

TEST(DeckGuidance, KnowsNoCardWithoutACatalogue) {
  const DeckGuidance none;
  EXPECT_FALSE(none.HasCatalogue());
  EXPECT_EQ(none.Printing("c0"), nullptr);
  // Without a printing the id stands in for the name, unchanged; with one, as below, the name
  // comes back in capitals.
  EXPECT_EQ(none.NameOf("c0"), "c0");
  EXPECT_THAT(none.Summarise(Deck({{"c0", 1}}, {{"c0", 1}})).Unknown, ElementsAre("c0"));

  const DeckGuidance rules = Rules();
  EXPECT_TRUE(rules.HasCatalogue());
  EXPECT_EQ(rules.NameOf("legend"), "OLD KING");
  EXPECT_EQ(rules.Distinct(CardKind::LegendaryCreature), 2);
  EXPECT_THAT(rules.Keywords(), ElementsAre("Swift"));
}

TEST(DeckGuidance, FillsAStandardDeckKeepingTheFinishesItHad) {
  DeckDocument deck("d", "D");
  deck.MainDeck().Add("c0", Finish::Foil);
  deck.NexusDeck().Add("w1", Finish::Signature);
  deck.NexusDeck().Add("legend");
  Rules().StandardDeck(deck);

  // The first ten Main Deck cards of the catalogue, three copies each, make the minimum of 30.
  std::vector<std::string> expected;
  for (const char* card : {"c0", "c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8", "c9"})
    expected.insert(expected.end(), 3, card);
  EXPECT_THAT(deck.MainDeck().Cards(), testing::ElementsAreArray(expected));
  // The one foil c0 stays foil, and the two copies added beside it are plain.
  EXPECT_EQ(deck.MainDeck().FinishOf(0), Finish::Foil);
  EXPECT_EQ(deck.MainDeck().FinishOf(1), Finish::NonFoil);
  EXPECT_THAT(deck.NexusDeck().Cards(), ElementsAre("w0", "w1", "w2"));
  // The signature finish follows its card: w1 was first in the Nexus Deck and is now second. The
  // Legend is gone, as the standard Nexus Deck is the first three Wishes.
  EXPECT_THAT(deck.NexusDeck().Finishes(),
              ElementsAre(Finish::NonFoil, Finish::Signature, Finish::NonFoil));
}

}  // namespace
}  // namespace quennath::decks
