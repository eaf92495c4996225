/*
 * Builds a flat mesh for a text from distance fields, which hold the distance to a glyph's edge
 * instead of its coverage. The text is laid out once, and its glyphs are added as quads in one or
 * two layers: a grown one for the outline, then the fill. Quads are grouped into a sub-mesh for
 * each atlas page they use, and `Finish` gives each of these a material with that page as its
 * texture.
 */
#include "platform/text/text_mesh.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "core/process_state.h"
#include "platform/text/distance_field_atlas.h"

namespace quennath::text {
namespace {

constexpr std::string_view kShader = "Quennath/Text";
constexpr float kWidestOutline = 0.25f;

struct SceneAtlases {
  DistanceFieldAtlas& Of(const Font& font) {
    // The atlas is constructed only for a font that is new. Map entries do not move when others
    // are added, so the atlas pointers in `pages_` stay valid.
    return ByFont.try_emplace(&font, font.Resource(), font).first->second;
  }

  std::map<const Font*, DistanceFieldAtlas> ByFont;
};

class MeshBuilder {
 public:
  MeshBuilder(const TextLayout& layout, float size) : layout_(layout), size_(size) {}

  /// Every glyph once more, grown by `growth` ems.
  void AddLayer(Color color, float growth) {
    for (const PlacedGlyph& placed : layout_.Glyphs()) {
      DistanceFieldAtlas& atlas = ProcessState::Get<SceneAtlases>().Of(*placed.Font);
      const FieldGlyph* glyph = atlas.Glyph(placed.Index);
      if (!glyph || !glyph->Cell.HasArea()) continue;
      // Moves the origin to the middle of the layout; the sign of y is flipped on the next line
      // because the mesh has y up.
      const Vec2 fromCenter = placed.Pen - layout_.Size() / 2.f;
      AddQuad(atlas, *glyph, {fromCenter.x, -fromCenter.y}, color, growth);
    }
  }

  // Callable on an expiring builder only, since it moves the mesh data out.
  TextMesh Finish(std::string name) && {
    TextMesh text{.Mesh = render::Mesh::Create(name, std::move(data_))};
    // `pages_` is in the order of the sub-meshes, which is what pairs each material with its own.
    for (const auto& [atlas, page] : pages_) {
      text.Materials.push_back(render::Material::Create(kShader, name));
      text.Materials.back()->SetMainTexture(atlas->Page(page));
    }
    return text;
  }

 private:
  using Page = std::pair<DistanceFieldAtlas*, int>;

  void AddQuad(DistanceFieldAtlas& atlas, const FieldGlyph& glyph, Vec2 pen, Color color,
               float growth) {
    const DistanceFieldOptions& field = atlas.Options();
    const float texel = size_ / field.SamplingSize;
    // The field value at which the shape ends, 0.5 being the glyph's own edge. Growing by 0.1 em
    // at a sampling size of 50 is 5 texels; with a range of 20 that gives 0.5 - 0.25 = 0.25.
    const float edge = 0.5f - growth * field.SamplingSize / atlas.Range();
    // The pen's place on the page, from the cell before it is grown: a left edge of 100, a top of
    // 80 and a bearing of {2, 30} give {98, 50}.
    const Vec2 penOnPage = Vec2{glyph.Cell.X, glyph.Cell.Max().y} - glyph.Bearing;
    // The padding holds the field outside the ink, where a grown edge lies.
    const Rect cell = glyph.Cell.Grown(field.Padding);

    const auto first = static_cast<std::uint32_t>(data_.Positions.size());
    for (const Vec2 corner : {Vec2{0, 0}, Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}}) {
      const Vec2 onPage = cell.Min() + corner * cell.Size();
      data_.Positions.emplace_back(pen + (onPage - penOnPage) * texel, 0);
      data_.Colors.push_back(color.Bytes());
      // The last two components are equal at all four corners, so interpolation leaves them
      // constant over the quad.
      data_.Uvs.emplace_back(onPage / static_cast<float>(field.PageSize), edge,
                             field.PageSize / atlas.Range());
    }
    std::vector<std::uint32_t>& triangles = SubMeshOf({&atlas, glyph.Page});
    for (const std::uint32_t corner : {0, 1, 2, 0, 2, 3}) triangles.push_back(first + corner);
  }

  std::vector<std::uint32_t>& SubMeshOf(const Page& page) {
    const std::size_t index = std::ranges::find(pages_, page) - pages_.begin();
    // A page and its sub-mesh are added together, so one index serves both lists.
    if (index == pages_.size()) {
      pages_.push_back(page);
      data_.SubMeshes.emplace_back();
    }
    return data_.SubMeshes[index];
  }

  // Held by reference: the layout has to outlive the builder.
  const TextLayout& layout_;
  float size_;
  render::MeshData data_;
  std::vector<Page> pages_;
};

}  // namespace

TextMesh BuildTextMesh(std::string_view text, const TextMeshOptions& options) {
  const TextLayout layout(text, options.Style);
  MeshBuilder builder(layout, options.Style.Size);
  // All outlines go first, so that none covers the letter before it.
  if (options.OutlineWidth > 0) {
    builder.AddLayer(options.Outline, std::min(options.OutlineWidth, kWidestOutline));
  }
  builder.AddLayer(options.Fill, 0);
  return std::move(builder).Finish(layout.ShownText());
}

}  // namespace quennath::text
