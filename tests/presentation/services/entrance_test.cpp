/*
 * Checks an entrance that brings a panel in and out by fading and sliding it inside a holder that
 * is shown and hidden with it. `Set` chooses the direction and `Tick` moves the progress by the
 * time that passed since the last tick, so the tests need no real clock. Before the first tick
 * there is no time to measure from, and a change happens at once. `Gone` fires when the holder has
 * been hidden.
 */
#include "presentation/services/entrance.h"

#include <optional>

#include <gtest/gtest.h>

#include "core/errors.h"
#include "platform/ui/events.h"
#include "platform/ui/panel.h"
#include "platform/ui/panel_input.h"
#include "platform/ui/style_properties.h"
#include "platform/ui/style_sheet.h"

namespace quennath::presentation {
namespace {

/// A holder filling the panel, with a panel inside it that slides 40 units in from the right, in
/// a quarter of a second, and out in an eighth. Ticks come a sixteenth of a second apart.
class Entering : public testing::Test {
 protected:
  Entering() {
    panel.Root().AddSheet(ui::StyleSheet::Parse(
        R"(#holder { position: absolute; left: 0; top: 0; width: 200px; height: 100px; }
           #moving { width: 100px; height: 100px; })",
        "entrance.css"));
    holder->SetName("holder");
    moving->SetName("moving");
    holder->Add(moving);
    panel.Root().Add(holder);
    holder->SetShown(false);
    // Made in the body, not as a plain member, so that the tree stands and the holder is hidden
    // before the entrance takes them over.
    entrance.emplace(holder, moving, Vec2{40, 0}, 0.25, 0.125);
    entrance->Gone.connect([this] { ++gone; });
  }

  // Empty means that the element has no opacity of its own and the style sheets decide. An opacity
  // of 0 is still a value, so `EXPECT_FALSE(Opacity())` tells the two apart.
  std::optional<float> Opacity() const { return moving->Style().Get(ui::style::Opacity); }
  std::optional<float> Slid() const {
    const auto pair = moving->Style().Get(ui::style::Translate);
    return pair ? std::optional<float>(pair->X.Value) : std::nullopt;
  }

  ui::Panel panel;
  ui::Ref<> holder = ui::Make();
  ui::Ref<> moving = ui::Make();
  std::optional<Entrance> entrance;
  int gone = 0;
};

TEST(EntranceMaking, NeedsBothElements) {
  EXPECT_THROW(Entrance(nullptr, ui::Make(), {}, 1, 1), ArgumentError);
  EXPECT_THROW(Entrance(ui::Make(), nullptr, {}, 1, 1), ArgumentError);
}

TEST_F(Entering, ShownBeforeItsFirstTickIsInAtOnce) {
  entrance->Set(true);
  EXPECT_TRUE(holder->IsShown());
  EXPECT_EQ(entrance->Progress(), 1);
  EXPECT_FALSE(Opacity());
  EXPECT_FALSE(Slid());
}

TEST_F(Entering, HiddenBeforeItsFirstTickGoesAtOnceAndSaysSo) {
  entrance->Set(true);
  entrance->Set(false);
  EXPECT_FALSE(holder->IsShown());
  EXPECT_EQ(gone, 1);
  EXPECT_FALSE(entrance->Leaving());
}

TEST_F(Entering, EasesInFromItsOffsetAndComesToRestOnTheStyleSheets) {
  entrance->Tick(10);
  entrance->Set(true);
  EXPECT_EQ(Opacity(), 0);
  EXPECT_EQ(Slid(), 40);
  // Ticks of 0.0625 stay below the fifteenth of a second that one tick may count for; a single
  // step to 10.125 would be cut short.
  entrance->Tick(10.0625);
  entrance->Tick(10.125);  // halfway: (1 - 0.5)^3 of the way still to go
  EXPECT_EQ(entrance->Progress(), 0.5);
  // An eighth of the way is left: opacity is 1 - 0.125 and the slide is 40 * 0.125. These values
  // are exact in binary, so no tolerance is needed.
  EXPECT_EQ(*Opacity(), 0.875);
  EXPECT_EQ(*Slid(), 5);
  entrance->Tick(10.1875);
  entrance->Tick(10.25);
  EXPECT_EQ(entrance->Progress(), 1);
  EXPECT_FALSE(Opacity());
  EXPECT_FALSE(Slid());
}

TEST_F(Entering, LeavesOverItsOwnTimeAndThenHidesTheHolder) {
  entrance->Tick(0);
  entrance->Set(true);
  for (const double at : {0.0625, 0.125, 0.1875, 0.25}) entrance->Tick(at);
  ASSERT_EQ(entrance->Progress(), 1);
  entrance->Set(false);
  EXPECT_TRUE(entrance->Leaving());
  // Leaving takes 0.125 seconds, half the time of entering, so one tick of 0.0625 already covers
  // half of it.
  entrance->Tick(0.3125);
  EXPECT_EQ(entrance->Progress(), 0.5);
  EXPECT_TRUE(holder->IsShown());
  EXPECT_EQ(gone, 0);
  entrance->Tick(0.375);
  EXPECT_FALSE(holder->IsShown());
  EXPECT_EQ(gone, 1);
  EXPECT_FALSE(Opacity());
}

TEST_F(Entering, ALongPauseMovesItByAFifteenthOfASecondAtMost) {
  entrance->Tick(0);
  entrance->Set(true);
  entrance->Tick(30);
  // 30 seconds count as 1/15, and 1/15 of a second out of 0.25 is 0.266667.
  EXPECT_NEAR(entrance->Progress(), 0.266667, 1e-6);
  entrance->Tick(29);  // a clock that went back moves nothing
  EXPECT_NEAR(entrance->Progress(), 0.266667, 1e-6);
}

TEST_F(Entering, PressesOnALeavingPanelReachNothingInside) {
  int heard = 0;
  moving->On<ui::PointerDownEvent>([&heard] { ++heard; });
  moving->On<ui::ClickEvent>([&heard] { ++heard; });
  // Nor the holder's own handlers of the same phase that came after the entrance's.
  holder->On<ui::PointerUpEvent>([&heard] { ++heard; }, ui::Phase::Trickle);
  entrance->Tick(0);
  entrance->Set(true);
  for (const double at : {0.0625, 0.125, 0.1875, 0.25}) entrance->Tick(at);
  // Shows that a press does reach the panel while it is in, so the count staying at 1 afterwards
  // means something.
  ui::Send(*moving, ui::PointerDownEvent{});
  EXPECT_EQ(heard, 1);
  entrance->Set(false);
  ui::Send(*moving, ui::PointerDownEvent{});
  ui::Send(*moving, ui::PointerUpEvent{});
  EXPECT_TRUE(ui::Send(*moving, ui::ClickEvent{}).IsPrevented()) << "no button acts on it";
  EXPECT_EQ(heard, 1);
}

}  // namespace
}  // namespace quennath::presentation
