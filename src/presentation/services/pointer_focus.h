#pragma once

#include <functional>
#include <optional>

#include "platform/math/geometry.h"
#include "platform/ui/panel.h"

namespace quennath::presentation {

/// Follows the window's focus for the interface. When the window loses it, every panel whose
/// element holds the mouse captured lets it go and hears a pointer cancel, so that no control stays
/// pressed or dragged in the background. When the window has it again, the mouse is moved to where
/// the system cursor really is, when a platform layer says where that is.
///
/// Static, over process state; main thread.
class PointerFocus {
 public:
  /// Where the cancel of a released capture happens: off every panel.
  static constexpr Vec2 OffThePanel{-100000, -100000};

  /// Where the system cursor is, in screen pixels from the bottom-left corner; none by default.
  static std::function<std::optional<Vec2>()>& Cursor();

  /// Follows the window's focus, once however often it is called. The composition root calls it at
  /// start-up, before the first scene.
  static void Install();
  static void Changed(bool focused);
  /// Queues a move of the mouse to `at`, for the next input pump; false when there is no place.
  static bool Place(std::optional<Vec2> at);
  /// Releases a mouse capture within `panel` and sends the captor a cancel at `OffThePanel`.
  static void LetGo(ui::Panel* panel);
};

}  // namespace quennath::presentation
