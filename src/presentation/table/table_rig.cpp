#include "presentation/table/table_rig.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/process_state.h"
#include "platform/math/rotation.h"
#include "platform/render/mesh.h"

namespace quennath::presentation {
namespace {

constexpr int kNoiseSize = 64;

struct StormPictures {
  std::shared_ptr<render::Texture> Noise;
};

/// Random values, softened a little, that a filtered tap turns into smooth noise which tiles. A
/// tap of it costs the software rasteriser far less than working the noise out in the shader.
std::shared_ptr<render::Texture> MakeNoise() {
  constexpr std::size_t kTexels = kNoiseSize * kNoiseSize;
  std::vector<float> random(kTexels);
  std::uint32_t state = 0x2545F491u;
  for (float& value : random) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    value = static_cast<float>(state >> 8) / 16777216.f;
  }
  const auto at = [&](int x, int y) {
    return random[static_cast<std::size_t>((y + kNoiseSize) % kNoiseSize * kNoiseSize +
                                           (x + kNoiseSize) % kNoiseSize)];
  };
  std::vector<std::byte> texels(kTexels);
  for (int y = 0; y < kNoiseSize; ++y) {
    for (int x = 0; x < kNoiseSize; ++x) {
      const float soft =
          at(x, y) * 0.5f + (at(x - 1, y) + at(x + 1, y) + at(x, y - 1) + at(x, y + 1)) * 0.125f;
      // The softening narrows the spread about a half; stretch it back.
      const float spread = std::clamp((soft - 0.5f) * 1.8f + 0.5f, 0.f, 1.f);
      texels[static_cast<std::size_t>(y * kNoiseSize + x)] =
          static_cast<std::byte>(static_cast<int>(spread * 255 + 0.5f));
    }
  }
  auto noise = render::Texture::Create({.Name = "Storm's noise",
                                        .Size = Int2(kNoiseSize),
                                        .Format = render::TextureFormat::R8,
                                        .Srgb = false,
                                        .Filter = render::Filter::Bilinear,
                                        .Wrap = render::Wrap::Repeat});
  noise->Upload(texels);
  return noise;
}

}  // namespace

std::shared_ptr<render::Material> StormMaterial() {
  auto material = render::Material::Create("Quennath/Table/Storm", "Storm");
  auto& pictures = ProcessState::Get<StormPictures>();
  if (!pictures.Noise || pictures.Noise->Lost()) pictures.Noise = MakeNoise();
  material->Set("_CloudNoise", pictures.Noise);
  return material;
}

TableRig AddTableRig(scene::Object& parent, std::shared_ptr<const TableLook> look, Vec2 skySize) {
  scene::Object& sunObject = parent.AddChild("sun");
  // From above and a little behind the viewer, so that the cards' faces catch it.
  sunObject.SetLocalRotation(Rotation::Euler(60, 15, 0));
  scene::Sun& sun = sunObject.Add<scene::Sun>();

  auto& grade = parent.AddChild("grade volume").Add<scene::PostVolume>(render::PostProfile{}, 10);
  auto& bloom =
      parent.AddChild("bloom volume")
          .Add<scene::PostVolume>(
              render::PostProfile{.Bloom = render::Bloom{.Threshold = 0.9f, .Intensity = 0.35f}},
              5);

  scene::Object& lightObject = parent.AddChild("table lighting");
  // Disabled while it is wired, so that it starts with its parts in place.
  auto& lighting = lightObject.Add<TableLighting>();
  lighting.SetEnabled(false);
  lighting.Look = std::move(look);
  lighting.Sun = sun;
  lighting.GradeVolume = grade;
  lighting.BloomVolume = bloom;
  lighting.SetEnabled(true);

  scene::Object& skyObject = parent.AddChild("storm");
  auto material = StormMaterial();
  auto& sky = skyObject.Add<scene::MeshRenderer>(
      render::Mesh::Create("Storm sky", render::MeshData::Quad(skySize)), material);
  auto& storm = skyObject.Add<StormLightning>();
  storm.Storm = material;
  storm.Lighting = lighting;
  return {sun, grade, bloom, lighting, sky, storm};
}

}  // namespace quennath::presentation
