#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/geometry.h"

namespace quennath::render {

/// Every list but `Positions` is either empty or as long as it.
struct MeshData {
  std::vector<Vec3> Positions;
  std::vector<Vec3> Normals;
  std::vector<Rgba8> Colors;
  std::vector<Vec4> Uvs;
  /// Further numbers for each vertex, for a shader to read as it likes.
  std::vector<std::vector<Vec4>> Extras;
  /// The triangles of each sub-mesh; clockwise ones face front.
  std::vector<std::vector<std::uint32_t>> SubMeshes;
};

/// Triangles, kept in memory for rays and sent to the device when first drawn. Main thread.
class Mesh {
 public:
  static std::shared_ptr<Mesh> Create(std::string name, MeshData data = {});

  const std::string& Name() const;
  const MeshData& Data() const;
  void SetData(MeshData data);
  const quennath::Bounds& Bounds() const;
};

}  // namespace quennath::render
