#pragma once

#include <memory>
#include <string_view>

#include "platform/math/geometry.h"
#include "platform/render/material.h"
#include "platform/render/properties.h"
#include "platform/render/texture.h"
#include "platform/scene/object.h"

namespace quennath::presentation {

/// The shape of a playmat, its width and depth each over the larger of the two, with zeros after:
/// from its object's axes and the extent of its mesh, which lies in the object's x-y plane.
Vec4 MatAspect(const scene::Object& mat);
/// Within the engine's tolerance of vector equality.
bool SameAspect(const Vec4& one, const Vec4& other);

/// What a playmat's shader works out once for its material and shape rather than at every pixel
/// of every frame, drawn by its pass "PlaymatField" into a picture of its own. Main thread; owned
/// by a playmat's controller, made when its material first needs it.
class MatField {
 public:
  static constexpr int Wide = 1024;
  static constexpr int Tall = 320;
  static constexpr std::string_view PassName = "PlaymatField";
  static constexpr render::PropertyId FieldProperty{"_PlaymatField"};
  static constexpr render::PropertyId ReadyProperty{"_PlaymatFieldReady"};
  static constexpr render::PropertyId AspectProperty{"_MatAspect"};

  static bool Has(const render::Material& material);

  /// Draws the picture when the material or the shape changed, or the picture was lost, and
  /// binds it; nothing for a material without the pass.
  void Draw(const std::shared_ptr<render::Material>& material, const Vec4& aspect);

  const std::shared_ptr<render::Texture>& Picture() const { return picture_; }
  /// How often the picture was drawn.
  int Drawn() const { return drawn_; }

 private:
  std::shared_ptr<render::Texture> picture_;
  std::weak_ptr<render::Material> drawnFor_;
  Vec4 drawnAspect_{0};
  int drawn_ = 0;
};

}  // namespace quennath::presentation
