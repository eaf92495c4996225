#pragma once

#include <array>
#include <memory>

#include "core/clock.h"
#include "core/signal.h"
#include "platform/math/geometry.h"
#include "platform/render/material.h"
#include "platform/render/properties.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "presentation/table/storm_cache.h"
#include "presentation/table/table_lighting.h"

namespace quennath::scene {
class Camera;
}

namespace quennath::presentation {

/// Times the lightning of the storm over the table: for each of three strike slots, when its
/// current strike starts, whether it fires, where it falls and whether it flickers twice. It hands
/// them to the storm material and lights the table with the brightest. In reduced detail it also
/// draws the storm's soft layers ahead of the main camera, through a `StormCache`. A component of
/// the duel scene; main thread.
class StormLightning final : public scene::Component {
 public:
  static constexpr int Slots = 3;
  static constexpr render::PropertyId StrikesProperty{"_Strikes"};
  static constexpr render::PropertyId FlashIntervalProperty{"_FlashInterval"};
  static constexpr render::PropertyId FlashChanceProperty{"_FlashChance"};
  static constexpr render::PropertyId BoltGlowProperty{"_BoltGlow"};
  /// The time the strikes were worked out for, which the storm's shader animates by.
  static constexpr render::PropertyId StormTimeProperty{"_StormTime"};
  /// The strikes that show in this frame, first: (start, random number, flash, second flicker).
  /// The software rasteriser pays for a branch that nothing takes, and for one round of a loop that
  /// ends at once, so the storm draws strikes only in its variant "STRIKING", while some show.
  static constexpr render::PropertyId ShownStrikesProperty{"_ShownStrikes"};
  static constexpr render::PropertyId ShownStrikeCountProperty{"_ShownStrikeCount"};
  static constexpr const char* StrikingKeyword = "STRIKING";

  /// The storm material.
  std::shared_ptr<render::Material> Storm;
  /// The table lighting to flash.
  scene::Handle<TableLighting> Lighting;
  /// How strongly a flash raises the sun's intensity, and the table's flash value.
  float LightBoost = 0.3f;
  float MatFlash = 0.06f;

  /// Works out the strikes for `t` seconds since the scene loaded, and flashes the table.
  void Tick(double t);
  /// Per slot: (start in seconds, a random number in [0, 997), 1 when it fires, the delay of the
  /// second flicker in seconds or -1).
  const std::array<Vec4, Slots>& Strikes() const { return strikes_; }
  /// The brightest strike of the last tick.
  float Brightness() const { return brightness_; }
  /// The pass of reduced detail; null until a camera needed it.
  const StormCache* Cache() const { return cache_.get(); }

  /// The light of a strike `since` seconds after it started: a rise over a quarter second, and a
  /// fall with a time constant of 0.9 s.
  static float Swell(double since);
  /// The flash of a strike, with a second flicker from `again` seconds when that is not negative.
  static float Curve(double since, double again);

 private:
  void OnWake() override;
  void OnEnable() override;
  void OnUpdate() override;
  void OnDisable() override;

  /// Before each camera draws.
  void Ahead(scene::Camera& camera);

  std::array<Vec4, Slots> strikes_{};
  float brightness_ = 0;
  std::unique_ptr<StormCache> cache_;
  Seconds loadedAt_{0};
  Connections connections_;
};

}  // namespace quennath::presentation
