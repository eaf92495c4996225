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
class CardDrag;
class CardEntity;
class DuelSide;
class IDuelOverlay;

/// Where the duel scene's pointer goes each frame: to the board's hover, the overlay's tips and
/// the board pointer; what a press on the table means (an answer, a pile to view, a card to
/// inspect or to drag); and what becomes of a dragged card when it is dropped. Points are screen
/// pixels from the bottom-left corner unless said otherwise. Main thread, within the duel scene
/// host's step after all updates.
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

  /// What a press at the point begins: a drag, or none. `waiting` is the card a finger pressed that
  /// answers the open question, whose answer waits for the release; `arena` tells that a finger
  /// pressed the empty table.
  static std::unique_ptr<CardDrag> Press(IDuelOverlay* shown, ui::Element* root,
                                         const scene::Camera* camera, Vec2 at, bool takenByAControl,
                                         bool finger, float threshold, CardEntity*& waiting,
                                         bool& arena);
  /// The same for a mouse.
  static std::unique_ptr<CardDrag> Press(IDuelOverlay* shown, ui::Element* root,
                                         const scene::Camera* camera, Vec2 at,
                                         bool takenByAControl);
  /// Carries a held drag on while the button is down, drops it when it comes up and lets it go
  /// when the window loses the focus; answers the drag still held.
  static std::unique_ptr<CardDrag> Carry(IDuelOverlay* shown, std::unique_ptr<CardDrag> held,
                                         const scene::Camera* camera, Vec2 at, bool down,
                                         bool focused, float seconds);
  static void Drag(CardDrag& held, const scene::Camera* camera, Vec2 at);
  /// Drops the card at the point: plays what the drop means, or places the card into the zone it
  /// lands in; a card that never lifted was clicked.
  static void Release(IDuelOverlay* shown, CardDrag& held, const scene::Camera* camera, Vec2 at);

  /// The board hovers the card resting under the point, or nothing when the overlay takes it.
  static void Hover(IDuelOverlay* shown, ui::Element* root, const scene::Camera* camera, Vec2 at);
  /// Tells the overlay which card, or which card's sticker, the point is over.
  static void Told(IDuelOverlay* shown, ui::Element* root, const scene::Camera* camera, Vec2 at);
  /// The side of the overlay's player block under the point.
  static DuelSide* Duelist(IDuelOverlay* shown, ui::Element* root, Vec2 at);

  /// The screen point as a point of the root's panel, or none without a panel.
  static std::optional<Vec2> PanelPoint(const ui::Element* root, Vec2 at);
  /// Whether an element of the root's panel takes the pointer at the screen point.
  static bool Picks(const ui::Element* root, Vec2 at);
  /// Where the pointer points, or `Nowhere`: a finger only while it presses, and never outside the
  /// screen or while the window has no focus.
  static Vec2 Pointed(const host::PointerState& pointer, bool focused, Vec2 screenSize);
};

}  // namespace quennath::presentation
