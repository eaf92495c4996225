/*
 * Compares the pile as it stands with what was last merged, and does further work only when the
 * two differ. A fresh reading fills one list while the other keeps what is drawn now; on a
 * difference the old cards get their renderers back, the lists swap, and the new cards are
 * suppressed and copied into one mesh. That mesh, its material and its renderer are made when
 * first needed and then reused. The suppression has to be undone for whatever leaves the list, and
 * on destruction, or those cards would stay unseen.
 */
#include "presentation/board/deck_batch.h"

#include <cstdint>
#include <string>
#include <utility>

#include "core/errors.h"
#include "platform/math/space.h"
#include "platform/render/shader.h"
#include "platform/scene/object.h"
#include "presentation/board/card_entity.h"
#include "presentation/board/card_mesh.h"
#include "presentation/board/card_model.h"
#include "presentation/board/card_zone.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/board/zone_layouts.h"

namespace quennath::presentation {
namespace {

constexpr std::size_t kSides = CardMesh::SidesSubMesh;

// Any difference, even the smallest shift of a card, counts as a change and leads to a rebuild.
bool SameRims(const auto& a, const auto& b) {
  return a.Card == b.Card && a.Place == b.Place && a.Colour == b.Colour && a.Solid == b.Solid;
}

float ThicknessOf(const CardModel& model) {
  static const BoardLook kDefaults;
  const DuelPresenter* board = model.Board();
  return board ? board->CardThickness() : kDefaults.CardThickness;
}

/// The card's renderer when the card lies, opaque and unmoved, at that place of the stack.
scene::MeshRenderer* Stacked(CardEntity& card, const scene::Object& zone, int place) {
  scene::Object& object = card.Owner();
  if (object.Parent() != &zone || !object.IsActive()) return nullptr;
  const CardModel* model = card.Model();
  // Suppression is deliberately not part of these tests: merged cards carry it, and rejecting them
  // for it would drop them from the next reading.
  if (!model || model->Shown() < 1 || model->Prioritised()) return nullptr;
  auto* renderer = object.Get<scene::MeshRenderer>();
  if (!renderer || !renderer->IsEnabled() || !renderer->Mesh ||
      renderer->Materials.size() <= kSides || !renderer->Materials[kSides])
    return nullptr;
  // The comparison is exact, so a card still travelling to its place draws itself until it
  // arrives. The thickness must be the one the pile was laid with, or no card would match.
  const Pose stacked = DeckStack::PlaceOf(place, ThicknessOf(*model));
  if (object.LocalPosition() != stacked.Position || object.LocalRotation() != stacked.Rotation ||
      object.LocalScale() != Vec3(1))
    return nullptr;
  return renderer;
}

}  // namespace

// Old renderers are freed before the new ones are suppressed. The other way round, a card in both
// lists would end up unsuppressed and be drawn twice.
void DeckBatch::Refresh() {
  Read();
  if (ReadAsMerged()) return;
  // Whatever no longer merges draws itself again.
  for (const Rim& rim : merged_) {
    // A card merged earlier may have been destroyed since, so its handle is checked first.
    if (CardEntity* card = rim.Card.Get()) {
      if (auto* renderer = card->Owner().Get<scene::MeshRenderer>()) renderer->Suppressed = false;
    }
  }
  // The old list goes back to be cleared and refilled by the next reading, which saves allocating
  // it each frame.
  std::swap(merged_, reading_);
  texture_ = readTexture_;
  layer_ = readLayer_;
  Suppress();
  Rebuild();
}

void DeckBatch::Read() {
  reading_.clear();
  readTexture_.reset();
  readLayer_ = 0;
  const CardZone* zone = Owner().Get<CardZone>();
  if (!zone) return;
  const auto& cards = zone->Cards();
  bool first = true;
  // Leaves out the last card, the top one: of three cards, places 0 and 1 are read. Adding to the
  // place rather than subtracting from the size keeps an empty zone from wrapping round.
  for (std::size_t place = 0; place + 1 < cards.size(); ++place) {
    CardEntity* card = cards[place].Get();
    if (!card) continue;
    scene::MeshRenderer* renderer = Stacked(*card, Owner(), static_cast<int>(place));
    if (!renderer) continue;
    const render::Material& rim = *renderer->Materials[kSides];
    const int layer = card->Owner().Layer();
    if (first) {
      readTexture_ = rim.MainTexture();
      readLayer_ = layer;
      first = false;
    } else if (rim.MainTexture() != readTexture_ || layer != readLayer_) {
      // One material and one layer serve the whole mesh, so a card that differs from the first is
      // passed over, while those above it can still join.
      continue;
    }
    const scene::Object& object = card->Owner();
    reading_.push_back({scene::Handle<CardEntity>(*card),
                        object.LocalPose().Matrix(object.LocalScale()), rim.MainColor().Bytes(),
                        renderer->Mesh.get()});
  }
}

bool DeckBatch::ReadAsMerged() const {
  if (reading_.size() != merged_.size() || readTexture_ != texture_ || readLayer_ != layer_)
    return false;
  // Order matters too, as entries are compared position by position.
  for (std::size_t at = 0; at < reading_.size(); ++at) {
    if (!SameRims(reading_[at], merged_[at])) return false;
  }
  return true;
}

void DeckBatch::Suppress() {
  // Follows directly on a reading in the same call, so the handles are used without a check.
  for (const Rim& rim : merged_) {
    if (auto* renderer = rim.Card->Owner().Get<scene::MeshRenderer>()) renderer->Suppressed = true;
  }
}

void DeckBatch::Rebuild() {
  if (merged_.empty()) {
    // Only the renderer lets go of the mesh; the batch keeps it to refill when cards merge again.
    if (scene::MeshRenderer* rims = rims_.Get()) rims->Mesh = nullptr;
    return;
  }
  render::MeshData data;
  data.SubMeshes.resize(1);
  std::vector<std::int64_t> renumbered;
  for (const Rim& rim : merged_) {
    const render::MeshData& solid = rim.Solid->Data();
    // Maps each vertex of the card's mesh to its number in the merged one, with -1 for not copied
    // yet. A corner shared by two rim triangles is therefore added once, and vertices used only by
    // the faces are never copied.
    renumbered.assign(solid.Positions.size(), -1);
    for (const std::uint32_t corner : solid.SubMeshes[kSides]) {
      std::int64_t& index = renumbered[corner];
      if (index < 0) {
        index = static_cast<std::int64_t>(data.Positions.size());
        data.Positions.push_back(TransformPoint(rim.Place, solid.Positions[corner]));
        if (!solid.Normals.empty())
          data.Normals.push_back(Normalized(TransformVector(rim.Place, solid.Normals[corner])));
        data.Uvs.push_back(solid.Uvs.empty() ? Vec4{0} : solid.Uvs[corner]);
        // The shade travels in the vertices, which lets cards of different colours share one
        // material.
        data.Colors.push_back(rim.Colour);
      }
      data.SubMeshes[0].push_back(static_cast<std::uint32_t>(index));
    }
  }
  // Either every rim brought normals or none did.
  if (data.Normals.size() != data.Positions.size()) data.Normals.clear();
  if (!mesh_)
    mesh_ = render::Mesh::Create("Deck rims", std::move(data));
  else
    mesh_->SetData(std::move(data));

  scene::MeshRenderer& rims = EnsureRims();
  rims.Owner().SetLayer(layer_);
  material_->SetMainTexture(texture_);
  rims.Mesh = mesh_;
}

scene::MeshRenderer& DeckBatch::EnsureRims() {
  if (scene::MeshRenderer* rims = rims_.Get()) return *rims;
  if (!material_) {
    const std::shared_ptr<render::Shader> shader = render::Shader::Find(Shader);
    if (!shader)
      throw InvalidOperationError(
          "there is no shader called Quennath/Card Rims in this project, so a deck pile cannot "
          "draw its cards' rims together. It is the project's own, "
          "assets/shaders/board/card_rims.shader, and a player build must always include it");
    material_ = render::Material::Create(shader, "Deck rims");
    material_->SetQueue(CardModel::OpaqueQueue);
  }
  scene::Object& object = Owner().AddChild(std::string(RimsName));
  scene::MeshRenderer& rims = object.Add<scene::MeshRenderer>();
  rims.Materials = {material_};
  rims_ = rims;
  return rims;
}

void DeckBatch::OnDestroy() {
  for (const Rim& rim : merged_) {
    if (CardEntity* card = rim.Card.Get()) {
      if (auto* renderer = card->Owner().Get<scene::MeshRenderer>()) renderer->Suppressed = false;
    }
  }
  merged_.clear();
}

}  // namespace quennath::presentation
