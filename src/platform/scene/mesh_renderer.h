#pragma once

#include <memory>
#include <vector>

#include "platform/math/geometry.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/properties.h"
#include "platform/scene/component.h"

namespace quennath::scene {

/// Shows a mesh to every camera that sees its object's layer. A clone shares mesh and materials.
class MeshRenderer final : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<render::Mesh> mesh, std::shared_ptr<render::Material> material);

  /// Empty, at the object's place, without a mesh.
  Bounds WorldBounds() const;

  std::shared_ptr<render::Mesh> Mesh;
  /// One for each sub-mesh; a sub-mesh without one is not drawn.
  std::vector<std::shared_ptr<render::Material>> Materials;
  /// Values that hold over the materials' for this renderer alone.
  render::PropertyBlock Properties;
  /// Lets an outsider keep it from being drawn without touching what its owner has enabled.
  bool Suppressed = false;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void CopyTo(Object& clone) const override;
};

}  // namespace quennath::scene
