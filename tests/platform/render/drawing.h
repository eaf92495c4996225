#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/pass.h"
#include "platform/render/texture.h"

namespace quennath::render {

/// Fills the target of a pass that has no camera.
inline std::shared_ptr<Mesh> WholeQuad() { return Mesh::Create("Whole", MeshData::Quad(Vec2(2))); }

inline DrawOptions AtDepth(float z) { return {.Model = glm::translate(Mat4(1), Vec3(0, 0, z))}; }

inline std::shared_ptr<Material> Unlit(Color color) {
  auto material = Material::Create("Quennath/Unlit");
  material->SetMainColor(color);
  return material;
}

/// A material that covers its target, from the directives and the fragment stage in `body`.
inline std::shared_ptr<Material> Covering(std::string_view body) {
  const std::string head = "@shader Test\n@include cover.glsl\n";
  return Material::Create(Shader::Parse(head + std::string(body), "test.shader"));
}

/// The bytes that `material` writes, with no conversion on the way.
inline Rgba8 Covered(const Material& material, const PropertyBlock* properties = nullptr) {
  const auto target = Texture::Create({.Srgb = false});
  Pass({.Targets = {target}, .Space = ColorSpace::Display, .Clear = Color::Transparent()})
      .Cover(material, 0, properties);
  return target->ReadBack().At(0, 0);
}

}  // namespace quennath::render
