#pragma once

#include <memory>
#include <ranges>
#include <span>

#include "platform/math/color.h"
#include "platform/math/geometry.h"
#include "platform/render/properties.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/light.h"
#include "platform/scene/object.h"
#include "platform/scene/post_volume.h"
#include "presentation/table/table_look.h"

namespace quennath::presentation {

/// Lights the duel table by its look: the scene's sun and ambient light, the grade volume and the
/// global values that the table's shaders read ("table/table_light.glsl"). It also lights the
/// table in the storm's flashes and, on phones, holds the table in reduced detail. A component of
/// the duel scene; main thread.
class TableLighting final : public scene::Component {
 public:
  static constexpr render::PropertyId MatLightProperty{"_QuennathTableLight"};
  static constexpr render::PropertyId MatToneProperty{"_QuennathMatTone"};
  static constexpr render::PropertyId MatEdgeProperty{"_QuennathMatEdge"};
  static constexpr render::PropertyId MatRimProperty{"_QuennathMatRim"};
  static constexpr render::PropertyId RimNearProperty{"_QuennathRimNear"};
  static constexpr render::PropertyId RimFarProperty{"_QuennathRimFar"};
  static constexpr render::PropertyId MatUntoneProperty{"_QuennathMatUntone"};
  static constexpr render::PropertyId MatUnbalanceProperty{"_QuennathMatUnbalance"};
  static constexpr render::PropertyId FlashProperty{"_QuennathFlash"};
  /// The playmat's width over its depth, how far its ends reach under the frame, and its chamfer.
  static constexpr float MatAspect = 3.2f;
  static constexpr float MatEndsUnderFrame = 0.018f;
  static constexpr float MatCornerChamfer = 0.047f;
  static constexpr int LowestQualityWithBloom = 2;

  /// The look applied when the lighting starts.
  std::shared_ptr<const TableLook> Look;
  /// The scene's key light.
  scene::Handle<scene::Sun> Sun;
  /// The ambient light that the look sets; without one, the lighting's object gets its own.
  scene::Handle<scene::AmbientLight> Ambient;
  scene::Handle<scene::PostVolume> GradeVolume;
  scene::Handle<scene::PostVolume> BloomVolume;

  /// Nothing for a missing look.
  void Apply(std::shared_ptr<const TableLook> look);
  /// Lightning on the table: the sun turns towards `colour` and brightens, and the table's flash
  /// value rises. An amount of 0 gives the look's own light back.
  void Flash(Color colour, float amount, float lightBoost, float matFlash);
  /// Publishes `Untone` and `Unbalance`.
  void HandUntone();
  /// What undoes the other volumes' tone map, contrast and saturation on the playmat: (neutral tone
  /// map, contrast factor, saturation factor, 1), or zero when there is nothing to undo.
  Vec4 Untone() const;
  /// The cone factors of the volumes' summed white balance, with 0 last.
  Vec4 Unbalance() const;

  /// The running volumes of the lighting's own scene that reach its cameras.
  auto SceneVolumes() const {
    const scene::Scene* own = &Owner().Scene();
    return scene::PostVolume::Running() | std::views::filter([own](const scene::PostVolume* v) {
             return &v->Owner().Scene() == own && v->Reaches() == scene::PostVolume::Reach::Cameras;
           });
  }

  bool Reducing() const { return reducing_; }

 private:
  void OnEnable() override;
  void OnFirstFrame() override;
  void OnDisable() override;

  bool IsOwnVolume(const scene::PostVolume* volume) const;

  bool reducing_ = false;
};

}  // namespace quennath::presentation
