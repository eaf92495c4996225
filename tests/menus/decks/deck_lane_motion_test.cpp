// How the lanes' tiles appear, vanish and slide as a lane gains or loses a row, and how the columns
// fit a touch panel.

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/clock.h"
#include "deck_builder_fixture.h"
#include "menus/decks/builder/deck_lane_view.h"
#include "platform/ui/frame.h"
#include "presentation/services/touch_layout.h"

namespace quennath::menus {
namespace {

// Milliseconds between two looks at the tiles. A change is seen up to one step after it happens,
// which is why the bounds below allow for steps instead of exact times.
constexpr double kStep = 5;

// A tile without an opacity of its own counts as fully opaque, so a tile that is not fading reads
// as 1.
float OpacityOf(const ui::Element& tile) {
  return tile.Style().Get(ui::style::Opacity).value_or(1.f);
}

// The sign runs downwards: a positive value draws the element below its place in the layout, a
// negative one above it. An element with no translate stands in its place and reads as 0.
float RaisedBy(const ui::Element& element) {
  const std::optional<ui::LengthPair> moved = element.Style().Get(ui::style::Translate);
  return moved ? moved->Y.Value : 0.f;
}

/// When, in milliseconds after a drawing, each tile of a set began to shrink and was gone.
struct Vanished {
  // Keyed by tile name. A name missing from a map means that the change was not seen within the
  // time followed, so tests look for the name before they read its time.
  std::map<std::string, double> Shrinking, Gone;
};

class DeckLaneMotion : public DeckBuilderTest {
 protected:
  /// The starter deck cut down to `main` Main Deck copies.
  DeckBuilderScreen& WithMain(int main) {
    // Copies go from the front until the count fits. A starter deck that already holds `main` or
    // fewer is left as it is, so this can shorten a deck but not fill one up.
    decks::DeckDocument deck = Starter();
    while (static_cast<int>(deck.MainDeck().Count()) > main) deck.MainDeck().RemoveAt(0);
    return Make(deck);
  }

  void Wait(double ms) {
    // The clock moves before the panels update, so that the update draws the new moment. Updating
    // first would show the tiles one step behind the time that the test notes.
    clock.Advance(Seconds{ms / 1000});
    ui::UpdatePanels();
  }

  /// Follows the tiles that the last drawing put in the carried layer for `span` milliseconds.
  Vanished Follow(ui::Element& layer, double span) {
    // A copy of the children that also holds them: tiles leave the layer while it is followed,
    // which would upset a loop over the layer itself, and a tile that has left must still answer
    // for its name and parent.
    std::vector<ui::Ref<>> tiles(layer.Children().begin(), layer.Children().end());
    Vanished seen;
    for (double at = kStep; at <= span; at += kStep) {
      Wait(kStep);
      for (const ui::Ref<>& tile : tiles) {
        // Just the first sighting is kept. The tile stays below full opacity in later steps, and
        // without this check each of them would overwrite the time at which the shrinking began.
        if (!seen.Shrinking.contains(tile->Name()) && OpacityOf(*tile) < 1)
          seen.Shrinking[tile->Name()] = at;
        if (!seen.Gone.contains(tile->Name()) && !tile->Parent()) seen.Gone[tile->Name()] = at;
      }
    }
    return seen;
  }

  /// The legends' and wishes' headers and grids.
  std::vector<ui::Element*> Below() {
    return {&Named("head-legend"), &Named("grid-legend"), &Named("head-wish"), &Named("grid-wish")};
  }

  void ReduceMotion() {
    settingsStore.Profile().Set("reduceMotion", true);
    settingsStore.Apply();
    ASSERT_TRUE(settingsStore.ReduceMotion());
  }

  DrivenClock clock;
};

TEST_F(DeckLaneMotion, VanishingTilesShrinkColumnByColumnAndTheLanesBelowSlideUp) {
  DeckBuilderScreen& screen = WithMain(20);
  ASSERT_EQ(screen.Columns(), 10);
  ASSERT_EQ(screen.Tiles(DeckLane::Main).size(), 30u);
  // The height of one row with the gap after it, which is how far the lanes below move when the
  // main lane loses a row.
  const float pitch = presentation::MenuCardFace::Height(screen.LaneTile()) + screen.LaneGutter();

  // The twentieth copy goes: 30 tiles become 20, and the main lane a row shorter.
  ASSERT_TRUE(screen.RemoveAt(DeckLane::Main, 19));
  EXPECT_EQ(screen.Tiles(DeckLane::Main).size(), 20u);
  ui::Element& layer = screen.CarriedLayer();
  ASSERT_EQ(layer.Children().size(), 10u);
  // The lanes below already have their new place in the layout, one row up. Being drawn a row
  // lower at first keeps them where the player last saw them, and the slide starts from there.
  for (ui::Element* element : Below()) EXPECT_FLOAT_EQ(RaisedBy(*element), pitch);

  const Vanished seen = Follow(layer, 450);
  for (int column = 0; column < 10; ++column) {
    // Tiles are named by their place in the lane, so the third row of ten is main-20 to main-29,
    // and the column is what is left after 20.
    const std::string name = "main-" + std::to_string(20 + column);
    SCOPED_TRACE(name);
    const double delay = column * DeckTiles::SlotStagger;
    ASSERT_TRUE(seen.Shrinking.contains(name));
    EXPECT_GT(seen.Shrinking.at(name), delay);
    // For column 0 the delay is 0, so the shrinking must be seen at 5 or 10 ms, and the tile must
    // be gone at 190 or 195 ms.
    EXPECT_LE(seen.Shrinking.at(name), delay + 2 * kStep);
    ASSERT_TRUE(seen.Gone.contains(name));
    EXPECT_GE(seen.Gone.at(name), delay + 190);
    EXPECT_LT(seen.Gone.at(name), delay + 190 + 2 * kStep);
  }
  EXPECT_TRUE(layer.Children().empty());
  for (ui::Element* element : Below()) EXPECT_FLOAT_EQ(RaisedBy(*element), 0);
}

TEST_F(DeckLaneMotion, TheLanesBelowSlideBackToTheirPlaceOver150Milliseconds) {
  DeckBuilderScreen& screen = WithMain(20);
  // The first copy goes here, not the last: the row is lost through the count falling to 19,
  // wherever the copy stood.
  ASSERT_TRUE(screen.RemoveAt(DeckLane::Main, 0));
  ui::Element& legends = Named("head-legend");
  float last = RaisedBy(legends);
  ASSERT_GT(last, 0);
  // The loop stops short of the full time, so that the lanes must still be on their way at each
  // look. With a fade of 150 ms it ends at 145, and the wait after it lands on 150, where they
  // must have arrived.
  for (double at = kStep; at < DeckTiles::SlotFade; at += kStep) {
    Wait(kStep);
    const float now = RaisedBy(legends);
    EXPECT_LE(now, last) << at;
    EXPECT_GT(now, 0) << at;
    last = now;
  }
  Wait(kStep);
  for (ui::Element* element : Below()) EXPECT_FLOAT_EQ(RaisedBy(*element), 0);
}

TEST_F(DeckLaneMotion, EmptyTilesOfANewRowGrowInColumnByColumn) {
  // 19 copies and one free tile fill two rows of ten exactly, so a single further copy is enough
  // to call for a third row.
  DeckBuilderScreen& screen = WithMain(19);
  ASSERT_EQ(screen.Tiles(DeckLane::Main).size(), 20u);
  // The id is copied out first, because AddCopy changes the deck it is read from.
  const std::string card = screen.Editor().Editing()->MainDeck()[0];
  ASSERT_TRUE(screen.AddCopy(card));
  // The twentieth copy fills the last tile: a row of ten empty ones follows.
  const std::vector<ui::Ref<>>& tiles = screen.Tiles(DeckLane::Main);
  ASSERT_EQ(tiles.size(), 30u);
  // Tiles that stood before the change must have no opacity set at all. OpacityOf would read a
  // missing value and a set 1 alike, so the style is asked directly.
  for (int at = 0; at < 20; ++at) EXPECT_FALSE(tiles[at]->Style().Get(ui::style::Opacity)) << at;
  for (int at = 20; at < 30; ++at) EXPECT_FLOAT_EQ(OpacityOf(*tiles[at]), 0) << at;
  EXPECT_LT(RaisedBy(Named("head-legend")), 0) << "the lanes below start a row higher";

  std::map<int, double> growing;
  for (double at = kStep; at <= 400; at += kStep) {
    Wait(kStep);
    for (int column = 0; column < 10; ++column)
      if (!growing.contains(column) && OpacityOf(*tiles[20 + column]) > 0) growing[column] = at;
  }
  for (int column = 0; column < 10; ++column) {
    SCOPED_TRACE(column);
    const double delay = column * DeckTiles::SlotStagger;
    ASSERT_TRUE(growing.contains(column));
    EXPECT_GT(growing.at(column), delay);
    EXPECT_LE(growing.at(column), delay + 2 * kStep);
    EXPECT_FLOAT_EQ(OpacityOf(*tiles[20 + column]), 1);
  }
  EXPECT_FLOAT_EQ(RaisedBy(Named("head-legend")), 0);
}

TEST_F(DeckLaneMotion, ReducedMotionDrawsEveryChangeQuietly) {
  DeckBuilderScreen& screen = WithMain(19);
  // Set after the screen is made, so the test also covers a player who changes the setting while
  // the builder is open.
  ReduceMotion();
  const std::string card = screen.Editor().Editing()->MainDeck()[0];
  ASSERT_TRUE(screen.AddCopy(card));
  ASSERT_EQ(screen.Tiles(DeckLane::Main).size(), 30u);
  for (const ui::Ref<>& tile : screen.Tiles(DeckLane::Main))
    EXPECT_FALSE(tile->Style().Get(ui::style::Opacity)) << tile->Name();
  for (ui::Element* element : Below()) EXPECT_FLOAT_EQ(RaisedBy(*element), 0);

  ASSERT_TRUE(screen.RemoveAt(DeckLane::Main, 0));
  EXPECT_EQ(screen.Tiles(DeckLane::Main).size(), 20u);
  // Removed tiles are not handed to the carried layer at all; they are gone with the drawing
  // itself.
  EXPECT_TRUE(screen.CarriedLayer().Children().empty());
  for (ui::Element* element : Below()) EXPECT_FLOAT_EQ(RaisedBy(*element), 0);
}

TEST_F(DeckLaneMotion, AVanishingTileIsStaggeredByTheColumnsOfTheFillThatTakesItAway) {
  // A lane of its own, drawn ten to a row and then seven.
  const ui::Ref<> header = ui::Make();
  const ui::Ref<> grid = ui::Make();
  const ui::Ref<> layer = ui::Make();
  layer->Style().Set(ui::style::Position, ui::Position::Absolute);
  for (const ui::Ref<>& part : {header, grid, layer}) panel.Root().Add(part);
  // The fixture's own layout leaves the panel, so that the lane made here does not share the room
  // with it.
  tree->RemoveFromParent();
  DeckLaneView lane(DeckLane::Main, header, grid, "MAIN DECK", "main", "");
  const decks::DeckGuidance guidance(rules::Catalogue());
  // The drawing keeps plain pointers to the guidance and the layer, so both must outlive the fills
  // that use it.
  TileDrawing drawing{.Guidance = &guidance, .Animate = true, .Carried = layer.get()};
  const std::vector<decks::DeckCopy> copies(20, decks::DeckCopy{Starter().MainDeck()[0]});

  lane.Fill(copies, 50, {.Columns = 10}, drawing);
  panel.Update();
  ASSERT_EQ(lane.Tiles().size(), 30u);
  // 13 copies and a free tile make exactly two rows of seven. Of the 30 tiles that stood, places
  // 14 to 29 are left over, which gives the 16 in the layer.
  lane.Fill({copies.begin(), copies.begin() + 13}, 50, {.Columns = 7}, drawing);
  ASSERT_EQ(lane.Tiles().size(), 14u);
  ASSERT_EQ(layer->Children().size(), 16u);

  const Vanished seen = Follow(*layer, 400);
  for (int at = 14; at < 30; ++at) {
    const std::string name = "main-" + std::to_string(at);
    SCOPED_TRACE(name);
    // Place 20 was in the first column of the ten-wide drawing, but 20 % 7 is 6, so it must wait
    // six staggers. Using the old columns would let it go at once.
    const double delay = (at % 7) * DeckTiles::SlotStagger;
    ASSERT_TRUE(seen.Shrinking.contains(name));
    EXPECT_GT(seen.Shrinking.at(name), delay);
    EXPECT_LE(seen.Shrinking.at(name), delay + 2 * kStep);
  }
}

/// The builder laid out for touch on a panel `width` units wide.
class TouchDeckBuilder : public DeckLaneMotion {
 protected:
  DeckBuilderScreen& OnTouch(float width) {
    // The height follows from the width in the shape of 1344 by 840, so only the size differs
    // between tests: 1400 wide is 875 high, 1200 wide is 750.
    panel.SetSettings({.ReferenceSize = {width, width * 840 / 1344}});
    panel.Root().AddClass(presentation::TouchLayout::Class);
    DeckBuilderScreen& made = Make();
    panel.Update();
    Settle();
    return made;
  }
};

TEST_F(TouchDeckBuilder, FitsTheColumnsToTheirOwnWidthsAndScalesTheVaultTilesOnAWidePanel) {
  DeckBuilderScreen& screen = OnTouch(1400);
  ASSERT_TRUE(screen.Touch());
  ASSERT_FLOAT_EQ(panel.Root().Layout().Width, 1400);
  const float deck = screen.DeckColumn().Layout().Width - 10;
  const float room = screen.CollectionColumn().Layout().Width - 10;
  ASSERT_GT(room, 0);
  // 67 is the lane tile of 65 with its gutter of 2, the two values checked next.
  EXPECT_EQ(screen.Columns(), static_cast<int>(deck / 67));
  EXPECT_FLOAT_EQ(screen.LaneGutter(), 2);
  EXPECT_FLOAT_EQ(screen.LaneTile(), 65);

  // The tile is the room shared among as many 97-unit shelves as it holds, to a multiple of 5.
  const int shelves = std::max(1, static_cast<int>(room / 97));
  // With a room of 450, four shelves get 112.5 each, less the gap is 110.5, and the tile is 110.
  // The least of one shelf above keeps a room under 97 from dividing by zero.
  const float tile = std::max(95.f, std::floor((room / shelves - 2) / 5) * 5);
  EXPECT_FLOAT_EQ(screen.VaultTileDrawn(), tile);
  EXPECT_GT(tile, 95) << "a panel this wide scales the tiles up";
  EXPECT_EQ(std::fmod(screen.VaultTileDrawn(), 5.f), 0);
  EXPECT_EQ(screen.Shelves(), static_cast<int>(room / (tile + 2)));
  EXPECT_FLOAT_EQ(screen.VaultTiles().front()->Style().Get(ui::style::Width)->Value, tile);
  EXPECT_FLOAT_EQ(screen.Tiles(DeckLane::Main).front()->Style().Get(ui::style::Width)->Value, 65);
}

TEST_F(TouchDeckBuilder, KeepsTheVaultTilesAt95BelowTheScaledWidth) {
  DeckBuilderScreen& screen = OnTouch(1200);
  ASSERT_TRUE(screen.Touch());
  const float room = screen.CollectionColumn().Layout().Width - 10;
  EXPECT_FLOAT_EQ(screen.VaultTileDrawn(), 95);
  // 97 is the unscaled tile of 95 with its gap of 2.
  EXPECT_EQ(screen.Shelves(), static_cast<int>(room / 97));
}

}  // namespace
}  // namespace quennath::menus
