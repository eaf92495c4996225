/*
 * Checks how style changes run over time, on a clock that moves only when a test calls Wait. Begin
 * shows the first style, starts listening for end and cancel events, and then switches a class on,
 * which starts the transition. The tests read the resolved style at chosen moments and compare the
 * words collected from the events, in order. The easing curves are checked on their own at half
 * time.
 */
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/ui/styled_panel.h"

namespace quennath::ui {
namespace {

class StyleTransitions : public StyledPanel {
 protected:
  /// Shows "a" holding "b", and then gives "a" the class "on".
  void Begin(std::string_view css) {
    // Show updates the panel, so "a" has a first style to start from before the class changes it.
    Show(css, R"(<Element name="a"><Element name="b"/></Element>)");
    Named("a").On<TransitionEndEvent>([this] { heard += "end "; });
    Named("a").On<TransitionCancelEvent>([this] { heard += "cancel "; });
    Switch(true);
  }

  void Switch(bool on) {
    // The update follows at once so that the transition starts at the present clock time, before
    // the next Wait.
    Named("a").SetClass("on", on);
    panel.Update();
  }

  float Opacity() { return StyleOf("a").Opacity; }

  std::string heard;
};

constexpr std::string_view kFade = "#a { transition: opacity 1s linear } .on { opacity: 0 }";

TEST_F(StyleTransitions, WaitsItsDelayRunsAndEndsWithoutALayout) {
  Begin("#a { transition: opacity 1s linear 0.5s } .on { opacity: 0 }");
  const int relayouts = panel.Relayouts();
  // This uses up the delay exactly, so the value has not moved. A further 0.25 of the one second
  // run gives 0.75, and the last 0.75 brings it to 0.
  Wait(0.5);
  EXPECT_EQ(Opacity(), 1);
  Wait(0.25);
  EXPECT_NEAR(Opacity(), 0.75, 1e-4);
  EXPECT_EQ(heard, "");
  Wait(0.75);
  EXPECT_EQ(Opacity(), 0);
  EXPECT_EQ(heard, "end ");
  EXPECT_EQ(panel.Relayouts(), relayouts);
  EXPECT_EQ(RestylesOfUpdate(), 0);
}

TEST_F(StyleTransitions, AReversalTakesAsLongAsTheWayThere) {
  Begin(kFade);
  // The fade has come to 0.75 here, so the way back takes 0.25 seconds: halfway through it, at
  // 0.125, the value is 0.875. The last wait goes slightly past the end so that rounding cannot
  // leave it unfinished.
  Wait(0.25);
  Switch(false);
  Wait(0.125);
  EXPECT_NEAR(Opacity(), 0.875, 1e-3);
  Wait(0.126);
  EXPECT_EQ(heard, "cancel end ");
}

TEST_F(StyleTransitions, HidingCancelsAndShowingStartsNone) {
  Begin(kFade);
  Wait(0.5);
  panel.Root().SetShown(false);
  panel.Update();
  EXPECT_EQ(heard, "cancel ");

  panel.Root().SetShown(true);
  // The class goes in the same update that shows the element again, so the new value of 1 applies
  // at once and no further event is heard.
  Switch(false);
  EXPECT_EQ(Opacity(), 1);
  Wait(2);
  EXPECT_EQ(heard, "cancel ");
}

TEST_F(StyleTransitions, SwitchingThemOffInlineEndsTheWayAtOnce) {
  Begin(kFade);
  Named("a").Style().Set(style::Transition, {});
  panel.Update();
  EXPECT_EQ(Opacity(), 0);
  EXPECT_EQ(heard, "cancel ");
}

TEST_F(StyleTransitions, InlineValuesMoveTheLayoutButNotOnTheFirstStyle) {
  Show("#a { transition: all 1s linear; width: 100px; translate: 0 }", R"(<Element name="a"/>)");
  // The full width at once shows that the first style does not grow from an initial value.
  EXPECT_EQ(Named("a").Layout().Width, 100);
  Named("a").Style().Set(style::Width, 200);
  Named("a").Style().Set(style::Translate, {Length::Percent(100), 0});
  Named("a").Style().Set(style::Height, 40);
  panel.Update();
  Wait(0.5);
  const Rect shown = Named("a").WorldRect();
  // Halfway between 100 and 200 the width is 150, and halfway to 100% the shift is 50% of that
  // current width, 75.
  EXPECT_NEAR(shown.Width, 150, 0.01);
  EXPECT_NEAR(shown.X, 75, 0.01);
  EXPECT_EQ(shown.Height, 40) << "nothing lies between auto and a length";
}

TEST_F(StyleTransitions, InheritedValuesFollowWithoutLagging) {
  Begin("Element { transition: color 1s linear } .on { color: transparent }");
  Wait(0.5);
  // The fade towards transparent changes the alpha alone; the colour stays white. "b" has a
  // transition of its own for color, but must show the inherited value of the moment and not start
  // behind it.
  EXPECT_EQ(StyleOf("b").Color.WithAlpha(1), Color::White());
  EXPECT_NEAR(StyleOf("b").Color.A, 0.5, 1e-4);
  Wait(0.5);
  EXPECT_EQ(StyleOf("b").Color.A, 0);
}

TEST(Easings, FollowTheirCurves) {
  // Without points the curve is already 0.8024 of the way at half time; the second is the ease-in
  // of CSS.
  EXPECT_NEAR(Easing{}(0.5f), 0.8024, 1e-3);
  EXPECT_NEAR((Easing{{0.42f, 0}, {1, 1}})(0.5f), 0.3154, 1e-3);
}

}  // namespace
}  // namespace quennath::ui
