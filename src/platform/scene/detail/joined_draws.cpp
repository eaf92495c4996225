#include "platform/scene/detail/joined_draws.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace quennath::scene::detail {
namespace {

constexpr std::uint32_t kUnused = std::numeric_limits<std::uint32_t>::max();

/// Empties a list of the joined mesh, and lets its memory go when the parts have no such list.
template <class T>
void Empty(std::vector<T>& list, bool used) {
  list.clear();
  if (!used) list.shrink_to_fit();
}

}  // namespace

bool JoinedDraws::Alike(const render::MeshData& one, const render::MeshData& other) {
  if (one.Normals.empty() != other.Normals.empty() || one.Colors.empty() != other.Colors.empty() ||
      one.Uvs.empty() != other.Uvs.empty() || one.Extras.size() != other.Extras.size())
    return false;
  for (std::size_t extra = 0; extra < one.Extras.size(); ++extra)
    if (one.Extras[extra].empty() != other.Extras[extra].empty()) return false;
  return true;
}

const render::Mesh& JoinedDraws::Joined(std::span<const Part> parts) {
  if (next_ == batches_.size()) batches_.emplace_back();
  Batch& batch = batches_[next_++];
  const bool same = batch.Mesh && batch.Keys.size() == parts.size() &&
                    std::ranges::equal(batch.Keys, parts, [](const Key& key, const Part& part) {
                      return key.Mesh == part.Mesh && key.Revision == part.Mesh->Revision() &&
                             key.SubMesh == part.SubMesh && key.Model == part.Model &&
                             key.Tiling == part.Tiling;
                    });
  if (same) return *batch.Mesh;

  batch.Keys.clear();
  for (const Part& part : parts)
    batch.Keys.push_back({part.Mesh, part.Mesh->Revision(), part.SubMesh, part.Model, part.Tiling});
  if (!batch.Mesh) batch.Mesh = render::Mesh::Create("Joined draws");
  SetOut(parts, batch.Mesh->Edit(), remap_);
  return *batch.Mesh;
}

void JoinedDraws::SetOut(std::span<const Part> parts, render::MeshData& into,
                         std::vector<std::uint32_t>& remap) {
  const render::MeshData& first = parts.front().Mesh->Data();
  Empty(into.Positions, true);
  Empty(into.Normals, !first.Normals.empty());
  Empty(into.Colors, !first.Colors.empty());
  Empty(into.Uvs, !first.Uvs.empty());
  into.Extras.resize(first.Extras.size());
  for (std::size_t extra = 0; extra < first.Extras.size(); ++extra)
    Empty(into.Extras[extra], !first.Extras[extra].empty());
  into.SubMeshes.resize(1);
  std::vector<std::uint32_t>& triangles = into.SubMeshes.front();
  triangles.clear();

  for (const Part& part : parts) {
    const render::MeshData& data = part.Mesh->Data();
    remap.assign(data.Positions.size(), kUnused);
    // A mirrored part's triangles turn over as they are set out, which its own draw would have
    // undone by taking the other winding for the front; the joined draw takes one winding for all,
    // so such a part's triangles are written the other way round.
    const bool mirrored = glm::determinant(glm::mat3(part.Model)) < 0;
    const std::size_t begun = triangles.size();
    for (const std::uint32_t vertex : data.SubMeshes[part.SubMesh]) {
      std::uint32_t& placed = remap[vertex];
      if (placed == kUnused) {
        placed = static_cast<std::uint32_t>(into.Positions.size());
        // Only the position moves, and the uv by its tiling: every other list means to the shader
        // what it meant before.
        into.Positions.push_back(Vec3(part.Model * Vec4(data.Positions[vertex], 1)));
        if (!data.Normals.empty()) into.Normals.push_back(data.Normals[vertex]);
        if (!data.Colors.empty()) into.Colors.push_back(data.Colors[vertex]);
        if (!data.Uvs.empty()) {
          Vec4 uv = data.Uvs[vertex];
          // As the shader tiles it, so that the joined draw tiles by nothing.
          if (part.Tiling) {
            uv.x = uv.x * part.Tiling->x + part.Tiling->z;
            uv.y = uv.y * part.Tiling->y + part.Tiling->w;
          }
          into.Uvs.push_back(uv);
        }
        for (std::size_t extra = 0; extra < data.Extras.size(); ++extra)
          if (!data.Extras[extra].empty()) into.Extras[extra].push_back(data.Extras[extra][vertex]);
      }
      triangles.push_back(placed);
    }
    if (mirrored)
      for (std::size_t corner = begun; corner + 2 < triangles.size(); corner += 3)
        std::swap(triangles[corner + 1], triangles[corner + 2]);
  }
}

}  // namespace quennath::scene::detail
