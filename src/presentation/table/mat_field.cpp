/*
 * Measures a playmat's proportions and draws its field into a texture that is reused until the
 * material, the proportions or the texture itself changes. `MatAspect` gives the shape,
 * `SameAspect` absorbs rounding between frames, and `MatField::Draw` compares both with what it
 * last drew before binding the picture.
 */
#include "presentation/table/mat_field.h"

#include <algorithm>

#include "platform/render/pass.h"
#include "platform/scene/mesh_renderer.h"

namespace quennath::presentation {

// A mesh with half extents 3 and 1 at unit scale measures 6 by 2 and gives (1, 0.33). Without a
// mesh the size is taken as 1 by 1, so the object's scale alone decides.
Vec4 MatAspect(const scene::Object& mat) {
  Vec2 size{1};
  if (const auto* renderer = mat.Get<scene::MeshRenderer>(); renderer && renderer->Mesh)
    size = Vec2(renderer->Mesh->Bounds().Extents) * 2.f;
  const Mat4& placed = mat.LocalToWorld();
  const float a = glm::length(Vec3(placed[0])) * size.x;
  const float b = glm::length(Vec3(placed[1])) * size.y;
  // The small floor keeps a mat scaled to nothing from dividing by zero.
  const float m = std::max({a, b, 0.00001f});
  return {a / m, b / m, 0, 0};
}

bool SameAspect(const Vec4& one, const Vec4& other) {
  const Vec4 apart = one - other;
  // The squared distance is compared, so shapes less than about 1e-5 apart are the same.
  return glm::dot(apart, apart) < 9.99999944e-11f;
}

bool MatField::Has(const render::Material& material) {
  return material.FindPass(PassName).has_value();
}

void MatField::Draw(const std::shared_ptr<render::Material>& material, const Vec4& aspect) {
  if (!material) return;
  const auto pass = material->FindPass(PassName);
  if (!pass) return;
  if (!picture_ || picture_->Lost()) {
    picture_ = render::Texture::Create({.Name = "Playmat's field",
                                        .Size = {Wide, Tall},
                                        .Format = render::TextureFormat::Rgba16F,
                                        .Srgb = false,
                                        .Filter = render::Filter::Bilinear,
                                        .Wrap = render::Wrap::Clamp});
    // A new texture has no content yet, so forgetting the material forces the drawing below.
    drawnFor_.reset();
  }
  // The material is held weakly, so the field does not keep it alive, and an expired one never
  // equals the live one passed in. Identity is what counts: changing a value on the same material
  // does not redraw the picture.
  if (drawnFor_.lock() != material || !SameAspect(drawnAspect_, aspect)) {
    material->Set(ReadyProperty, 0.f);
    material->Set(AspectProperty, aspect);
    {
      // The braces end the pass before the picture it draws into is bound to the material for
      // reading.
      render::Pass drawing({.Targets = {picture_}});
      drawing.Cover(*material, *pass);
    }
    drawnFor_ = material;
    drawnAspect_ = aspect;
    ++drawn_;
  }
  material->Set(FieldProperty, picture_);
  // The flag is 0 during the drawing and returns to 1 only once the picture is bound.
  material->Set(ReadyProperty, 1.f);
}

}  // namespace quennath::presentation
