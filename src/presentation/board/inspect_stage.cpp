/*
 * Keeps a second drawing of one table card under the camera and blends its pose between the card's
 * place on the table and a resting place in view. `Show` picks the card, `Advance` moves
 * `progress_` between 0 and 1, and `Follow` turns that figure into a pose. `showing_` is the card
 * under inspection, while `from_` is the one the drawing rises from and sinks to, so it stays set
 * after `Hide` until `Land`. The handles can go empty between calls, which is why `Follow` tests
 * them each time.
 */
#include "presentation/board/inspect_stage.h"

#include <algorithm>
#include <string>

#include "core/errors.h"
#include "platform/math/interpolation.h"
#include "platform/scene/camera.h"
#include "presentation/board/board_cards.h"
#include "presentation/board/card_entity.h"
#include "presentation/board/card_model.h"
#include "presentation/board/detail/plates.h"
#include "presentation/board/duel_presenter.h"

namespace quennath::presentation {
namespace {

float Inverse(float scale) { return scale == 0 ? 0 : 1 / scale; }

/// From the camera's space to the share of the screen's height, counted from the top.
float Down(const scene::Camera& camera, float x, float y, float z) {
  const Pose lens = camera.Owner().WorldPose();
  const Vec3 world = lens.Position + lens.Rotation * Vec3{x, y, z};
  return 1 - camera.WorldToViewport(world).y;
}

}  // namespace

InspectStage::InspectStage(scene::Camera* camera, DuelPresenter* presenter) {
  if (!camera) throw ArgumentError("camera", "The inspect stage hangs under the duel camera.");
  if (!presenter) throw ArgumentError("presenter", "The inspect stage shows a board's cards.");
  eye_ = *camera;
  board_ = *presenter;
  scene::Object& root = camera->Owner().AddChild(std::string(StageName));
  root.SetLayer(BoardCards::Layer);
  root_ = root;
  card_ = Drawing(CardName, root);
  root.SetActive(false);
}

InspectStage::~InspectStage() { Dispose(); }

std::pair<float, float> InspectStage::TouchExtent(const scene::Camera* camera, bool asking) {
  if (!camera) throw ArgumentError("camera", "The inspected card is measured on a camera's view.");
  // The stage's own distance, unless the near plane stands beyond it.
  const float distance = std::max(camera->Settings.Near + 1, DefaultDepth);
  const float half = camera->HalfHeightAt(distance);
  const float x = -0.5f * half * camera->Aspect();
  // Height and lowering are shares of half the view. On a symmetric view the usual card spans 0.1
  // to 0.9 of the screen; while asking, its edges lie at -0.4 + 0.52 = 0.12 and -0.4 - 0.52 =
  // -0.92 of the half height, which gives 0.44 and 0.96.
  const float h = (asking ? TouchQuestionHeight : HeightFraction) * half;
  const float l = -(asking ? TouchQuestionLower : 0) * half;
  return {Down(*camera, x, l + h, distance), Down(*camera, x, l - h, distance)};
}

scene::Object& InspectStage::Drawing(std::string_view called, scene::Object& parent) {
  scene::Object& made = parent.AddChild(std::string(called));
  BoardCards::Under(made, parent);
  made.Add<scene::MeshRenderer>();
  return made;
}

bool InspectStage::Standing() const { return root_ && root_->IsActiveSelf(); }

void InspectStage::Frame(bool touch, bool asking) {
  const bool small = touch && asking;
  Height = small ? TouchQuestionHeight : HeightFraction;
  Lower = small ? TouchQuestionLower : 0;
}

void InspectStage::Show(CardEntity* entity) {
  if (!entity || entity->IsBlank() || !entity->Model()) {
    Hide();
    return;
  }
  // Showing the same card again keeps `progress_`, so a card caught while sinking rises from where
  // it is. An untimed stage starts at 1 because `Advance` does not move it.
  if (entity != from_.Get()) {
    Unlift();
    progress_ = Timed ? 0 : 1;
  }
  showing_ = *entity;
  from_ = *entity;
  if (!root_ || !card_) return;
  Draw(*card_, *entity->Model());
  Hang(entity->AttachedEquipment());
  // `Follow` does nothing on an inactive stage, so this comes first; posing at once keeps the old
  // pose from being drawn.
  root_->SetActive(true);
  Follow();
}

void InspectStage::Draw(scene::Object& into, CardModel& model) {
  auto* drawn = into.Get<scene::MeshRenderer>();
  drawn->Mesh = model.Mesh();
  const auto materials = model.Materials();
  drawn->Materials.assign(materials.begin(), materials.end());
  model.AlsoDrawnBy(*drawn);
}

void InspectStage::Hang(const std::vector<scene::Handle<CardEntity>>& equipment) {
  // One drawing for each attached card, as the table lays them out, so that each hangs at its own
  // place; one without a model yet draws nothing there.
  std::vector<CardEntity*> pieces;
  for (const auto& worn : equipment)
    if (CardEntity* piece = worn.Get()) pieces.push_back(piece);
  // Handles whose object is gone are dropped first, so the counts below compare live drawings and
  // `gear_[i]` can be paired with `pieces[i]`.
  std::erase_if(gear_, [](const auto& hung) { return !hung; });
  while (gear_.size() > pieces.size()) {
    if (scene::Object* surplus = gear_.back().Get()) DuelPresenter::Retire(*surplus);
    gear_.pop_back();
  }
  while (gear_.size() < pieces.size()) gear_.emplace_back(Drawing(GearName, *card_));
  std::vector<scene::Object*> hanging;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (CardModel* model = pieces[i]->Model()) {
      Draw(*gear_[i], *model);
    } else {
      auto* drawn = gear_[i]->Get<scene::MeshRenderer>();
      drawn->Mesh = nullptr;
      drawn->Materials.clear();
    }
    hanging.push_back(gear_[i].Get());
  }
  if (const DuelPresenter* board = board_.Get())
    board->EquipmentStack().LayOut(hanging, board->CardWidth(), board->CardHeight());
}

void InspectStage::Hide() {
  showing_ = {};
  if (!root_) return;
  // Only a timed, active stage that has begun to rise and still has its table card stays up here;
  // `Advance` then counts it down and lands it.
  if (!Timed || !from_ || !root_->IsActiveSelf() || progress_ <= 0) Land();
}

void InspectStage::Advance(float seconds) {
  if (!Timed || !Standing()) return;
  // A hitch of half a second counts as 1/15 s, about a fifth of the rise, so the card does not
  // leap; negative time counts as 0.
  const float step = std::clamp(seconds, 0.0f, LongestStep);
  if (showing_) {
    progress_ = std::min(1.0f, progress_ + step / RisingSeconds);
  } else {
    progress_ = std::max(0.0f, progress_ - step / ReturningSeconds);
    if (progress_ <= 0) Land();
  }
}

void InspectStage::Follow() {
  if (!Standing()) return;
  CardEntity* from = from_.Get();
  const scene::Camera* eye = eye_.Get();
  const DuelPresenter* board = board_.Get();
  if (!from || !eye || !board) {
    Land();
    return;
  }
  Lift();
  const scene::CameraSettings& seen = eye->Settings;
  const float nearest = seen.Near + ClipMargin;
  // Raising the far limit to at least the near one keeps the bounds in order, which `std::clamp`
  // requires.
  const float farthest = std::max(nearest, seen.Far - ClipMargin);
  const float distance = std::clamp(depth_, nearest, farthest);
  const float half = eye->HalfHeightAt(distance);
  // Twice `half` is the view's height at this distance: with `half` 2, `Height` 0.8 and a card 1.6
  // high, the scale is 3.2 / 1.6 = 2.
  const float grown = half * (Height * 2) / board->CardHeight();
  const Vec3 target{-0.5f * half * eye->Aspect(), -Lower * half, distance};
  scene::Object& root = *root_;
  if (progress_ >= 1) {
    root.SetLocalPosition(target);
    root.SetLocalRotation({});
    root.SetLocalScale(Vec3{grown});
    return;
  }
  const scene::Object& camera = eye->Owner();
  // The start pose is read afresh on each call, in the camera's space because the root is its
  // child, so a sinking card finds a table card that has moved.
  const Vec3 startAt = camera.ToLocal(from->Owner().Position());
  const Rotation startTurned = camera.Rotation().Inverse() * from->Owner().Rotation();
  const Vec3 own = from->Owner().WorldScale();
  const Vec3 lens = camera.WorldScale();
  const Vec3 startSize{own.x * Inverse(lens.x), own.y * Inverse(lens.y), own.z * Inverse(lens.z)};
  const float e = EaseOutCubic(progress_);
  root.SetLocalPosition(glm::mix(startAt, target, Clamp01(e)));
  root.SetLocalRotation(Slerp(startTurned, {}, e));
  root.SetLocalScale(glm::mix(startSize, Vec3{grown}, Clamp01(e)));
}

void InspectStage::Lift() {
  if (CardEntity* from = from_.Get()) lifted_.Lift(from->Owner());
}

void InspectStage::Unlift() { lifted_.Unlift(); }

void InspectStage::Land() {
  if (root_) root_->SetActive(false);
  Unlift();
  from_ = {};
  progress_ = 0;
}

void InspectStage::Dispose() {
  showing_ = {};
  Unlift();
  from_ = {};
  // These drawings hang under the root, so only the root is retired. With its handle emptied, the
  // destructor's later call retires nothing.
  gear_.clear();
  if (scene::Object* root = root_.Get()) DuelPresenter::Retire(*root);
  root_ = {};
  card_ = {};
}

}  // namespace quennath::presentation
