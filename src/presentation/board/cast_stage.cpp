#include "presentation/board/cast_stage.h"

#include <algorithm>
#include <utility>

#include "platform/math/interpolation.h"
#include "platform/render/shader.h"
#include "platform/scene/camera.h"
#include "presentation/board/board_cards.h"
#include "presentation/board/card_entity.h"
#include "presentation/board/detail/plates.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/cards/live/live_card_cache.h"

namespace quennath::presentation {
namespace {

// The copies draw as a solid card over the table, whatever the card itself was faded to.
constexpr float kOne = 1;
constexpr float kZero = 0;
constexpr float kLessOrEqual = 4;

// A zero scale yields 0 instead of a division by zero, so an object measured against a flattened
// camera axis gets size 0 on it.
float Inverse(float scale) { return scale == 0 ? 0 : 1 / scale; }

}  // namespace

CastStage::CastStage(scene::Camera& camera, DuelPresenter& presenter,
                     CardActivation::Kit& drawnWith)
    : eye_(camera), board_(presenter) {
  scene::Object& root = camera.Owner().AddChild("cast stage");
  root.SetLayer(BoardCards::Layer);
  root_ = root;
  scene::Object& card = root.AddChild("cast card");
  BoardCards::Under(card, root);
  card_ = card;
  drawn_ = card.Add<scene::MeshRenderer>();
  CardActivation& activation = card.Add<CardActivation>();
  activation.Draws(presenter, drawnWith);
  activation_ = activation;
  root.SetActive(false);
}

CastStage::~CastStage() { Dispose(); }

// Only a known card with a model is accepted. A card that arrives while another is showing waits
// its turn, first in, first out.
void CastStage::Cast(CardEntity* entity, scene::Object* pile,
                     std::optional<wire::Trigger> trigger) {
  if (!entity || entity->IsBlank() || !entity->Model()) return;
  waiting_.push_back({trigger, *entity, pile});
  if (!showing_) {
    Next();
    castThisStep_ = true;
  }
}

// True from the moment the card leaves the queue, even before its rise has begun, and false while
// it is still waiting.
bool CastStage::Shows(const CardEntity* entity) const {
  return entity && showing_ && showing_->Entity.Get() == entity;
}

CardEntity* CastStage::Showing() const { return showing_ ? showing_->Entity.Get() : nullptr; }

// Only selects the next card; Begin must still run before it is placed. With nothing left to
// select, the stage is hidden.
void CastStage::Next() {
  showing_.reset();
  // A card destroyed while it waited has nothing left to raise.
  while (!waiting_.empty() && !showing_) {
    if (waiting_.front().Entity) showing_ = std::move(waiting_.front());
    waiting_.pop_front();
  }
  begun_ = false;
  elapsed_ = 0;
  if (!showing_ && root_) root_->SetActive(false);
}

void CastStage::Advance(float seconds) {
  if (!showing_) return;
  KeepTheFace();
  if (!eye_ || !root_) {
    // The camera went, and the stage with it: the card only needs its own renderers back.
    waiting_.clear();
    Land();
    return;
  }
  if (!showing_->Entity) {
    // The shown card left the scene: what stood in for it lands, and the next cast goes on.
    Land();
    Next();
    if (!showing_) return;
    Begin();
  } else if (begun_) {
    const float before = elapsed_;
    // A long frame counts as at most LongestStep, and a negative one as no time.
    elapsed_ += std::clamp(seconds, 0.0f, LongestStep);
    // The time only grows within one showing, so this crossing is met once per card, however the
    // steps fall.
    if (before < RisingSeconds && elapsed_ >= RisingSeconds) {
      activation_->Activate(showing_->Trigger);
      Activated.emit(*showing_->Entity);
      // A listener may have cleared the stage or destroyed the card during the signal, so both are
      // tested again before anything is read from them.
      if (!showing_ || !showing_->Entity) return;
    }
    if (elapsed_ >= RisingSeconds && elapsed_ - RisingSeconds < CardActivation::Seconds)
      activation_->Pose(elapsed_ - RisingSeconds);
    if (elapsed_ >= WholeSeconds) {
      Land();
      Next();
      if (!showing_) return;
      // The next card begins in the same step and goes on to Place below, so it is posed at time 0
      // without an empty step between the two.
      Begin();
    }
  } else if (castThisStep_) {
    // A cast that arrives on an empty stage begins one step later.
    castThisStep_ = false;
    return;
  } else {
    Begin();
  }
  Place();
}

// Needs a live shown entity and a live camera; Advance has checked both. The start pose is stored
// in the camera's space, so it travels with the camera during the rise.
void CastStage::Begin() {
  elapsed_ = 0;
  begun_ = true;
  castThisStep_ = false;
  CardEntity& entity = *showing_->Entity;
  const scene::Object& eye = eye_->Owner();
  const Vec3 size = SizeOf(entity.Owner());
  if (glm::dot(size, size) < 1e-6f) {
    // Not to be seen where it lies: it rises from the stage itself.
    fromAt_ = OnStage();
    fromTurned_ = {};
    fromSize_ = Vec3{0};
    returning_ = false;
  } else {
    fromAt_ = eye.ToLocal(entity.Owner().Position());
    fromTurned_ = eye.Rotation().Inverse() * entity.Owner().Rotation();
    fromSize_ = size;
    // A pile that is gone already is no pile: the card flies back to where it stands.
    returning_ = showing_->Pile.Get() == nullptr;
  }
  if (CardModel* model = entity.Model()) Draw(*model);
  root_->SetActive(true);
  activation_->Pose(-1);
  Lift();
}

// The size the object has in the camera's space, axis by axis: a world scale of 2 under a camera
// scale of 4 gives 0.5.
Vec3 CastStage::SizeOf(const scene::Object& object) const {
  const Vec3 own = object.WorldScale();
  const Vec3 eye = eye_->Owner().WorldScale();
  return {own.x * Inverse(eye.x), own.y * Inverse(eye.y), own.z * Inverse(eye.z)};
}

float CastStage::Stands() const {
  const scene::CameraSettings& seen = eye_->Settings;
  const float nearest = seen.Near + ClipMargin;
  // Raised to at least `nearest`, because std::clamp is undefined when its lower bound exceeds its
  // upper one, as it would with clip planes very close together.
  const float farthest = std::max(nearest, seen.Far - ClipMargin);
  return std::clamp(Depth, nearest, farthest);
}

float CastStage::Half(float distance) const { return eye_->HalfHeightAt(distance); }

Vec3 CastStage::OnStage() const {
  const float distance = Stands();
  const float half = Half(distance);
  // AcrossFraction counts from the left edge of the view: 0 is that edge and 0.5 the middle. With
  // 0.25, a half height of 1 and an aspect of 1.6, x is −0.8.
  return {-(1 - 2 * AcrossFraction) * half * eye_->Aspect(), 0, distance};
}

// The scale at which a card fills HeightFraction of the view's height. With a half height of 2, a
// fraction of 0.5 and a card height of 1 it is 2. Once the presenter is gone, the default look's
// card height serves.
float CastStage::Grown() const {
  const DuelPresenter* board = board_.Get();
  const float height = board ? board->CardHeight() : BoardLook{}.CardHeight;
  return Half(Stands()) * 2 * HeightFraction / height;
}

void CastStage::Place() {
  Lift();
  // Worked out anew on each step, so a change in the camera's lens or aspect moves the held card
  // too.
  const Vec3 target = OnStage();
  const Vec3 grown{Grown()};
  Vec3 at = target;
  Rotation turned;
  Vec3 size = grown;
  if (elapsed_ < RisingSeconds) {
    const float e = EaseOutCubic(elapsed_ / RisingSeconds);
    at = glm::mix(fromAt_, target, Clamp01(e));
    turned = Slerp(fromTurned_, {}, e);
    size = glm::mix(fromSize_, grown, Clamp01(e));
  } else if (elapsed_ >= RisingSeconds + ShowingSeconds) {
    const float fell = Clamp01((elapsed_ - RisingSeconds - ShowingSeconds) / FallingSeconds);
    // Squaring makes the fall start slowly and speed up: halfway through its time the card has
    // covered a quarter of the way.
    const float u = fell * fell;
    Vec3 toAt;
    Rotation toTurned;
    Vec3 toSize;
    Destination(toAt, toTurned, toSize);
    at = glm::mix(target, toAt, std::min(u, 1.0f));
    turned = Slerp({}, toTurned, u);
    size = glm::mix(grown, toSize, u);
  }
  root_->SetLocalPosition(at);
  root_->SetLocalRotation(turned);
  root_->SetLocalScale(size);
}

// Read on each step of the fall, so the card follows a target that moves. Without a return or a
// living pile, it shrinks to nothing where it was held.
void CastStage::Destination(Vec3& at, Rotation& turned, Vec3& size) const {
  const scene::Object& eye = eye_->Owner();
  const CardEntity* entity = showing_->Entity.Get();
  if (returning_ && entity) {
    at = eye.ToLocal(entity->Owner().Position());
    turned = eye.Rotation().Inverse() * entity->Owner().Rotation();
    size = SizeOf(entity->Owner());
  } else if (const scene::Object* pile = showing_->Pile.Get(); pile && !returning_) {
    at = eye.ToLocal(pile->Position());
    turned = eye.Rotation().Inverse() * pile->Rotation();
    size = Vec3{0};
  } else {
    at = OnStage();
    turned = {};
    size = Vec3{0};
  }
}

void CastStage::Draw(CardModel& model) {
  // The previous copies must be unbound from their face before `staged_` and `copies_` are
  // overwritten.
  Forget();
  drawn_->Mesh = model.Mesh();
  staged_ = model.LiveCache();
  stagedBy_ = model;
  const auto materials = model.Materials();
  for (std::size_t i = 0; i < materials.size(); ++i) {
    const auto& original = materials[i];
    if (!original) {
      // The empty entry keeps the later copies at the same indices as the model's materials.
      copies_.push_back(nullptr);
      continue;
    }
    auto copy = original->Copy(original->Name() + " (cast)");
    // The copy is changed, never the original, so the card on the table keeps its own fade. Full
    // alpha with blend factors one and zero replaces what lies behind.
    copy->Set("_Alpha", 1.0f);
    copy->Set("_SrcBlend", kOne);
    copy->Set("_DstBlend", kZero);
    copy->Set("_ZWrite", 1.0f);
    copy->Set("_ZTest", kLessOrEqual);
    // A faded or prioritised card moved its own queue; the copy is drawn among the solids.
    copy->SetQueue(copy->GetShader()->Queue());
    if (i == 0 && staged_) staged_->Bind(copy);
    copies_.push_back(std::move(copy));
  }
  drawn_->Materials = copies_;
  activation_->SetStagedFace(staged_, stagedBy_);
  if (staged_) model.AlsoDrawnBy(*drawn_);
}

// Compares identity: the face counts only while the model lives and still holds this very cache.
bool CastStage::FaceStands() const {
  return staged_ && stagedBy_ && stagedBy_->CurrentLiveCache() == staged_;
}

void CastStage::KeepTheFace() {
  // The model may have replaced its live face, or gone: the old face went with its bindings, and
  // nothing may reach it any more.
  if (!staged_ || FaceStands()) return;
  staged_ = nullptr;
  stagedBy_ = {};
  if (activation_) activation_->SetStagedFace(nullptr, {});
}

void CastStage::Forget() {
  // Drops a replaced face first, so that the unbinding below only touches one that still stands.
  KeepTheFace();
  if (staged_) {
    const auto unbind = [this](const std::shared_ptr<render::Material>& copy) {
      // Draw binds just the first copy, so the others are passed over by this test.
      if (copy && staged_->Binds(copy)) staged_->Unbind(copy);
    };
    std::ranges::for_each(copies_, unbind);
    // The flash of the stage card drew from the same face.
    if (activation_) std::ranges::for_each(activation_->BurstFaces(), unbind);
  }
  copies_.clear();
  staged_ = nullptr;
  stagedBy_ = {};
  if (drawn_) drawn_->Materials.clear();
  if (activation_) activation_->SetStagedFace(nullptr, {});
}

void CastStage::Lift() {
  if (CardEntity* entity = showing_ ? showing_->Entity.Get() : nullptr)
    lifted_.Lift(entity->Owner());
}

void CastStage::Unlift() { lifted_.Unlift(); }

// Also runs with the camera or stage gone, hence the tests on each handle. It does not start the
// next card; Advance calls Next for that.
void CastStage::Land() {
  if (activation_) activation_->Pose(-1);
  Unlift();
  showing_.reset();
  begun_ = false;
  if (root_) root_->SetActive(false);
}

void CastStage::Clear() {
  waiting_.clear();
  castThisStep_ = false;
  Land();
}

// Emptying the handles lets the destructor run this again after an explicit call without retiring
// the root twice.
void CastStage::Dispose() {
  Clear();
  Forget();
  if (scene::Object* root = root_.Get()) DuelPresenter::Retire(*root);
  root_ = {};
  card_ = {};
  drawn_ = {};
  activation_ = {};
}

}  // namespace quennath::presentation
