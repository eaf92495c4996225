#pragma once

#include <optional>

#include "core/clock.h"
#include "menus/kit/phone_typing.h"

namespace quennath::menus {

/// An on-screen keyboard that reports what the test says, on the driven clock.
struct FakeKeyboard : IScreenKeyboard {
  std::optional<host::KeyboardStatus> Status(const ui::TextField*) override { return status; }
  void Forget(const ui::TextField*) override { ++forgotten; }
  double Now() override { return Clock::Now().count(); }
  float Covered() override { return covered; }

  std::optional<host::KeyboardStatus> status;
  float covered = 0;
  int forgotten = 0;
};

}  // namespace quennath::menus
