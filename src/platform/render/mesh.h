#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/geometry.h"

namespace quennath::render {

namespace detail {
struct Crease;
class MeshBuffers;
}  // namespace detail

/// Every list but `Positions` is either empty or as long as it.
struct MeshData {
  static constexpr int kMostExtras = 8;

  std::vector<Vec3> Positions;
  std::vector<Vec3> Normals;
  std::vector<Rgba8> Colors;
  std::vector<Vec4> Uvs;
  /// Further numbers for each vertex, for a shader to read as it likes.
  std::vector<std::vector<Vec4>> Extras;
  /// The triangles of each sub-mesh; clockwise ones face front.
  std::vector<std::vector<std::uint32_t>> SubMeshes;

  /// A rectangle around the origin that faces -z.
  static MeshData Quad(Vec2 size);
};

/// Triangles, kept in memory for rays and sent to the device when first drawn. Main thread.
class Mesh {
 public:
  static std::shared_ptr<Mesh> Create(std::string name, MeshData data = {});

  Mesh(std::string name, MeshData data);
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  const std::string& Name() const { return name_; }
  const MeshData& Data() const { return data_; }
  void SetData(MeshData data);
  /// The lists to change in place, keeping their memory. Ask again after each draw.
  MeshData& Edit();
  const quennath::Bounds& Bounds() const;
  /// Rises with every `SetData` and `Edit`.
  unsigned Revision() const { return revision_; }
  /// Which mesh this is: no other made in the process has it, even at the same address.
  std::uint64_t Serial() const { return serial_; }

  /// For the renderer itself.
  detail::MeshBuffers& Buffers() const { return *buffers_; }
  const std::vector<detail::Crease>& Creases() const;

 private:
  std::string name_;
  MeshData data_;
  unsigned revision_ = 0;
  std::uint64_t serial_;
  mutable std::optional<quennath::Bounds> bounds_;
  mutable std::unique_ptr<std::vector<detail::Crease>> creases_;
  std::unique_ptr<detail::MeshBuffers> buffers_;
};

}  // namespace quennath::render
