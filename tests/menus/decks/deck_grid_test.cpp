/*
 * Checks the sums behind the deck builder's grid: how a window's size becomes columns, gaps and
 * shelves, how many tiles a lane stands, and which lane a card kind belongs to. The functions are
 * called on plain numbers with no screen built, so a failure here points at the arithmetic and not
 * at drawing.
 */
#include "menus/decks/builder/deck_grid.h"

#include <gtest/gtest.h>

namespace quennath::menus {
namespace {

// The columns are the lane room over 57, the least pitch (55 and a gap of 2), and the gap is what
// each column's share leaves over 55, rounded down. For 1280 by 800: 540 / 57 gives 9 columns, 540
// / 9 is 60, so the gap is 5.
TEST(DeckGrid, FitsLaneAndVaultColumnsToTheWindow) {
  struct Case {
    float Width, Height;
    bool Wide;
    double LaneRoom;
    int Columns;
    float Margin;
    int Shelves;
  };
  const Case cases[] = {
      // 1.78: wide, ten columns in a deck column of 580, six shelves beside it.
      {1600, 900, true, 570, 10, 2, 6},
      // Exactly 1.6 is not wide.
      {1280, 800, false, 540, 9, 5, 3},
      // 1.605 is within the slack; 1.606 is beyond it.
      {1605, 1000, false, 865, 15, 2, 3},
      {1606, 1000, true, 570, 10, 2, 6},
      {1344, 840, false, 604, 10, 5, 3},
      // A narrow window still has a column, and no gap below 2.
      {800, 800, false, 60, 1, 5, 3},
      {700, 800, false, -40, 1, 2, 3},
      // Sizes not known yet read as a wide window.
      {0, 800, false, 570, 10, 2, 3},
      {1280, -1, false, 570, 10, 2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Width << " x " << c.Height);
    EXPECT_EQ(DeckGrid::Wider(c.Width, c.Height), c.Wide);
    EXPECT_DOUBLE_EQ(DeckGrid::LaneRoom(c.Width, c.Height), c.LaneRoom);
    EXPECT_EQ(DeckGrid::Columns(c.Width, c.Height), c.Columns);
    EXPECT_FLOAT_EQ(DeckGrid::LaneMargin(c.Width, c.Height), c.Margin);
    EXPECT_FLOAT_EQ(DeckGrid::LanePitch(c.Width, c.Height), c.Margin + 55);
    EXPECT_EQ(DeckGrid::ShelvesAt(c.Width, c.Height), c.Shelves);
  }
  EXPECT_FLOAT_EQ(DeckGrid::DeckWidth(10), 580);
  EXPECT_TRUE(DeckGrid::Above(1000, 500, 1.99));
  EXPECT_FALSE(DeckGrid::Above(1000, 500, 1.996));
}

// One free tile is counted before rounding up to whole rows: 7 filled in 3 columns need 8, so 9
// stand. The cap wins over both, and without a usable column count there is no rounding.
TEST(DeckGrid, StandsWholeRowsWithAFreeTileUpToTheCap) {
  struct Case {
    int Filled, Cap, Columns, Tiles;
  };
  for (const Case& c :
       {Case{0, 50, 10, 10}, Case{10, 50, 10, 20}, Case{9, 50, 10, 10}, Case{45, 50, 10, 50},
        Case{50, 50, 10, 50}, Case{3, 3, 10, 3}, Case{12, 10, 10, 10}, Case{7, 50, 3, 9},
        Case{7, 50, 0, 7}, Case{70, 50, -1, 50}}) {
    EXPECT_EQ(DeckGrid::Tiles(c.Filled, c.Cap, c.Columns), c.Tiles)
        << c.Filled << " of " << c.Cap << " in " << c.Columns;
  }
}

TEST(DeckGrid, ShelvesAnExpandedVaultAcrossTheWindow) {
  struct Case {
    double Width;
    int Shelves;
  };
  for (const Case& c : {Case{1600, 12}, Case{1344, 9}, Case{700, 3}, Case{0, 3}})
    EXPECT_EQ(DeckGrid::ShelvesExpanded(c.Width), c.Shelves) << c.Width;
  EXPECT_EQ(DeckGrid::Across(56), 1);
  EXPECT_EQ(DeckGrid::Across(114), 2);
}

TEST(DeckGrid, WidensVaultTilesOnlyOnAScaledTouchPanel) {
  struct Case {
    double Room;
    bool Scaled;
    float Tile;
  };
  // For 250 scaled: two shelves of 97 fit, each has 125, less the gap is 123, and the multiple of
  // 5 below is 120. For 90 the sum falls under 95, which is the floor.
  for (const Case& c :
       {Case{1000, false, 95}, Case{1000, true, 95}, Case{500, true, 95}, Case{590, true, 95},
        Case{250, true, 120}, Case{150, true, 145}, Case{90, true, 95}}) {
    EXPECT_FLOAT_EQ(DeckGrid::VaultTileIn(c.Room, c.Scaled), c.Tile) << c.Room;
  }
}

TEST(DeckGrid, PutsEachKindInItsLane) {
  using wire::CardKind;
  EXPECT_EQ(DeckGrid::LaneOf(CardKind::Creature), DeckLane::Main);
  EXPECT_EQ(DeckGrid::LaneOf(CardKind::Arena), DeckLane::Main);
  EXPECT_EQ(DeckGrid::LaneOf(CardKind::LegendaryCreature), DeckLane::Legends);
  EXPECT_EQ(DeckGrid::LaneOf(CardKind::Wish), DeckLane::Wishes);
  // A kind outside the handled ones has no lane, rather than falling into the main one.
  EXPECT_EQ(DeckGrid::LaneOf(static_cast<CardKind>(9)), std::nullopt);
  EXPECT_EQ(DeckGrid::CapOf(DeckLane::Legends), 10);
}

}  // namespace
}  // namespace quennath::menus
