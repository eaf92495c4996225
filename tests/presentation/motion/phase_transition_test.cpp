/*
 * Drives a PhaseTransition over two labels in a strip and checks the classes, ghost labels and
 * inline sizes it leaves on them. The fixture lays out a panel first and then binds the transition
 * to its elements; a test calls Show or Fit and reads the result. Timed effects need Wait, and the
 * waits add up along a test. Tests that compute a fitted size measure the text before fitting,
 * while the label still has the sheet's type size.
 */
#include "presentation/motion/phase_transition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/clock.h"
#include "platform/ui/panel.h"
#include "platform/ui/scheduler.h"
#include "platform/ui/style_sheet.h"

namespace quennath::presentation {
namespace {

using P = PhaseTransition;

class Strip : public testing::Test {
 protected:
  Strip() {
    panel.Root().AddSheet(
        ui::StyleSheet::Parse(".strip { flex-direction: row; } .phase { font-size: 20px; }"
                              ".duel-phase--ghost { position: absolute; }",
                              "strip.css"));
    strip->AddClass("strip");
    phase->AddClass("phase");
    phase->AddClass("t-display");
    sheen->SetName(P::SheenName);
    flare->SetName(P::FlareName);
    strip->Add(sheen);
    strip->Add(flare);
    strip->Add(turn);
    strip->Add(phase);
    panel.Root().Add(strip);
    // The tree is updated before the transition is bound, so a test starts from elements that
    // already carry the sheet's styles.
    panel.Update();
    made.emplace(strip, phase, turn);
  }

  /// Runs the strip's schedulers `ms` milliseconds on.
  void Wait(int ms) {
    // The clock has to move first, or the timers that fall due within `ms` would not run; the
    // update then brings the styles up to what they changed.
    clock.Advance(Seconds{ms / 1000.0});
    ui::RunDueTimers();
    panel.Update();
  }

  int Ghosts() const {
    int ghosts = 0;
    for (const ui::Ref<>& child : strip->Children()) ghosts += child->HasClass(P::GhostClass);
    return ghosts;
  }

  // Declared first, so it is built before the panel and the elements and destroyed after them.
  DrivenClock clock;
  ui::Panel panel{{.Mode = ui::ScaleMode::ConstantPixels}};
  ui::Ref<> strip = ui::Make<ui::Element>();
  ui::Ref<> sheen = ui::Make<ui::Element>();
  ui::Ref<> flare = ui::Make<ui::Element>();
  ui::Ref<ui::Label> phase = ui::Make<ui::Label>();
  ui::Ref<ui::Label> turn = ui::Make<ui::Label>();
  std::optional<PhaseTransition> made;
  // Bound to the object inside `made`. The constructor's second emplace builds the real transition
  // in the same storage, so this reference then names that one.
  PhaseTransition& transition = made.emplace(nullptr, nullptr, nullptr);
};

TEST_F(Strip, TheFirstShowingLetsThePhaseArriveWithNoGhostSweepOrNewTurn) {
  transition.Show("ACTION", "TURN 1");
  EXPECT_EQ(phase->Text(), "ACTION");
  EXPECT_TRUE(phase->HasClass(P::ArrivingClass));
  EXPECT_FALSE(turn->HasClass(P::NewTurnClass));
  EXPECT_EQ(Ghosts(), 0);
  Wait(20);
  EXPECT_FALSE(phase->HasClass(P::ArrivingClass));
  EXPECT_FALSE(sheen->HasClass(P::SweepClass));
}

TEST_F(Strip, ANewPhaseLeavesAGhostAndSweepsTheStripOnItsTimes) {
  transition.Show("ACTION", "TURN 1");
  Wait(20);
  // Counted from this call, the checks fall at 20, 300, 550 and 1200 ms: ghost leaving and sweep
  // running, ghost gone, sheen fading, sheen bare again.
  transition.Show("BATTLE", "TURN 1");
  ASSERT_EQ(Ghosts(), 1);
  const ui::Ref<> ghost = strip->Children().back();
  EXPECT_EQ(static_cast<ui::Label&>(*ghost).Text(), "ACTION");
  EXPECT_TRUE(ghost->HasClass("phase"));
  EXPECT_FALSE(ghost->HasClass(P::ArrivingClass));
  EXPECT_EQ(ghost->Picking(), ui::Picking::Ignore);
  Wait(20);
  EXPECT_TRUE(ghost->HasClass(P::LeavingClass));
  EXPECT_TRUE(sheen->HasClass(P::SweepClass));
  EXPECT_TRUE(flare->HasClass(P::BurstClass));
  Wait(280);
  EXPECT_EQ(Ghosts(), 0);
  Wait(250);
  EXPECT_TRUE(sheen->HasClass(P::FadeClass));
  Wait(650);
  EXPECT_FALSE(sheen->HasClass(P::SweepClass));
  EXPECT_FALSE(sheen->HasClass(P::FadeClass));
}

TEST_F(Strip, ANewTurnInTheSamePhaseIsMarkedNewForAMoment) {
  transition.Show("ACTION", "TURN 1");
  transition.Show("ACTION", "TURN 2");
  EXPECT_TRUE(turn->HasClass(P::NewTurnClass));
  EXPECT_TRUE(turn->HasClass(P::ArrivingClass));
  EXPECT_EQ(Ghosts(), 0);
  // The mark still stands 880 ms after the second showing and is gone at 910, so its end lies
  // between the two.
  Wait(880);
  EXPECT_TRUE(turn->HasClass(P::NewTurnClass));
  Wait(30);
  EXPECT_FALSE(turn->HasClass(P::NewTurnClass));
}

TEST_F(Strip, AnEmptyPhaseNameWritesTheTextsAndAnimatesNothing) {
  transition.Show("ACTION", "TURN 1");
  Wait(20);
  transition.Show("", "TURN 2");
  EXPECT_EQ(turn->Text(), "TURN 2");
  EXPECT_FALSE(turn->HasClass(P::NewTurnClass));
  EXPECT_EQ(Ghosts(), 0);
}

TEST_F(Strip, AWideNameShrinksTheTypeAndTheLabelIsHeldToTheWidest) {
  PhaseTransition narrow(strip, phase, turn, 20);
  const std::vector<std::string> names{"DRAW", "THE LONGEST PHASE"};
  // Measured before Fit writes a smaller inline size, so this is the width at 20px.
  const float widest = phase->MeasureText("THE LONGEST PHASE").x;
  ASSERT_GT(widest, 20);
  narrow.Fit(names);
  const auto size = phase->Style().Get(ui::style::FontSize);
  ASSERT_TRUE(size);
  // The type shrinks by limit over width and is rounded down: a text 160 wide would give 20 * 20 /
  // 160 = 2.5, so 2. The label is then held 2 above the limit of 20.
  EXPECT_EQ(*size, std::floor(20 * 20 / widest));
  EXPECT_EQ(phase->Style().Get(ui::style::MinWidth), ui::Length(22));
}

TEST_F(Strip, NewNamesAreMeasuredInTheSheetsSizeNotInOneShrunkBefore) {
  PhaseTransition narrow(strip, phase, turn, 20);
  const float wider = phase->MeasureText("THE LONGEST PHASE OF ALL").x;
  const std::vector<std::string> first{"THE LONGEST PHASE"};
  narrow.Fit(first);
  const std::vector<std::string> second{"THE LONGEST PHASE OF ALL"};
  narrow.Fit(second);
  EXPECT_EQ(phase->Style().Get(ui::style::FontSize), std::floor(20 * 20 / wider));
}

TEST_F(Strip, NamesThatCannotBeMeasuredLeaveTheShrunkLabelAsItWas) {
  PhaseTransition narrow(strip, phase, turn, 20);
  const std::vector<std::string> names{"THE LONGEST PHASE"};
  narrow.Fit(names);
  const auto shrunk = phase->Style().Get(ui::style::FontSize);
  ASSERT_TRUE(shrunk);
  const std::vector<std::string> empty{"", ""};
  narrow.Fit(empty);
  EXPECT_EQ(phase->Style().Get(ui::style::FontSize), shrunk);
}

TEST_F(Strip, TheSameNamesAreMeasuredOnce) {
  const std::vector<std::string> names{"DRAW", "ACTION"};
  transition.Fit(names);
  const auto fitted = phase->Style().Get(ui::style::MinWidth);
  ASSERT_TRUE(fitted);
  // Cleared by hand, so that a second measurement would show itself by writing the width again.
  phase->Style().Clear(ui::style::MinWidth);
  transition.Fit(names);
  EXPECT_EQ(phase->Style().Get(ui::style::MinWidth), std::nullopt);
  // Nothing measures in a list of empty names, so nothing is remembered or written.
  const std::vector<std::string> empty{"", ""};
  transition.Fit(empty);
  EXPECT_EQ(phase->Style().Get(ui::style::MinWidth), std::nullopt);
}

}  // namespace
}  // namespace quennath::presentation
