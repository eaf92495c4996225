#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/handle.h"
#include "platform/scene/mesh_renderer.h"
#include "platform/scene/object.h"
#include "presentation/board/detail/lifted.h"

namespace quennath::scene {
class Camera;
}

namespace quennath::presentation {

class CardEntity;
class CardModel;
class DuelPresenter;

/// Raises an inspected card from the table to a stage before the duel camera, large in the left
/// half of the view, while the duel screen's inspect panel shows its words beside it; the equipment
/// it wears hangs with it as it does on the table. When the inspection ends the card sinks back to
/// its place. On a touch screen, while a question is asked, it stands smaller and lower so that the
/// question stays in sight.
///
/// It draws the card's own mesh and materials with renderers of its own hung under the camera, at
/// full opacity whatever the table card is faded to, and switches the table card's renderers off
/// meanwhile. Main thread; the duel scene's host makes it on first need, and each frame calls
/// `Frame`, `Advance` with the unscaled frame time and `Follow`, in that order. Its objects stand
/// on layer 6 under the camera.
class InspectStage {
 public:
  static constexpr float HeightFraction = 0.8f;
  static constexpr float AcrossFraction = 0.25f;
  static constexpr float RisingSeconds = 0.34f;
  static constexpr float ReturningSeconds = 0.24f;
  static constexpr float LongestStep = 1.0f / 15;
  static constexpr float DefaultDepth = 5.0f;
  static constexpr float ClipMargin = 0.05f;
  static constexpr std::string_view StageName = "inspect stage";
  static constexpr std::string_view CardName = "inspected card";
  static constexpr std::string_view GearName = "inspected gear";
  /// On a touch screen while a question is asked: the card's height, and how far it is lowered as
  /// a share of half the view's height.
  static constexpr float TouchQuestionHeight = 0.52f;
  static constexpr float TouchQuestionLower = 0.4f;

  InspectStage(scene::Camera* camera, DuelPresenter* presenter);
  InspectStage(const InspectStage&) = delete;
  InspectStage& operator=(const InspectStage&) = delete;
  ~InspectStage();

  /// Where the inspected card's top and bottom edges stand, as shares of the screen's height from
  /// the top, for the inspect panel to fit beside it. Throws `ArgumentError` without a camera.
  static std::pair<float, float> TouchExtent(const scene::Camera* camera, bool asking);
  /// An object `called` under `parent`, on its layer, with a renderer.
  static scene::Object& Drawing(std::string_view called, scene::Object& parent);

  /// The size and lowering of the card for a touch screen and an open question.
  void Frame(bool touch, bool asking);
  /// Raises the card; a missing or blank card, or one without a model, hides the stage instead.
  void Show(CardEntity* entity);
  /// Sinks the card back, at once when the stage is not timed or has not risen.
  void Hide();
  void Advance(float seconds);
  /// Poses the stage before the camera; lands it once the table card is gone.
  void Follow();
  void Dispose();

  float Depth() const { return depth_; }
  void SetDepth(float depth) { depth_ = depth; }
  float Progress() const { return progress_; }
  CardEntity* Showing() const { return showing_.Get(); }
  /// Writing it shows the card, or hides the stage for none.
  void SetShowing(CardEntity* entity) {
    if (entity)
      Show(entity);
    else
      Hide();
  }
  bool Timed = false;
  float Height = HeightFraction;
  float Lower = 0;

  scene::Object* Root() const { return root_.Get(); }
  scene::Object* Card() const { return card_.Get(); }
  /// The objects drawing the worn equipment, in the order it is worn.
  const std::vector<scene::Handle<scene::Object>>& Gear() const { return gear_; }
  bool Standing() const;

 private:
  static void Draw(scene::Object& into, CardModel& model);
  void Hang(const std::vector<scene::Handle<CardEntity>>& equipment);
  void Lift();
  void Unlift();
  void Land();

  scene::Handle<scene::Camera> eye_;
  scene::Handle<DuelPresenter> board_;
  scene::Handle<scene::Object> root_;
  scene::Handle<scene::Object> card_;
  std::vector<scene::Handle<scene::Object>> gear_;
  detail::Lifted lifted_;
  float depth_ = DefaultDepth;
  scene::Handle<CardEntity> from_;
  float progress_ = 0;
  scene::Handle<CardEntity> showing_;
};

}  // namespace quennath::presentation
