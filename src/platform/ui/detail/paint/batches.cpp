/*
 * Turns a list of items into a short list of batches, each a mesh with a single ink, and draws
 * them in order. Set drops covered items, groups the rest, and then finds each batch a mesh: an
 * unchanged one first, then a spare one to refill, then a new one. Draw only replays the result,
 * so the same batches can be drawn again without rebuilding anything.
 */
#include "platform/ui/detail/paint/batches.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include <glm/ext/matrix_clip_space.hpp>

#include "core/process_state.h"
#include "core/scratch.h"
#include "platform/render/material.h"
#include "platform/render/properties.h"
#include "platform/text/glyph_atlas.h"
#include "platform/ui/detail/paint/cell_grid.h"

namespace quennath::ui::detail {
namespace {

constexpr int kCellSide = 4;
constexpr render::PropertyId kDestinationBlend{"_DstBlend"};

struct InterfaceMaterial {
  std::shared_ptr<render::Material> Material =
      render::Material::Create("Hidden/Quennath/Interface");
};

/// Without those that a later opaque one hides.
std::vector<const Item*> Unhidden(std::span<const Item> items) {
  std::vector<const Item*> shown;
  shown.reserve(items.size());
  std::vector<Rect> hidden;
  for (auto item = items.rbegin(); item != items.rend(); ++item) {
    const Piece& piece = *item->Piece;
    // Going from the last item to the first, `hidden` holds only boxes that are painted later. One
    // box has to cover the item by itself; two that cover it together do not count.
    if (std::ranges::any_of(hidden, [&](const Rect& box) { return Encloses(box, piece.Bounds); }))
      continue;
    shown.push_back(&*item);
    if (item->Opacity >= 1 && piece.Hides.HasArea()) hidden.push_back(piece.Hides);
  }
  std::ranges::reverse(shown);
  return shown;
}

// Pieces are compared by identity, so one rebuilt with equal contents counts as changed. Opacity
// matters because Fill multiplies it into the vertices.
bool SameTriangles(std::span<const Item> first, std::span<const Item> second) {
  return std::ranges::equal(first, second, [](const Item& one, const Item& other) {
    return one.Piece == other.Piece && one.Opacity == other.Opacity;
  });
}

/// In the layout that "interface/element.glsl" reads.
void Fill(render::MeshData& mesh, std::span<const Item> items) {
  mesh.Extras.resize(1);
  mesh.SubMeshes.resize(1);
  std::vector<Vec4>& tints = mesh.Extras.front();
  std::vector<std::uint32_t>& indices = mesh.SubMeshes.front();
  mesh.Positions.clear();
  mesh.Uvs.clear();
  tints.clear();
  indices.clear();
  for (const Item& item : items) {
    const auto first = static_cast<std::uint32_t>(mesh.Positions.size());
    // A piece numbers its vertices from 0. After 8 vertices of earlier items, its index 2 becomes
    // 10.
    for (const std::uint32_t index : item.Piece->Indices) indices.push_back(first + index);
    for (const Vertex& vertex : item.Piece->Vertices) {
      mesh.Positions.emplace_back(vertex.At, vertex.Coverage * item.Opacity);
      mesh.Uvs.push_back(vertex.Uv);
      tints.push_back(vertex.Tint);
    }
  }
}

void DrawMesh(render::Pass& pass, const render::Mesh& mesh, const Ink& ink) {
  const Scratch<render::PropertyBlock> properties;
  if (ink.Texture) properties->Set(render::kMainTexture, ink.Texture);
  // An ink with its own material takes neither the glyph atlas nor the blend setting below.
  if (ink.Material) return pass.Draw(mesh, *ink.Material, {.Properties = &*properties});

  if (ink.Shading == Shading::Glyph)
    properties->Set(render::kMainTexture, text::GlyphAtlas::Shared().Texture());
  if (ink.Opaque) properties->Set(kDestinationBlend, 0.f);
  // The value of Shading is the number of the shader pass, so the two have to stay in the same
  // order.
  pass.Draw(mesh, *ProcessState::Get<InterfaceMaterial>().Material,
            {.ShaderPass = static_cast<int>(ink.Shading), .Properties = &*properties});
}

}  // namespace

Rect BoundsOf(std::span<const Item> items) {
  Rect bounds;
  for (const Item& item : items) bounds = Joined(bounds, item.Piece->Bounds);
  return bounds;
}

std::vector<Batches::Batch> Batches::Gather(std::span<const Item> items) {
  std::vector<Batch> batches;
  CellGrid lastBatch(BoundsOf(items), kCellSide);
  for (const Item* item : Unhidden(items)) {
    Ink ink = item->Piece->Ink;
    // A faded item has to blend even if its piece is opaque, so it cannot share a draw with
    // unfaded ones.
    ink.Opaque = ink.Opaque && item->Opacity >= 1;
    // Joining a batch below one that the item overlaps would paint it too early. With batches A
    // and B, another item of ink A joins the first if it is clear of B; if it overlaps B, the
    // search starts at B, finds no A and adds a third batch. New batches go only at the end, which
    // keeps the indices in the grid valid.
    const auto earliest = batches.begin() + lastBatch.Highest(item->Piece->Bounds);
    auto batch = std::ranges::find(earliest, batches.end(), ink, &Batch::Ink);
    if (batch == batches.end()) batch = batches.insert(batch, {.Ink = std::move(ink)});
    batch->Items.push_back(*item);
    lastBatch.Set(item->Piece->Bounds, static_cast<std::int16_t>(batch - batches.begin()));
  }
  return batches;
}

void Batches::Set(std::span<const Item> items) {
  std::vector<Batch> former = std::exchange(batches_, Gather(items));
  const auto takeMesh = [&](const auto& suits) -> std::shared_ptr<render::Mesh> {
    for (Batch& old : former)
      if (old.Mesh && suits(old)) return std::move(old.Mesh);
    return nullptr;
  };
  // All unchanged batches claim their meshes before any spare is handed out, or a changed batch
  // could take and overwrite a mesh that a later one would have kept. A claimed mesh is moved out,
  // so it is not found twice.
  for (Batch& batch : batches_)
    batch.Mesh = takeMesh([&](const Batch& old) { return SameTriangles(old.Items, batch.Items); });
  for (Batch& batch : batches_) {
    if (batch.Mesh) continue;
    batch.Mesh = takeMesh([](const Batch&) { return true; });
    if (!batch.Mesh) batch.Mesh = render::Mesh::Create("Interface");
    Fill(batch.Mesh->Edit(), batch.Items);
  }
}

void Batches::Draw(render::PassOptions options, const Rect& area) const {
  // With nothing to draw, the pass is still opened if it has to clear the targets.
  if (batches_.empty() && !options.Clear) return;
  options.Space = render::ColorSpace::Display;
  // The bottom is the larger y, since y runs downwards in the panel.
  options.Projection = glm::ortho(area.X, area.Max().x, area.Max().y, area.Y);
  render::Pass pass(std::move(options));
  for (const Batch& batch : batches_) DrawMesh(pass, *batch.Mesh, batch.Ink);
}

}  // namespace quennath::ui::detail
