/*
 * Checks the short texts made from cards, filters and costs, comparing whole strings so that
 * order, spacing and punctuation count too. The card tests fill a FakeBoard through Put and read
 * the cards back from it, while the filter and cost tests need no board. Rows sit in tables and
 * are checked with EXPECT_EQ, so one wrong row does not hide the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "fake_board.h"
#include "words/duel/detail/card_words.h"
#include "words/duel/detail/logic_words.h"
#include "words/duel/play_words.h"

namespace quennath::words {
namespace {

using detail::CardWords;
using detail::LogicWords;
using wire::CardKind;
using wire::Cost;
using wire::ResourceType;
using wire::Subtype;

// Printed as 2/3 and shared by three cards below, so that differences between their summaries can
// come only from the stats the board shows.
const wire::CreatureStats kBoarStats{.BaseAtk = 2, .BaseMaxHp = 3, .Subtypes = {Subtype::Beast}};

TEST(CardWords, NamesOnlyWhatTheBoardShowsFaceUpByItsEffectiveName) {
  FakeBoard board;
  board.Put(7, "Gloom Boar", Printed(CardKind::Creature, 2, ResourceType::Mana));
  EXPECT_EQ(CardWords::Named({7}, &board), "Gloom Boar");
  // Card 8 was never put on the board, so the lookup finds nothing. That and a null board give the
  // same words, and neither is an error.
  EXPECT_EQ(CardWords::Named({8}, &board), "a face-down card");
  EXPECT_EQ(CardWords::Named({7}, nullptr), "a face-down card");
}

TEST(CardWords, SummarisesKindCostStatsAndPrintedTribes) {
  const wire::CreatureStats twoTribes{
      .BaseAtk = 5, .BaseMaxHp = 5, .Subtypes = {Subtype::Draconic, Subtype::Mage}};
  FakeBoard board;
  // Cards 1 to 3 share a printing. Effective stats of 3 attack and 2 of 2 HP read 3/2; 3 attack
  // with 1 HP left of 4 reads "3/1 of 4"; without effective stats the printed 2/3 is used.
  board.Put(1, "Wild Boar", Printed(CardKind::Creature, 2, ResourceType::Mana, "", kBoarStats),
            wire::ZoneRef::Army{}, Stats(3, 2, 2));
  board.Put(2, "Wild Boar", Printed(CardKind::Creature, 2, ResourceType::Mana, "", kBoarStats),
            wire::ZoneRef::Army{}, Stats(3, 4, 1));
  board.Put(3, "Wild Boar", Printed(CardKind::Creature, 2, ResourceType::Mana, "", kBoarStats));
  board.Put(4, "Firebolt", Printed(CardKind::Spell, 1, ResourceType::Fury));
  // A legendary creature states its value as "Bounty 4" and leaves out the resource type, so Gold
  // does not appear in the summary.
  board.Put(5, "Wyrm Sage",
            Printed(CardKind::LegendaryCreature, 4, ResourceType::Gold, "", twoTribes));
  // Without a printing there is no kind, cost or tribe to say, and the stats stand alone with no
  // separator before them.
  board.Put(6, "Lost Page", std::nullopt, wire::ZoneRef::Army{}, Stats(1, 1, 1));
  // A cost of zero is still said, as "0 Sparks".
  board.Put(7, "Zero Trap", Printed(CardKind::Trap, 0, ResourceType::Sparks));
  const std::vector<std::pair<int, std::string>> cases{
      {1, "Creature · 2 Mana · 3/2 Beast"},
      {2, "Creature · 2 Mana · 3/1 of 4 Beast"},
      {3, "Creature · 2 Mana · 2/3 Beast"},
      {4, "Spell · 1 Fury"},
      {5, "Legend / Creature · Bounty 4 · 5/5 Draconic Mage"},
      {6, "1/1"},
      {7, "Trap · 0 Sparks"},
  };
  // The lookup result is dereferenced unchecked, so an id added to the table must also be put on
  // the board above.
  for (const auto& [id, summary] : cases)
    EXPECT_EQ(CardWords::Summary(*board.CardFor({id})), summary) << id;
}

TEST(CardWords, SaysTheFirstPrintedLineAndWhetherMoreFollow) {
  // The leading tag is dropped, and a line holding just spaces or a carriage return does not count
  // as text. In the last row "Pay 3 HP." follows the first line, so an ellipsis marks that there
  // is more.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"", "no printed text"},
      {"<ENTRANCE>\n   \r\n", "no printed text"},
      {"Charge.", "Charge."},
      {"<ENTRANCE> Draw 1 card.\nPay 3 HP.", "Draw 1 card. \u2026"},
  };
  for (const auto& [rules, said] : cases) {
    const auto printing = Printed(CardKind::Spell, 1, ResourceType::Mana, rules);
    EXPECT_EQ(CardWords::Says(&printing), said) << rules;
  }
  // A missing printing reads the same as one with empty rules text.
  EXPECT_EQ(CardWords::Says(nullptr), "no printed text");
}

TEST(CardWords, SharesKindWordsEconomyAndSpacedNames) {
  EXPECT_EQ(PlayWords::KindWords(CardKind::LegendaryCreature), "Legend / Creature");
  EXPECT_EQ(PlayWords::KindWords(CardKind::Equipment), "Equipment");
  EXPECT_EQ(PlayWords::Economy(Printed(CardKind::Arena, 3, ResourceType::Universal)),
            "3 Universal");
  EXPECT_EQ(PlayWords::Economy(Printed(CardKind::LegendaryCreature, 6, ResourceType::Mana)),
            "Bounty 6");
  EXPECT_EQ(PlayWords::Spaced("ChooseBranch"), "Choose Branch");
  // A space goes before each capital after the first letter, so a run of capitals is split apart.
  EXPECT_EQ(PlayWords::Spaced("HP"), "H P");
  EXPECT_EQ(PlayWords::Spaced("Flip"), "Flip");
}

TEST(LogicWords, SaysTheFilterPiecesThatArePresentWithSingleSpaces) {
  using wire::PlayerRef;
  using Kinds = wire::List<CardKind>;
  using Tribes = wire::List<Subtype>;
  // The controller comes first, then the subtype, then the kinds. AnyUnit overrides the other
  // pieces, as the first row shows. A Subtypes list replaces the single Subtype even when it is
  // empty: Beast with an empty list leaves nothing to say and falls back to "any of the offered
  // targets".
  const std::vector<std::pair<wire::TargetFilter, std::string>> cases{
      {{.Kind = CardKind::Spell, .Controller = PlayerRef::Opponent, .AnyUnit = true},
       "any unit, including a duelist"},
      {{}, "any of the offered targets"},
      {{.Kinds = Kinds{CardKind::Creature, CardKind::Equipment},
        .Subtype = Subtype::Beast,
        .Controller = PlayerRef::Opponent},
       "an opposing Beast creature equipment"},
      {{.Subtype = Subtype::Beast, .Subtypes = Tribes{Subtype::Mage, Subtype::Demon}},
       "Mage Demon"},
      {{.Subtype = Subtype::Beast, .Subtypes = Tribes{}}, "any of the offered targets"},
      {{.Kind = CardKind::LegendaryCreature, .Controller = PlayerRef::Controller},
       "your own legend"},
      {{.Controller = PlayerRef::Owner, .NameEquals = "Wild Boar"}, "the owner's named Wild Boar"},
      {{.NameEquals = "Wild Boar"}, "named Wild Boar"},
  };
  for (const auto& [filter, said] : cases) EXPECT_EQ(LogicWords::Filtered(filter), said) << said;
}

TEST(LogicWords, KindWordsInsideAFilterKeepTheirCapitalsOnlyInGerman) {
  // German nouns are written with a capital wherever they stand, so lowering the first letter
  // there would misspell them.
  EXPECT_EQ(LogicWords::KindCased("Kreatur", GameLanguage::German), "Kreatur");
  EXPECT_EQ(LogicWords::KindCased("Créature", GameLanguage::French), "créature");
  EXPECT_EQ(LogicWords::KindCased("Equipment", GameLanguage::English), "equipment");
}

TEST(LogicWords, SaysCostsWithTheirCountsAndAmounts) {
  using wire::Amount;
  using wire::Zone;
  // A count of 1 takes the wording with an article, while 0 takes the plural with its number. All
  // outranks Count, so 3 with All set does not mention 3. A variable amount is said by its name
  // and a literal by its value; another kind of amount, or none, becomes "a counted amount". In a
  // zone list "your" is not repeated before deck and reserve, but the discard zone reads "your
  // Archive" even in second place.
  const std::vector<std::pair<Cost, std::string>> cases{
      {Cost::PayHp{.Amount = 3}, "pay 3 HP"},
      {Cost::PayResources{.Resource = ResourceType::Mana,
                          .Amount = Amount::Variable{.Name = wire::VariableName::X}},
       "pay X Mana"},
      {Cost::PayResources{.Resource = ResourceType::Fury, .Amount = Amount::Literal{.Value = 2}},
       "pay 2 Fury"},
      {Cost::PayResources{.Resource = ResourceType::Gold, .Amount = Amount::ChosenUnitStat{}},
       "pay a counted amount of Gold"},
      {Cost::PayResources{.Resource = ResourceType::Gold}, "pay a counted amount of Gold"},
      {Cost::DiscardCards{.Count = 1}, "discard a card"},
      {Cost::DiscardCards{.Count = 0}, "discard 0 cards"},
      {Cost::DiscardCards{.Count = 2}, "discard 2 cards"},
      {Cost::SacrificeCreatures{.Count = 3, .All = true}, "sacrifice all of your creatures"},
      {Cost::SacrificeCreatures{.Count = 1}, "sacrifice a creature"},
      {Cost::SacrificeCreatures{.Count = 2}, "sacrifice 2 creatures"},
      {Cost::ExileFromDiscard{.Count = 1}, "exile a card from your Archive"},
      {Cost::ExileFromDiscard{.Count = 4}, "exile 4 cards from your Archive"},
      {Cost::ExileFromEach{.Zones = {Zone::Hand, Zone::Discard}},
       "exile a card from each of: your hand, your Archive"},
      {Cost::ExileFromEach{.Zones = {Zone::Field, Zone::Deck, Zone::Reserve}},
       "exile a card from each of: your field, deck, reserve"},
  };
  for (const auto& [cost, said] : cases) EXPECT_EQ(LogicWords::CostWords(cost), said) << said;
}

}  // namespace
}  // namespace quennath::words
