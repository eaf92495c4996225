#include "platform/scene/mesh_renderer.h"

#include <utility>

#include <glm/glm.hpp>

#include "platform/math/space.h"
#include "platform/scene/detail/roster.h"
#include "platform/scene/object.h"

namespace quennath::scene {

MeshRenderer::MeshRenderer(std::shared_ptr<render::Mesh> mesh,
                           std::shared_ptr<render::Material> material)
    : Mesh(std::move(mesh)), Materials{std::move(material)} {}

Bounds MeshRenderer::WorldBounds() const {
  return TransformBounds(Owner().LocalToWorld(), Mesh ? Mesh->Bounds() : Bounds{});
}

bool MeshRenderer::MayBeSeen(int subMesh, Vec3 eye, std::optional<Vec3> ahead) const {
  if (subMesh < 0 || subMesh >= std::ssize(Facing) || Facing[subMesh] == Vec3{0}) return true;
  const Mat4& model = Owner().LocalToWorld();
  if (glm::determinant(glm::mat3(model)) <= 0) return true;
  const Vec3 facing = Vec3(model * Vec4(Facing[subMesh], 0));
  const Vec3 toEye = ahead ? -*ahead : eye - Vec3(model[3]);
  // Measured from the object's middle rather than the face's own plane, which only keeps more:
  // a face lies on the far side of the middle from what it faces.
  return glm::dot(facing, toEye) > -0.01F * glm::length(facing) * glm::length(toEye);
}

void MeshRenderer::OnEnable() { Roster<MeshRenderer>::Join(*this); }
void MeshRenderer::OnDisable() { Roster<MeshRenderer>::Leave(*this); }
void MeshRenderer::CopyTo(Object& clone) const { clone.Add<MeshRenderer>(*this); }

}  // namespace quennath::scene
