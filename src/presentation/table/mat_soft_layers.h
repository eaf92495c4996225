#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "platform/math/geometry.h"
#include "platform/render/material.h"
#include "platform/render/properties.h"
#include "platform/render/texture.h"
#include "platform/scene/object.h"

namespace quennath::presentation {

/// The cheap layers a playmat shows in reduced detail instead of working its soft light out at
/// every pixel: two moving layers its pass "PlaymatSoft" draws small every frame, and two still
/// ones its pass "PlaymatStatic" draws once for each material and shape. Main thread; owned by a
/// playmat's controller, which draws them only while the table is in reduced detail.
class MatSoftLayers {
 public:
  static constexpr int Wide = 640;
  static constexpr int Tall = 200;
  static constexpr int StillScale = 2;
  static constexpr std::string_view SoftPass = "PlaymatSoft";
  static constexpr std::string_view StaticPass = "PlaymatStatic";
  static constexpr render::PropertyId AspectProperty{"_MatAspect"};
  static constexpr render::PropertyId TimeProperty{"_PlaymatSoftTime"};
  static constexpr std::array<render::PropertyId, 2> MovingIds{"_PlaymatSoft0", "_PlaymatSoft1"};
  static constexpr std::array<render::PropertyId, 2> StillIds{"_PlaymatStatic0", "_PlaymatStatic1"};

  /// The playmat's shape, as the field takes it.
  static Vec4 Aspect(const scene::Object& mat);
  static bool Has(const render::Material& material);

  /// Nothing unless the material has both passes.
  void Draw(const std::shared_ptr<render::Material>& material, const Vec4& aspect, float time);

  const std::array<std::shared_ptr<render::Texture>, 2>& Moving() const { return moving_; }
  const std::array<std::shared_ptr<render::Texture>, 2>& Still() const { return still_; }
  /// How often the still layers were drawn.
  int StillDrawn() const { return stillDrawn_; }

 private:
  std::array<std::shared_ptr<render::Texture>, 2> moving_;
  std::array<std::shared_ptr<render::Texture>, 2> still_;
  std::weak_ptr<render::Material> stillFor_;
  Vec4 stillAspect_{0};
  int stillDrawn_ = 0;
};

}  // namespace quennath::presentation
