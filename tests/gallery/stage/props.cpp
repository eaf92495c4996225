/*
 * Builds the gallery's props as scene objects: plates, faceted solids and lettering, with the
 * light they stand in. Plates, solids and lettering start as a child made by AddPart, so they take
 * their parent's layer, and are returned for the caller to go on with. A solid's mesh is worked
 * out here facet by facet, while a plate is a plain quad whose shape is handed to its material.
 */
#include "gallery/stage/props.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "platform/math/space.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/scene/light.h"
#include "platform/scene/mesh_renderer.h"
#include "platform/text/text_mesh.h"

namespace quennath::gallery {
namespace {

void AddFacet(render::MeshData& mesh, const std::array<Vec3, 4>& corners) {
  // The diagonals still give a normal where an outline point lies on the axis and two corners fall
  // together; an edge of no length would not.
  const Vec3 normal = Normalized(glm::cross(corners[2] - corners[0], corners[3] - corners[1]));
  // Taken before the insert, while it still names the first new corner. Facets share no corners,
  // so each keeps its own flat normal.
  const auto first = static_cast<std::uint32_t>(mesh.Positions.size());
  mesh.Positions.insert(mesh.Positions.end(), corners.begin(), corners.end());
  mesh.Normals.insert(mesh.Normals.end(), corners.size(), normal);
  for (const std::uint32_t corner : {0, 1, 2, 0, 2, 3}) mesh.SubMeshes[0].push_back(first + corner);
}

render::MeshData Revolve(const Solid& solid) {
  const auto point = [&solid](std::size_t level, int side) {
    const Vec2 outline = solid.Outline[level];
    // With 4 sides the half step puts the corners at 45, 135, 225 and 315 degrees, so flat sides
    // face the axes. Side 4 comes to 405, where side 0 began, and closes the ring.
    return Rotation::About(kForward, 360 * (side + 0.5f) / solid.Sides) *
           Vec3{outline.x, 0, -outline.y};
  };
  render::MeshData mesh;
  mesh.SubMeshes.emplace_back();
  // Fewer than two outline points give an empty mesh; three with 8 sides give 2 * 8 = 16 facets.
  // The ends are not capped, so a closed solid needs an outline that begins and ends at radius 0.
  for (std::size_t level = 0; level + 1 < solid.Outline.size(); ++level) {
    for (int side = 0; side < solid.Sides; ++side) {
      AddFacet(mesh, {point(level, side), point(level + 1, side), point(level + 1, side + 1),
                      point(level, side + 1)});
    }
  }
  return mesh;
}

}  // namespace

scene::Object& AddPart(scene::Object& parent, std::string name, Vec3 position) {
  scene::Object& part = parent.AddChild(std::move(name));
  part.SetLayer(parent.Layer());
  part.SetLocalPosition(position);
  return part;
}

scene::Object& AddPlate(scene::Object& parent, Vec3 position, const Plate& plate) {
  const auto material = render::Material::Create("Gallery/Plate");
  material->Set("_Shape", Vec4{plate.Size / 2.f, plate.Radius, plate.RimWidth});
  material->Set("_Ornament", Vec4{plate.HaloReach, plate.Rays, plate.Rings, 0});
  material->Set("_Middle", plate.Middle);
  material->Set("_Edge", plate.Edge);
  material->Set("_Rim", plate.Rim);
  material->Set("_Halo", plate.Halo);
  material->SetKeyword("ORNATE", plate.Rays > 0 || plate.Rings > 0);
  material->SetQueue(render::kTransparentQueue + plate.Queue);

  constexpr float kRoomForSmoothing = 0.05f;
  // A smaller quad would cut the halo off: size 1 with a reach of 0.2 needs 1 + 2 * 0.25 = 1.5.
  const Vec2 size = plate.Size + 2 * (plate.HaloReach + kRoomForSmoothing);
  scene::Object& object = AddPart(parent, "plate", position);
  object.Add<scene::MeshRenderer>(render::Mesh::Create("plate", render::MeshData::Quad(size)),
                                  material);
  return object;
}

scene::Object& AddSolid(scene::Object& parent, Vec3 position, const Solid& solid) {
  const auto material = render::Material::Create("Quennath/Lit");
  material->SetMainColor(solid.Surface);
  material->Set("_EmissionColor", solid.Glow);
  material->Set("_Smoothness", solid.Smoothness);
  scene::Object& object = AddPart(parent, "solid", position);
  object.Add<scene::MeshRenderer>(render::Mesh::Create("solid", Revolve(solid)), material);
  return object;
}

scene::Object& AddLettering(scene::Object& parent, Vec3 position, std::string_view words,
                            const Lettering& lettering) {
  const text::TextStyle style{.Family = lettering.Family,
                              .Weight = 700,
                              .Size = lettering.Size,
                              .LetterSpacing = lettering.Spacing,
                              .Align = text::Align::Center};
  const text::TextMesh built = text::BuildTextMesh(
      words, {.Style = style, .Fill = lettering.Fill, .OutlineWidth = lettering.OutlineWidth});
  scene::Object& object = AddPart(parent, "lettering", position);
  auto& renderer = object.Add<scene::MeshRenderer>();
  renderer.Mesh = built.Mesh;
  for (const auto& material : built.Materials) {
    // The queue is set on a copy, which leaves the text builder's own material as it was.
    renderer.Materials.push_back(material->Copy("lettering"));
    renderer.Materials.back()->SetQueue(render::kTransparentQueue + lettering.Queue);
  }
  return object;
}

void AddStudioLight(scene::Scene& stage) {
  scene::Object& sky = stage.Add("sky");
  sky.SetLocalRotation(Rotation::Euler(50, 55, 0));
  sky.Add<scene::Sun>().Intensity = 1.2f;
  sky.Add<scene::AmbientLight>().Sky = Color::FromHex(0x38404F);
}

scene::Object& AddLyingBoard(scene::Scene& stage) {
  AddStudioLight(stage);
  scene::Object& board = stage.Add("board");
  // The quarter turn about x sends -z, towards which the parts rise, straight up.
  board.SetLocalRotation(Rotation::Euler(90, 0, 0));
  return board;
}

}  // namespace quennath::gallery
