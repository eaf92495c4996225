#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/math/geometry.h"
#include "platform/render/mesh.h"

namespace quennath::scene::detail {

/// Draws that differ only in where their objects stand, made one: their triangles set out in the
/// world, one after another in the order in which they would have been drawn, so that the picture
/// is the same and the driver sets up one draw where it set up many. A table's cards are many small
/// draws of a few pictures: their backs, glows, discs and numbers. Main thread.
class JoinedDraws {
 public:
  /// One draw's share: a sub-mesh where its model places it, with the tiling of its picture when
  /// its uv is to carry that.
  struct Part {
    std::shared_ptr<render::Mesh> Mesh;
    int SubMesh = 0;
    Mat4 Model{1};
    std::optional<Vec4> Tiling;
  };

  /// The most vertices that one part may bring, and one joined mesh hold: setting out a large mesh
  /// every frame would cost more than its draw saves.
  static constexpr std::size_t MostPartVertices = 2048;
  static constexpr std::size_t MostVertices = 32768;

  /// Whether the two meshes keep the same lists, so that their vertices may stand in one mesh.
  static bool Alike(const render::MeshData& one, const render::MeshData& other);

  /// The joined draws of a frame are asked for in the same order from one frame to the next, and
  /// each takes the mesh that the same place took the frame before, set out again only when one of
  /// its parts moved or changed. What the last frame did not ask for is let go, with the meshes
  /// that it held.
  void BeginFrame() {
    batches_.resize(next_);
    next_ = 0;
  }
  const render::Mesh& Joined(std::span<const Part> parts);

 private:
  struct Key {
    std::shared_ptr<render::Mesh> Mesh;
    unsigned Revision = 0;
    int SubMesh = 0;
    Mat4 Model{1};
    std::optional<Vec4> Tiling;

    bool operator==(const Key&) const = default;
  };
  struct Batch {
    std::vector<Key> Keys;
    std::shared_ptr<render::Mesh> Mesh;
  };

  static void SetOut(std::span<const Part> parts, render::MeshData& into,
                     std::vector<std::uint32_t>& remap);

  std::vector<Batch> batches_;
  std::size_t next_ = 0;
  std::vector<std::uint32_t> remap_;
};

}  // namespace quennath::scene::detail
