#include "platform/scene/mesh_renderer.h"

#include <utility>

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

void MeshRenderer::OnEnable() { Roster<MeshRenderer>::Join(*this); }
void MeshRenderer::OnDisable() { Roster<MeshRenderer>::Leave(*this); }
void MeshRenderer::CopyTo(Object& clone) const { clone.Add<MeshRenderer>(*this); }

}  // namespace quennath::scene
