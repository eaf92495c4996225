#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/outline_smoother.h"
#include "platform/render/pass.h"
#include "platform/scene/camera.h"
#include "platform/scene/detail/joined_draws.h"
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
  /// Draws of one look that follow one another are made one (`detail::JoinedDraws`).
  void Draw(render::Pass& pass, LayerMask layers);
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
  /// Whether `next` may be drawn in one draw with `first`: the same look, and a pass that sees its
  /// object only in where it places the vertices.
  static bool Joins(const Item& first, const Item& next);
  void DrawJoined(render::Pass& pass, std::span<const Item> items);

  std::vector<Item> items_;
  LayerMask layers_ = 0;
  render::OutlineSmoother smoother_;
  detail::JoinedDraws joined_;
  std::vector<detail::JoinedDraws::Part> parts_;
  /// The first draw's values, with the tiling that the joined mesh's uv carries taken out.
  render::PropertyBlock untiled_;
};

}  // namespace quennath::scene
