#pragma once

#include <vector>

#include "platform/math/geometry.h"
#include "platform/render/mesh.h"

namespace quennath::render::detail {

/// An edge where a mesh bends or ends, and so can be part of its outline from somewhere.
struct Crease {
  Vec3 From;
  Vec3 To;
  /// The plane of the face on either side, positive in front. An open edge's second is zero.
  Vec4 Face;
  Vec4 OtherFace{0};

  /// `eye` is in the mesh's space, and homogeneous: an orthographic one lies at infinity.
  bool IsOutlineFrom(Vec4 eye) const {
    return (glm::dot(Face, eye) > 0) != (glm::dot(OtherFace, eye) > 0);
  }
};

/// Over all sub-meshes, with vertices at one place taken as one.
std::vector<Crease> FindCreases(const MeshData& data);

}  // namespace quennath::render::detail
