/*
 * Drives KeyboardLift frame by frame against a fake on-screen keyboard and checks how far it
 * raises a touch root so that the focused field stays visible. The tests set the share of the
 * screen that the keyboard covers, focus or blur the field, then step frames that move the clock,
 * lay out, run timers and hand the lift its frame time. The expected numbers follow from the
 * fixture's geometry: a field at 300 to 330 under a share of 0.6 wants 330 + 12 - 160 = 182,
 * approached at 40 units a frame.
 */
#include "menus/kit/keyboard_lift.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string_view>

#include "core/clock.h"
#include "fake_keyboard.h"
#include "menus/kit/phone_typing.h"
#include "platform/ui/panel.h"
#include "platform/ui/scheduler.h"

namespace quennath::menus {
namespace {

constexpr std::array<std::string_view, 1> kGrounds{"menu-ground"};

/// A touch root of 800 by 400 units whose top 20 are the safe area's, with one registered field.
class Lift : public testing::Test {
 protected:
  void SetUp() override {
    PhoneTyping::SetKeyboard(keyboard);
    root().AddClass("touch");
    root().Style().Set(ui::style::Width, ui::Length(800));
    root().Style().Set(ui::style::Height, ui::Length(400));
    root().Style().Set(ui::style::BorderTopWidth, 20.f);
    PhoneTyping::Field(field.get(), host::KeyboardKind::Default, [this] { ++done; });
    root().Add(field);
    Place(*field, 300, 30);
  }
  // The keyboard is set through a static call, so it would outlast the test that set it if it were
  // not taken back here.
  void TearDown() override { PhoneTyping::SetKeyboard(nullptr); }

  ui::Element& root() { return panel.Root(); }
  void Place(ui::Element& element, float top, float height) {
    auto& style = element.Style();
    style.Set(ui::style::Position, ui::Position::Absolute);
    style.Set(ui::style::Left, ui::Length(100));
    style.Set(ui::style::Top, ui::Length(top - 20));  // below the border
    style.Set(ui::style::Width, ui::Length(200));
    style.Set(ui::style::Height, ui::Length(height));
    panel.Update();
  }
  /// Frames of a sixtieth of a second, on the clock too.
  void Frames(int count) {
    for (int frame = 0; frame < count; ++frame) {
      // The clock moves before the timers run, so an action that falls due in this frame also runs
      // in it. The lift comes last and sees the new layout and whatever the timers changed.
      clock.Advance(Seconds{1.0 / 60});
      panel.Update();
      ui::RunDueTimers();
      lift.Keep(&root(), 1.f / 60);
    }
  }
  static std::optional<ui::LengthPair> Shift(const ui::Element& element) {
    return element.Style().Get(ui::style::Translate);
  }
  /// How far its inline translate moves it down; none without one.
  static std::optional<float> Down(const ui::Element& element) {
    const std::optional<ui::LengthPair> shift = Shift(element);
    if (!shift) return std::nullopt;
    // The lift is vertical only, so a sideways part fails the test here, whichever test asked.
    EXPECT_EQ(shift->X, ui::Length(0));
    return shift->Y.Value;
  }

  DrivenClock clock;
  std::shared_ptr<FakeKeyboard> keyboard = std::make_shared<FakeKeyboard>();
  ui::Panel panel{{.Mode = ui::ScaleMode::ConstantPixels}};
  ui::Ref<ui::TextField> field = ui::Make<ui::TextField>();
  KeyboardLift lift{kGrounds};
  int done = 0;
};

TEST_F(Lift, TheShiftStopsWithTheFieldTwelveBelowTheRootsTopAndAtTheKeyboardsHeight) {
  struct Case {
    float Top, Height, Share, Lifted, Shift;
  };
  const Case cases[] = {
      // Clear of a low keyboard: 130 + 12 is above 200.
      {100, 30, 0.5f, 0, 0},
      // Needs 70 + 12 - 40 = 42, but its top may rise only to 12 below the border: 40 - 20 - 12.
      {40, 30, 0.9f, 0, 8},
      // Needs 390 + 12 - 280 = 122, more than the keyboard's own 120.
      {200, 190, 0.3f, 0, 120},
      // Already shifted by 50, the field is where it would stand at 350 to 380: 380 + 12 - 200.
      {300, 30, 0.5f, 50, 192},
  };
  // Lift is a pure question here: nothing is raised, and the last argument only says how far the
  // root is taken to stand raised. It is added back to the field's place, or a field already
  // raised would seem to need less.
  for (const Case& c : cases) {
    Place(*field, c.Top, c.Height);
    EXPECT_FLOAT_EQ(KeyboardLift::Lift(root(), *field, c.Share, c.Lifted), c.Shift)
        << "a field at " << c.Top << " under " << c.Share;
  }
}

TEST_F(Lift, AKeptElementCountsOnlyWhileItIsShown) {
  auto wrapper = ui::Make();
  auto kept = ui::Make();
  wrapper->Add(kept);
  root().Add(wrapper);
  PhoneTyping::Field(field.get(), host::KeyboardKind::Default, {}, kept.get());
  Place(*field, 100, 30);
  Place(*kept, 150, 40);
  // The kept element's bottom, 190 + 12, against the keyboard's top at 160.
  EXPECT_FLOAT_EQ(KeyboardLift::Lift(root(), *field, 0.6f, 0), 42);
  // With the kept element gone, the field's own bottom counts: 130 + 12 = 142 is above the
  // keyboard's top at 160.
  wrapper->SetShown(false);
  panel.Update();
  EXPECT_FLOAT_EQ(KeyboardLift::Lift(root(), *field, 0.6f, 0), 0)
      << "hidden above it, it does not count";
  // Shown again, so that only the removal below can explain the 0.
  wrapper->SetShown(true);
  panel.Update();
  kept->RemoveFromParent();
  EXPECT_FLOAT_EQ(KeyboardLift::Lift(root(), *field, 0.6f, 0), 0) << "nor out of the panel";
}

TEST_F(Lift, ADoneKeyThatTakesTheFocusAwayKeepsTheShiftUntilItsMoveEnds) {
  field->Focus();
  keyboard->covered = 0.6f;
  Frames(10);
  // 330 + 12 - 160.
  ASSERT_FLOAT_EQ(lift.Lifted(), 182);

  keyboard->status = host::KeyboardStatus::Done;
  Frames(1);
  // The fake would report Done on each later frame too. With the coverage also at 0, only the
  // running move is left to hold the shift.
  keyboard->status.reset();
  keyboard->covered = 0;
  field->Blur();
  // 27 frames are 0.45 s: past the 0.4 s of the done action, short of the 0.5 s at which the move
  // ends. Four more make 0.52 s.
  Frames(27);
  EXPECT_EQ(done, 1) << "the done action ran after 0.4 s";
  EXPECT_FLOAT_EQ(lift.Lifted(), 182) << "the move still runs";
  Frames(4);
  EXPECT_LT(lift.Lifted(), 182) << "once the move ended, the shift falls";
  Frames(10);
  EXPECT_EQ(lift.Lifted(), 0);
  EXPECT_FALSE(Shift(root()));
}

TEST_F(Lift, AFieldThatLosesTheFocusWithoutDoneLetsTheShiftFallAtOnce) {
  field->Focus();
  keyboard->covered = 0.6f;
  Frames(10);
  ASSERT_FLOAT_EQ(lift.Lifted(), 182);
  field->Blur();
  keyboard->covered = 0;
  // One frame takes 40 off: 182 - 40 = 142. No wait applies, because no Done was read and no field
  // holds the focus.
  Frames(1);
  EXPECT_FLOAT_EQ(lift.Lifted(), 142);
  EXPECT_EQ(done, 0);
}

TEST_F(Lift, AFocusedFieldKeepsItsShiftThroughHalfASecondWithoutCoverage) {
  field->Focus();
  keyboard->covered = 0.6f;
  Frames(10);
  ASSERT_FLOAT_EQ(lift.Lifted(), 182);
  // Some keyboards report nothing for a few frames while they change their layout.
  keyboard->covered = 0;
  // The wait is half a second, or 30 frames: 24 stay inside it and 31 are past it. The fall then
  // needs five frames, as 182 / 40 is 4.55.
  Frames(24);
  EXPECT_FLOAT_EQ(lift.Lifted(), 182) << "0.4 s without coverage";
  Frames(7);
  EXPECT_LT(lift.Lifted(), 182) << "past 0.5 s the shift falls";
  Frames(5);
  EXPECT_EQ(lift.Lifted(), 0);
  EXPECT_FALSE(Shift(root()));
}

TEST_F(Lift, ARootThatIsNoLongerUnderATouchLayoutFallsBackToNoShift) {
  field->Focus();
  keyboard->covered = 0.6f;
  Frames(10);
  ASSERT_GT(lift.Lifted(), 0);
  // Up is negative in a translate. A missing translate reads as 0 and fails as well.
  ASSERT_FLOAT_EQ(Down(root()).value_or(0), -182);
  root().RemoveClass("touch");
  Frames(1);
  EXPECT_FLOAT_EQ(lift.Lifted(), 142) << "at its speed";
  // The remaining 142 goes 102, 62, 22, 0. At 0 the inline translate is removed, not written as
  // zero.
  Frames(4);
  EXPECT_EQ(lift.Lifted(), 0);
  EXPECT_FALSE(Shift(root()));
}

TEST_F(Lift, BackgroundsAndCutoutStripsStayPutAndANestedBackgroundIsCarriedByItsOwn) {
  auto outer = ui::Make();
  outer->AddClass("menu-ground");
  auto inner = ui::Make();
  inner->AddClass("menu-ground");
  outer->Add(inner);
  auto strip = ui::Make();
  strip->SetName("cutout-strip-left");
  root().Add(outer);
  root().Add(strip);

  // Steady moves the backgrounds down by as much as the root is raised, so that they seem to stand
  // still. The inner one gets nothing of its own: it already moves with the outer, and a second 30
  // would put it 30 too low.
  lift.Steady(root(), 30);
  EXPECT_FLOAT_EQ(Down(*outer).value_or(0), 30);
  EXPECT_FLOAT_EQ(Down(*strip).value_or(0), 30);
  EXPECT_FALSE(Shift(*inner));
  lift.Steady(root(), 0);
  EXPECT_FALSE(Shift(*outer));
  EXPECT_FALSE(Shift(*strip));

  field->Focus();
  keyboard->covered = 0.6f;
  Frames(10);
  EXPECT_FLOAT_EQ(Down(*outer).value_or(0), 182);
  // A background made while the root stands raised is lowered on the next frame.
  auto late = ui::Make();
  late->AddClass("menu-ground");
  root().Add(late);
  Frames(1);
  EXPECT_FLOAT_EQ(Down(*late).value_or(0), 182);
  EXPECT_FALSE(Shift(*inner));
}

}  // namespace
}  // namespace quennath::menus
