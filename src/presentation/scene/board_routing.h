#pragma once

#include <memory>
#include <optional>

#include "platform/host/input.h"
#include "platform/math/geometry.h"

namespace quennath::scene {
class Camera;
}
namespace quennath::ui {
class Element;
}

namespace quennath::presentation {

class BoardPointer;
class IDuelOverlay;

/// Where the duel scene's pointer goes each frame: to the board's hover, the overlay's tips and
/// the board pointer. What a press on the table means and what becomes of a dropped card are the
/// duel host's own (`DuelUi::Press`, `Carry`, `Release` and the rest, defined beside this). Points
/// are screen pixels from the bottom-left corner unless said otherwise. Main thread, within the
/// duel scene host's step after all updates.
class BoardRouting {
 public:
  /// The screen point of a pointer that is not over the game.
  static constexpr Vec2 Nowhere{-100000, -100000};

  /// What the host knows of one frame's pointer.
  struct Frame {
    IDuelOverlay* Shown = nullptr;
    /// The overlay's interface root.
    ui::Element* Root = nullptr;
    const scene::Camera* Eye = nullptr;
    BoardPointer* Pointing = nullptr;
    /// The scene crossing's cover, or the in-duel settings, covers the screen.
    bool Covered = false;
    /// An interface control took a press in this frame.
    bool TakenByAControl = false;
    /// Unscaled, in seconds.
    double Now = 0;
    bool Focused = true;
    /// The unscaled frame time.
    float Seconds = 0;
    float Dpi = 0;
    Vec2 ScreenSize{0};
    std::optional<host::PointerState> Pointer;
  };

  /// Routes one frame's pointer.
  static void Point(const Frame& frame);

  /// The screen point as a point of the root's panel, or none without a panel.
  static std::optional<Vec2> PanelPoint(const ui::Element* root, Vec2 at);
  /// Whether an element of the root's panel takes the pointer at the screen point.
  static bool Picks(const ui::Element* root, Vec2 at);
  /// Where the pointer points, or `Nowhere`: a finger only while it presses, and never outside the
  /// screen or while the window has no focus.
  static Vec2 Pointed(const host::PointerState& pointer, bool focused, Vec2 screenSize);
};

}  // namespace quennath::presentation
