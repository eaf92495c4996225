/*
 * Gathers the submeshes that a camera can see, sorts them, and draws neighbours that look alike as
 * one joined mesh. Collect has to come first: it fills the list that Draw, SmoothOutlines and
 * DrawShaderPass walk, and replaces what the last call left. Given a pass that carries a print,
 * Draw joins nothing and SmoothOutlines only notes what it would have used. The items point at
 * their renderers without owning them, so those must still be alive when the list is drawn.
 */
#include "platform/scene/detail/draw_list.h"

#include <algorithm>
#include <tuple>
#include <variant>

#include "platform/math/space.h"
#include "platform/scene/detail/roster.h"

namespace quennath::scene {
namespace {

constexpr render::PropertyId kTiling{"_MainTex_ST"};
const Vec4 kUntiled{1, 1, 0, 0};

LayerMask LayerOf(const MeshRenderer& renderer) { return MaskOf(renderer.Owner().Layer()); }

// A card that is held over the others has a late queue, but still writes depth.
bool IsSolid(const render::Material& material) {
  return material.Queue() <= render::kLastOpaqueQueue || material.GetFloat("_ZWrite") > 0;
}

// Half a pixel across: a band thinner than that covers next to no pixel's centre.
constexpr float kThinnestBand = 0.5f;

// Measures the submesh's thickness on the screen, at its object's origin. Ends that lie 0.3 pixels
// apart both ways give 0.18, less than 0.25, and the submesh is dropped; 0.3 and 0.4 give 0.25 and
// it stays. One without a thickness, or with a zero one, always counts as thick enough.
bool ThickEnough(const Camera& camera, const MeshRenderer& renderer, int subMesh) {
  if (subMesh >= std::ssize(renderer.Thickness) || renderer.Thickness[subMesh] == Vec3{0})
    return true;
  const Mat4& model = renderer.Owner().LocalToWorld();
  const Vec3 middle(model[3]);
  // The fourth component of 0 keeps the object's position out: the vector is turned and scaled but
  // not moved.
  const Vec3 across = Vec3(model * Vec4(renderer.Thickness[subMesh], 0));
  const Vec3 from = camera.WorldToScreen(middle);
  const Vec3 to = camera.WorldToScreen(middle + across);
  // Behind the eye, or astride it, the projection says nothing.
  if (from.z <= 0 || to.z <= 0) return true;
  const Vec2 seen = Vec2(to) - Vec2(from);
  return glm::dot(seen, seen) >= kThinnestBand * kThinnestBand;
}

}  // namespace

void DrawList::Collect(const Camera& camera) {
  items_.clear();
  joined_.BeginFrame();
  layers_ = 0;
  const Frustum frustum = camera.Frustum();
  const Vec3 eye = camera.Owner().Position();
  const Vec3 ahead = camera.Owner().Forward();
  for (const MeshRenderer* renderer : Roster<MeshRenderer>::All()) {
    if (renderer->Suppressed || !(LayerOf(*renderer) & camera.Settings.Layers)) continue;
    // No extent at all also stands for no mesh, and not-a-number touches nothing.
    const Bounds bounds = renderer->WorldBounds();
    if (bounds.Extents == Vec3{0} || !frustum.Touches(bounds)) continue;
    const Vec3 away = bounds.Center - eye;
    const bool orthographic = camera.Settings.OrthographicSize.has_value();
    // An orthographic view has parallel rays, so depth is measured along its direction; otherwise
    // it is the straight distance from the eye.
    Add(camera, *renderer, orthographic ? glm::dot(away, ahead) : glm::length(away), eye,
        orthographic ? std::optional(ahead) : std::nullopt);
  }
  // Within a queue, solids are grouped by shader and picture, which brings draws that may be
  // joined side by side, and then go from near to far. The others have neither, and their negated
  // distance puts the farthest first: 5 and 2 become -5 and -2. The renderer's id and the submesh
  // settle ties, so that the order does not waver between frames.
  std::ranges::sort(items_, {}, [](const Item& item) {
    return std::tuple(item.Queue, item.Shader, item.Picture, item.Depth, item.Renderer->Id(),
                      item.SubMesh);
  });
}

void DrawList::Add(const Camera& camera, const MeshRenderer& renderer, float distance, Vec3 eye,
                   std::optional<Vec3> ahead) {
  for (int subMesh = 0; subMesh < std::ssize(renderer.Materials); ++subMesh) {
    if (!renderer.Materials[subMesh] || !renderer.MayBeSeen(subMesh, eye, ahead) ||
        !ThickEnough(camera, renderer, subMesh))
      continue;
    const render::Material& material = *renderer.Materials[subMesh];
    const int queue = material.Queue();
    const bool solid = queue <= render::kLastOpaqueQueue;
    const void* shader = solid ? material.GetShader().get() : nullptr;
    // This address only groups items in the sort. Whether two of them may really be joined is for
    // Joins to say.
    const void* picture = nullptr;
    if (solid) {
      const render::PropertyValue* own = renderer.Properties.Find(render::kMainTexture);
      picture = own ? renderer.Properties.GetTexture(render::kMainTexture).get()
                    : material.MainTexture().get();
    }
    items_.push_back({queue, shader, picture, solid ? distance : -distance, &renderer, subMesh});
    // Set only for a submesh that made it into the list, so a layer whose renderers are all out of
    // sight does not count.
    layers_ |= LayerOf(renderer);
  }
}

void DrawList::Draw(render::Pass& pass, LayerMask layers) {
  if (pass.Print()) {
    // Each on its own: what a joined draw reads follows from its parts, and the joined meshes
    // belong to the frame's own draws, which ask for them in order.
    for (const Item& item : items_)
      if (LayerOf(*item.Renderer) & layers) item.Draw(pass, 0);
    return;
  }
  for (std::size_t at = 0; at < items_.size();) {
    const Item& first = items_[at];
    if (!(LayerOf(*first.Renderer) & layers)) {
      ++at;
      continue;
    }
    // Each neighbour is compared with the first item, whose material the joined draw will use. An
    // item on a layer that is not asked for ends the run, so nothing is drawn ahead of its place
    // in the order.
    std::size_t end = at + 1;
    while (end < items_.size() && (LayerOf(*items_[end].Renderer) & layers) &&
           Joins(first, items_[end]))
      ++end;
    if (end - at == 1)
      first.Draw(pass, 0);
    else
      DrawJoined(pass, std::span(items_).subspan(at, end - at));
    at = end;
  }
}

bool DrawList::Joins(const Item& first, const Item& next) {
  const render::Material& material = first.Material();
  const render::Shader& shader = *material.GetShader();
  // Joined parts are drawn with an identity model matrix, so a shader that used the matrix for
  // more than the position would come out differently.
  if (!shader.SeesTheModelOnlyInItsPosition(0)) return false;
  const render::MeshData& mesh = first.Renderer->Mesh->Data();
  const render::MeshData& nextMesh = next.Renderer->Mesh->Data();
  // The tiling of a picture can be carried in the uv, except by a mesh that has none.
  const bool tiled = shader.TilesItsUvOnlyByItsMainTexture(0) && !mesh.Uvs.empty();
  return material.DrawsAlike(first.Renderer->Properties, next.Material(), next.Renderer->Properties,
                             tiled ? std::optional(kTiling) : std::nullopt) &&
         mesh.Positions.size() <= detail::JoinedDraws::MostPartVertices &&
         nextMesh.Positions.size() <= detail::JoinedDraws::MostPartVertices &&
         detail::JoinedDraws::Alike(mesh, nextMesh);
}

void DrawList::DrawJoined(render::Pass& pass, std::span<const Item> items) {
  const Item& first = items.front();
  // A mesh without uv reads the tiling's offset alone, which no uv of its own can carry.
  const bool tiled = first.Material().GetShader()->TilesItsUvOnlyByItsMainTexture(0) &&
                     !first.Renderer->Mesh->Data().Uvs.empty();
  const auto tilingOf = [tiled](const Item& item) -> std::optional<Vec4> {
    if (!tiled) return std::nullopt;
    // This is null both when the renderer has no tiling of its own and when the value is of
    // another type; the material's then applies.
    if (const auto* own = std::get_if<Vec4>(item.Renderer->Properties.Find(kTiling))) return *own;
    return item.Material().GetVector(kTiling);
  };
  if (tiled) {
    // The parts carry their tiling into the joined mesh, so the shared properties must have a
    // neutral one or it would be applied twice. Working on a copy leaves the renderer's own
    // properties as they are.
    untiled_ = first.Renderer->Properties;
    untiled_.Set(kTiling, kUntiled);
  }
  std::size_t vertices = 0;
  // Cuts the run into batches within the vertex limit. Were that 100, parts of 60, 30 and 20 would
  // become one batch of two and one of one.
  for (std::size_t from = 0; from < items.size();) {
    parts_.clear();
    std::size_t to = from;
    for (; to < items.size(); ++to) {
      const Item& item = items[to];
      // Counts indices, of which a submesh has at least as many as it uses vertices.
      const std::size_t more = item.Renderer->Mesh->Data().SubMeshes[item.SubMesh].size();
      // The first part is taken whatever its size, so each turn moves on by at least one item and
      // the loop ends.
      if (to > from && vertices + more > detail::JoinedDraws::MostVertices) break;
      vertices += more;
      parts_.push_back({item.Renderer->Mesh, item.SubMesh, item.Renderer->Owner().LocalToWorld(),
                        tilingOf(item)});
    }
    // A batch of one has nothing to be joined with and keeps its own mesh, matrix and properties.
    if (parts_.size() == 1) {
      items[from].Draw(pass, 0);
    } else {
      pass.Draw(joined_.Joined(parts_), first.Material(),
                {.Model = Mat4(1),
                 .SubMesh = 0,
                 .ShaderPass = 0,
                 .Properties = tiled ? &untiled_ : &first.Renderer->Properties});
    }
    vertices = 0;
    from = to;
  }
}

void DrawList::SmoothOutlines(render::Pass& pass, LayerMask layers) {
  render::DrawPrint* print = pass.Print();
  // Noted before any item, so that a camera that moves changes the print even when no mesh below
  // qualifies.
  if (print) {
    print->Add(pass.View());
    print->Add(pass.Projection());
  }
  for (const Item& item : items_) {
    // Submesh 0 stands for the whole mesh, so that a renderer with several submeshes is added
    // once.
    if (item.SubMesh != 0 || !(LayerOf(*item.Renderer) & layers) || !IsSolid(item.Material()))
      continue;
    const render::Mesh& mesh = *item.Renderer->Mesh;
    if (print) {
      print->Add(mesh.Serial());
      print->Add(mesh.Revision());
      print->Add(item.Renderer->Owner().LocalToWorld());
    } else {
      smoother_.Add(pass, mesh, item.Renderer->Owner().LocalToWorld());
    }
  }
  if (!print) smoother_.Apply(pass);
}

void DrawList::DrawShaderPass(render::Pass& pass, std::string_view shaderPass) const {
  // Drawn one by one, since DrawJoined draws with shader pass 0 alone. An item whose material
  // lacks the pass is left out.
  for (const Item& item : items_) {
    if (const auto index = item.Material().FindPass(shaderPass)) item.Draw(pass, *index);
  }
}

void DrawList::Item::Draw(render::Pass& pass, int shaderPass) const {
  pass.Draw(*Renderer->Mesh, Material(),
            {.Model = Renderer->Owner().LocalToWorld(),
             .SubMesh = SubMesh,
             .ShaderPass = shaderPass,
             .Properties = &Renderer->Properties});
}

}  // namespace quennath::scene
