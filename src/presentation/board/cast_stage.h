#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "core/signal.h"
#include "platform/math/geometry.h"
#include "platform/math/rotation.h"
#include "platform/render/material.h"
#include "platform/scene/handle.h"
#include "platform/scene/mesh_renderer.h"
#include "platform/scene/object.h"
#include "presentation/board/card_activation.h"
#include "presentation/board/card_model.h"
#include "presentation/board/detail/lifted.h"
#include "wire/enumerations.h"

namespace quennath::scene {
class Camera;
}

namespace quennath::presentation {

class CardEntity;
class DuelPresenter;
class LiveCardCache;

/// Raises a cast card from where it lies to a spot before the camera, shows it large while its
/// activation plays, and sends it on: into the pile it went to, or back where it came from. It
/// shows a copy of the card's drawing on a small stage hung under the duel camera, one cast at a
/// time, and queues the rest; the card's own renderers are switched off while the copy stands in.
///
/// Main thread; owned by the duel effects, which feed it the casts they hear, advance it once a
/// frame and dispose of it. Its objects stand on layer 6 under the camera.
class CastStage {
 public:
  static constexpr float HeightFraction = 0.32f;
  static constexpr float AcrossFraction = 0.15f;
  static constexpr float RisingSeconds = 0.4f;
  static constexpr float ShowingSeconds = 1.65f;
  static constexpr float FallingSeconds = 0.35f;
  static constexpr float WholeSeconds = RisingSeconds + ShowingSeconds + FallingSeconds;
  static constexpr float LongestStep = 1.0f / 15;
  /// The preferred distance of the stage from the camera.
  static constexpr float Depth = 5.0f;
  /// Kept from the camera's near and far planes.
  static constexpr float ClipMargin = 0.05f;

  struct Casting {
    /// What set the effect off.
    std::optional<wire::Trigger> Trigger;
    scene::Handle<CardEntity> Entity;
    /// The zone the card goes to; none sends it back where it came from.
    scene::Handle<scene::Object> Pile;
  };

  /// `drawnWith` is the activation kit the board's activations share; it must outlive the stage.
  CastStage(scene::Camera& camera, DuelPresenter& presenter, CardActivation::Kit& drawnWith);
  CastStage(const CastStage&) = delete;
  CastStage& operator=(const CastStage&) = delete;
  ~CastStage();

  /// Queues a cast; a missing or blank entity, or one without a model, is ignored.
  void Cast(CardEntity* entity, scene::Object* pile, std::optional<wire::Trigger> trigger);
  bool Shows(const CardEntity* entity) const;
  /// Once a frame, with the frame's time.
  void Advance(float seconds);
  /// Drops the queue and lands the shown cast at once.
  void Clear();
  /// Clears, and retires the stage.
  void Dispose();

  /// The shown entity, or null.
  CardEntity* Showing() const;
  /// The raised copy.
  scene::Object* Card() const { return card_.Get(); }
  scene::Object* Root() const { return root_.Get(); }
  CardActivation* Activation() const { return activation_.Get(); }
  int Waiting() const { return static_cast<int>(waiting_.size()); }
  /// −1 while nothing is shown or the shown cast has not begun.
  float Elapsed() const { return showing_ && begun_ ? elapsed_ : -1; }
  /// The stage's copies of the shown card's materials.
  const std::vector<std::shared_ptr<render::Material>>& Copies() const { return copies_; }

  /// The distance of the stage from the camera, and half the view's height there.
  float Stands() const;
  float Half(float distance) const;
  /// Where the shown card's centre stands, in the camera's space, and its scale there.
  Vec3 OnStage() const;
  float Grown() const;

  /// When the shown card's activation goes off.
  Signal<CardEntity&> Activated;

 private:
  void Next();
  void Begin();
  void Place();
  void Land();
  void Draw(CardModel& model);
  void Forget();
  /// Whether the live face the copies show is still the model's.
  bool FaceStands() const;
  /// Lets go of a live face that is gone.
  void KeepTheFace();
  void Lift();
  void Unlift();
  /// Where the fall ends, in the camera's space.
  void Destination(Vec3& at, Rotation& turned, Vec3& size) const;
  Vec3 SizeOf(const scene::Object& object) const;

  scene::Handle<scene::Camera> eye_;
  scene::Handle<DuelPresenter> board_;
  scene::Handle<scene::Object> root_;
  scene::Handle<scene::Object> card_;
  scene::Handle<scene::MeshRenderer> drawn_;
  scene::Handle<CardActivation> activation_;
  std::deque<Casting> waiting_;
  detail::Lifted lifted_;
  std::vector<std::shared_ptr<render::Material>> copies_;
  /// The live face the copies show, and the model it belongs to, which may replace it.
  LiveCardCache* staged_ = nullptr;
  scene::Handle<CardModel> stagedBy_;
  std::optional<Casting> showing_;
  bool begun_ = false;
  bool castThisStep_ = false;
  float elapsed_ = 0;
  Vec3 fromAt_{0};
  Rotation fromTurned_;
  Vec3 fromSize_{0};
  bool returning_ = false;
};

}  // namespace quennath::presentation
