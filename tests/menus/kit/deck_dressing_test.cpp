/*
 * Checks how a deck's stored choices of sleeve, playmat and arena turn into entries to show, and
 * how a reel of choices is stepped. The fixture swaps in a small catalogue, so the results do not
 * depend on the game's own playmats and arenas. What an unknown key gives depends on the kind: a
 * default sleeve, the first playmat or no arena.
 */
#include "menus/kit/deck_dressing.h"

#include <memory>
#include <optional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/errors.h"
#include "presentation/table/table_dressing.h"

namespace quennath::menus {
namespace {

using presentation::TableDressingCatalogue;

/// A catalogue of two playmats and one arena, current for the test's life.
class Dressing : public testing::Test {
 protected:
  static std::shared_ptr<TableDressingCatalogue> Small() {
    auto catalogue = std::make_shared<TableDressingCatalogue>();
    catalogue->PutPlaymat("default", "Ember Hall", nullptr);
    catalogue->PutPlaymat("sky-palace", "Sky Palace", nullptr);
    catalogue->PutArena("the-colosseum", "The Colosseum", nullptr);
    return catalogue;
  }

  // Holding this object keeps the small catalogue current; the substitution ends when the fixture
  // destroys it.
  TableDressingCatalogue::Restore restore = TableDressingCatalogue::Substitute(Small());
};

TEST_F(Dressing, ASleeveKeyThatNamesNoSleeveWearsEmber) {
  for (std::optional<std::string_view> key :
       {std::optional<std::string_view>(), {""}, {"Ember"}, {"velvet"}})
    EXPECT_EQ(DeckDressing::SleeveOf(key).Key, "ember") << key.value_or("(none)");
  EXPECT_EQ(DeckDressing::SleeveOf("tidal").MaterialClass, "mat-sleeve-tidal");
  EXPECT_EQ(DeckDressing::IndexOfSleeve("ashen"), 5);
  // The capital letter makes this an unknown key, so it gives index 0 and not 5.
  EXPECT_EQ(DeckDressing::IndexOfSleeve("Ashen"), 0);
}

TEST_F(Dressing, AnUnknownPlaymatFallsBackToTheFirstButAnUnknownArenaToNone) {
  EXPECT_EQ(DeckDressing::PlaymatOf("sky-palace")->Key, "sky-palace");
  EXPECT_EQ(DeckDressing::PlaymatOf("nowhere")->Key, "default");
  EXPECT_EQ(DeckDressing::PlaymatOf(std::nullopt)->Key, "default");
  EXPECT_EQ(DeckDressing::ArenaOf("the-colosseum")->Name, "The Colosseum");
  EXPECT_FALSE(DeckDressing::ArenaOf("nowhere"));
  EXPECT_FALSE(DeckDressing::ArenaOf(std::nullopt));
  EXPECT_EQ(DeckDressing::PlaymatOf("sky-palace")->Resource(), "Menus/playmats/sky-palace");
  EXPECT_EQ(DeckDressing::ArenaOf("the-colosseum")->Resource(), "Menus/arenas/the-colosseum");
}

TEST_F(Dressing, EachListingIsANewCopyOfTheCatalogue) {
  auto first = DeckDressing::Playmats();
  const auto second = DeckDressing::Playmats();
  ASSERT_EQ(first.size(), 2U);
  // Changing one listing must reach neither an earlier copy nor the catalogue, so a caller may
  // edit what it receives.
  first[0].Name = "changed";
  EXPECT_EQ(second[0].Name, "Ember Hall");
  EXPECT_EQ(DeckDressing::Playmats()[0].Name, "Ember Hall");
}

TEST_F(Dressing, WithoutPlaymatsThereIsNothingToFallBackTo) {
  // Nests a second substitution in the fixture's own. As a local it ends first, so the two are
  // undone in reverse order. The fallback to the first playmat then has no first to give, and the
  // result is empty even for "default".
  auto bare = TableDressingCatalogue::Substitute(std::make_shared<TableDressingCatalogue>());
  EXPECT_TRUE(DeckDressing::Playmats().empty());
  EXPECT_FALSE(DeckDressing::PlaymatOf("default"));
}

TEST_F(Dressing, InEnglishAKnownNameAndAnUnknownOneBothShowAsTheyStandAndNoNameShowsNothing) {
  EXPECT_EQ(DeckDressing::Shown("GILDED"), "GILDED");
  EXPECT_EQ(DeckDressing::Shown("Sky Palace"), "Sky Palace");
  EXPECT_EQ(DeckDressing::Shown(std::nullopt), "");
}

TEST(DeckDressingReel, StepsWrapBothWays) {
  struct Case {
    int From, By, Count, Reached;
  };
  // The sum is wrapped into 0 to Count - 1 even when it starts outside: 2 - 15 = -13, and -13 + 18
  // = 5; -8 + 12 = 4. A reel of one stays at 0.
  for (const Case& c : {Case{0, -1, 6, 5}, Case{5, 1, 6, 0}, Case{7, 0, 6, 1}, Case{-8, 0, 6, 4},
                        Case{2, -15, 6, 5}, Case{0, 0, 1, 0}})
    EXPECT_EQ(DeckDressing::Step(c.From, c.By, c.Count), c.Reached)
        << c.From << " by " << c.By << " of " << c.Count;
}

TEST(DeckDressingReel, AReelOfNothingCannotBeStepped) {
  // A count of zero has no remainder and a negative one no positions, so both are refused with the
  // parameter's name and value in the error.
  for (int count : {0, -3}) {
    try {
      DeckDressing::Step(1, 1, count);
      ADD_FAILURE() << count;
    } catch (const ArgumentOutOfRangeError& error) {
      EXPECT_EQ(error.Parameter(), "count");
      EXPECT_EQ(error.Value(), std::to_string(count));
      EXPECT_THAT(error.what(), testing::HasSubstr("a reel of nothing cannot be stepped"));
    }
  }
}

}  // namespace
}  // namespace quennath::menus
