#pragma once

#include "platform/math/geometry.h"
#include "platform/render/properties.h"

namespace quennath::render::detail {

/// A camera's matrices, with what follows from them.
struct Viewpoint {
  Viewpoint() = default;
  Viewpoint(const Mat4& view, const Mat4& projection)
      : View(view),
        Projection(projection),
        ViewProjection(projection * view),
        Position(glm::inverse(view)[3]) {}

  Mat4 View{1};
  Mat4 Projection{1};
  Mat4 ViewProjection{1};
  Vec4 Position{0, 0, 0, 1};
};

/// Everything that one draw's uniforms and render state are taken from.
struct DrawInputs {
  const Viewpoint& Camera;
  const Mat4& Model;
  Int2 TargetSize;
  bool Linear;
  const PropertyBlock* Block;
  const PropertyBlock& Material;
  const PropertyBlock& Global;

  const PropertyValue* Find(PropertyId property) const {
    const PropertyValue* value = Block ? Block->Find(property) : nullptr;
    if (!value) value = Material.Find(property);
    return value ? value : Global.Find(property);
  }
};

}  // namespace quennath::render::detail
