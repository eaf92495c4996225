#pragma once

#include <vector>

#include "platform/math/geometry.h"
#include "platform/math/rotation.h"
#include "platform/scene/handle.h"

namespace quennath::scene {
class Camera;
}

namespace quennath::presentation {

class CardZoneGroup;
class DuelPresenter;

/// Frames the duel table for a touch screen, whose shape and safe area vary widely: the camera
/// moves along its own viewing direction until every zone of the board just fits inside the safe
/// area, less a small margin; the picture is centred on the safe area by shifting the projection
/// rather than by turning the camera; and then it is lowered so that the viewer's hand stands on
/// the bottom edge of the screen. It moves the camera and shifts its projection, nothing else.
///
/// Main thread. The duel scene's host keeps a `Kept` and calls `Keep` after every frame's updates
/// on touch platforms.
class TouchFraming {
 public:
  /// Viewport units kept free on each side of the safe area.
  static constexpr float Margin = 0.015f;
  /// The places a hand is framed for while it holds no card.
  static constexpr int HeldHandCards = 7;

  /// What the last framing was made for; it frames again only when one of those changed, each
  /// time from the camera's pose as the scene placed it.
  class Kept {
   public:
    /// `screenSize` and `safeArea` in pixels from the bottom-left corner; `handsHeld` frames empty
    /// hands as full ones, as a table-dressing demo shows them. Whether it framed.
    bool Keep(scene::Camera* eye, DuelPresenter* board, Vec2 screenSize, Rect safeArea,
              bool handsHeld);

   private:
    scene::Handle<scene::Camera> framed_;
    Pose scenePose_;
    scene::Handle<DuelPresenter> board_;
    int drawings_ = 0;
    Vec2 screen_{0};
    Rect safe_;
    bool held_ = false;
  };

  /// Frames the board into a viewport rectangle, in viewport units; answers how far the camera
  /// moved along its forward direction, or 0 when there is nothing to frame.
  static float Frame(scene::Camera* eye, const DuelPresenter* board, Rect viewport, bool handsHeld);
  /// Shifts the projection so that the point straight ahead stands at the rectangle's middle.
  static void Centre(scene::Camera* eye, Rect viewport);
  /// The world points that must be seen: a card footprint for each zone of the board, the corners
  /// of the player's own hand cards, and the middle of each card of the other hand.
  static std::vector<Vec3> Points(const DuelPresenter& board, bool handsHeld);
  static Vec3 Centre(const std::vector<Vec3>& points);
  /// Lowers the picture until the highest card of the viewer's hand has its lowest corner on the
  /// bottom edge of the screen.
  static void Footed(scene::Camera& eye, const DuelPresenter& board, bool handsHeld);
  /// Where the cards of a full hand would stand, in the world.
  static std::vector<Mat4> Held(const DuelPresenter& board, const CardZoneGroup& hand);
  /// Whether the hand shows a card: some zone of it exists and is active.
  static bool Holding(const CardZoneGroup& hand);
};

}  // namespace quennath::presentation
