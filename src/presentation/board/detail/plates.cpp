/*
 * Holds the shared parts from which flat marks are built: quad meshes, pictures painted texel by
 * texel or loaded from the baked ones, an unlit blended material, and child objects to carry them.
 * A mark's mesh and material are made first and then handed to AddPlate, which hangs them under a
 * parent. A missing shader or baked picture throws, so callers never get null for either.
 */
#include "presentation/board/detail/plates.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "platform/math/interpolation.h"
#include "platform/render/shader.h"
#include "platform/scene/object.h"
#include "presentation/board/board_cards.h"

namespace quennath::presentation::detail {
namespace {

// Clamps before scaling, so values outside 0 to 1 cannot wrap in the byte; 0.5 becomes 128.
std::byte Byte(float channel) {
  return static_cast<std::byte>(static_cast<int>(std::lround(Clamp01(channel) * 255.0f)));
}

}  // namespace

// Moves each channel the given share of its way to 1: 0.4 with an amount of 0.5 becomes 0.7. Alpha
// is left alone.
Color Whitened(Color colour, float amount) {
  const auto lift = [amount](float c) { return c + (1 - c) * amount; };
  return {lift(colour.R), lift(colour.G), lift(colour.B), colour.A};
}

render::MeshData PlateData(float width, float height) {
  const float w = width / 2, h = height / 2;
  render::MeshData data;
  data.Positions = {{-w, -h, 0}, {w, -h, 0}, {w, h, 0}, {-w, h, 0}};
  data.Uvs = {{0, 0, 0, 0}, {1, 0, 0, 0}, {1, 1, 0, 0}, {0, 1, 0, 0}};
  data.Normals.assign(4, Vec3{0, 0, -1});
  // Both triangles wind so that the plate faces -z, in agreement with the normals; changing one
  // without the other would turn it away.
  data.SubMeshes = {{0, 2, 1, 0, 3, 2}};
  return data;
}

std::shared_ptr<render::Mesh> Plate(std::string name, float width, float height) {
  return render::Mesh::Create(std::move(name), PlateData(width, height));
}

// Signed distance to a rectangle with rounded corners, centred on the origin: negative inside, 0
// on the edge, positive outside. With half sizes 2 and 1 and a corner of 0.5, the centre gives -1
// and the point (2, 0) gives 0.
float FromTheEdge(float x, float y, float halfWidth, float halfHeight, float corner) {
  const float qx = std::abs(x) + corner - halfWidth;
  const float qy = std::abs(y) + corner - halfHeight;
  return std::min(std::max(qx, qy), 0.0f) + std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) -
         corner;
}

std::shared_ptr<render::Texture> Painted(std::string name, Int2 size, bool mips,
                                         const std::function<Color(int j, int i)>& at) {
  std::vector<std::byte> texels(static_cast<std::size_t>(size.x) * size.y * 4);
  std::size_t next = 0;
  // Calls the painter row by row with the column first, the order in which the texels are packed.
  for (int i = 0; i < size.y; ++i) {
    for (int j = 0; j < size.x; ++j) {
      const Color c = at(j, i);
      texels[next++] = Byte(c.R);
      texels[next++] = Byte(c.G);
      texels[next++] = Byte(c.B);
      texels[next++] = Byte(c.A);
    }
  }
  auto picture = render::Texture::Create(
      {.Name = std::move(name),
       .Size = size,
       .Format = render::TextureFormat::Rgba8,
       .Mips = mips ? render::TextureOptions::kAllMips : 1,
       .Filter = mips ? render::Filter::Trilinear : render::Filter::Bilinear,
       .Wrap = render::Wrap::Clamp});
  picture->Upload(texels);
  // Only the full-size picture is uploaded, so the smaller levels have to be derived after it.
  if (mips) picture->GenerateMips();
  return picture;
}

std::shared_ptr<render::Material> Unlit(std::string name, std::shared_ptr<render::Texture> picture,
                                        Color tint, int queue, float destination) {
  auto shader = render::Shader::Find("Quennath/Card Unlit");
  if (!shader) {
    throw InvalidOperationError(
        "there is no shader called Quennath/Card Unlit in this project, so the marks over a card "
        "have nothing to be drawn with. It is assets/shaders/board/card_unlit.shader, and a player "
        "build must always include it");
  }
  auto material = render::Material::Create(std::move(shader), std::move(name));
  material->SetMainTexture(std::move(picture));
  material->SetMainColor(tint);
  material->SetQueue(queue);
  material->Set("_Alpha", 1.0f);
  material->Set("_SrcBlend", kSourceAlpha);
  material->Set("_DstBlend", destination);
  // Plates leave the depth buffer untouched, so overlapping ones blend by drawing order, which the
  // queue helps to set.
  material->Set("_ZWrite", 0.0f);
  return material;
}

// The reason is set straight after the path, so it must bring its own leading space or punctuation
// and end its sentence.
std::shared_ptr<render::Texture> Baked(std::string_view path, std::string_view why) {
  if (auto picture = render::Texture::Load(path)) return picture;
  throw InvalidOperationError("there is no texture at Resources/" + std::string(path) +
                              std::string(why) +
                              " The build bakes the duel's table marks with tools/art/marks.py "
                              "(the target duel-marks); build it again to have them");
}

scene::Object& AddPart(scene::Object& parent, std::string name) {
  scene::Object& made = parent.AddChild(std::move(name));
  BoardCards::Under(made, parent);
  return made;
}

scene::MeshRenderer& AddPlate(scene::Object& parent, std::string name, Vec3 at,
                              std::shared_ptr<render::Mesh> mesh,
                              std::shared_ptr<render::Material> material) {
  scene::Object& made = AddPart(parent, std::move(name));
  made.SetLocalPosition(at);
  return made.Add<scene::MeshRenderer>(std::move(mesh), std::move(material));
}

void Activate(scene::Object& object, bool active) {
  // Compares the object's own switch, not whether its parents are active, and skips calls that
  // would change nothing.
  if (object.IsActiveSelf() != active) object.SetActive(active);
}

void ScaleAcross(scene::Object& object, float scale) { object.SetLocalScale({scale, scale, 1}); }

}  // namespace quennath::presentation::detail
