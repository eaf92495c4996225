#include "menus/kit/phone_typing.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "core/clock.h"
#include "core/errors.h"
#include "menus/kit/keyboard_lift.h"
#include "platform/ui/panel.h"
#include "platform/ui/scheduler.h"

namespace quennath::menus {
namespace {

/// A keyboard that reports what the test says, on the driven clock.
struct FakeKeyboard : IScreenKeyboard {
  std::optional<host::KeyboardStatus> Status(const ui::TextField*) override { return status; }
  void Forget(const ui::TextField*) override { ++forgotten; }
  double Now() override { return Clock::Now().count(); }
  float Covered() override { return covered; }

  std::optional<host::KeyboardStatus> status;
  float covered = 0;
  int forgotten = 0;
};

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
    PhoneTyping::Watch(&panel);
    keyboard->status.reset();
    field.Blur();
  }
  void Pass(double seconds) {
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

  fields[1]->SetShown(false);
  fields[0]->Focus();
  Done(*fields[0]);
  Pass(0.5);
  EXPECT_FALSE(fields[1]->HasFocus());
  EXPECT_EQ(submitted, 0);
}

TEST_F(Typing, OffATouchLayoutDoneRunsNoAction) {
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
  for (int frame = 0; frame < 10; ++frame) {
    panel.Update();
    lift.Keep(&panel.Root(), 1.f / 60);
  }
  EXPECT_NEAR(lift.Lifted(), 182, 0.5f);

  // A keyboard that reports nothing for 0.4 s keeps the lift; after 0.5 s it falls.
  keyboard->covered = 0;
  for (int frame = 0; frame < 24; ++frame) lift.Keep(&panel.Root(), 1.f / 60);
  EXPECT_NEAR(lift.Lifted(), 182, 0.5f);
  for (int frame = 0; frame < 20; ++frame) lift.Keep(&panel.Root(), 1.f / 60);
  EXPECT_LT(lift.Lifted(), 182);
  for (int frame = 0; frame < 20; ++frame) lift.Keep(&panel.Root(), 1.f / 60);
  EXPECT_EQ(lift.Lifted(), 0);
  EXPECT_FALSE(panel.Root().Style().Get(ui::style::Translate)) << "no lift, no inline translate";
}

}  // namespace
}  // namespace quennath::menus
