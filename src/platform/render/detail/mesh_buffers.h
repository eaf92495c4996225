#pragma once

#include <cstddef>
#include <vector>

#include <epoxy/gl.h>

#include "platform/render/detail/context.h"
#include "platform/render/mesh.h"

namespace quennath::render::detail {

inline constexpr GLuint kPositionAttribute = 0;
inline constexpr GLuint kNormalAttribute = 1;
inline constexpr GLuint kColorAttribute = 2;
inline constexpr GLuint kUvAttribute = 3;
inline constexpr GLuint kFirstExtraAttribute = 4;

/// A mesh's copy on the device: its vertices in one buffer, each with its lists' entries side by
/// side, and its triangles in another.
class MeshBuffers {
 public:
  /// Sends `mesh` first if it has changed. Throws `InvalidOperationError` when it is malformed.
  void Draw(Context& context, const Mesh& mesh, int subMesh);

 private:
  void Send(Context& context, const Mesh& mesh);
  void SendVertices(const MeshData& data);
  void SendTriangles(const MeshData& data);

  DeviceObject vertexArray_;
  DeviceObject vertices_;
  DeviceObject triangles_;
  std::vector<std::size_t> subMeshOffsets_;
  unsigned sentRevision_ = 0;
};

}  // namespace quennath::render::detail
