/*
 * Stretches an unpickable element over its parent and paints the meshes that a subclass makes in
 * `Draw`. A change of custom style runs `Resolve` and then asks for a repaint, which reaches
 * `Draw` through `Paint`. The static helpers give subclasses the edges, vertices and indices of
 * the cut shape.
 */
#include "menus/matchmaking/cut_layer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/ui/style_properties.h"
#include "platform/ui/style_values.h"

namespace quennath::menus {
namespace {

// Rounds to the nearest of 256 steps: 0.5 becomes 127.5, then 128, and comes back as 128 / 255,
// about 0.502.
float Byte(float channel) { return std::round(std::clamp(channel, 0.F, 1.F) * 255) / 255; }

}  // namespace

CutLayer::CutLayer(std::string_view name, std::string_view className) {
  SetName(std::string(name));
  AddClass(className);
  SetPicking(ui::Picking::Ignore);
  Style().Set(ui::style::Position, ui::Position::Absolute);
  Style().Set(ui::style::Left, ui::Length(0));
  Style().Set(ui::style::Top, ui::Length(0));
  Style().Set(ui::style::Right, ui::Length(0));
  Style().Set(ui::style::Bottom, ui::Length(0));
  On<ui::CustomStyleEvent>([this] {
    Resolve();
    Repaint();
  });
}

void CutLayer::Paint(ui::Canvas& canvas) {
  const Rect box = ContentRect();
  for (ui::CanvasMesh& mesh : Draw(box.Width, box.Height)) {
    // `Draw` works from (0, 0), so its vertices are moved to where the content box starts.
    for (ui::MeshVertex& vertex : mesh.Vertices) vertex.At += box.Min();
    canvas.Mesh(std::move(mesh));
  }
}

float CutLayer::Left(float y) { return std::max(Chamfer - y, Inset); }

// The lower cut is the line x + y = wide + tall - Chamfer. In a box of 200 by 100 the edge stays
// at 198.5 down to y = 83.38, then runs in to 183.38 at y = 98.5.
float CutLayer::Right(float y, float wide, float tall, bool cutBelow) {
  const float right = wide - Inset;
  return cutBelow ? std::min(right, wide + tall - Chamfer - y) : right;
}

ui::MeshVertex CutLayer::Point(Vec2 at, Color colour, float alpha, Vec2 uv) {
  const Color tint{Byte(colour.R), Byte(colour.G), Byte(colour.B),
                   Byte(colour.A * std::clamp(alpha, 0.F, 1.F))};
  return {.At = at, .Tint = tint, .Uv = uv};
}

// Indices count from vertex 0, so the bands must be the first vertices of the mesh. Two bands give
// 0, 1, 2, 0, 2, 3 and 4, 5, 6, 4, 6, 7.
void CutLayer::Quads(ui::CanvasMesh& mesh, std::size_t bands) {
  mesh.Indices.reserve(mesh.Indices.size() + bands * 6);
  for (std::size_t band = 0; band < bands; ++band) {
    const auto first = static_cast<std::uint32_t>(band * 4);
    for (const std::uint32_t corner : {0U, 1U, 2U, 0U, 2U, 3U})
      mesh.Indices.push_back(first + corner);
  }
}

std::optional<Color> CutLayer::Read(std::string_view property) const {
  return CustomColor(property);
}

}  // namespace quennath::menus
