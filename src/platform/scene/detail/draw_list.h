#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/outline_smoother.h"
#include "platform/render/pass.h"
#include "platform/scene/camera.h"
#include "platform/scene/mesh_renderer.h"
#include "platform/scene/object.h"

namespace quennath::scene {

/// What one camera sees, in the order of drawing. It keeps its memory from frame to frame, and is
/// good only until the renderers next change.
class DrawList {
 public:
  void Collect(const Camera& camera);

  /// The layers on which there is anything to draw.
  LayerMask Layers() const { return layers_; }
  void Draw(render::Pass& pass, LayerMask layers) const;
  /// Of the solids on `layers`, which have been drawn.
  void SmoothOutlines(render::Pass& pass, LayerMask layers);
  void DrawShaderPass(render::Pass& pass, std::string_view shaderPass) const;

 private:
  struct Item {
    const render::Material& Material() const { return *Renderer->Materials[SubMesh]; }
    void Draw(render::Pass& pass, int shaderPass) const;

    int Queue = 0;
    /// In the solid queues, what draws of one shader and picture share, so that they are drawn
    /// together: the driver pays for every change of texture or state far more than for a draw.
    /// Null elsewhere, where the order of distance holds.
    const void* Shader = nullptr;
    const void* Picture = nullptr;
    /// The distance, negated in the queues that are drawn from far to near.
    float Depth = 0;
    const MeshRenderer* Renderer = nullptr;
    int SubMesh = 0;
  };

  void Add(const Camera& camera, const MeshRenderer& renderer, float distance, Vec3 eye,
           std::optional<Vec3> ahead);

  std::vector<Item> items_;
  LayerMask layers_ = 0;
  render::OutlineSmoother smoother_;
};

}  // namespace quennath::scene
