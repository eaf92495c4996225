/*
 * Puts a ring element with a seconds label in a real panel, drives them through RopeRing and reads
 * back the painted arc, the label text and the display style. The arc's size and colour come from
 * the style sheet, while its sweep comes from the seconds shown out of 300. Painting is read after
 * a panel update, whereas text, classes and display are read straight from the elements.
 */
#include "presentation/motion/rope_ring.h"

#include <gtest/gtest.h>

#include <numbers>

#include "core/errors.h"
#include "paint_probe.h"
#include "platform/ui/panel.h"
#include "platform/ui/style_sheet.h"

namespace quennath::presentation {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

class Rope : public testing::Test {
 protected:
  Rope() {
    // .thin and .narrow are worn together with .ring, and the tests count on their values
    // prevailing over its own.
    panel.Root().AddSheet(ui::StyleSheet::Parse(
        ".ring { width: 80px; height: 80px; border-top-width: 6px; color: #ff8c00; }"
        ".thin { border-top-width: 0; } .narrow { width: 0.5px; }",
        "rope.css"));
    ring->AddClass("ring");
    ring->Add(seconds);
    panel.Root().Add(ring);
  }

  std::vector<ui::detail::ArcMark> Arcs() {
    // The update has to come first, so that class changes made by a test are in the style and
    // layout before the marks are read.
    panel.Update();
    return MarksOf<ui::detail::ArcMark>(Painted(*ring));
  }

  ui::Panel panel{{.Mode = ui::ScaleMode::ConstantPixels}};
  ui::Ref<> ring = ui::Make<ui::Element>();
  ui::Ref<ui::Label> seconds = ui::Make<ui::Label>();
  // Declared last because it is built from the two elements above. It is also built before the
  // fixture's constructor body runs, so the ring has neither its class nor its parent at that
  // moment.
  RopeRing rope{ring, seconds};
};

TEST_F(Rope, TheArcRunsClockwiseFromTwelveForTheShareOfFiveMinutesLeft) {
  // Half of 300 seconds is half a turn: from -pi/2, adding 0.5 * 2pi gives pi/2.
  rope.Show(150);
  auto arcs = Arcs();
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_FLOAT_EQ(arcs[0].From, -kPi / 2);
  EXPECT_FLOAT_EQ(arcs[0].To, kPi / 2);
  // The radius runs to the middle of the stroke: half of 80 less half of the 6 px border, 40 - 3 =
  // 37.
  EXPECT_FLOAT_EQ(arcs[0].Radius, 37);
  EXPECT_FLOAT_EQ(arcs[0].Width, 6);
  EXPECT_EQ(arcs[0].Center, Vec2(40, 40));
  EXPECT_EQ(arcs[0].Tint, Color::FromHex(0xff8c00));
  EXPECT_EQ(seconds->Text(), "150");

  // More than five minutes is held at a full turn, -pi/2 + 2pi = 1.5pi, and does not wrap round.
  rope.Show(400);
  arcs = Arcs();
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_FLOAT_EQ(arcs[0].To, 1.5f * kPi);
  EXPECT_FLOAT_EQ(rope.Fraction(), 1);
}

TEST_F(Rope, NoTimeLeftNoBorderOrNoWidthDrawsNothing) {
  rope.Show(0);
  EXPECT_EQ(seconds->Text(), "0");
  EXPECT_TRUE(Arcs().empty());
  // Sixty seconds would draw a fifth of a turn, so an empty result now comes from the border or
  // the width.
  rope.Show(60);
  ring->AddClass("thin");
  EXPECT_TRUE(Arcs().empty());
  ring->RemoveClass("thin");
  ring->AddClass("narrow");
  EXPECT_TRUE(Arcs().empty());
}

TEST_F(Rope, ItStartsHiddenAndHidesAgainWithoutAValue) {
  EXPECT_EQ(ring->Style().Get(ui::style::Display), ui::Display::None);
  rope.Show(12.5);
  EXPECT_EQ(ring->Style().Get(ui::style::Display), ui::Display::Flex);
  // No value is not the same as zero: the label is emptied here, while Show(0) writes "0".
  rope.Show(std::nullopt);
  EXPECT_EQ(ring->Style().Get(ui::style::Display), ui::Display::None);
  EXPECT_EQ(seconds->Text(), "");
  EXPECT_EQ(rope.Fraction(), 0);
}

TEST_F(Rope, TheSameSecondsAgainNeitherRewritesNorRepaints) {
  rope.Show(42);
  const unsigned painted = ring->PaintRevision();
  rope.Show(42);
  EXPECT_EQ(ring->PaintRevision(), painted);
  // 41.9 still reads "42" after rounding up, but the arc is a little shorter and has to be painted
  // again.
  rope.Show(41.9);
  EXPECT_NE(ring->PaintRevision(), painted);
  EXPECT_EQ(seconds->Text(), "42");
}

TEST(RopeRingWords, SecondsAreRoundedUpAndNeverNegative) {
  EXPECT_EQ(RopeRing::Said(4.2), "5");
  EXPECT_EQ(RopeRing::Said(0.2), "1");
  EXPECT_EQ(RopeRing::Said(0), "0");
  EXPECT_EQ(RopeRing::Said(-3), "0");
  EXPECT_EQ(RopeRing::Said(300), "300");
}

TEST(RopeRingParts, BothElementsAreRequired) {
  try {
    RopeRing rope(nullptr, ui::Make<ui::Label>());
    // FAIL leaves the test at once, so the second constructor is tried only after the first has
    // thrown.
    FAIL();
  } catch (const ArgumentError& error) {
    EXPECT_EQ(error.Parameter(), "ring");
  }
  try {
    RopeRing rope(ui::Make<ui::Element>(), nullptr);
    FAIL();
  } catch (const ArgumentError& error) {
    EXPECT_EQ(error.Parameter(), "seconds");
  }
}

TEST_F(Rope, HoverAndCountToggleTheirClasses) {
  rope.Hover(true);
  rope.Count(true);
  EXPECT_TRUE(ring->HasClass(RopeRing::HoveredClass));
  EXPECT_TRUE(rope.Counted());
  rope.Hover(false);
  EXPECT_FALSE(rope.Hovered());
}

}  // namespace
}  // namespace quennath::presentation
