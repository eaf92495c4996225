/*
 * Builds one mesh for a glow along the left of a panel with a cut top-left corner. `Resolve` reads
 * the fill, and until there is one `Draw` gives no mesh. `Draw` cuts the width into bands and asks
 * `Top`, `Bottom` and `Strength` for the edges and fade at each band's sides.
 */
#include "menus/matchmaking/rank_light.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace quennath::menus {

RankLight::RankLight() : CutLayer(ElementName, ClassName) {}

void RankLight::Resolve() { fill_ = Read(FillProperty); }

float RankLight::Top(float x) { return std::max(Chamfer - x, Inset); }

float RankLight::Bottom(float x, float wide, float tall) {
  return std::min(tall - Inset, wide + tall - Chamfer - x);
}

float RankLight::Strength(float x, float reach) {
  return 1 - std::clamp((x - Inset) / (reach - Inset), 0.F, 1.F);
}

std::vector<ui::CanvasMesh> RankLight::Draw(float wide, float tall) const {
  if (!fill_ || std::isnan(wide) || std::isnan(tall)) return {};
  if (!(wide > 2 * Chamfer) || !(tall > 2 * Chamfer)) return {};

  const float reach = wide * Reach;
  // `Top` slopes down to `Inset` and is flat from `Chamfer - Inset` on, so a stop there lets
  // straight quads follow the bend exactly.
  std::array<float, 3> stops{Inset, Chamfer - Inset, reach};
  std::ranges::sort(stops);

  ui::CanvasMesh mesh;
  mesh.Vertices.reserve(8);
  for (std::size_t band = 0; band + 1 < stops.size(); ++band) {
    const float x0 = stops[band];
    const float x1 = stops[band + 1];
    const auto point = [&](float x, float y) { return Point({x, y}, *fill_, Strength(x, reach)); };
    mesh.Vertices.push_back(point(x0, Top(x0)));
    mesh.Vertices.push_back(point(x1, Top(x1)));
    mesh.Vertices.push_back(point(x1, Bottom(x1, wide, tall)));
    mesh.Vertices.push_back(point(x0, Bottom(x0, wide, tall)));
  }
  Quads(mesh, stops.size() - 1);
  std::vector<ui::CanvasMesh> meshes;
  meshes.push_back(std::move(mesh));
  return meshes;
}

}  // namespace quennath::menus
