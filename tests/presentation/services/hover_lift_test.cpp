/*
 * Checks the lift of the tile under the pointer. The lift hangs on a root, walks up from the
 * element under the pointer to the first one that its test accepts, and marks that one with a
 * class; the style sheet does the raising. Moves, the pointer leaving and the wheel make it look
 * again. Positions come from the last layout, so the tests update the panel before they pick or
 * measure. The last tests cover its tie to the hover sound and its arguments.
 */
#include "presentation/services/hover_lift.h"

#include <functional>
#include <string>
#include <string_view>
#include <tuple>

#include <gtest/gtest.h>

#include "core/clock.h"
#include "core/errors.h"
#include "platform/ui/events.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/panel.h"
#include "platform/ui/panel_input.h"
#include "platform/ui/scheduler.h"
#include "platform/ui/style_sheet.h"
#include "presentation/services/interface_sounds.h"

namespace quennath::presentation {
namespace {

using host::PointerType;

bool IsTile(const ui::Element& element) { return element.HasClass("tile"); }

/// Two tiles of 100 by 100 side by side at the top, each with art that is not a tile itself; a
/// lifted tile rises by 10 units.
class Lift : public testing::Test {
 protected:
  Lift() {
    panel.Root().AddSheet(ui::StyleSheet::Parse(
        R"(.tile { position: absolute; top: 20px; width: 100px; height: 100px; }
           #a { left: 0; } #b { left: 100px; }
           .art { width: 50px; height: 50px; }
           .hover-lift--on { translate: 0 -10px; })",
        "lift.css"));
    ui::LayoutDocument::Parse(R"(<Layout name="screen">
          <Element name="a" class="tile"><Element name="a-art" class="art"/></Element>
          <Element name="b" class="tile"><Element name="b-art" class="art"/></Element>
        </Layout>)",
                              "lift.xml")
        ->InstantiateInto(panel.Root());
    // Lays the tiles out, so that the first pick finds them in their places.
    panel.Update();
  }

  ui::Element& Named(std::string_view name) { return *panel.Root().Require(name, "lift.xml"); }

  /// A move of the pointer to `point`, as the panel sends it, and then the panel's update.
  void Move(Vec2 point, PointerType type = PointerType::Mouse) {
    ui::Ref<> picked = panel.Input().Pick(point);
    // Over empty space nothing is picked and the root gets the event, so the lift still learns
    // that the pointer left a tile. The update afterwards applies the shift of the lifted class.
    ui::Send(picked ? *picked : panel.Root(),
             ui::PointerMoveEvent{{.Type = type, .Position = point}});
    panel.Update();
  }

  // Also checks that the element the lift names really carries the class, so the two cannot drift
  // apart unnoticed.
  std::string LiftedName() const {
    const ui::Element* lifted = lift->Lifted();
    if (!lifted) return "none";
    EXPECT_TRUE(lifted->HasClass(HoverLift::LiftedClass)) << lifted->Name();
    return lifted->Name();
  }

  DrivenClock clock;
  ui::Panel panel{{.Mode = ui::ScaleMode::ConstantPixels}};
  // Member initializers run before the constructor's body, so the lift is attached while the root
  // is still empty. The tiles come later and are found when the pointer moves.
  HoverLift* lift = &HoverLift::Attach(&panel.Root(), IsTile);
};

TEST_F(Lift, TheWalkUpFromThePickedElementFindsTheTileToLift) {
  // This point is on the art of the tile, which spans 0 to 50 across and 20 to 70 down, so the
  // lift has to walk up one step.
  Move({25, 45});
  EXPECT_EQ(LiftedName(), "a");
  // From a lifted tile straight onto the art of the other one.
  Move({125, 45});
  EXPECT_EQ(LiftedName(), "b");
  EXPECT_FALSE(Named("a").HasClass(HoverLift::LiftedClass));
  Move({400, 400});
  EXPECT_EQ(LiftedName(), "none");
  EXPECT_FALSE(Named("b").HasClass(HoverLift::LiftedClass));

  Move({125, 45});
  ui::Send(panel.Root(), ui::PointerLeaveEvent{});
  EXPECT_EQ(LiftedName(), "none") << "the pointer left the tree";
}

TEST_F(Lift, AFingerNeverLiftsAndDropsWhatIsLifted) {
  Move({25, 45}, PointerType::Touch);
  EXPECT_EQ(LiftedName(), "none");
  Move({25, 45});
  ASSERT_EQ(LiftedName(), "a");
  Move({25, 45}, PointerType::Touch);
  EXPECT_EQ(LiftedName(), "none");
}

TEST_F(Lift, ALiftedTileStaysUpOverTheStripThatItsLiftUncovered) {
  // The tile spans 20 to 120 down before the lift and 10 to 110 after it. At 115 the pointer is on
  // the tile first and then below it.
  Move({50, 115});
  ASSERT_EQ(LiftedName(), "a");
  ASSERT_FLOAT_EQ(Named("a").WorldRect().Y, 10) << "the lift moved it up";
  // Below its bottom edge now, but over its place before the lift.
  ASSERT_EQ(panel.Input().Pick({50, 115}), nullptr);
  Move({50, 115});
  EXPECT_EQ(LiftedName(), "a");
  Move({50, 119.5f});
  EXPECT_EQ(LiftedName(), "a");
  // The far edge of the place it had is not on it.
  Move({50, 120});
  EXPECT_EQ(LiftedName(), "none");
  EXPECT_FLOAT_EQ(Named("a").WorldRect().Y, 20);
}

TEST_F(Lift, ADisabledTileIsNeitherLiftedNorKeptUp) {
  Named("a").SetEnabled(false);
  panel.Update();
  Move({25, 45});
  EXPECT_EQ(LiftedName(), "none");
  Move({125, 45});
  ASSERT_EQ(LiftedName(), "b");
  // Disabling sends no pointer event, so the lift has no occasion to look again until the next
  // move.
  Named("b").SetEnabled(false);
  EXPECT_EQ(LiftedName(), "b") << "until the pointer moves";
  Move({126, 45});
  EXPECT_EQ(LiftedName(), "none");
}

TEST_F(Lift, AWheelLooksAgainOnceAtTheNextTickWhereThePointerWas) {
  Move({25, 45});
  ASSERT_EQ(LiftedName(), "a");
  // The content scrolls under the still pointer: b comes where a was.
  Named("a").Style().Set(ui::style::Left, ui::Length(300));
  Named("b").Style().Set(ui::style::Left, ui::Length(0));
  panel.Update();
  // Sent straight to the element, not through `Move`, so only the wheel can make the lift look
  // again.
  ui::Send(Named("b-art"), ui::WheelEvent{{.Position = {25, 45}}, Vec2{0, 1}});
  EXPECT_EQ(LiftedName(), "a") << "not yet";
  ui::RunDueTimers();
  EXPECT_EQ(LiftedName(), "b");
  // The tile moves away without a wheel. If the look repeated at every tick, the second run of the
  // timers would drop it.
  Named("b").Style().Set(ui::style::Left, ui::Length(300));
  panel.Update();
  ui::RunDueTimers();
  EXPECT_EQ(LiftedName(), "b") << "the wheel looked once";
}

TEST_F(Lift, ALiftIsHungOnceOnARootAndLiftsNothingOutsideIt) {
  EXPECT_EQ(&HoverLift::Attach(&panel.Root(), IsTile), lift);
  EXPECT_EQ(lift->LiftingAt(&Named("a-art")), &Named("a"));
  EXPECT_EQ(lift->LiftingAt(&panel.Root()), nullptr) << "the root is never lifted";
  // It passes the test for a tile but stands outside the lift's root.
  const ui::Ref<> elsewhere = ui::Make();
  elsewhere->AddClass("tile");
  EXPECT_EQ(lift->LiftingAt(elsewhere.get()), nullptr) << "nor another tree's tile";
}

TEST(HoverLiftSounds, TheHoverSoundFollowsTheLiftWhicheverCameFirst) {
  // Whichever of the two is attached second has to find the first, so both orders are run.
  for (const bool soundsFirst : {true, false}) {
    ui::Panel panel;
    InterfaceSounds* sounds = nullptr;
    if (soundsFirst) sounds = &InterfaceSounds::Attach(panel.Root(), true);
    const ui::Ref<> tile = ui::Make();
    tile->AddClass("tile");
    tile->Style().SetRect({0, 0, 100, 100});
    panel.Root().Add(tile);
    HoverLift& lift = HoverLift::Attach(&panel.Root(), IsTile);
    if (!soundsFirst) sounds = &InterfaceSounds::Attach(panel.Root(), true);
    // Stops the test when the link is not set, since the next line calls through it.
    ASSERT_TRUE(sounds->Holding) << soundsFirst;
    EXPECT_EQ(sounds->Holding(), nullptr);
    panel.Update();
    lift.At(tile->WorldRect().Center(), PointerType::Mouse);
    EXPECT_EQ(sounds->Holding(), tile.get()) << soundsFirst;
  }
}

TEST(HoverLiftAttach, NeedsARootAndATest) {
  ui::Panel panel;
  for (const auto& [root, lifts, parameter] :
       {std::tuple<ui::Element*, std::function<bool(const ui::Element&)>, std::string>{
            nullptr, IsTile, "root"},
        {&panel.Root(), nullptr, "lifts"}}) {
    // Caught by hand and not with `EXPECT_THROW`, because the name of the parameter in the error
    // is checked as well.
    try {
      HoverLift::Attach(root, lifts);
      ADD_FAILURE() << parameter;
    } catch (const ArgumentError& error) {
      EXPECT_EQ(error.Parameter(), parameter);
    }
  }
}

}  // namespace
}  // namespace quennath::presentation
