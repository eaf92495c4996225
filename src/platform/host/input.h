#pragma once

#include <optional>
#include <span>

#include "platform/host/input_event.h"
#include "platform/math/geometry.h"

namespace quennath::host {

/// The mouse or the first finger, as this frame found it.
struct PointerState {
  PointerType Type = PointerType::Mouse;
  /// Screen pixels from the bottom-left corner. A lifted finger stays where it left.
  Vec2 Position{0};
  /// These three are about the primary button. A quick click has both `WentDown` and `WentUp`.
  bool IsDown = false;
  bool WentDown = false;
  bool WentUp = false;
  /// Where the primary button last went down: within one frame a quick drag may go down, move and
  /// even come up again, and its press began here rather than at `Position`.
  Vec2 PressedAt{0};
  /// False from when the mouse leaves the window until it moves over it again.
  bool InWindow = true;
};

/// What the player did, a frame at a time, as events and as state to poll. Main thread.
class Input {
 public:
  /// Begins a frame: takes what the system and `Inject` have queued, and raises the notices of
  /// `Application` and `DeepLinks`. Works without a window.
  static void Pump();
  /// This frame's events in order, valid until the next `Pump`.
  static std::span<const InputEvent> Events();
  /// Queues `event` for the next `Pump`, just as if the system had sent it.
  static void Inject(InputEvent event);

  /// The pointer that was used last; none until one has been.
  static std::optional<PointerState> Pointer();

  static bool IsDown(Key key);
  /// In this frame; a repeat does not count.
  static bool WentDown(Key key);
  static Modifiers Held();
};

}  // namespace quennath::host
