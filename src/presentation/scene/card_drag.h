#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/host/input.h"
#include "platform/math/geometry.h"
#include "platform/math/rotation.h"
#include "platform/scene/handle.h"
#include "presentation/board/army_slot_mark.h"
#include "presentation/board/zone_address.h"

namespace quennath::scene {
class Camera;
}

namespace quennath::presentation {

class CardEntity;
class DuelPresenter;

/// One drag of one card on the duel table, from the press to the let-go. Once the pointer has
/// travelled far enough the board holds the card, and it is carried under the pointer on a plane a
/// little above where it lay, swinging like a card held between two fingers, turning over when it
/// was lifted face down, while marks glow over the slots it may be dropped into.
///
/// Main thread; the board pointer owns it, and the board hit tests make it at a press and carry,
/// drop and let it go.
class CardDrag {
 public:
  /// Pixels of travel before a card lifts under a mouse.
  static constexpr float Threshold = 10;
  /// Per second: how fast the carried card turns upright and finishes its half turn.
  static constexpr float StraightenRate = 10;
  static constexpr float HalfTurn = 180;
  /// The carrying plane's height above the lift point, as a share of the card's height.
  static constexpr float CarryFraction = 0.25f;
  /// Degrees of half turn below which the turn snaps to its end.
  static constexpr float TurnedOver = 0.5f;
  static constexpr float SwingRate = 12;
  static constexpr float VelocityRate = 20;
  /// Seconds of motion by which the card's hanging trails the pointer.
  static constexpr float Trail = 0.06f;
  static constexpr float MostSwing = 30;

  /// The travel that lifts a card: the touch slop for a finger, `Threshold` otherwise.
  static float ThresholdFor(const std::optional<host::PointerState>& pointer, float dpi);

  CardDrag(DuelPresenter& board, CardEntity& card, Vec2 pressedAt, float threshold);
  CardDrag(const CardDrag&) = delete;
  CardDrag& operator=(const CardDrag&) = delete;
  ~CardDrag();

  /// Lifts the card once the pointer has travelled far enough, then carries it under the point.
  void Follow(const scene::Camera* camera, Vec2 screenPosition);
  /// The carried card's easing and swing.
  void Advance(float seconds);
  /// Ends the drag without dropping anything: the marks go, and the board lets the card go.
  void LetGo();

  float Travel() const { return travel_; }
  CardEntity* Card() const { return card_.Get(); }
  DuelPresenter* Board() const { return board_.Get(); }
  Vec2 PressedAt() const { return pressedAt_; }
  bool Lifted() const { return lifted_; }
  const std::vector<scene::Handle<ArmySlotMark>>& Marks() const { return marks_; }
  /// The part of the half turn still to play, in degrees.
  float Overturn() const { return overturn_; }
  float Swing() const { return swing_; }
  /// The point of the card held under the pointer, in the card's space.
  Vec3 Grip() const { return grip_; }

  /// Whether a card turned by `facing` shows its back to the viewer of `board`.
  static bool FacesAway(const DuelPresenter& board, const Rotation& facing);

 private:
  /// The kind of slot the open question asks for, if it asks for one.
  std::optional<ZoneKind> Asked() const;
  Vec3 Gripped(const scene::Camera& camera) const;
  float HalfHeight() const;
  void Place();
  void Mark();
  void MarkSlots(ZoneKind kind);
  void Point(const scene::Camera& camera, Vec2 screenPosition);
  void Unmark();

  scene::Handle<DuelPresenter> board_;
  scene::Handle<CardEntity> card_;
  Vec2 pressedAt_;
  std::vector<scene::Handle<ArmySlotMark>> marks_;
  bool lifted_ = false;
  Vec3 liftedFrom_{0};
  Rotation turned_;
  std::unique_ptr<ArmySlotMark::Kit> kit_;
  Vec3 grip_{0};
  Vec3 pin_{0};
  Vec3 pinBefore_{0};
  Vec3 velocity_{0};
  Rotation upright_;
  float swing_ = 0;
  bool following_ = false;
  bool arena_ = false;
  float overturn_ = 0;
  float travel_;
};

}  // namespace quennath::presentation
