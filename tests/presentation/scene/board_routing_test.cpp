/*
 * Drives BoardRouting::Point one frame at a time and checks where a pointer state ends up: on the
 * overlay's panel, on the board or nowhere. StagedBoard supplies the table, the camera, the
 * BoardPointer and a recording overlay; the fixture lays a panel with one control over them. A
 * test turns a card or a place into a screen point, routes frames there and reads what the board,
 * the pointer and the overlay's log then hold. State carries over between the frames of a test, so
 * the order of the Route calls matters.
 */
#include "presentation/scene/board_routing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/panel.h"
#include "platform/ui/style_sheet.h"
#include "presentation/board/card_readout.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/scene/board_pointer.h"
#include "presentation/scene/duel_ui.h"
#include "staged_board.h"

namespace quennath::presentation {
namespace {

using host::PointerState;
using host::PointerType;
using wire::PlayerId;

/// The board with an overlay panel over it, whose only control covers the top left corner.
class Routing : public StagedBoard {
 protected:
  Routing() {
    // The #corner rule finds the control by the name set below, so the two must stay equal.
    panel.Root().AddSheet(ui::StyleSheet::Parse(
        "#corner { position: absolute; left: 0; top: 0; width: 100px; height: 100px; }",
        "corner.css"));
    const ui::Ref<> corner = ui::Make();
    corner->SetName("corner");
    panel.Root().Add(corner);
    panel.Update();
  }

  /// One frame routed as the host routes it.
  void Route(std::optional<PointerState> pointed, bool focused = true, bool covered = false) {
    // Only the routing runs here; the scene is not stepped, unlike in StagedBoard::Frame. A step
    // of 1/64 is exact in binary, so the float Seconds and the double clock agree.
    BoardRouting::Point({.Shown = overlay.get(),
                         .Root = &panel.Root(),
                         .Eye = eye,
                         .Pointing = pointer.get(),
                         .Covered = covered,
                         .Now = now,
                         .Focused = focused,
                         .Seconds = 1.0f / 64,
                         .Dpi = dpi,
                         .ScreenSize = {1344, 840},
                         .Pointer = pointed});
    now += 1.0 / 64;
  }
  // Leaves WentDown unset even when down is true, so the frame reads as a button held since
  // earlier; a fresh press needs MouseDown.
  static PointerState Mouse(Vec2 at, bool down = false) { return {.Position = at, .IsDown = down}; }
  static PointerState MouseDown(Vec2 at) {
    return {.Position = at, .IsDown = true, .WentDown = true, .PressedAt = at};
  }

  ui::Panel panel;
};

TEST_F(Routing, AMouseOverAReserveCardHoversItAndTellsOfIt) {
  const Vec2 at = Seen(Entity(30).Owner());
  Route(Mouse(at));
  EXPECT_EQ(board->Hovered(), &Entity(30));
  EXPECT_EQ(overlay->Told, "tell #30 -1");
  EXPECT_EQ(overlay->PointedAt, panel.FromScreen(at));
}

TEST_F(Routing, APressWhereARaisedReserveCardRestsTakesThatCard) {
  // The hover raises the card out of its row, which can carry it from under the pointer; the
  // press goes to the card that the board shows raised there, not to whatever lies beneath.
  overlay->Answerable.insert(&Entity(30));
  const Vec2 at(
      eye->WorldToScreen(Entity(30).Owner().ToWorld({0, -0.4f * board->CardHeight(), 0})));
  Route(Mouse(at));
  ASSERT_EQ(board->Uppermost(), &Entity(30));
  Route(MouseDown(at));
  EXPECT_THAT(overlay->Calls, testing::ElementsAre("answer #30"));
}

TEST_F(Routing, AStickerIsToldWithItsPlace) {
  // #20 is the staged table's frozen creature, so it has a plate at index 0; #21 has no status and
  // is told with -1.
  const auto* readout = dynamic_cast<const CardReadout*>(Entity(20).Readout());
  ASSERT_TRUE(readout && readout->StickerPlate(0));
  Route(Mouse(Seen(readout->StickerPlate(0)->Owner())));
  EXPECT_EQ(overlay->Told, "tell #20 0");
  Route(Mouse(On(Entity(21))));
  EXPECT_EQ(overlay->Told, "tell #21 -1");
}

TEST_F(Routing, WhereTheOverlayTakesThePointerTheTableIsNotPointedAt) {
  Route(Mouse(Seen(Entity(30).Owner())));
  ASSERT_EQ(board->Hovered(), &Entity(30));
  // Screen y counts up from the bottom: 840 - 790 puts the point 50 below the top edge, inside the
  // 100 by 100 control.
  Route(Mouse({50, 790}));  // under the corner control
  EXPECT_EQ(board->Hovered(), nullptr);
  EXPECT_EQ(overlay->Told, "tell none -1");
}

TEST_F(Routing, APointerOffTheGamePointsNowhere) {
  const Vec2 reserve = Seen(Entity(30).Owner());
  struct Case {
    const char* What;
    std::optional<PointerState> Pointer;
    bool Focused;
  };
  // 1400 lies beyond the 1344 wide screen. The touch, the unfocused window and the mouse that left
  // keep the card's own position, so only their state can end the hover.
  for (const Case& off : {Case{"a lifted finger",
                               PointerState{.Type = PointerType::Touch, .Position = reserve}, true},
                          Case{"an unfocused window", Mouse(reserve), false},
                          Case{"a mouse outside the window", Mouse({1400, 300}), true},
                          Case{"a mouse that left the window",
                               PointerState{.Position = reserve, .InWindow = false}, true},
                          Case{"no pointer at all", std::nullopt, true}}) {
    Route(Mouse(reserve));
    ASSERT_EQ(board->Hovered(), &Entity(30));
    Route(off.Pointer, off.Focused);
    EXPECT_EQ(board->Hovered(), nullptr) << off.What;
    EXPECT_EQ(overlay->PointedAt, DuelUi::Nowhere) << off.What;
    EXPECT_EQ(overlay->Told, "untipped") << off.What;
  }
}

TEST_F(Routing, AFingerPressingPoints) {
  const Vec2 reserve = Seen(Entity(30).Owner());
  Route(PointerState{.Type = PointerType::Touch, .Position = reserve, .IsDown = true});
  EXPECT_EQ(board->Hovered(), &Entity(30));
}

TEST_F(Routing, TipsHideWhileACardIsCarried) {
  Offer({Play(1)});
  const Vec2 from = On(Entity(1));
  Route(MouseDown(from));
  // The move of 40 pixels with the button down turns the press into a grip; #1 can be carried
  // because its play is on offer.
  Route(Mouse(from + Vec2{0, 40}, true));
  ASSERT_NE(pointer->Gripped(), nullptr);
  Route(Mouse(On(Entity(21)), true));
  EXPECT_EQ(overlay->Told, "untipped");
}

TEST_F(Routing, TheCoverDropsWhatThePointerHolds) {
  Offer({Play(1)});
  const Vec2 from = On(Entity(1));
  Route(MouseDown(from));
  Route(Mouse(from + Vec2{0, 40}, true));
  ASSERT_EQ(board->Held(), &Entity(1));
  Route(Mouse(from + Vec2{0, 40}, true), true, true);
  EXPECT_EQ(pointer->Gripped(), nullptr);
  EXPECT_EQ(board->Held(), nullptr);
  Route(Mouse(from + Vec2{0, 60}, true));
  EXPECT_EQ(pointer->Gripped(), nullptr) << "the button held through the cover presses nothing";
}

TEST_F(Routing, APlayerBlockThatAnswersTakesThePress) {
  // DuelistAt returns this side for every point, so the side answers even though the press lands
  // on #21.
  overlay->Duelist = &board->Side(PlayerId::Two);
  Route(MouseDown(On(Entity(21))));
  EXPECT_THAT(overlay->Calls, testing::ElementsAre("answer side Two"));
}

}  // namespace
}  // namespace quennath::presentation
