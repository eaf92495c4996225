#pragma once

#include <memory>

#include "platform/math/geometry.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/pass.h"

namespace quennath::render {

/// Takes the steps out of the outlines of solids that have been drawn, at a fraction of the price
/// of multisampling: each pixel that an outline crosses is mixed with its neighbour beyond it, by
/// as much as the outline cuts off. Nothing inside an outline is touched, so text stays sharp.
/// Kept from frame to frame for its memory. Main thread.
class OutlineSmoother {
 public:
  /// Notes the outline of `mesh` as the camera of `pass` sees it.
  void Add(const Pass& pass, const Mesh& mesh, const Mat4& model);
  /// Smooths what has been noted, where the depth of `pass` shows it, in one draw, and forgets it.
  void Apply(Pass& pass);

 private:
  /// Between two points in pixels, with their depths.
  void AddStrip(Vec3 from, Vec3 to);

  std::shared_ptr<Mesh> strips_ = Mesh::Create("Outlines", {.SubMeshes = {{}}});
};

}  // namespace quennath::render
