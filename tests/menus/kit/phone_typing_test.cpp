/*
 * Checks how fields of a form behave with an on-screen keyboard: what the Done key leads to, how a
 * finger focuses a field, which field counts as holding the focus, and what PlatformKeyboard
 * reports about a device. The form tests use a fake keyboard and a driven clock, since Done works
 * with delays: the field lets go, the next step runs about 0.4 s later, and the move counts as
 * over after 0.5 s. The PlatformKeyboard tests use simulated devices instead.
 */
#include "menus/kit/phone_typing.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "core/clock.h"
#include "core/errors.h"
#include "fake_keyboard.h"
#include "menus/kit/keyboard_lift.h"
#include "platform/host/game_activity_done.h"
#include "platform/host/input.h"
#include "platform/host/simulation.h"
#include "platform/host/text_entry.h"
#include "platform/ui/frame.h"
#include "platform/ui/panel.h"
#include "platform/ui/panel_input.h"
#include "platform/ui/scheduler.h"
#include "presentation/services/touch_layout.h"
#include "support/java/fake_java.h"
#include "support/java/game_activity_script.h"

namespace quennath::menus {
namespace {

/// Three fields of a form on a touch root of 800 by 400 units.
class Typing : public testing::Test {
 protected:
  void SetUp() override {
    PhoneTyping::SetKeyboard(keyboard);
    panel.Root().AddClass("touch");
    panel.Root().Style().Set(ui::style::Width, ui::Length(800));
    panel.Root().Style().Set(ui::style::Height, ui::Length(400));
    for (auto& field : fields) {
      field = ui::Make<ui::TextField>();
      field->Style().Set(ui::style::Height, ui::Length(30));
      panel.Root().Add(field);
    }
    // The order of the list is the order in which Done moves on. The last field has no next one,
    // so its Done submits.
    PhoneTyping::Form([this] { ++submitted; }, nullptr,
                      {{fields[0].get(), host::KeyboardKind::Default},
                       {fields[1].get(), host::KeyboardKind::EmailAddress},
                       {fields[2].get(), host::KeyboardKind::Default}});
    panel.Update();
  }
  void TearDown() override { PhoneTyping::SetKeyboard(nullptr); }

  /// The Done key on the focused field: the keyboard reads done, the field lets go.
  void Done(ui::TextField& field) {
    keyboard->status = host::KeyboardStatus::Done;
    // Done has to be noticed while the field still holds the focus; a blur alone means that the
    // keyboard was merely closed. The status is then cleared so that a later look does not find
    // the same press again.
    PhoneTyping::Watch(&panel);
    keyboard->status.reset();
    field.Blur();
  }
  /// A finger's event at a panel point, dispatched as the frame loop does.
  void Finger(host::PointerPhase phase, Vec2 at, int id = 1) {
    host::Input::Inject(host::PointerInput{.Phase = phase,
                                           .Id = id,
                                           .Type = host::PointerType::Touch,
                                           .Button = phase == host::PointerPhase::Move
                                                         ? host::PointerButton::None
                                                         : host::PointerButton::Primary,
                                           .Position = panel.ToScreen(at)});
    host::Input::Pump();
    // Injected events reach the panel only after they have been pumped and dispatched. The update
    // after that lets the test check the result at once.
    ui::DispatchInput(host::Input::Events());
    panel.Update();
  }
  Vec2 Middle(int field) { return fields[field]->WorldRect().Center(); }
  void Pass(double seconds) {
    // The clock goes first: timers are compared with it, so running them earlier would find
    // nothing due.
    clock.Advance(Seconds{seconds});
    panel.Update();
    ui::RunDueTimers();
  }

  DrivenClock clock;
  std::shared_ptr<FakeKeyboard> keyboard = std::make_shared<FakeKeyboard>();
  ui::Panel panel{{.Mode = ui::ScaleMode::ConstantPixels}};
  ui::Ref<ui::TextField> fields[3];
  int submitted = 0;
};

TEST_F(Typing, DoneMovesOnAfterTheKeyboardSettlesAndSubmitsFromTheLastField) {
  EXPECT_EQ(fields[1]->Keyboard().Keyboard, host::KeyboardKind::EmailAddress);
  EXPECT_FALSE(fields[1]->Keyboard().Autocorrect);
  fields[0]->Focus();
  EXPECT_EQ(PhoneTyping::Holding(&panel), fields[0].get());
  Done(*fields[0]);
  EXPECT_TRUE(PhoneTyping::Moving());
  Pass(0.3);
  EXPECT_FALSE(fields[1]->HasFocus()) << "the next field waits for the keyboard to close";
  // This makes 0.45 s, past the 0.4 s after which the next field is focused but within the 0.5 s
  // of the move. The next 0.1 s ends it.
  Pass(0.15);
  EXPECT_TRUE(fields[1]->HasFocus());
  EXPECT_TRUE(PhoneTyping::Moving());
  Pass(0.1);
  EXPECT_FALSE(PhoneTyping::Moving()) << "half a second after the focus left";

  fields[2]->Focus();
  Done(*fields[2]);
  Pass(0.45);
  EXPECT_EQ(submitted, 1);
}

TEST_F(Typing, ClosingTheKeyboardWithoutDoneRunsNothingAndAHiddenNextFieldIsLeftAlone) {
  fields[0]->Focus();
  fields[0]->Blur();
  Pass(0.5);
  EXPECT_FALSE(fields[1]->HasFocus());

  // A hidden next field is not focused, and Done does not submit in its place either.
  fields[1]->SetShown(false);
  fields[0]->Focus();
  Done(*fields[0]);
  Pass(0.5);
  EXPECT_FALSE(fields[1]->HasFocus());
  EXPECT_EQ(submitted, 0);
}

TEST_F(Typing, OffATouchLayoutDoneRunsNoAction) {
  // The fields stay registered. Only the missing class on the root keeps Done from acting.
  panel.Root().RemoveClass("touch");
  fields[2]->Focus();
  Done(*fields[2]);
  Pass(0.5);
  EXPECT_EQ(submitted, 0);
  EXPECT_THROW(PhoneTyping::Field(nullptr, host::KeyboardKind::Default), ArgumentError);
}

TEST_F(Typing, TheLiftRaisesTheFocusedFieldClearOfTheKeyboardAtItsSpeedAndLowersItLater) {
  // The field's bottom at 370 with a keyboard over the lower half: 370 + 12 - 200 = 182.
  fields[2]->Style().Set(ui::style::Position, ui::Position::Absolute);
  fields[2]->Style().Set(ui::style::Top, ui::Length(340));
  panel.Update();
  EXPECT_FLOAT_EQ(KeyboardLift::Lift(panel.Root(), *fields[2], 0.5f, 0), 182);
  EXPECT_FLOAT_EQ(KeyboardLift::Lift(panel.Root(), *fields[0], 0.5f, 0), 0)
      << "a field clear of a low keyboard needs no lift";

  KeyboardLift lift;
  fields[2]->Focus();
  keyboard->covered = 0.5f;
  ASSERT_EQ(PhoneTyping::Holding(&panel), fields[2].get());
  lift.Keep(&panel.Root(), 1.f / 60);
  EXPECT_FLOAT_EQ(lift.Lifted(), 40) << "2,400 a second is 40 a frame";
  // The root moves a little further each frame, and the field with it. The target stays at 182
  // only because the lift already made is taken into account.
  for (int frame = 0; frame < 10; ++frame) {
    panel.Update();
    lift.Keep(&panel.Root(), 1.f / 60);
  }
  EXPECT_NEAR(lift.Lifted(), 182, 0.5f);

  // A keyboard that reports nothing for 0.4 s keeps the lift; after 0.5 s it falls.
  keyboard->covered = 0;
  // The clock stands still in these loops, so the half second is counted from the frame times
  // handed to Keep. 24 frames are 0.4 s, and 20 more bring it to 0.73 s.
  for (int frame = 0; frame < 24; ++frame) lift.Keep(&panel.Root(), 1.f / 60);
  EXPECT_NEAR(lift.Lifted(), 182, 0.5f);
  for (int frame = 0; frame < 20; ++frame) lift.Keep(&panel.Root(), 1.f / 60);
  EXPECT_LT(lift.Lifted(), 182);
  for (int frame = 0; frame < 20; ++frame) lift.Keep(&panel.Root(), 1.f / 60);
  EXPECT_EQ(lift.Lifted(), 0);
  EXPECT_FALSE(panel.Root().Style().Get(ui::style::Translate)) << "no lift, no inline translate";
}

TEST_F(Typing, ATapFocusesAFieldOnItsLiftAndAPressThatMovesPastTheSlopDoesNot) {
  const float slop = presentation::TouchLayout::SlopUnitsHere(&panel);
  // The distances below are multiples of the slop, so a slop near zero would make the two cases
  // alike.
  ASSERT_GT(slop, 1);
  Finger(host::PointerPhase::Down, Middle(0));
  EXPECT_FALSE(fields[0]->HasFocus()) << "the press alone focuses nothing";
  Finger(host::PointerPhase::Up, Middle(0));
  EXPECT_TRUE(fields[0]->HasFocus());

  // Along the field, so that the lift lands on the same one.
  const Vec2 scrolled = Middle(1) + Vec2(2 * slop, 0);
  // Each gesture has its own finger id, so nothing remembered of an earlier finger can affect it.
  Finger(host::PointerPhase::Down, Middle(1), 2);
  Finger(host::PointerPhase::Move, scrolled, 2);
  Finger(host::PointerPhase::Up, scrolled, 2);
  EXPECT_FALSE(fields[1]->HasFocus());
  EXPECT_TRUE(fields[0]->HasFocus()) << "the focus stays where it was";

  const Vec2 wobbled = Middle(2) + Vec2(0.5f * slop, 0);
  // No move is sent here: the lift's own position is compared with that of the press.
  Finger(host::PointerPhase::Down, Middle(2), 3);
  Finger(host::PointerPhase::Up, wobbled, 3);
  EXPECT_TRUE(fields[2]->HasFocus()) << "a finger that moved within the slop still taps";
}

TEST_F(Typing, APressInsideTheFocusedFieldPlacesTheCaretAndIsNotRecorded) {
  fields[0]->SetValue("hello");
  fields[0]->Focus();
  // The selection is there to be lost: placing the caret clears it, which shows that the press
  // reached the field.
  fields[0]->SelectAll();
  ASSERT_EQ(fields[0]->Selection(), "hello");
  Finger(host::PointerPhase::Down, Middle(0));
  EXPECT_EQ(fields[0]->Selection(), "") << "the field placed its caret, as it does for a mouse";
  // Were the press recorded, its lift would take the focus back.
  fields[1]->Focus();
  Finger(host::PointerPhase::Up, Middle(0));
  EXPECT_TRUE(fields[1]->HasFocus());
}

TEST_F(Typing, HoldingFindsTheRegisteredFieldAboveAFocusedInnerElementAndNoUnregisteredOne) {
  auto inner = ui::Make();
  inner->SetFocusable(true);
  fields[1]->AddPart(inner);
  auto stranger = ui::Make<ui::TextField>();
  panel.Root().Add(stranger);
  panel.Update();
  // The part inside the field takes the focus, not the field itself, so Holding has to climb from
  // the focused element to a registered one.
  inner->Focus();
  ASSERT_EQ(panel.Input().Focused(), inner);
  EXPECT_EQ(PhoneTyping::Holding(&panel), fields[1].get());
  stranger->Focus();
  ASSERT_TRUE(stranger->HasFocus());
  // Having the focus is not enough, as this field was never registered. A null panel likewise
  // gives no field.
  EXPECT_EQ(PhoneTyping::Holding(&panel), nullptr);
  EXPECT_EQ(PhoneTyping::Holding(nullptr), nullptr);
}

TEST(PlatformKeyboard, CoversNothingWithoutAnOnScreenKeyboardAndNeverMoreThanTheScreen) {
  PlatformKeyboard keyboard;
  host::TextEntry::Start();
  EXPECT_EQ(keyboard.Covered(), 0) << "a desktop has no on-screen keyboard";
  host::TextEntry::Stop();

  struct Case {
    float Share;
    int Tall;
    float Covered;
  };
  // The share is capped at 1, so 1.5 reads as the whole screen, and a screen without height counts
  // as not covered.
  for (const Case c : {Case{0.5f, 620, 0.5f}, Case{1.5f, 620, 1}, Case{0.5f, 0, 0}}) {
    host::DeviceProfile phone = host::DeviceProfile::Of(host::Platform::Android);
    phone.KeyboardShare = c.Share;
    phone.ScreenSize.y = c.Tall;
    const host::SimulatedDevice device(phone);
    EXPECT_EQ(keyboard.Covered(), 0) << "no keyboard is open yet";
    host::TextEntry::Start();
    EXPECT_FLOAT_EQ(keyboard.Covered(), c.Covered) << c.Share << " of " << c.Tall;
    // Typing is stopped before the simulated device goes out of scope, so the next case starts
    // without an open keyboard.
    host::TextEntry::Stop();
  }
}

TEST(PlatformKeyboard, UnderAGameActivityTakesADoneWithoutADonePressForTheBackKey) {
  const host::SimulatedDevice android(host::DeviceProfile::Of(host::Platform::Android));
  FakeJava java;
  GameActivityScript app(java);
  ui::Panel panel{{.Mode = ui::ScaleMode::ConstantPixels}};
  const ui::Ref<ui::TextField> field = ui::Make<ui::TextField>();
  panel.Root().Add(field);
  panel.Update();
  PlatformKeyboard keyboard;

  // Opens the keyboard, closes it with Done in each case, and returns what PlatformKeyboard makes
  // of it. Done is believed only if the editor action came first; without it the close counts as
  // cancelled.
  const auto typeAndClose = [&](bool pressDone) {
    field->Focus();
    EXPECT_EQ(keyboard.Status(field.get()), host::KeyboardStatus::Visible);
    if (pressDone) app.Press(host::GameActivityDone::ImeActionDone);
    host::TextEntry::CloseKeyboard(host::KeyboardStatus::Done);
    const auto status = keyboard.Status(field.get());
    // Ends this field's session, so that the next call starts anew with the same field.
    keyboard.Forget(field.get());
    field->Blur();
    return status;
  };
  EXPECT_EQ(typeAndClose(false), host::KeyboardStatus::Cancelled);
  EXPECT_TRUE(host::GameActivityDone::Hooked());
  EXPECT_EQ(typeAndClose(true), host::KeyboardStatus::Done);
  EXPECT_EQ(typeAndClose(false), host::KeyboardStatus::Cancelled)
      << "the earlier press belongs to the earlier keyboard";
}

}  // namespace
}  // namespace quennath::menus
