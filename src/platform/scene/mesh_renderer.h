#pragma once

#include <memory>
#include <optional>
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
  /// For a flat sub-mesh seen from its front only, the way its front looks in the object's own
  /// space, by sub-mesh; a zero vector, or a sub-mesh past the end, stands for any other. A camera
  /// leaves out a face turned away from it, which the rasteriser would only have culled, before it
  /// costs a draw.
  std::vector<Vec3> Facing;
  /// For a sub-mesh that is only a thin band, such as the edge of a plate, its thickness as a
  /// vector in the object's own space, by sub-mesh; a zero vector, or a sub-mesh past the end,
  /// stands for any other. A camera leaves out a band that would cover less than half a pixel
  /// across, which would draw next to nothing, before it costs a draw.
  std::vector<Vec3> Thickness;

  /// Whether the sub-mesh may be seen from `eye`, or, for an orthographic camera looking along
  /// `ahead`, from any eye; a mirrored object is always seen, since it turns its faces over.
  bool MayBeSeen(int subMesh, Vec3 eye, std::optional<Vec3> ahead) const;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void CopyTo(Object& clone) const override;
};

}  // namespace quennath::scene
