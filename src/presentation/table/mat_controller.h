#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string_view>
#include <vector>

#include "platform/math/geometry.h"
#include "platform/render/material.h"
#include "platform/render/properties.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/mesh_renderer.h"
#include "presentation/board/table_side.h"
#include "presentation/services/sound_cue.h"
#include "presentation/table/mat_field.h"
#include "presentation/table/mat_soft_layers.h"
#include "presentation/table/mat_state.h"
#include "presentation/table/mat_zones.h"

namespace quennath::presentation {

class DuelPresenter;

/// One of the table's two live playmats: it wears a private copy of a playmat material and feeds
/// its shader a ripple for each tap, the lift of the rim while its side chooses and which zones of
/// the board hold cards. A component on the playmat's object, beside its renderer and its
/// collider; main thread. The table dressing chooses what it wears.
///
/// Its material decides which companions run, by the passes its shader has: a field drawn once
/// for each material and shape, a simulation stepped every frame, and soft layers drawn small in
/// reduced detail.
class MatController final : public scene::Component {
 public:
  static constexpr int MaxPulses = 8;
  static constexpr render::PropertyId PulseDataProperty{"_PulseData"};
  static constexpr render::PropertyId PulseCountProperty{"_PulseCount"};
  static constexpr render::PropertyId VertAmountProperty{"_VertAmount"};
  static constexpr render::PropertyId TableSideProperty{"_TableSide"};
  static constexpr render::PropertyId TapLastsProperty{"_TapLasts"};
  static constexpr render::PropertyId NearChoosingProperty{"_QuennathNearChoosing"};
  static constexpr render::PropertyId FarChoosingProperty{"_QuennathFarChoosing"};
  /// The scene time that the shader measures ripples and zone changes against. Written only while
  /// something on the mat moves.
  static constexpr render::PropertyId MatTimeProperty{"_MatTime"};
  /// The running pulses alone, packed, and how many they are: the shader's loop runs over these.
  static constexpr render::PropertyId RipplesProperty{"_Ripples"};
  static constexpr render::PropertyId RippleCountProperty{"_RippleCount"};
  /// The shader's variant with the ripples' loop, switched on while any ripple runs.
  static constexpr std::string_view RipplingKeyword = "_RIPPLING";
  /// A material that moves by itself sets this, and then has the time written every frame.
  static constexpr render::PropertyId AnimatedProperty{"_MatAnimated"};
  /// How long a zone's change shows on the mat.
  static constexpr float ZoneChangeLasts = 1.5f;

  /// Seconds a tap's ripple lasts at least.
  float PulseLifetime = 4;
  /// Taps sound only when this is set; without it they are silent.
  bool PulseClip = false;
  /// The cue a tap plays.
  SoundCue TapSound = SoundCue::MatTap;
  /// Shown only while the default playmat is worn.
  std::vector<scene::Handle<scene::MeshRenderer>> OverTheDefaultOnly;
  float MinPitch = 0.85f;
  float MaxPitch = 1.25f;
  float PanStrength = 0.9f;
  /// The rim's lift while the side chooses, and how fast it rises and falls, per second.
  float VertTargetOn = 1;
  float VertTargetOff = 0;
  float VertRiseSpeed = 4;
  float VertFallSpeed = 2;
  TableSide Side = TableSide::Near;

  /// While it answers true, taps start nothing: the scene crossing's plate covers the screen.
  /// Process-wide; the crossing sets it.
  static void CoveredWhile(std::function<bool()> covered);
  static bool Covered();

  /// The material the worn copy was made from, else the renderer's own.
  std::shared_ptr<render::Material> Wearing() const;
  /// The worn copy; null before anything was put on.
  const std::shared_ptr<render::Material>& Worn() const { return mat_; }
  /// The longer of `PulseLifetime` and the worn material's "_TapLasts".
  float TapLasts() const;

  /// As the default playmat, with the plain tap.
  void Wear(std::shared_ptr<render::Material> playmat) {
    Wear(std::move(playmat), true, SoundCue::MatTap);
  }
  /// Nothing for a missing material.
  void Wear(std::shared_ptr<render::Material> playmat, bool isDefault, SoundCue tap);
  /// Swaps the worn copy; nothing when `playmat` is missing or already worn.
  void PutOn(std::shared_ptr<render::Material> playmat);
  /// Uploads what the material keeps for as long as it is worn.
  void Prime();

  /// The presenter says this side is the one to choose.
  bool Choosing() const;
  float VertAmount() const { return vertAmount_; }
  std::span<const Vec4, MaxPulses> PulseData() const { return pulseData_; }
  /// Starts a ripple at the texture coordinates of a tap.
  void Pulse(Vec2 uv);
  /// The tap's cue, panned after where on the screen it was.
  void PlayPulseSound(Vec2 screen);
  const MatZones& Zones() const { return zones_; }
  /// Each made on the first frame whose material needs it; the field and the state are dropped
  /// with a change of mat, and the soft layers are drawn only in reduced detail.
  const std::optional<MatField>& Field() const { return field_; }
  const std::optional<MatState>& State() const { return state_; }
  const std::optional<MatSoftLayers>& SoftLayers() const { return softLayers_; }

  /// The board that the mat reads; found in the scene on first need when not set.
  scene::Handle<DuelPresenter> Board;

 private:
  void OnWake() override;
  void OnFirstFrame() override;
  void OnUpdate() override;
  void OnLateUpdate() override;

  void Lift();
  void ReadZones();
  void ExpirePulses();
  void TakeTaps();
  void KeepTime();
  DuelPresenter* FindBoard();
  scene::MeshRenderer* Renderer() const;
  float Now() const;
  void UploadPulses();

  std::shared_ptr<render::Material> mat_;
  std::shared_ptr<render::Material> wearing_;
  std::array<Vec4, MaxPulses> pulseData_{};
  int nextSlot_ = 0;
  float vertAmount_ = 0;
  MatZones zones_;
  std::optional<MatField> field_;
  std::optional<MatState> state_;
  std::optional<MatSoftLayers> softLayers_;
  std::array<int, 3> zonesReadAt_{-1, -1, -1};
  bool zonesRead_ = false;
  bool moving_ = false;
  std::int64_t nextSearch_ = 0;
  std::minstd_rand random_{std::random_device{}()};
};

}  // namespace quennath::presentation
