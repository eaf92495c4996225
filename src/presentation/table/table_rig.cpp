#include "presentation/table/table_rig.h"

#include <utility>

#include "platform/math/rotation.h"
#include "platform/render/mesh.h"

namespace quennath::presentation {

std::shared_ptr<render::Material> StormMaterial() {
  return render::Material::Create("Quennath/Table/Storm", "Storm");
}

TableRig AddTableRig(scene::Object& parent, std::shared_ptr<const TableLook> look, Vec2 skySize) {
  scene::Object& sunObject = parent.AddChild("sun");
  // From above and a little behind the viewer, so that the cards' faces catch it.
  sunObject.SetLocalRotation(Rotation::Euler(60, 15, 0));
  scene::Sun& sun = sunObject.Add<scene::Sun>();

  auto& grade = parent.AddChild("grade volume").Add<scene::PostVolume>(render::PostProfile{}, 10);
  auto& bloom = parent.AddChild("bloom volume")
                    .Add<scene::PostVolume>(
                        render::PostProfile{.Bloom = render::Bloom{.Threshold = 0.9f,
                                                                   .Intensity = 0.35f}},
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
