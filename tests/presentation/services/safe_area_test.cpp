/*
 * Feeds screen rectangles with known margins and cutouts to the safe area code and reads back the
 * borders, strips and offsets it leaves on a panel's root. Screen rectangles measure y from the
 * bottom, while the laid-out panel measures it from the top. Keeping the root clear comes first,
 * and the clear insets and the bleeding of backdrops build on what it stored there. The last test
 * lets a simulated phone trigger this by itself as it turns.
 */
#include "presentation/services/safe_area.h"

#include <optional>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/clock.h"
#include "platform/host/simulation.h"
#include "platform/ui/frame.h"
#include "platform/ui/panel.h"

namespace quennath::presentation {
namespace {

namespace style = ui::style;
using Insets = SafeArea::Insets;
using Sides = SafeArea::Sides;

constexpr Vec2 kScreen{1344, 840};

/// The safe area of a 1344 by 840 screen that keeps these clear, in pixels.
Rect SafeWithin(float left, float top, float right, float bottom) {
  // The rectangle is x, y, width, height. Margins of 48, 10, 0 and 20 give {48, 20, 1296, 810}: y
  // is the bottom margin, and 810 is 840 - 10 - 20.
  return {left, bottom, kScreen.x - left - right, kScreen.y - top - bottom};
}

// An empty result means the width was never set on the element, which the tests tell apart from a
// width set to 0.
std::optional<float> Border(const ui::Element& root, ui::Property<float> side) {
  return root.Style().Get(side);
}

// An unset colour reads as opaque white, so an expected 0 passes only where a transparent colour
// was really set.
float Alpha(const ui::Element& root, ui::Property<Color> side) {
  return root.Style().Get(side).value_or(Color::White()).A;
}

float Points(const ui::Element& element, ui::Property<ui::Length> offset) {
  return element.Style().Get(offset).value_or(ui::Length::Auto()).Value;
}

class SafeAreaTest : public testing::Test {
 protected:
  // The update lays the panel out. Without it, keeping the root clear would write nothing.
  SafeAreaTest() { panel.Update(); }

  ui::Element& Root() { return panel.Root(); }
  ui::Ref<> Strip(std::string_view side) {
    for (const ui::Ref<>& child : Root().Children())
      if (child->Name() == "cutout-strip-" + std::string(side)) return child;
    return nullptr;
  }

  ui::Panel panel{{.Mode = ui::ScaleMode::ConstantPixels}};
};

TEST(SafeAreaEdges, AreTheInsetsInPanelUnits) {
  EXPECT_EQ(SafeArea::Edges(SafeWithin(48, 10, 0, 20), kScreen, kScreen),
            (Insets{.Left = 48, .Top = 10, .Right = 0, .Bottom = 20}));
  // The panel is half the screen's size, so 48, 10, 88 and 20 pixels become 24, 5, 44 and 10
  // units.
  EXPECT_EQ(SafeArea::Edges(SafeWithin(48, 10, 88, 20), kScreen, kScreen / 2.f),
            (Insets{.Left = 24, .Top = 5, .Right = 44, .Bottom = 10}));
  // A safe area that pokes out of the screen keeps nothing clear there.
  EXPECT_EQ(SafeArea::Edges({-5, -5, 1400, 900}, kScreen, kScreen), Insets{});
  // A screen without a positive width and height has no scale to convert by, so it gives no
  // insets.
  for (const Vec2 empty : {Vec2{0, 840}, Vec2{1344, 0}, Vec2{0, 0}, Vec2{-1, 840}})
    EXPECT_EQ(SafeArea::Edges(SafeWithin(48, 10, 0, 20), empty, kScreen), Insets{});
}

TEST(SafeAreaEdges, EachCutoutFlagsItsNearestEdgeWithTiesToTheLeftThenTopThenRight) {
  const std::vector<Rect> none;
  EXPECT_EQ(SafeArea::CutoutEdges(none, kScreen), Sides{});
  // The gap to the left is 0, against 380 above, 380 below and 1296 to the right.
  const std::vector<Rect> camera{{0, 380, 48, 80}};
  EXPECT_EQ(SafeArea::CutoutEdges(camera, kScreen), (Sides{.Left = true}));
  // The first touches the right edge, as 1300 + 44 = 1344, and the second the bottom, as its y is
  // 0. Each adds its own flag.
  const std::vector<Rect> both{{1300, 380, 44, 80}, {600, 0, 140, 30}};
  EXPECT_EQ(SafeArea::CutoutEdges(both, kScreen), (Sides{.Right = true, .Bottom = true}));
  // All four gaps are 370, so the left wins the tie.
  const std::vector<Rect> middle{{370, 370, 100, 100}};
  EXPECT_EQ(SafeArea::CutoutEdges(middle, {840, 840}), (Sides{.Left = true}));
  // Right and top are both touched, as 1244 + 100 = 1344 and 740 + 100 = 840. The top comes before
  // the right.
  const std::vector<Rect> topRight{{1244, 740, 100, 100}};
  EXPECT_EQ(SafeArea::CutoutEdges(topRight, kScreen), (Sides{.Top = true}));
  const std::vector<Rect> bottomRight{{1244, 0, 100, 100}};
  EXPECT_EQ(SafeArea::CutoutEdges(bottomRight, kScreen), (Sides{.Right = true}));
}

TEST_F(SafeAreaTest, NoInsetsLeaveAnUnkeptRootAloneButZeroTheBordersOfAKeptOne) {
  SafeArea::Keep(&Root(), SafeWithin(0, 0, 0, 0), kScreen, {});
  EXPECT_EQ(Border(Root(), style::BorderLeftWidth), std::nullopt);
  EXPECT_EQ(Border(Root(), style::BorderTopWidth), std::nullopt);
  EXPECT_TRUE(Root().Children().empty());

  SafeArea::Keep(&Root(), SafeWithin(30, 0, 0, 0), kScreen, {});
  EXPECT_EQ(Border(Root(), style::BorderLeftWidth), 30);
  EXPECT_EQ(Alpha(Root(), style::BorderLeftColor), 0);
  // The 30 from the call before has to be overwritten with 0, or the root would stay indented
  // after the inset is gone.
  SafeArea::Keep(&Root(), SafeWithin(0, 0, 0, 0), kScreen, {});
  EXPECT_EQ(Border(Root(), style::BorderLeftWidth), 0);
  EXPECT_EQ(Border(Root(), style::BorderBottomWidth), 0);
}

TEST_F(SafeAreaTest, NothingIsKeptBeforeThePanelIsLaidOut) {
  // This panel has not been updated yet, so its root has no layout to measure against.
  ui::Panel fresh;
  SafeArea::Keep(&fresh.Root(), SafeWithin(30, 0, 0, 0), kScreen, {});
  EXPECT_EQ(Border(fresh.Root(), style::BorderLeftWidth), std::nullopt);
  SafeArea::Keep(nullptr, SafeWithin(30, 0, 0, 0), kScreen, {});
  // An element outside any panel is left untouched as well.
  const ui::Ref<> loose = ui::Make();
  SafeArea::Keep(loose.get(), SafeWithin(30, 0, 0, 0), kScreen, {});
  EXPECT_EQ(Border(*loose, style::BorderLeftWidth), std::nullopt);
}

TEST_F(SafeAreaTest, ANotchAtTheTopPaintsThatBorderBlackWithoutAStrip) {
  // The notch reaches the top edge, as 800 + 40 = 840.
  const std::vector<Rect> notch{{600, 800, 144, 40}};
  SafeArea::Keep(&Root(), SafeWithin(0, 40, 0, 0), kScreen, notch);
  EXPECT_EQ(Border(Root(), style::BorderTopWidth), 40);
  EXPECT_EQ(Alpha(Root(), style::BorderTopColor), 1);
  EXPECT_EQ(Alpha(Root(), style::BorderLeftColor), 0);
  EXPECT_EQ(Alpha(Root(), style::BorderBottomColor), 0);
  EXPECT_EQ(Strip("left"), nullptr);
  EXPECT_EQ(Strip("right"), nullptr);
  // The only inset lies on the side painted black, and a painted side does not count as clear.
  EXPECT_EQ(SafeArea::ClearInsets(&Root()), Insets{});
}

TEST_F(SafeAreaTest, ASidewaysPhoneShowsAStripOverItsCameraSideThatFollowsATurn) {
  const ui::Ref<> content = ui::Make();
  content->Style().Set(style::FlexGrow, 1);
  Root().Add(content);
  const std::vector<Rect> cameraLeft{{0, 380, 60, 80}};
  SafeArea::Keep(&Root(), SafeWithin(60, 10, 0, 20), kScreen, cameraLeft);

  const ui::Ref<> left = Strip("left");
  ASSERT_NE(left, nullptr);
  EXPECT_TRUE(left->IsShown());
  // The strip lies in front of the content, so it must let the pointer through.
  EXPECT_EQ(left->Picking(), ui::Picking::Ignore);
  EXPECT_EQ(Points(*left, style::Width), 60);
  // Offsets count from inside the root's borders, so negative ones pull the strip back over them.
  // It starts at x = 60 - 60 = 0 and is 810 + 10 + 20 = 840 high.
  EXPECT_EQ(Points(*left, style::Left), -60);
  EXPECT_EQ(Points(*left, style::Top), -10);
  EXPECT_EQ(Points(*left, style::Bottom), -20);
  // The last child is drawn over its siblings.
  EXPECT_EQ(Root().Children().back(), left);
  EXPECT_EQ(Alpha(Root(), style::BorderLeftColor), 1);
  EXPECT_EQ(SafeArea::ClearInsets(&Root()),
            (Insets{.Left = 0, .Top = 10, .Right = 0, .Bottom = 20}));

  panel.Update();
  EXPECT_EQ(content->Layout().X, 60);
  EXPECT_EQ(content->Layout().Y, 10);
  EXPECT_EQ(content->Layout().Height, 810);
  EXPECT_EQ(left->Layout().X, 0);
  EXPECT_EQ(left->Layout().Y, 0);
  EXPECT_EQ(left->Layout().Height, 840);

  // Turned over, the camera is on the right; the strip comes back to the front of the root.
  Root().Add(ui::Make());
  const std::vector<Rect> cameraRight{{1284, 380, 60, 80}};
  SafeArea::Keep(&Root(), SafeWithin(0, 20, 60, 10), kScreen, cameraRight);
  // The strip of the former side is hidden and stays a child of the root.
  EXPECT_FALSE(left->IsShown());
  const ui::Ref<> right = Strip("right");
  ASSERT_NE(right, nullptr);
  EXPECT_TRUE(right->IsShown());
  EXPECT_EQ(Points(*right, style::Right), -60);
  EXPECT_EQ(Points(*right, style::Top), -20);
  EXPECT_EQ(Root().Children().back(), right);
  EXPECT_EQ(Alpha(Root(), style::BorderLeftColor), 0);
  EXPECT_EQ(Alpha(Root(), style::BorderRightColor), 1);
  EXPECT_EQ(SafeArea::ClearInsets(&Root()),
            (Insets{.Left = 0, .Top = 20, .Right = 0, .Bottom = 10}));

  // Repeating the same call adds no second strip. The four children are the content, the left
  // strip, the element added since and the right strip.
  SafeArea::Keep(&Root(), SafeWithin(0, 20, 60, 10), kScreen, cameraRight);
  EXPECT_EQ(Root().Children().size(), 4u);
}

TEST_F(SafeAreaTest, ABackdropBleedsOverTheClearInsetsDownwardsOnlyWhenAsked) {
  const ui::Ref<> ground = ui::Make();
  const ui::Ref<> band = ui::Make();
  // Nothing has been kept clear yet, so no offset is written.
  SafeArea::Bleed(&Root(), ground.get(), true);
  EXPECT_EQ(ground->Style().Get(style::Left), std::nullopt);

  SafeArea::Keep(&Root(), SafeWithin(48, 10, 88, 20), kScreen, {});
  SafeArea::Bleed(&Root(), ground.get(), true);
  // Without the downward flag only the left and right offsets are set, and top and bottom stay
  // with the sheets.
  SafeArea::Bleed(&Root(), band.get(), false);
  EXPECT_EQ(Points(*ground, style::Left), -48);
  EXPECT_EQ(Points(*ground, style::Right), -88);
  EXPECT_EQ(Points(*ground, style::Top), -10);
  EXPECT_EQ(Points(*ground, style::Bottom), -20);
  EXPECT_EQ(Points(*band, style::Left), -48);
  EXPECT_EQ(Points(*band, style::Right), -88);
  EXPECT_EQ(band->Style().Get(style::Top), std::nullopt);
  EXPECT_EQ(band->Style().Get(style::Bottom), std::nullopt);

  // With nothing left to keep clear, the offsets go back to the sheets.
  SafeArea::Keep(&Root(), SafeWithin(0, 0, 0, 0), kScreen, {});
  SafeArea::Bleed(&Root(), ground.get(), true);
  for (const auto offset : {style::Left, style::Right, style::Top, style::Bottom})
    EXPECT_EQ(ground->Style().Get(offset), std::nullopt);
  SafeArea::Bleed(&Root(), nullptr, true);
  // The band still carries -48 from above. A null root counts as nothing to keep clear, so that
  // offset is removed.
  SafeArea::Bleed(nullptr, band.get(), false);
  EXPECT_EQ(band->Style().Get(style::Left), std::nullopt);
}

TEST(SafeAreaFollow, KeepsTheRootAgainWhenThePhoneTurns) {
  DrivenClock clock;
  host::DeviceProfile phone = host::DeviceProfile::Of(host::Platform::Android);
  host::SimulatedDevice device(phone);
  ui::Panel panel{{.Mode = ui::ScaleMode::ConstantPixels}};
  int kept = 0;
  SafeArea::Follow(panel.Root(), [&](ui::Element&) { ++kept; });
  const auto frame = [&] {
    clock.Advance(Seconds{0.02});
    ui::UpdatePanels();
  };

  // The root can be kept only once it has a layout, so two frames pass before the first check.
  frame();
  frame();
  EXPECT_EQ(Border(panel.Root(), style::BorderLeftWidth), 48);
  EXPECT_EQ(Alpha(panel.Root(), style::BorderLeftColor), 1);
  // A frame in which the device has not changed must not call back again.
  frame();
  EXPECT_EQ(kept, 1);

  // The cutout now touches the right edge, as 1296 + 48 = 1344.
  phone.Insets = {.Right = 48};
  phone.Cutouts = {{1296, 286, 48, 48}};
  device.Change(phone);
  frame();
  EXPECT_EQ(kept, 2);
  EXPECT_EQ(Border(panel.Root(), style::BorderLeftWidth), 0);
  EXPECT_EQ(Border(panel.Root(), style::BorderRightWidth), 48);
  EXPECT_EQ(Alpha(panel.Root(), style::BorderRightColor), 1);
}

}  // namespace
}  // namespace quennath::presentation
