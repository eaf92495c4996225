/*
 * Holds a mesh's lists and derives its bounds and creases from them only when they are asked for.
 * Every change to the lists goes through `Edit`, which raises the revision and drops both derived
 * values. The next `Bounds` or `Creases` then works its value out anew and keeps it for later
 * calls.
 */
#include "platform/render/mesh.h"

#include <atomic>
#include <cstdint>
#include <utility>

#include "platform/render/detail/mesh_buffers.h"
#include "platform/render/detail/outline.h"

namespace quennath::render {
namespace {

std::atomic<std::uint64_t> meshSerials{0};

Bounds BoundsOf(const std::vector<Vec3>& positions) {
  // No points give default bounds; `front` below needs at least one.
  if (positions.empty()) return {};
  Vec3 min = positions.front();
  Vec3 max = min;
  for (const Vec3& position : positions) {
    min = glm::min(min, position);
    max = glm::max(max, position);
  }
  return Bounds::Between(min, max);
}

}  // namespace

MeshData MeshData::Quad(Vec2 size) {
  const float x = size.x / 2;
  const float y = size.y / 2;
  return {
      .Positions = {{-x, -y, 0}, {x, -y, 0}, {x, y, 0}, {-x, y, 0}},
      .Normals = std::vector<Vec3>(4, Vec3(0, 0, -1)),
      .Uvs = {{0, 0, 0, 0}, {1, 0, 0, 0}, {1, 1, 0, 0}, {0, 1, 0, 0}},
      .SubMeshes = {{0, 2, 1, 0, 3, 2}},
  };
}

std::shared_ptr<Mesh> Mesh::Create(std::string name, MeshData data) {
  return std::make_shared<Mesh>(std::move(name), std::move(data));
}

Mesh::Mesh(std::string name, MeshData data)
    : name_(std::move(name)),
      data_(std::move(data)),
      serial_(++meshSerials),
      buffers_(std::make_unique<detail::MeshBuffers>()) {}

// Defined here, where `MeshBuffers` and `Crease` are complete, since the owning pointers must be
// able to delete them.
Mesh::~Mesh() = default;

void Mesh::SetData(MeshData data) { Edit() = std::move(data); }

// The derived values are dropped at this call, not when a list changes, so finish writing through
// the reference before reading bounds or creases.
MeshData& Mesh::Edit() {
  ++revision_;
  bounds_.reset();
  creases_.reset();
  return data_;
}

const Bounds& Mesh::Bounds() const {
  if (!bounds_) bounds_ = BoundsOf(data_.Positions);
  return *bounds_;
}

const std::vector<detail::Crease>& Mesh::Creases() const {
  if (!creases_)
    creases_ = std::make_unique<std::vector<detail::Crease>>(detail::FindCreases(data_));
  return *creases_;
}

}  // namespace quennath::render
