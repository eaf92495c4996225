/*
 * Checks how a vault query filters, searches, orders and expands the card catalogue, and how a
 * deck's lanes are sorted. Most tests set up a query, pass the shared guidance to Listed for the
 * matching printings in order, and compare ids; Tiles then turns printings into one tile for each
 * finish shown. Expected counts and ids come from the built-in catalogue, so a change to its cards
 * changes them too. The card-text language is global to the program, and the one test that sets it
 * has to put it back.
 */
#include "menus/decks/builder/vault_query.h"

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "decks/deck_document.h"
#include "decks/deck_guidance.h"
#include "menus/decks/builder/deck_order.h"
#include "rules/cards/card_set.h"
#include "words/duel/narration.h"

namespace quennath::menus {
namespace {

using wire::CardKind;
using wire::Finish;
using wire::ResourceType;

// Built at the first call and kept until the program ends, so the tests share one guidance, and
// pay for reading the catalogue once. It is handed out as const, which keeps one test from
// altering what the next one sees.
const decks::DeckGuidance& Guidance() {
  static const decks::DeckGuidance guidance(rules::Catalogue());
  return guidance;
}

// Keeps the order of the list, so comparing the result checks the sorting as well as which cards
// were found.
std::vector<std::string> Ids(const std::vector<wire::CatalogueEntry>& listed) {
  std::vector<std::string> ids;
  for (const wire::CatalogueEntry& printing : listed) ids.push_back(printing.Id.Value);
  return ids;
}

std::set<int> Values(std::initializer_list<int> values) { return values; }

// Values ticked within one filter widen the result, while separate filters narrow each other:
// traps and equipment together give 8 printings, but creatures that are also gold give 6 of the 24
// creatures. The finish filter works on printings too, not just on tiles: with signature alone
// ticked, 41 of 69 remain.
TEST(VaultQuery, ListsWhatEachFilterPassesInEveryFinishItExistsIn) {
  struct Case {
    const char* Name;
    // Enum values as plain ints, the form Filter takes for kinds, resources and finishes alike. An
    // empty set means nothing is ticked, which lets everything through.
    std::set<int> Kinds, Resources, Finishes;
    // With no finish ticked, each printing gives a non-foil and a foil tile, and those with a
    // signature give one more. The sums are left written out to show this: 24 creatures, 16 of
    // them with a signature, make 2 * 24 + 16 = 64 tiles.
    std::size_t Printings, Tiles;
  };
  constexpr int creature = static_cast<int>(CardKind::Creature);
  const std::vector<Case> cases = {
      {"nothing ticked", {}, {}, {}, 69, 2 * 69 + 41},
      {"creatures", Values({creature}), {}, {}, 24, 2 * 24 + 16},
      {"traps and equipment",
       Values({static_cast<int>(CardKind::Trap), static_cast<int>(CardKind::Equipment)}),
       {},
       {},
       8,
       2 * 8 + 2},
      {"fury", {}, Values({static_cast<int>(ResourceType::Fury)}), {}, 9, 2 * 9 + 5},
      {"gold creatures",
       Values({creature}),
       Values({static_cast<int>(ResourceType::Gold)}),
       {},
       6,
       2 * 6 + 4},
      {"foil alone", {}, {}, Values({static_cast<int>(Finish::Foil)}), 69, 69},
      {"signature alone", {}, {}, Values({static_cast<int>(Finish::Signature)}), 41, 41},
      {"non-foil and signature",
       {},
       {},
       Values({static_cast<int>(Finish::NonFoil), static_cast<int>(Finish::Signature)}),
       69,
       69 + 41},
      {"signature wishes",
       Values({static_cast<int>(CardKind::Wish)}),
       {},
       Values({static_cast<int>(Finish::Signature)}),
       7,
       7},
      {"equipment in signature",
       Values({static_cast<int>(CardKind::Equipment)}),
       {},
       Values({static_cast<int>(Finish::Signature)}),
       0,
       0},
  };
  // A new query for each case, so that no tick carries over from the one before.
  for (const Case& each : cases) {
    SCOPED_TRACE(each.Name);
    VaultQuery query;
    query.Kinds.Set(each.Kinds);
    query.Resources.Set(each.Resources);
    query.FinishFilter.Set(each.Finishes);
    const std::vector<wire::CatalogueEntry> listed = query.Listed(Guidance());
    const std::vector<decks::DeckCopy> tiles = query.Tiles(listed);
    EXPECT_EQ(listed.size(), each.Printings);
    EXPECT_EQ(tiles.size(), each.Tiles);
    // The count alone can't tell finishes apart: for "foil alone", 69 non-foil tiles would match
    // it just as well.
    for (const decks::DeckCopy& tile : tiles)
      EXPECT_TRUE(query.FinishFilter.Passes(static_cast<int>(tile.Finish))) << tile.Card;
  }
}

// The squire exists without a signature and the dragon with one, so the pair covers both sides of
// the finish rules.
TEST(VaultQuery, ShowsEachPrintingsFinishesInOrderAndASignatureOnlyWhereOneExists) {
  VaultQuery query;
  const wire::CatalogueEntry* squire = Guidance().Printing("baseset-brave-squire");
  const wire::CatalogueEntry* dragon = Guidance().Printing("baseset-messenger-dragon");
  // Has to stop the test here, since both pointers are dereferenced below.
  ASSERT_TRUE(squire && dragon);
  // Deliberately not in name order: the tiles must follow the list they are given, as sorting is
  // the work of Listed.
  const std::vector<wire::CatalogueEntry> both{*dragon, *squire};
  EXPECT_EQ(query.Tiles(both), (std::vector<decks::DeckCopy>{
                                   {"baseset-messenger-dragon", Finish::NonFoil},
                                   {"baseset-messenger-dragon", Finish::Foil},
                                   {"baseset-messenger-dragon", Finish::Signature},
                                   {"baseset-brave-squire", Finish::NonFoil},
                                   {"baseset-brave-squire", Finish::Foil},
                               }));
  // Ticking signature alone leaves the squire without a finish to show, and that is enough for
  // Matches to refuse it with no other filter set. The dragon's foil does exist, but is hidden
  // because it isn't ticked.
  query.FinishFilter.Set({static_cast<int>(Finish::Signature)});
  EXPECT_FALSE(query.ShowsAny(*squire));
  EXPECT_FALSE(query.Matches(*squire));
  EXPECT_TRUE(query.Shows(*dragon, Finish::Signature));
  EXPECT_FALSE(query.Shows(*dragon, Finish::Foil));
}

// The search is trimmed and compared without case, first against names and then line by line
// against rules text. "sword" therefore finds the blacksmith and the dragon knight as well, whose
// names lack the word.
TEST(VaultQuery, SearchesNamesAndRulesLinesIgnoringCaseAndTags) {
  struct Case {
    const char* Search;
    std::vector<std::string> Listed;
  };
  const std::vector<Case> cases = {
      // Names and rules text alike, in name order.
      {"sword",
       {"baseset-blacksmith", "baseset-damaged-sword", "baseset-dragon-knight",
        "baseset-dragonsteel-sword", "baseset-soulbound-sword"}},
      {"  SWORD\t",
       {"baseset-blacksmith", "baseset-damaged-sword", "baseset-dragon-knight",
        "baseset-dragonsteel-sword", "baseset-soulbound-sword"}},
      // Inside a line that opens with a trigger's tag.
      {"scry 2", {"baseset-messenger-dragon"}},
      // The fourth line of a trap's text.
      {"atk this battle", {"baseset-boss-battle"}},
      // The tags themselves are no text.
      {"passive", {}},
      {"<entrance>", {}},
      // Lines are searched one by one, never across a line's end.
      {"scry 2.<hand>", {}},
      {"phoenix",
       {"baseset-martyr-of-the-phoenix", "baseset-phoenix-envoy-hikara",
        "baseset-temple-of-the-phoenix", "baseset-the-immortal-phoenix"}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.Search);
    VaultQuery query;
    query.Search = each.Search;
    EXPECT_EQ(Ids(query.Listed(Guidance())), each.Listed);
  }
  // Trimming leaves nothing to search for, which lists the whole catalogue instead of nothing.
  VaultQuery spaces;
  spaces.Search = "   ";
  EXPECT_EQ(spaces.Listed(Guidance()).size(), 69u);
}

// Of the five cards that "sword" finds without filters, only the blacksmith is of kind Creature.
// The dragon knight drops out as well, so a legend doesn't count as a plain creature here.
TEST(VaultQuery, SearchesOnlyAmongWhatTheFiltersPass) {
  VaultQuery query;
  query.Search = "sword";
  query.Kinds.Set({static_cast<int>(CardKind::Creature)});
  EXPECT_EQ(Ids(query.Listed(Guidance())), std::vector<std::string>{"baseset-blacksmith"});
}

// Each case checks the first three ids and the last, enough to show the direction and the
// tie-break without spelling out 69 ids. Reversing turns the complete order round: the first card
// by cost becomes the last one.
TEST(VaultQuery, OrdersByNameCostOrKindEitherWayWithTiesBrokenByName) {
  struct Case {
    VaultOrder Order;
    bool Reversed;
    std::vector<std::string> First;
    std::string Last;
  };
  const std::vector<Case> cases = {
      {VaultOrder::Name,
       false,
       {"baseset-alchemy", "baseset-alpha-wolf", "baseset-archmage-paragon"},
       "baseset-zuded-dragon"},
      {VaultOrder::Name,
       true,
       {"baseset-zuded-dragon", "baseset-wild-boar", "baseset-to-be-just-like-you"},
       "baseset-alchemy"},
      // Nine cards cost nothing; among them the names decide.
      {VaultOrder::Cost,
       false,
       {"baseset-contract-with-the-devil", "baseset-double-down", "baseset-gluttony"},
       "baseset-the-abominable-snowman"},
      // Backwards as a whole, the ties too.
      {VaultOrder::Cost,
       true,
       {"baseset-the-abominable-snowman", "baseset-zuded-dragon", "baseset-the-immortal-phoenix"},
       "baseset-contract-with-the-devil"},
      {VaultOrder::Kind,
       false,
       {"baseset-alpha-wolf", "baseset-archmage-paragon", "baseset-blacksmith"},
       "baseset-to-be-just-like-you"},
      {VaultOrder::Kind,
       true,
       {"baseset-to-be-just-like-you", "baseset-start-over", "baseset-one-more-chance"},
       "baseset-alpha-wolf"},
  };
  for (const Case& each : cases) {
    // A number of its own for each case: an order with value n traces as 2n forwards and 2n + 1
    // reversed.
    SCOPED_TRACE(static_cast<int>(each.Order) * 2 + each.Reversed);
    VaultQuery query;
    query.Order = each.Order;
    query.Reversed = each.Reversed;
    const std::vector<std::string> ids = Ids(query.Listed(Guidance()));
    // An assertion rather than an expectation, because taking three ids and calling back() on a
    // shorter list would be undefined.
    ASSERT_EQ(ids.size(), 69u);
    EXPECT_EQ(std::vector<std::string>(ids.begin(), ids.begin() + 3), each.First);
    EXPECT_EQ(ids.back(), each.Last);
  }
}

// Compare answers whether its first card goes before its second. "Twin" and "TWIN" count as equal,
// so the ids decide, and "a-card" goes first whichever way the two are passed.
TEST(VaultQuery, BreaksATieOfNamesByIdAndComparesNamesIgnoringCase) {
  wire::CatalogueEntry a, b;
  a.Id.Value = "b-card";
  b.Id.Value = "a-card";
  a.Name = "Twin";
  b.Name = "TWIN";
  VaultQuery query;
  EXPECT_TRUE(query.Compare(b, a));
  EXPECT_FALSE(query.Compare(a, b));
  EXPECT_EQ(VaultQuery::Named("alpha", "ALPHA"), 0);
  // The names agree, case aside, through "dragon"; then a space meets an apostrophe, and the space
  // sorts lower.
  EXPECT_LT(VaultQuery::Named("Dragon Knight", "dragon's hoard"), 0);
  EXPECT_GT(VaultQuery::Named("zeta", "Alpha"), 0);
  EXPECT_TRUE(VaultQuery::Holds("Ignite All Enemies 1.", "all ENEMIES"));
  // An absent text, such as a card without rules, holds nothing.
  EXPECT_FALSE(VaultQuery::Holds(std::nullopt, ""));
}

// CardName and CardText translate what is searched, yet the English keeps matching: both "écuyer"
// and "brave squire" find the squire. Case is ignored for accented letters too, and a translated
// text is still searched one line at a time, so "pioche.puis" finds nothing.
TEST(VaultQuery, SearchesTheNamesAndRulesTextOfTheCardTextLanguage) {
  const wire::CatalogueEntry& squire = *Guidance().Printing("baseset-brave-squire");
  const wire::CatalogueEntry& messenger = *Guidance().Printing("baseset-messenger-dragon");
  VaultQuery query;
  // A card-text language with words for two cards; the others keep their English.
  query.CardName = [&](std::optional<std::string_view> english) -> std::optional<std::string> {
    // The functions are given an optional and must pass an absent text through, as reading an
    // empty optional is undefined.
    if (!english) return std::nullopt;
    return *english == squire.Name ? "Écuyer vaillant" : std::string(*english);
  };
  query.CardText = [&](std::optional<std::string_view> rules) -> std::optional<std::string> {
    if (!rules) return std::nullopt;
    return *rules == messenger.RulesText
               ? "<entrance> Regardez le dessus de votre pioche.\nPuis piochez une carte."
               : std::string(*rules);
  };
  struct Case {
    const char* Search;
    std::vector<std::string> Listed;
  };
  const std::vector<Case> cases = {
      {"écuyer", {"baseset-brave-squire"}},
      {"ÉCUYER VAILLANT", {"baseset-brave-squire"}},
      {"brave squire", {"baseset-brave-squire"}},
      {"dessus de votre", {"baseset-messenger-dragon"}},
      {"PIOCHEZ une", {"baseset-messenger-dragon"}},
      {"scry 2", {"baseset-messenger-dragon"}},
      {"pioche.puis", {}},
  };
  // One query serves all the cases here, since only its search text changes and the translations
  // must stay in place.
  for (const Case& each : cases) {
    SCOPED_TRACE(each.Search);
    query.Search = each.Search;
    EXPECT_EQ(Ids(query.Listed(Guidance())), each.Listed);
  }
}

// The ids are in the same order as the French names, and the opposite of the ordinal result, so
// the first check can't pass through the tie-break on ids.
TEST(VaultQuery, ComparesNamesByTheCultureOfTheCardTextLanguage) {
  wire::CatalogueEntry accented, plain;
  accented.Id.Value = "a-eclair";
  accented.Name = "Éclair";
  plain.Id.Value = "b-ezra";
  plain.Name = "Ezra";
  VaultQuery query;
  // Ordinally a capital É comes after Z; in French it is an E with an accent.
  EXPECT_TRUE(query.Compare(plain, accented));
  // Compare follows this setting at the time of each call: the same query changes its answer
  // without being rebuilt.
  words::Narration::SetCardTextLanguage(words::GameLanguage::French);
  EXPECT_TRUE(query.Compare(accented, plain));
  EXPECT_FALSE(query.Compare(plain, accented));
  // Restores the global setting for the tests that follow. The checks above are expectations,
  // which don't leave the test on failure, so this line is reached even when one fails.
  words::Narration::SetCardTextLanguage(std::nullopt);
  EXPECT_TRUE(query.Compare(plain, accented));
}

// Three toggles (1 on, 2 on, 1 off) make three notices. Set makes none, so code that fills a
// filter through it has to refresh whatever depends on the filter itself.
TEST(VaultQueryFilter, PassesEverythingUntilSomethingIsTickedAndTellsOnlyOfToggles) {
  VaultQuery::Filter filter;
  int told = 0;
  filter.OnChanged([&] { ++told; });
  EXPECT_TRUE(filter.Passes(3));
  filter.Toggle(1);
  filter.Toggle(2);
  EXPECT_EQ(filter.Count(), 2);
  EXPECT_TRUE(filter.Passes(1));
  EXPECT_FALSE(filter.Passes(3));
  filter.Toggle(1);
  EXPECT_FALSE(filter.Ticked(1));
  EXPECT_EQ(told, 3);
  // Replaces the ticks instead of adding to them: 2 was still ticked at this point and is gone
  // afterwards.
  filter.Set({4, 5});
  EXPECT_EQ(filter.Chosen(), (std::set<int>{4, 5}));
  EXPECT_EQ(told, 3);
}

// Legends, wishes and values outside the enum share the last rank, so an unknown kind sorts behind
// the main deck's kinds rather than failing.
TEST(DeckOrder, RanksTheKindsAsTheDeckIsSorted) {
  const std::vector<std::pair<CardKind, int>> ranks = {
      {CardKind::Creature, 0},       {CardKind::Equipment, 1},
      {CardKind::Arena, 2},          {CardKind::Spell, 3},
      {CardKind::Trap, 4},           {CardKind::LegendaryCreature, 5},
      {CardKind::Wish, 5},           {static_cast<CardKind>(-1), 5},
      {static_cast<CardKind>(40), 5}};
  for (const auto& [kind, rank] : ranks)
    EXPECT_EQ(DeckOrder::TypeRank(kind), rank) << static_cast<int>(kind);
}

// The main lane is given out of order so that each sorting key has to act. Type comes first,
// giving creatures, equipment, arena, spell, trap. Cost beats name, which puts the squire before
// the blacksmith, and finish separates the squire's three copies.
TEST(DeckOrder, SortsEachLaneByTypeCostNameIdAndFinishWithUnknownCardsLast) {
  decks::DeckLanes lanes;
  lanes.Main = {
      {"unknown-a", Finish::Foil},
      {"baseset-alchemy", Finish::NonFoil},
      {"baseset-boss-battle", Finish::NonFoil},
      {"baseset-colosseum", Finish::NonFoil},
      {"unknown-b", Finish::NonFoil},
      {"baseset-damaged-sword", Finish::NonFoil},
      {"baseset-brave-squire", Finish::Signature},
      {"baseset-messenger-dragon", Finish::NonFoil},
      {"baseset-brave-squire", Finish::Foil},
      {"unknown-a", Finish::NonFoil},
      {"baseset-brave-squire", Finish::NonFoil},
      {"baseset-blacksmith", Finish::NonFoil},
  };
  lanes.Legends = {{"baseset-zuded-dragon", Finish::NonFoil},
                   {"unknown-legend", Finish::NonFoil},
                   {"baseset-dragon-knight", Finish::NonFoil}};
  // Given in reverse name order, so a lane left unsorted would fail the last check.
  lanes.Wishes = {{"baseset-one-more-chance", Finish::NonFoil},
                  {"baseset-holy-grail", Finish::NonFoil}};

  // The lanes are sorted separately; no copy moves from one to another.
  const decks::DeckLanes sorted = DeckOrder::Sorted(lanes, Guidance());

  EXPECT_EQ(sorted.Main, (std::vector<decks::DeckCopy>{
                             {"baseset-brave-squire", Finish::NonFoil},
                             {"baseset-brave-squire", Finish::Foil},
                             {"baseset-brave-squire", Finish::Signature},
                             {"baseset-blacksmith", Finish::NonFoil},
                             {"baseset-messenger-dragon", Finish::NonFoil},
                             {"baseset-damaged-sword", Finish::NonFoil},
                             {"baseset-colosseum", Finish::NonFoil},
                             {"baseset-alchemy", Finish::NonFoil},
                             {"baseset-boss-battle", Finish::NonFoil},
                             // Copies of a card the set lacks keep their order: only ids tell
                             // such cards apart.
                             {"unknown-a", Finish::Foil},
                             {"unknown-a", Finish::NonFoil},
                             {"unknown-b", Finish::NonFoil},
                         }));
  // Legends by cost, a card the set lacks after them; wishes, which cost nothing, by name.
  EXPECT_EQ(sorted.Legends, (std::vector<decks::DeckCopy>{
                                {"baseset-dragon-knight", Finish::NonFoil},
                                {"baseset-zuded-dragon", Finish::NonFoil},
                                {"unknown-legend", Finish::NonFoil},
                            }));
  EXPECT_EQ(sorted.Wishes, (std::vector<decks::DeckCopy>{
                               {"baseset-holy-grail", Finish::NonFoil},
                               {"baseset-one-more-chance", Finish::NonFoil},
                           }));
}

}  // namespace
}  // namespace quennath::menus
