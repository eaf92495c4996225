/*
 * Drives the deck builder with simulated mouse and finger input and checks how a card is lifted,
 * carried and dropped between the vault and the deck's lanes. The first two tests ask DeckDrop
 * directly for a landing index and for the choice between scrolling and lifting. The others open a
 * Played builder and press, move and release in that order, because the lift is decided on the
 * move and the drop on the release. Results are read from the screen, from its Drag() and from the
 * document being edited.
 */
#include "menus/decks/builder/deck_tile_drag.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "decks/deck_document.h"
#include "menus/decks/builder/deck_builder_screen.h"
#include "platform/ui/scroll_view.h"
#include "presentation/services/sounds.h"
#include "support/driver/driver.h"

#include "played_builder.h"

namespace quennath::menus {
namespace {

using wire::Finish;

// The first starter deck holds three Brave Squires, the legends Dragon Knight and Zuded Dragon and
// three Wishes; it holds no Wild Boar, The Immortal Phoenix or Gluttony.
constexpr std::string_view WildBoar = "baseset-wild-boar";
constexpr std::string_view BraveSquire = "baseset-brave-squire";
constexpr std::string_view DragonKnight = "baseset-dragon-knight";
constexpr std::string_view ImmortalPhoenix = "baseset-the-immortal-phoenix";
constexpr std::string_view Gluttony = "baseset-gluttony";

/// The mouse's threshold exactly, which a press must travel to be a drag.
constexpr Vec2 Aside{4, 0};

// Allows less than 1.5 units of straight-line distance, so fractions lost in layout don't matter:
// an offset of {1, 1}, about 1.41, passes and {1.5, 0} does not.
bool Near(Vec2 a, Vec2 b) { return glm::distance(a, b) < 1.5f; }

Vec2 Middle(const ui::Element& element) {
  const Rect at = element.WorldRect();
  return {at.X + at.Width / 2, at.Y + at.Height / 2};
}

/// The sounds asked for while it listens.
class Heard final : public presentation::ISoundOutput {
 public:
  // Keeps the cue alone and drops both numbers, since the test asks only whether anything was
  // played.
  void Play(presentation::SoundCue cue, float, float) override { cues.push_back(cue); }
  std::vector<presentation::SoundCue> cues;
};

// The position is an insertion index from 0 to the lane's count, so 30 means the end. Tile 12
// gives 12, while 37 lies past the last copy and is held to 30. With Wishes under the pointer the
// index 1 belongs to another lane, so it is ignored and the card goes to 30.
TEST(DeckDrop, ACardJoinsItsOwnLaneAtThePointedTileOrAtTheEnd) {
  struct Case {
    // Empty when the pointer is over no lane; the index beside it is then -1.
    std::optional<DeckLane> on;
    int onIndex;
    int position;
  };
  // Into the main lane, which holds 30 copies.
  for (const Case& each : std::vector<Case>{{DeckLane::Main, 0, 0},
                                            {DeckLane::Main, 12, 12},
                                            {DeckLane::Main, 37, 30},
                                            {DeckLane::Main, -1, 30},
                                            {DeckLane::Wishes, 1, 30},
                                            {std::nullopt, -1, 30}})
    EXPECT_EQ(DeckDrop::Position(DeckLane::Main, each.on, each.onIndex, 30), each.position)
        << each.onIndex;
}

// The larger part of the movement decides, whatever its sign: {2, 20} runs along a vertical view
// and scrolls it, {20, 2} runs across and lifts. The even diagonal {-20, -20} counts as across. A
// view that scrolls both ways scrolls for the sideways movement {20, 0} too.
TEST(DeckDrop, AFingerScrollsAlongTheViewsAxisAndLiftsAcrossIt) {
  using ui::ScrollMode;
  struct Case {
    Vec2 moved;
    ScrollMode mode;
    bool scrolls;
  };
  for (const Case& each : std::vector<Case>{{{2, 20}, ScrollMode::Vertical, true},
                                            {{20, 2}, ScrollMode::Vertical, false},
                                            {{-20, -20}, ScrollMode::Vertical, false},
                                            {{20, 2}, ScrollMode::Horizontal, true},
                                            {{2, -20}, ScrollMode::Horizontal, false},
                                            {{20, 0}, ScrollMode::Both, true}})
    EXPECT_EQ(DeckDrop::ScrollsInstead(each.moved, each.mode), each.scrolls)
        << each.moved.x << "," << each.moved.y;
}

TEST(DeckTileDrag, AVaultCardDraggedOntoALaneTileJoinsItThereAndLeavesTheDeckUnsaved) {
  Played played({.ScreenSize = {1344, 840}});
  DeckBuilderScreen& screen = *played.screen;
  Driver& game = played.game;
  const DeckTileDrag& drag = screen.Drag();
  const wire::CatalogueEntry* hero = screen.Hero();
  const ui::Ref<> tile = played.VaultTile(WildBoar, Finish::Foil);
  ASSERT_FALSE(screen.Dirty());
  const auto heard = std::make_shared<Heard>();
  // Set after the builder has opened, so only cues asked for from the lift onwards are collected.
  presentation::Sounds::SetOutput(heard);

  game.Press(tile);
  // Travels exactly the threshold and no more, so the lift here shows that reaching it is enough.
  game.MoveTo(game.PointOn(tile) + Aside);
  ASSERT_EQ(drag.Dragging(), std::string(WildBoar));
  EXPECT_EQ(drag.DraggingFinish(), Finish::Foil);
  EXPECT_FALSE(drag.DraggingFrom());
  ASSERT_NE(drag.DragGhost(), nullptr);
  EXPECT_EQ(screen.Held(DeckLane::Main), 30) << "nothing changes before the drop";

  // Index 2 in the lane: the dropped card must take this place, and the tile that held it moves on
  // to 3.
  const ui::Ref<> third = screen.Tiles(DeckLane::Main).at(2);
  game.MoveTo(third);
  // Runs a frame between the move and the reading of the ghost's rectangle.
  game.Step();
  EXPECT_TRUE(Near(Middle(*drag.DragGhost()), Middle(*third)))
      << "the ghost is centred under the pointer";

  game.Release();
  EXPECT_EQ(screen.Held(DeckLane::Main), 31);
  EXPECT_EQ(played.Editing().MainDeck().Copies().at(2),
            (decks::DeckCopy{.Card = std::string(WildBoar), .Finish = Finish::Foil}));
  EXPECT_TRUE(screen.Dirty());
  EXPECT_FALSE(drag.Dragging());
  EXPECT_EQ(drag.DragGhost(), nullptr);
  // The drag forgetting its ghost does not prove that the element left the tree, so the layer is
  // searched by name as well.
  EXPECT_EQ(screen.CarriedLayer().Find(DeckTileDrag::GhostName), nullptr);
  EXPECT_EQ(screen.Hero(), hero) << "a drop chooses nothing";
  game.Step();
  // The output is shared by the whole program, so it is taken away before the test ends. The frame
  // before it lets a late cue still be heard, and the test's own pointer keeps the list readable
  // afterwards.
  presentation::Sounds::SetOutput(nullptr);
  EXPECT_THAT(heard->cues, testing::IsEmpty()) << "the lift and the drop are silent";
}

TEST(DeckTileDrag, ACardDroppedOnAnotherLaneJoinsTheEndOfItsOwn) {
  Played played({.ScreenSize = {1344, 840}});
  DeckBuilderScreen& screen = *played.screen;
  Driver& game = played.game;

  game.Press(played.VaultTile(ImmortalPhoenix, Finish::NonFoil));
  // Points at the main lane's first tile, but the card is a legend: the index 0 is ignored and the
  // card lands at index 2, after the two legends already there.
  game.MoveTo(screen.Tiles(DeckLane::Main).at(0));
  game.Release();

  EXPECT_EQ(screen.Held(DeckLane::Main), 30);
  ASSERT_EQ(screen.Held(DeckLane::Legends), 3);
  EXPECT_EQ(screen.Of(DeckLane::Legends).Cards().at(2).Card, ImmortalPhoenix);
}

TEST(DeckTileDrag, ALaneCopyMovesWithinItsLaneOrLeavesTheDeckOverTheVault) {
  Played played({.ScreenSize = {1344, 840}});
  DeckBuilderScreen& screen = *played.screen;
  Driver& game = played.game;
  const DeckTileDrag& drag = screen.Drag();
  // Reads the lane afresh on every call, because each gesture below changes its order.
  const auto main = [&] { return played.Editing().MainDeck().Copies(); };
  // Taken by value before anything moves, to follow the copies through three gestures. Moving the
  // fifth to the front gives fifth, first, second, so index 2 is then the second copy. Once that
  // has gone to the end, index 1 is the first copy, which the last gesture takes out.
  const decks::DeckCopy fifth = main().at(4), second = main().at(1), first = main().at(0);

  // The fifth copy onto the first tile moves it to the front.
  game.Press(screen.Tiles(DeckLane::Main).at(4));
  game.MoveTo(game.PointOn(screen.Tiles(DeckLane::Main).at(4)) + Aside);
  EXPECT_EQ(drag.DraggingFrom(), DeckLane::Main);
  EXPECT_EQ(drag.FromIndex(), 4);
  EXPECT_EQ(screen.Held(DeckLane::Main), 29) << "a lifted copy is out of the deck";
  game.MoveTo(screen.Tiles(DeckLane::Main).at(0));
  game.Release();
  EXPECT_EQ(main().at(0), fifth);
  EXPECT_EQ(screen.Held(DeckLane::Main), 30);

  // Over the deck column but beside every lane grid, it goes to the end of its lane.
  game.Press(screen.Tiles(DeckLane::Main).at(2));
  game.MoveTo(Middle(*game.Find("head-main")));
  game.Release();
  EXPECT_EQ(main().at(29), second);
  EXPECT_EQ(screen.Held(DeckLane::Main), 30);

  // Over the collection column it leaves the deck.
  const std::int64_t copies = screen.Copies(first.Card);
  game.Press(screen.Tiles(DeckLane::Main).at(1));
  game.MoveTo(played.VaultTile(WildBoar, Finish::NonFoil));
  game.Release();
  EXPECT_EQ(screen.Held(DeckLane::Main), 29);
  EXPECT_EQ(screen.Copies(first.Card), copies - 1);
  EXPECT_TRUE(screen.Dirty());
  EXPECT_EQ(drag.DragGhost(), nullptr);
}

TEST(DeckTileDrag, ACardTheRulesRefuseIsNotLiftedSaysWhyAndItsReleaseChoosesNothing) {
  struct Case {
    std::string_view card;
    std::string why;
  };
  // Each card meets a different limit: the squire has its three copies, the knight is a legend
  // already present, and Gluttony is new to the deck but all three places for wishes are filled.
  for (const Case& each : std::vector<Case>{
           {BraveSquire,
            "BRAVE SQUIRE IS IN THIS DECK 3 TIMES, AND A MAIN DECK HOLDS AT MOST 3 COPIES OF ANY "
            "CARD"},
           {DragonKnight,
            "DRAGON KNIGHT IS ALREADY IN THIS DECK, AND A NEXUS DECK HOLDS AT MOST 1 COPY OF ANY "
            "LEGEND OR WISH"},
           {Gluttony, "A NEXUS DECK HOLDS EXACTLY 3 WISHES"}}) {
    // A builder of its own for each case, so no refusal, hero or edit is carried into the next.
    Played played({.ScreenSize = {1344, 840}});
    DeckBuilderScreen& screen = *played.screen;
    Driver& game = played.game;
    // The whole document as text, so a change to any lane or finish would show in one comparison.
    const std::string before = played.Editing().Write();
    const wire::CatalogueEntry* hero = screen.Hero();

    game.Press(played.VaultTile(each.card, Finish::NonFoil));
    // Goes well past the threshold and onto a lane tile, where a permitted card would have been
    // lifted and would join on release.
    game.MoveTo(screen.Tiles(DeckLane::Main).at(0));
    EXPECT_FALSE(screen.Drag().Dragging()) << each.card;
    EXPECT_EQ(screen.Drag().DragGhost(), nullptr) << each.card;
    // Read while the button is still down, before the release ends the press.
    EXPECT_EQ(screen.Drag().Refusal(), each.why);
    game.Release();

    EXPECT_EQ(played.Editing().Write(), before) << each.card;
    EXPECT_FALSE(screen.Dirty()) << each.card;
    EXPECT_EQ(screen.Hero(), hero) << each.card << ": a refused lift's release is no click";
  }
}

TEST(DeckTileDrag, ALiftedCopyGoesBackWhenTheWindowChangesTheVaultWidensOrTheScreenLeaves) {
  struct Case {
    std::string_view what;
    std::function<void(Played&)> interrupt;
  };
  // Four ways to break off a carry without letting go of the button. The pointer is therefore
  // still down when the copy must be back, and the release at the end of the loop arrives with
  // nothing left to drop.
  for (const Case& each : std::vector<Case>{
           {"resize", [](Played& p) { p.game.ChangeDevice({.ScreenSize = {1600, 900}}); }},
           {"expand", [](Played& p) { p.screen->Expand(); }},
           {"leave", [](Played& p) { EXPECT_TRUE(p.screen->Leave()); }},
           // As the menu shell puts away a screen it is not showing.
           {"put away", [](Played& p) {
              p.screen->Root().Style().Set(ui::style::Display, ui::Display::None);
            }}}) {
    Played played({.ScreenSize = {1344, 840}});
    DeckBuilderScreen& screen = *played.screen;
    Driver& game = played.game;
    const std::string before = played.Editing().Write();

    game.Press(screen.Tiles(DeckLane::Main).at(4));
    game.MoveTo(game.PointOn(screen.Tiles(DeckLane::Main).at(4)) + Aside);
    ASSERT_EQ(screen.Held(DeckLane::Main), 29) << each.what;
    each.interrupt(played);
    // Gives the screen a frame to react; hiding its root is only a change of style, with no call
    // that names the drag.
    game.Step();

    EXPECT_FALSE(screen.Drag().Dragging()) << each.what;
    EXPECT_EQ(screen.Drag().DragGhost(), nullptr) << each.what;
    // The copy left index 4 when it was lifted. Equal text means that it came back to that index,
    // not merely to the lane, which is also why the deck does not count as changed.
    EXPECT_EQ(played.Editing().Write(), before) << each.what << ": back at its place";
    EXPECT_FALSE(screen.Dirty()) << each.what;
    EXPECT_FALSE(screen.Presses().Pressing()) << each.what;
    game.Release();
    EXPECT_EQ(played.Editing().Write(), before) << each.what << ": the release drops nothing";
  }
}

TEST(DeckTileDrag, AnUnknownCopyReturnsToItsPlaceOverTheDeckAndLeavesItOverTheVault) {
  Played played({.ScreenSize = {1344, 840}});
  played.deck.MainDeck().Add({.Card = "baseset-not-printed", .Finish = Finish::NonFoil});
  // The screen opens a deck by its id, so the added copy must be in the store before Open is
  // called.
  played.decks.Save(played.deck);
  played.screen->Open(played.deck.Id());
  played.game.Step(2);
  DeckBuilderScreen& screen = *played.screen;
  Driver& game = played.game;
  ASSERT_EQ(screen.Held(DeckLane::Main), 31);

  game.Press(screen.Tiles(DeckLane::Main).at(30));
  // Over the first tile a known copy would move to index 0. This one has no catalogue entry and
  // goes back to index 30, so the deck stays unchanged.
  game.MoveTo(screen.Tiles(DeckLane::Main).at(0));
  ASSERT_EQ(screen.Drag().Dragging(), std::string("baseset-not-printed"));
  game.Release();
  EXPECT_EQ(played.Editing().MainDeck().Copies().at(30).Card, "baseset-not-printed");
  EXPECT_FALSE(screen.Dirty());

  game.Press(screen.Tiles(DeckLane::Main).at(30));
  game.MoveTo(played.VaultTile(WildBoar, Finish::NonFoil));
  game.Release();
  EXPECT_EQ(screen.Held(DeckLane::Main), 30);
  EXPECT_EQ(screen.Copies("baseset-not-printed"), 0);
}

TEST(DeckTileDrag, OnAPhoneASwipeAlongTheVaultScrollsItAndOneAcrossLiftsTheCard) {
  Played played(Driver::Phone());
  DeckBuilderScreen& screen = *played.screen;
  Driver& game = played.game;
  ASSERT_TRUE(screen.Touch());
  // Fixes the slop, so that the gestures below do not depend on the value the phone would
  // otherwise get.
  screen.Presses().TouchSlop = 10;
  ui::ScrollView& vault = *game.Find<ui::ScrollView>("vault");
  // The view needs room to scroll, or its offset would stop short of the finger's movement.
  ASSERT_GT(vault.Range().y, 40) << "the whole vault scrolls";

  const ui::Ref<> tile = screen.VaultTiles().at(0);
  const Vec2 on = game.PointOn(tile);
  game.Touch(host::PointerPhase::Down, on);
  // Mostly along the vertical view, so it scrolls. The offset is in panel units: at two pixels to
  // the unit, 30 pixels would be an offset of 15.
  game.Touch(host::PointerPhase::Move, on + Vec2(2, 30));
  EXPECT_TRUE(screen.Drag().Scrolling());
  EXPECT_FALSE(screen.Drag().Dragging());
  // The driver's points have y up and count pixels.
  EXPECT_NEAR(vault.Offset().y, 30 / vault.Panel()->PixelsPerUnit(), 0.5)
      << "the content follows the finger";
  game.Touch(host::PointerPhase::Up, on + Vec2(2, 30));
  EXPECT_FALSE(screen.Drag().Scrolling());

  // Returns to the top, and runs a frame, before the second gesture takes its point from the
  // layout.
  vault.SetOffset({0, 0});
  game.Step();
  const ui::Ref<> boar = played.VaultTile(WildBoar, Finish::NonFoil);
  const Vec2 at = game.PointOn(boar);
  game.Touch(host::PointerPhase::Down, at);
  // Mostly across the view, so the same distance that scrolled before now lifts the card.
  game.Touch(host::PointerPhase::Move, at + Vec2(-30, 3));
  EXPECT_FALSE(screen.Drag().Scrolling());
  EXPECT_EQ(screen.Drag().Dragging(), std::string(WildBoar));
  game.Touch(host::PointerPhase::Up, at + Vec2(-30, 3));
  EXPECT_FALSE(screen.Drag().Dragging());
}

}  // namespace
}  // namespace quennath::menus
