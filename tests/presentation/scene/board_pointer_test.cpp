/*
 * Drives the board's pointer frame by frame and checks what presses, drags, taps and long presses
 * lead to. A test sets an offer, a question or the overlay's answers, then sends frames through
 * Press, MoveTo and Release. The results show in the overlay's list of calls, in the card the
 * board holds and in the marks of the drag. State carries over between frames, so the order of
 * calls matters, and a test that checks a second gesture clears the call list first where it wants
 * a fresh one.
 */
#include "presentation/scene/board_pointer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/host/device.h"
#include "platform/host/window.h"
#include "platform/scene/scene.h"
#include "platform/ui/panel.h"
#include "platform/ui/style_sheet.h"
#include "presentation/board/army_slot_mark.h"
#include "presentation/board/card_zone.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/scene/board_routing.h"
#include "presentation/scene/card_drag.h"
#include "presentation/table/touch_framing.h"
#include "staged_board.h"

namespace quennath::presentation {
namespace {

using host::PointerType;
using testing::ElementsAre;
using testing::IsEmpty;
using wire::PlayerId;

class BoardPointerTest : public StagedBoard {
 protected:
  using StagedBoard::StagedBoard;

  /// The pointer pressed at `from` and carried to `to` over `frames` frames.
  void Press(Vec2 at, PointerType type = PointerType::Mouse) { PointerFrame(at, true, type); }
  // Press has already spent a frame at the start, so the steps begin one part along: 1/6, 2/6 and
  // so on to 6/6, which lies on the goal. Without the cast, integer division would keep the
  // pointer at the start until the last frame.
  void MoveTo(Vec2 from, Vec2 to, int frames = 6, PointerType type = PointerType::Mouse) {
    for (int frame = 1; frame <= frames; ++frame)
      PointerFrame(glm::mix(from, to, static_cast<float>(frame) / frames), true, type);
  }
  void Release(Vec2 at, PointerType type = PointerType::Mouse) { PointerFrame(at, false, type); }
  /// Each mark by its slot: "*" filled, "o" open, "-" hidden.
  std::vector<std::string> Marks() const {
    std::vector<std::string> shown;
    const CardDrag* drag = pointer->Gripped();
    if (!drag) return shown;
    for (const auto& handle : drag->Marks()) {
      const ArmySlotMark* mark = handle.Get();
      if (!mark) continue;
      // Filled is asked first, so a filled mark reads as \"*\" whether or not it also has a
      // border.
      const std::string look = mark->Filled() ? "*" : mark->Bordered() ? "o" : "-";
      shown.push_back((mark->Zone() ? OverlayLog::Named(mark->Zone()) : "play area") + look);
    }
    return shown;
  }
  Vec2 Slot(std::optional<PlayerId> owner, ZoneKind kind, int slot = 0) const {
    return Seen(Zone(owner, kind, slot).Owner());
  }
  // Searches the whole scene instead of the drag, so marks left behind after the drag has ended
  // are counted too.
  int MarksInTheScene() const {
    return static_cast<int>(board->Owner().Scene().FindAll<ArmySlotMark>().size());
  }
};

// The slop is 8 dp, and a dp is a pixel at 160 dpi, so 320 dpi gives 16 pixels. A dpi of 0 must
// not make the threshold 0, or a finger would lift a card on touch; 21 pixels are used. A mouse,
// or no pointer, gets 10 at any density tried.
TEST(CardDragThreshold, IsTheTouchSlopForAFingerAndTenPixelsOtherwise) {
  struct Case {
    std::optional<host::PointerState> Pointer;
    float Dpi, Pixels;
  };
  const host::PointerState finger{.Type = PointerType::Touch};
  const host::PointerState mouse{.Type = PointerType::Mouse};
  for (const Case& threshold : {Case{finger, 320, 16}, Case{finger, 0, 21}, Case{mouse, 320, 10},
                                Case{std::nullopt, 320, 10}})
    EXPECT_EQ(CardDrag::ThresholdFor(threshold.Pointer, threshold.Dpi), threshold.Pixels)
        << threshold.Dpi;
}

TEST_F(BoardPointerTest, AMouseLiftsTheCardOnceItHasTravelledTenPixels) {
  Offer({Play(1)});
  CardEntity& creature = Entity(1);
  const Vec2 at = On(creature);
  Press(at);
  ASSERT_NE(pointer->Gripped(), nullptr);
  // The threshold includes its own value: 9.9 pixels leave the card lying, exactly 10 lift it.
  PointerFrame(at + Vec2{9.9f, 0}, true);
  EXPECT_FALSE(pointer->Gripped()->Lifted());
  EXPECT_EQ(board->Held(), nullptr);
  PointerFrame(at + Vec2{10, 0}, true);
  EXPECT_TRUE(pointer->Gripped()->Lifted());
  EXPECT_EQ(board->Held(), &creature);
}

TEST_F(BoardPointerTest, ACreatureCarriedOverAnEmptySlotFillsItsMarkAndIsPlayedThere) {
  Offer({Play(1)});
  const Vec2 from = On(Entity(1));
  const Vec2 slot = Slot(PlayerId::One, ZoneKind::Army, 0);
  const int releases = board->Releases();
  Press(from);
  MoveTo(from, slot);
  // Card 10 stands in slot 1, so that mark exists but stays hidden, and the list keeps one entry
  // per slot.
  EXPECT_THAT(Marks(), ElementsAre("One Army 0*", "One Army 1-", "One Army 2o", "One Army 3o",
                                   "One Army 4o"));
  MoveTo(slot, Slot(PlayerId::One, ZoneKind::Army, 2), 3);
  EXPECT_THAT(Marks(), ElementsAre("One Army 0o", "One Army 1-", "One Army 2*", "One Army 3o",
                                   "One Army 4o"));
  Release(Slot(PlayerId::One, ZoneKind::Army, 2));
  EXPECT_THAT(overlay->Calls, ElementsAre("take PlayCard #1 into One Army 2"));
  EXPECT_EQ(board->Releases(), releases + 1);
  EXPECT_EQ(board->Held(), nullptr);
  EXPECT_EQ(pointer->Gripped(), nullptr);
  EXPECT_EQ(MarksInTheScene(), 0);
}

// The card has to be looked up where the button went down. By the time the frame runs, the pointer
// is over empty slot 2, where there is nothing to grip.
TEST_F(BoardPointerTest, ADragQuickerThanAFrameGripsTheCardWhereTheButtonWentDown) {
  Offer({Play(1)});
  QuickDrag(On(Entity(1)), Slot(PlayerId::One, ZoneKind::Army, 2));
  EXPECT_THAT(overlay->Calls, ElementsAre("take PlayCard #1 into One Army 2"));
  EXPECT_EQ(board->Held(), nullptr);
}

TEST_F(BoardPointerTest, ADropThatMeansNothingPlaysNothing) {
  Offer({Play(1)});
  const Vec2 from = On(Entity(1));
  const Vec2 occupied = On(Entity(10));
  Press(from);
  MoveTo(from, occupied);
  Release(occupied);
  EXPECT_THAT(overlay->Calls, IsEmpty());
  EXPECT_EQ(board->Held(), nullptr);
}

TEST_F(BoardPointerTest, AClickWithoutTravelOpensAGesturedCardAndAPressInspectsAnyOther) {
  Offer({Attack(10)});
  const Vec2 attacker = On(Entity(10));
  Press(attacker);
  Release(attacker);
  EXPECT_THAT(overlay->Calls, ElementsAre("open #10"));
  overlay->Calls.clear();
  // Card 21 has no action to drag, so the press itself inspects it and no grip is left to release.
  Press(On(Entity(21)));
  EXPECT_THAT(overlay->Calls, ElementsAre("inspect #21"));
  EXPECT_EQ(pointer->Gripped(), nullptr);
}

TEST_F(BoardPointerTest, AFingerOnAnAnsweringCardAnswersWhenLiftedInTime) {
  overlay->Answerable = {&Entity(10)};
  dpi = 320;
  const Vec2 at = On(Entity(10));
  Press(at, PointerType::Touch);
  EXPECT_EQ(pointer->Waiting(), &Entity(10));
  EXPECT_THAT(overlay->Calls, IsEmpty()) << "the answer waits for the release";
  // Fifteen pixels stay under the slop of 16 at 320 dpi, and 20 frames of 1/64 second make about
  // 0.31, under the half second of a long press. Either limit reached would cost the answer.
  for (int frame = 0; frame < 20; ++frame) PointerFrame(at + Vec2{15, 0}, true, PointerType::Touch);
  Release(at + Vec2{15, 0}, PointerType::Touch);
  EXPECT_THAT(overlay->Calls, ElementsAre("answer #10"));
}

TEST_F(BoardPointerTest, AFingerHeldStillForHalfASecondInspectsInstead) {
  overlay->Answerable = {&Entity(10)};
  const Vec2 at = On(Entity(10));
  Press(at, PointerType::Touch);
  // After 31 frames of 1/64 second, 0.484 seconds have passed; the next frame completes 32/64 =
  // 0.5 and inspects. The release afterwards must not add an answer.
  for (int frame = 0; frame < 31; ++frame) PointerFrame(at, true, PointerType::Touch);
  EXPECT_THAT(overlay->Calls, IsEmpty());
  PointerFrame(at, true, PointerType::Touch);
  EXPECT_THAT(overlay->Calls, ElementsAre("inspect choice #10"));
  Release(at, PointerType::Touch);
  EXPECT_THAT(overlay->Calls, ElementsAre("inspect choice #10"));
}

TEST_F(BoardPointerTest, AFingerThatTravelledTheSlopNeitherAnswersNorInspects) {
  overlay->Answerable = {&Entity(10)};
  dpi = 320;
  const Vec2 at = On(Entity(10));
  Press(at, PointerType::Touch);
  PointerFrame(at + Vec2{16, 0}, true, PointerType::Touch);
  // Coming back to the start does not undo the travel. The 40 frames would otherwise be long
  // enough for an inspection, and the release for an answer.
  for (int frame = 0; frame < 40; ++frame) PointerFrame(at, true, PointerType::Touch);
  Release(at, PointerType::Touch);
  EXPECT_THAT(overlay->Calls, IsEmpty());
}

// A finger on a tile starts a drag and a long press together, so Gripped and Waiting are both set.
// After 32 frames the long press wins and the drag has to end, or the release over the empty slot
// would also play the card.
TEST_F(BoardPointerTest, ALongPressOnATileLetsTheDragItStartedGo) {
  Offer({Play(1)});
  overlay->Grip = &Entity(1);
  overlay->Pressed = &Entity(1);
  taken = true;
  const Vec2 at = Slot(PlayerId::One, ZoneKind::Army, 0);
  Press(at, PointerType::Touch);
  EXPECT_NE(pointer->Gripped(), nullptr);
  EXPECT_EQ(pointer->Waiting(), &Entity(1));
  for (int frame = 0; frame < 32; ++frame) PointerFrame(at, true, PointerType::Touch);
  EXPECT_EQ(pointer->Gripped(), nullptr);
  Release(at, PointerType::Touch);
  EXPECT_THAT(overlay->Calls, ElementsAre("grip #1", "hold tile #1", "inspect choice #1"));
}

// Holding lasts as long as the finger stays down. A pile under the finger takes precedence and is
// viewed instead.
TEST_F(BoardPointerTest, AFingerOnTheBareTableHoldsTheArenaAndOneOnAPileViewsIt) {
  const Vec2 bare = Bare();
  Press(bare, PointerType::Touch);
  EXPECT_TRUE(pointer->HoldingTheArena());
  PointerFrame(bare, true, PointerType::Touch);
  EXPECT_TRUE(pointer->HoldingTheArena());
  Release(bare, PointerType::Touch);
  EXPECT_FALSE(pointer->HoldingTheArena());

  Press(Slot(PlayerId::One, ZoneKind::Discard), PointerType::Touch);
  EXPECT_FALSE(pointer->HoldingTheArena());
  Release(Slot(PlayerId::One, ZoneKind::Discard), PointerType::Touch);
  Press(bare);
  EXPECT_FALSE(pointer->HoldingTheArena()) << "a mouse holds nothing";
  EXPECT_THAT(overlay->Calls, ElementsAre("view One Discard 0"));
}

// The stolen creature going home is asked an army slot with no card of the player's to carry
// there: the slot itself answers, by mouse at once and by finger instead of holding the arena.
TEST_F(BoardPointerTest, AnArmySlotThatAnswersThePlacementQuestionAnswersWhenPressed) {
  using wire::OfferedOption;
  // Slots 0 and 2 are offered and both are empty; slot 1 holds card 10, and slot 3 is empty but
  // not offered.
  Ask(wire::Asking::ArmySlot{},
      {OfferedOption::Counted{.Value = 0}, OfferedOption::Counted{.Value = 2}});
  Press(Slot(PlayerId::One, ZoneKind::Army, 2));
  Release(Slot(PlayerId::One, ZoneKind::Army, 2));
  EXPECT_THAT(overlay->Calls, ElementsAre("answer One Army 2"));
  EXPECT_EQ(pointer->Gripped(), nullptr);

  overlay->Calls.clear();
  Press(Slot(PlayerId::One, ZoneKind::Army, 0), PointerType::Touch);
  EXPECT_FALSE(pointer->HoldingTheArena());
  Release(Slot(PlayerId::One, ZoneKind::Army, 0), PointerType::Touch);
  EXPECT_THAT(overlay->Calls, ElementsAre("answer One Army 0"));

  // A slot the question does not offer, and the card standing in another, answer nothing.
  overlay->Calls.clear();
  Press(Slot(PlayerId::One, ZoneKind::Army, 3));
  Release(Slot(PlayerId::One, ZoneKind::Army, 3));
  Press(On(Entity(10)));
  EXPECT_THAT(overlay->Calls, ElementsAre("inspect #10"));
}

TEST_F(BoardPointerTest, AButtonHeldThroughTheCoverIsNoPressWhenItLifts) {
  Offer({Play(1)});
  const Vec2 at = On(Entity(1));
  // Covered takes note that the button is down. The frames that follow then show a button held,
  // not one newly pressed, though the pointer lies on a card that could be gripped.
  pointer->Covered(host::PointerState{.Position = at, .IsDown = true});
  for (int frame = 0; frame < 3; ++frame) {
    host::PointerState held{.Position = at, .IsDown = true};
    pointer->Frame(overlay.get(), nullptr, eye, held, false, now, true, 1.0f / 60, dpi);
  }
  EXPECT_EQ(pointer->Gripped(), nullptr);
  EXPECT_THAT(overlay->Calls, IsEmpty());
}

TEST_F(BoardPointerTest, LosingTheFocusLetsTheCardGoWithoutADrop) {
  Offer({Play(1)});
  const Vec2 from = On(Entity(1));
  const Vec2 slot = Slot(PlayerId::One, ZoneKind::Army, 0);
  const int releases = board->Releases();
  Press(from);
  MoveTo(from, slot);
  ASSERT_EQ(board->Held(), &Entity(1));
  // The final false takes the focus away while the button is still down over a valid slot. The
  // card goes back as a release, and the button lifting later must find no drag to finish.
  PointerFrame(slot, true, PointerType::Mouse, 1.0 / 64, false);
  EXPECT_EQ(pointer->Gripped(), nullptr);
  EXPECT_EQ(board->Held(), nullptr);
  EXPECT_EQ(board->Releases(), releases + 1);
  Release(slot);
  EXPECT_THAT(overlay->Calls, IsEmpty());
}

TEST_F(BoardPointerTest, ACardFromTheNexusDeckTurnsOverAsItLiftsAndMarksTheTakenArena) {
  Offer({Play(7)});
  overlay->Grip = &Entity(7);
  taken = true;
  const Vec2 from = Slot(PlayerId::One, ZoneKind::NexusDeck);
  Press(from);
  // The overlay took the press that began the grip; from here on the pointer is the board's again,
  // so the drag can move and later drop.
  taken = false;
  // Twelve pixels pass the mouse's ten, so this frame lifts the card and eases its half turn once:
  // 180 × e^(-10/64) = 153.96.
  PointerFrame(from + Vec2{-12, 0}, true);
  const CardDrag* drag = pointer->Gripped();
  ASSERT_TRUE(drag && drag->Lifted());
  // Lifted and eased once by a sixty-fourth of a second at rate 10.
  EXPECT_NEAR(drag->Overturn(), 153.96, 0.01);
  EXPECT_THAT(Marks(), ElementsAre("shared Arena 0o"));
  // The easing alone would come near 0 without reaching it. Below half a degree it snaps, after
  // about 38 eased frames in all, so 60 are enough; the bound keeps a failure from looping
  // forever.
  for (int frame = 0; frame < 60 && drag->Overturn() > 0; ++frame)
    PointerFrame(from + Vec2{-12, 0}, true);
  EXPECT_EQ(drag->Overturn(), 0) << "the last half degree snaps";
  MoveTo(from + Vec2{-12, 0}, Slot(std::nullopt, ZoneKind::Arena));
  EXPECT_THAT(Marks(), ElementsAre("shared Arena 0*"));
  Release(Slot(std::nullopt, ZoneKind::Arena));
  EXPECT_THAT(overlay->Calls, ElementsAre("grip #7", "take PlayCard #7 into shared Arena 0"));
}

// A spell has no slot to choose, so there is one mark without a zone, and it stays visible, open,
// outside the area.
TEST_F(BoardPointerTest, ASpellMarksThePlayAreaFilledOnlyOverIt) {
  Offer({Play(2)});
  const Vec2 from = On(Entity(2));
  const Vec2 outside = Slot(PlayerId::One, ZoneKind::MainDeck);
  const Vec2 inside = Slot(PlayerId::One, ZoneKind::Army, 2);
  Press(from);
  MoveTo(from, outside);
  EXPECT_THAT(Marks(), ElementsAre("play areao"));
  MoveTo(outside, inside);
  EXPECT_THAT(Marks(), ElementsAre("play area*"));
  Release(inside);
  EXPECT_THAT(overlay->Calls, ElementsAre("take PlayCard #2"));
}

TEST_F(BoardPointerTest, ACarriedCardSwingsBehindTheWayItIsMoved) {
  Offer({Attack(10)});
  const Vec2 from = On(Entity(10));
  Press(from);
  MoveTo(from, from + Vec2{0, 40}, 4);
  // The short move lifts the card, and the 30 still frames let its swing die down before the
  // resting pose is measured.
  for (int frame = 0; frame < 30; ++frame) PointerFrame(from + Vec2{0, 40}, true);
  const CardDrag& drag = *pointer->Gripped();
  EXPECT_NEAR(drag.Swing(), 0, 0.5) << "held still, it hangs straight";
  // Held by its middle, it hangs as from its far edge: its near edge is what trails.
  const auto nearEdge = [this] {
    const Vec3 edge = Entity(10).Owner().ToWorld({0, -0.5f * board->CardHeight(), 0});
    return Vec2(eye->WorldToScreen(edge));
  };
  // Kept as an offset from the pointer, so it can be compared with the offset after the card has
  // been carried elsewhere.
  const Vec2 still = nearEdge() - (from + Vec2{0, 40});
  // Pulled quickly to the right, it falls behind, to the left.
  const Vec2 right = from + Vec2{300, 40};
  // Fifty pixels a frame is quick enough to make the card trail by more than 5 pixels, yet the
  // swing has to stay within MostSwing.
  MoveTo(from + Vec2{0, 40}, right, 6);
  EXPECT_LT((nearEdge() - right).x, still.x - 5);
  EXPECT_GT(std::abs(drag.Swing()), 1);
  EXPECT_LE(std::abs(drag.Swing()), CardDrag::MostSwing);
}

TEST_F(BoardPointerTest, APressOnTheOverlayIsNoPressOnTheBoard) {
  Offer({Play(1)});
  ui::Panel panel;
  panel.Root().AddSheet(ui::StyleSheet::Parse(
      "#cover { position: absolute; left: 0; top: 0; width: 100%; height: 100%; }", "cover.css"));
  const ui::Ref<> cover = ui::Make();
  cover->SetName("cover");
  panel.Root().Add(cover);
  // The cover needs its layout before anything can be hit on it, so the panel is updated before
  // the first press.
  panel.Update();
  root = &panel.Root();
  const Vec2 at = On(Entity(1));
  Press(at);
  MoveTo(at, Slot(PlayerId::One, ZoneKind::Army, 0));
  Release(Slot(PlayerId::One, ZoneKind::Army, 0));
  EXPECT_THAT(overlay->Calls, ElementsAre("grip none"));
  EXPECT_EQ(board->Held(), nullptr);
  // The panel is local to this test while root belongs to the fixture, so the pointer is cleared
  // before the panel goes.
  root = nullptr;
}

/// The same table on the simulated phone, framed for its touch screen as the host frames it.
class PhoneBoardPointer : public BoardPointerTest {
 protected:
  // The camera is framed here, before a test body works out any screen point, since those points
  // depend on the view. The dpi comes from the simulated device, so the slop matches its screen.
  PhoneBoardPointer() : BoardPointerTest(Driver::Phone()) {
    dpi = host::Device::Dpi();
    const Int2 screen = host::Window::PixelSize();
    EXPECT_TRUE(
        TouchFraming::Kept().Keep(eye, board, Vec2(screen), host::Device::SafeArea(), false));
  }
};

TEST_F(PhoneBoardPointer, AFingerLiftsACardAfterTheSlopAndPlaysItIntoASlot) {
  Offer({Play(1)});
  const Vec2 from = On(Entity(1));
  const Vec2 slot = Slot(PlayerId::One, ZoneKind::Army, 3);
  Press(from, PointerType::Touch);
  PointerFrame(from + Vec2{0, 11.9f}, true, PointerType::Touch);
  EXPECT_FALSE(pointer->Gripped()->Lifted()) << "8 dp at 240 dpi are 12 pixels";
  // A hair past the slop: a screen position's float sum may fall a rounding short of 12.
  PointerFrame(from + Vec2{0, 12.1f}, true, PointerType::Touch);
  EXPECT_TRUE(pointer->Gripped()->Lifted());
  MoveTo(from + Vec2{0, 12.1f}, slot, 6, PointerType::Touch);
  EXPECT_THAT(Marks(), ElementsAre("One Army 0o", "One Army 1-", "One Army 2o", "One Army 3*",
                                   "One Army 4o"));
  Release(slot, PointerType::Touch);
  EXPECT_THAT(overlay->Calls, ElementsAre("take PlayCard #1 into One Army 3"));
}

}  // namespace
}  // namespace quennath::presentation
