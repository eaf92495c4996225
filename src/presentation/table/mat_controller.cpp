/*
 * Drives a live playmat by writing values into its private copy of a material. Dressing the mat
 * makes the copy and primes it; each update then finds the board, moves the rim's lift, rereads
 * the zones, retires old ripples, takes new taps and last of all writes the time if anything
 * moved. The late update runs the field, simulation and soft layers that the material or the
 * detail setting calls for. The ripple slots live in the controller rather than in the material,
 * so they outlast a change of mat.
 */
#include "presentation/table/mat_controller.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/process_state.h"
#include "platform/host/input.h"
#include "platform/scene/camera.h"
#include "platform/scene/collider.h"
#include "platform/scene/frame.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/ui/panel_input.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/services/sounds.h"
#include "presentation/table/table_detail.h"

namespace quennath::presentation {
namespace {

// Process-wide, so one predicate serves both mats. While none is set, nothing counts as covered.
struct Covering {
  std::function<bool()> Covered;
};

// A slot holds the tap's texture coordinates in x and y, its start time in z and a running flag in
// w.
bool Active(const Vec4& slot) { return slot.w > 0.5f; }

/// Float equality as loose as the engine's: a lift that moved less than this did not move.
bool Near(float a, float b) {
  // The tolerance is relative, with a floor for values close to zero: about 1e-6 around 1, and
  // 1e-7 at 0.
  return std::abs(a - b) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-7f);
}

}  // namespace

void MatController::CoveredWhile(std::function<bool()> covered) {
  ProcessState::Get<Covering>().Covered = std::move(covered);
}

bool MatController::Covered() {
  const auto& covering = ProcessState::Get<Covering>();
  return covering.Covered && covering.Covered();
}

scene::MeshRenderer* MatController::Renderer() const { return Owner().Get<scene::MeshRenderer>(); }

float MatController::Now() const { return static_cast<float>(scene::Time::Now().count()); }

// `wearing_` comes first because, once a mat is put on, the renderer's front material is the
// private copy and no longer the original.
std::shared_ptr<render::Material> MatController::Wearing() const {
  if (wearing_) return wearing_;
  const scene::MeshRenderer* renderer = Renderer();
  return renderer && !renderer->Materials.empty() ? renderer->Materials.front() : nullptr;
}

float MatController::TapLasts() const {
  // The material can only lengthen a ripple: with a lifetime of 4, a value of 6 gives 6 and a
  // value of 2 still gives 4.
  if (mat_ && mat_->Has(TapLastsProperty))
    return std::max(PulseLifetime, mat_->GetFloat(TapLastsProperty));
  return PulseLifetime;
}

void MatController::Wear(std::shared_ptr<render::Material> playmat, bool isDefault, SoundCue tap) {
  if (!playmat) return;
  // Set before `PutOn`, which returns early for a material already worn, so wearing the same
  // playmat again can still change the sound and the default-only renderers.
  TapSound = tap;
  for (auto& renderer : OverTheDefaultOnly)
    if (renderer) renderer->SetEnabled(isDefault);
  PutOn(std::move(playmat));
}

void MatController::PutOn(std::shared_ptr<render::Material> playmat) {
  // Identity is compared with the original, not the copy. The test of `mat_` lets the first
  // dressing through.
  if (!playmat || (playmat == wearing_ && mat_)) return;
  wearing_ = playmat;
  // The soft layers see a new material by themselves.
  field_.reset();
  // Dropped so that the simulation starts anew for the new material; `OnLateUpdate` makes it again
  // if that material keeps one.
  state_.reset();
  // The copy is the mat's own, so that the values fed to it never reach the other side's mat.
  mat_ = playmat->Copy(playmat->Name() + " (worn)");
  Prime();
  if (scene::MeshRenderer* renderer = Renderer()) {
    if (renderer->Materials.empty())
      renderer->Materials.push_back(mat_);
    else
      renderer->Materials.front() = mat_;
  }
  // The new copy has had no zones applied, so the next `ReadZones` must run even though the
  // board's counters have not moved.
  zonesRead_ = false;
}

void MatController::Prime() {
  if (!mat_) return;
  mat_->Set(PulseDataProperty, std::span<const Vec4>(pulseData_));
  mat_->Set(PulseCountProperty, static_cast<float>(MaxPulses));
  mat_->Set(VertAmountProperty, vertAmount_);
  mat_->Set(TableSideProperty, Side == TableSide::Far ? 1.f : 0.f);
  mat_->Set(MatTimeProperty, Now());
  // A mat dressed anew while taps still ripple keeps them.
  UploadPulses();
}

bool MatController::Choosing() const {
  const DuelPresenter* board = Board.Get();
  return board && board->Choosing(Side);
}

void MatController::OnWake() {
  vertAmount_ = VertTargetOff;
  // A mat dressed before it woke keeps its material; otherwise the renderer's own is copied, so
  // that a shared material is never written to.
  if (!mat_) {
    if (auto own = Wearing()) PutOn(std::move(own));
  }
  Prime();
}

void MatController::OnFirstFrame() {
  // What its scene set after adding it, the side above all, holds from here.
  vertAmount_ = VertTargetOff;
  Prime();
}

// The order matters: the lift and the zones need the board, expiry frees slots before a tap looks
// for one, and `KeepTime` comes last because it reads what the earlier steps set in motion.
void MatController::OnUpdate() {
  if (!mat_) return;
  FindBoard();
  Lift();
  ReadZones();
  ExpirePulses();
  TakeTaps();
  KeepTime();
}

DuelPresenter* MatController::FindBoard() {
  // A scene without a board would otherwise be searched in every frame.
  constexpr std::int64_t kSearchEvery = 30;
  if (!Board && scene::Time::FrameNumber() >= nextSearch_) {
    nextSearch_ = scene::Time::FrameNumber() + kSearchEvery;
    for (const auto& root : Owner().Scene().Roots()) {
      if (auto* found = root->FindBelow<DuelPresenter>()) {
        Board = *found;
        break;
      }
    }
  }
  return Board.Get();
}

// Moves at a steady speed and stops exactly on the target. Rising at 4 per second with steps of
// 0.1 s, the lift goes 0, 0.4, 0.8, 1. At rest the clamp gives no change, so nothing is written
// and `moving_` stays as it was.
void MatController::Lift() {
  const float target = Choosing() ? VertTargetOn : VertTargetOff;
  const float speed = vertAmount_ < target ? VertRiseSpeed : VertFallSpeed;
  const float most = speed * static_cast<float>(scene::Time::Step().count());
  const float lifted = vertAmount_ + std::clamp(target - vertAmount_, -most, most);
  if (Near(lifted, vertAmount_)) return;
  vertAmount_ = lifted;
  mat_->Set(VertAmountProperty, vertAmount_);
  // Also published globally under this side's own name, so materials other than the mat's copy can
  // read it.
  render::Globals().Set(Side == TableSide::Far ? FarChoosingProperty : NearChoosingProperty,
                        vertAmount_);
  moving_ = true;
}

void MatController::ReadZones() {
  if (!MatZones::Reacts(*mat_)) return;
  // The zones change only with a drawing or a card's handling, so the board's counters say when
  // there is anything new to read.
  DuelPresenter* board = Board.Get();
  const std::array<int, 3> counters =
      board ? std::array{board->Drawings(), board->Releases(), board->Restandings()}
            : std::array{-1, -1, -1};
  // Without a board the counters are all -1, so the mat reads once with a null board and then
  // rests until one is found.
  if (zonesRead_ && counters == zonesReadAt_) return;
  zonesRead_ = true;
  zonesReadAt_ = counters;
  zones_.Read(board, Side, Now());
  zones_.Apply(*mat_);
}

void MatController::OnLateUpdate() {
  if (!mat_) return;
  const Vec4 aspect = MatAspect(Owner());
  if (MatField::Has(*mat_)) {
    if (!field_) field_.emplace();
    field_->Draw(mat_, aspect);
  }
  if (MatState::Keeps(*mat_)) {
    if (!state_) state_.emplace();
    // The state is stepped before it is applied, so the material gets this frame's result. Reduced
    // detail passes 0.5 in place of 1.
    state_->Step(*mat_, aspect, Now(), nullptr, TableDetail::Reduced() ? 0.5f : 1.f);
    state_->Apply(*mat_);
  }
  if (TableDetail::Reduced()) {
    if (!softLayers_) softLayers_.emplace();
    softLayers_->Draw(mat_, aspect, Now());
  }
}

void MatController::ExpirePulses() {
  const float now = Now();
  const float lasts = TapLasts();
  bool changed = false;
  for (Vec4& slot : pulseData_) {
    // Only the flag is cleared; `Pulse` overwrites the rest when it takes the slot.
    if (Active(slot) && now - slot.z > lasts) {
      slot.w = 0;
      changed = true;
    }
  }
  if (changed) UploadPulses();
}

void MatController::TakeTaps() {
  // The checks run from cheap to costly, and the ray is cast only for a fresh press that no
  // interface element takes.
  if (Covered()) return;
  const auto pointer = host::Input::Pointer();
  if (!pointer || !pointer->WentDown) return;
  // A press that an interface element takes, a button or a dialog over the table, is not a tap on
  // the mat beneath it, though a ray through the scene would reach the mat.
  if (ui::PickOnScreen(pointer->Position)) return;
  const scene::Camera* camera = scene::Camera::Main();
  if (!camera) return;
  const auto hit = scene::CastNearest(camera->ScreenRay(pointer->Position));
  // Only the nearest hit counts, so an object with a collider in front of the mat keeps the tap
  // from it.
  if (!hit || hit->Object.Get() != &Owner()) return;
  Pulse(hit->Uv);
  PlayPulseSound(pointer->Position);
}

void MatController::KeepTime() {
  const float now = Now();
  bool rippling = false;
  for (const Vec4& slot : pulseData_) rippling = rippling || Active(slot);
  const bool zoneFading = now - zones_.LastChange() < ZoneChangeLasts;
  const bool animated = mat_->GetFloat(AnimatedProperty) > 0.5f;
  // One last write after the motion ends, so that the shader sees it settled.
  if (rippling || zoneFading || moving_ || animated) {
    // `moving_` still holds the previous frame's answer when a ripple expires, which lets this
    // branch run once more before it is cleared.
    mat_->Set(MatTimeProperty, now);
    moving_ = rippling || zoneFading;
  }
}

// Takes the first free slot from `nextSlot_` onward, wrapping round. When all eight are running,
// the slot at `nextSlot_` is overwritten, so a tap is never dropped.
void MatController::Pulse(Vec2 uv) {
  const float now = Now();
  const float lasts = TapLasts();
  int taken = nextSlot_;
  for (int look = 0; look < MaxPulses; ++look) {
    const int slot = (nextSlot_ + look) % MaxPulses;
    const Vec4& data = pulseData_[static_cast<std::size_t>(slot)];
    if (!Active(data) || now - data.z > lasts) {
      taken = slot;
      break;
    }
  }
  pulseData_[static_cast<std::size_t>(taken)] = Vec4{uv.x, uv.y, now, 1};
  nextSlot_ = (taken + 1) % MaxPulses;
  moving_ = true;
  UploadPulses();
}

// Uploads the slots twice: as they stand, and packed to the front. With slots 0 and 3 running, the
// packed array holds them at 0 and 1, the count is 2 and the rest are zeros.
void MatController::UploadPulses() {
  if (!mat_) return;
  std::array<Vec4, MaxPulses> running{};
  int count = 0;
  for (const Vec4& slot : pulseData_)
    if (Active(slot)) running[static_cast<std::size_t>(count++)] = slot;
  mat_->SetKeyword(RipplingKeyword, count > 0);
  mat_->Set(PulseDataProperty, std::span<const Vec4>(pulseData_));
  mat_->Set(RipplesProperty, std::span<const Vec4>(running));
  mat_->Set(RippleCountProperty, static_cast<float>(count));
  // Written along with the slots so that a new ripple is not measured against an old time:
  // `KeepTime` may have written none while the mat lay still.
  mat_->Set(MatTimeProperty, Now());
}

void MatController::PlayPulseSound(Vec2 screen) {
  if (!PulseClip) return;
  const scene::Camera* camera = scene::Camera::Main();
  const float width = camera ? static_cast<float>(camera->PixelSize().x) : 0.f;
  // Maps the screen's width to -1..1 and scales it by `PanStrength`: at x = 1440 of 1920 that is
  // 0.5 * 0.9 = 0.45. With no camera the sound stays in the centre.
  const float pan =
      width > 0 ? std::clamp(PanStrength * ((screen.x / width - 0.5f) * 2), -1.f, 1.f) : 0.f;
  // The distribution requires its lower bound first, so the two pitches are ordered here and may
  // be set either way round.
  const float pitch = std::uniform_real_distribution<float>(std::min(MinPitch, MaxPitch),
                                                            std::max(MinPitch, MaxPitch))(random_);
  Sounds::Play(TapSound, pan, pitch);
}

}  // namespace quennath::presentation
