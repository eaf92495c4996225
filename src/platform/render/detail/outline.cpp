/*
 * Pairs the triangle edges of a mesh by the positions of their ends, then drops the pairs whose
 * faces are almost level. A crease starts with one face and gets its second when the same edge
 * turns up in the opposite direction.
 */
#include "platform/render/detail/outline.h"

#include <array>
#include <cstddef>
#include <map>

namespace quennath::render::detail {
namespace {

// The cosine of about 0.8 degrees.
constexpr float kFlat = 0.9999f;

using EdgeKey = std::array<float, 6>;

EdgeKey KeyOf(Vec3 from, Vec3 to) { return {from.x, from.y, from.z, to.x, to.y, to.z}; }

}  // namespace

std::vector<Crease> FindCreases(const MeshData& data) {
  std::vector<Crease> creases;
  // Two faces that share an edge run along it in opposite directions.
  std::map<EdgeKey, std::size_t> unpaired;
  for (const auto& indices : data.SubMeshes) {
    for (std::size_t first = 0; first + 3 <= indices.size(); first += 3) {
      const auto corner = [&](int index) { return data.Positions.at(indices[first + index % 3]); };
      const Vec3 across = glm::cross(corner(1) - corner(0), corner(2) - corner(0));
      // A triangle without area has no normal. The negated test also skips one whose length is
      // NaN.
      if (!(glm::length(across) > 0)) continue;
      const Vec3 normal = glm::normalize(across);
      const Vec4 face(normal, -glm::dot(normal, corner(0)));
      for (int side = 0; side < 3; ++side) {
        // extract removes the entry, so a third face on the same edge starts a crease of its own.
        if (const auto twin = unpaired.extract(KeyOf(corner(side + 1), corner(side)))) {
          creases[twin.mapped()].OtherFace = face;
          continue;
        }
        unpaired[KeyOf(corner(side), corner(side + 1))] = creases.size();
        creases.push_back({.From = corner(side), .To = corner(side + 1), .Face = face});
      }
    }
  }
  // An open edge's second face is still zero, so its product is 0 and it stays.
  std::erase_if(creases, [](const Crease& crease) {
    return glm::dot(Vec3(crease.Face), Vec3(crease.OtherFace)) > kFlat;
  });
  return creases;
}

}  // namespace quennath::render::detail
