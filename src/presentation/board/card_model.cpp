/*
 * Keeps a card's renderer in step with its entity's faces and its board's dimensions. Most roads
 * lead through BringUpToDate, which makes what is missing, rebuilds the mesh if a dimension moved
 * and repaints, so it can be called again at no risk of doubling anything. The front switches
 * between a plain painted material and a live one fed by a cache, while opacity and priority are
 * kept as fields and written to the materials by DrawAsStated. Let gives everything up and may run
 * twice.
 */
#include "presentation/board/card_model.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/errors.h"
#include "platform/render/shader.h"
#include "platform/scene/collider.h"
#include "platform/scene/object.h"
#include "presentation/board/card_entity.h"
#include "presentation/board/card_mesh.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/cards/card_art.h"
#include "presentation/cards/live/live_card_cache.h"
#include "presentation/cards/live/live_card_foil.h"
#include "presentation/cards/live/live_card_views.h"
#include "words/duel/narration.h"

namespace quennath::presentation {
namespace {

/// A card's front looks down its own -z and its back along +z; its rim looks every way.
void SeenFromTheirSides(scene::MeshRenderer& renderer) {
  renderer.Facing.assign(CardMesh::SubMeshes, Vec3{0});
  renderer.Facing[CardMesh::FrontSubMesh] = Vec3{0, 0, -1};
  renderer.Facing[CardMesh::BackSubMesh] = Vec3{0, 0, 1};
}

constexpr render::PropertyId kMarked{"_LiveMarked"};
constexpr render::PropertyId kOpacity{"_Alpha"};
constexpr render::PropertyId kSourceBlend{"_SrcBlend"};
constexpr render::PropertyId kDestinationBlend{"_DstBlend"};
constexpr render::PropertyId kDepthWrite{"_ZWrite"};
constexpr render::PropertyId kDepthTest{"_ZTest"};

constexpr float kOne = 1, kZero = 0, kSourceAlpha = 5, kOneMinusSourceAlpha = 10;
constexpr float kLessEqual = 4, kAlways = 8;

// These index materials_ as well as the mesh's parts, so both have to keep the same order.
constexpr int kFront = CardMesh::FrontSubMesh;
constexpr int kBack = CardMesh::BackSubMesh;
constexpr int kSides = CardMesh::SidesSubMesh;

std::shared_ptr<render::Shader> Find(std::string_view name) {
  if (auto shader = render::Shader::Find(name)) return shader;
  throw InvalidOperationError(
      "there is no shader called " + std::string(name) +
      " in this project, so a card cannot be drawn with it. A player build needs it among the "
      "shaders the build always includes; it lives under assets/shaders");
}

// Both the texture and the colour are set on either path, so nothing of the face painted before
// shows through.
void Paint(render::Material& material, const CardFace& face) {
  if (face.Kind == CardFaceKind::Colour) {
    material.SetMainTexture(nullptr);
    material.SetMainColor(face.Colour);
    return;
  }
  material.SetMainTexture(face.Texture);
  material.SetMainColor(Color::White());
}

// A missing printing and an empty serial come out alike, so callers have one case to test.
std::optional<std::string_view> SerialOf(const CardFace& face) {
  if (!face.Printing || face.Printing->Metadata.Serial.empty()) return std::nullopt;
  return face.Printing->Metadata.Serial;
}

}  // namespace

CardModel::~CardModel() { Let(); }

// The handles are filled in before BringUpToDate because the renderer is given the materials and
// the mesh only at the moment they are made. Made earlier, they would not reach it here.
void CardModel::Draws(CardEntity& entity, DuelPresenter& presenter) {
  card_ = entity;
  board_ = presenter;
  scene::MeshRenderer* renderer = Owner().Get<scene::MeshRenderer>();
  surfaces_ = renderer ? *renderer : Owner().Add<scene::MeshRenderer>();
  SeenFromTheirSides(*surfaces_.Get());
  box_ = Owner().Get<scene::BoxCollider>();
  BringUpToDate();
}

void CardModel::Repaint() {
  BringUpToDate();
  CardEntity* entity = Entity();
  if (!entity) return;
  if (CardCompanion* highlight = entity->Highlight()) highlight->Refresh();
  if (CardCompanion* readout = entity->Readout()) readout->Refresh();
}

void CardModel::BringUpToDate() {
  // Painting dereferences the materials unchecked, so they have to exist before the last step.
  EnsureTheThreeMaterials();
  RebuildWhereADimensionChanged();
  PaintTheThreeFaces();
}

std::shared_ptr<render::Mesh> CardModel::Mesh() {
  BringUpToDate();
  return mesh_;
}

std::span<const std::shared_ptr<render::Material>> CardModel::Materials() {
  BringUpToDate();
  return materials_;
}

LiveCardCache* CardModel::LiveCache() {
  BringUpToDate();
  return cache_.get();
}

SharedFace CardModel::Live() {
  BringUpToDate();
  return live_;
}

CardEntity* CardModel::Entity() const { return card_.Get(); }

DuelPresenter* CardModel::Board() const { return board_.Get(); }

void CardModel::SetLiveDrawing(LiveCardDrawing drawing) {
  // Remembered even without a cache; PaintLive hands it to the one it makes later.
  liveDrawing_ = drawing;
  if (cache_) cache_->SetDrawing(drawing);
}

void CardModel::AlsoDrawnBy(scene::MeshRenderer& renderer) {
  const scene::Handle<scene::MeshRenderer> copy(renderer);
  // The list outlives any one cache, so a card that stops being live and becomes live again has
  // its copies measured by the new cache too.
  if (std::ranges::find(copies_, copy) == copies_.end()) copies_.push_back(copy);
  if (cache_) LiveCardViews::Add(renderer, *cache_);
}

void CardModel::SetEdgeShade(float shade) {
  if (shade == edgeShade_) return;
  edgeShade_ = shade;
  // Without materials or an entity the shade is only stored, and the next painting of the sides
  // picks it up.
  if (materials_[kSides] && Entity()) PaintTheSides(Entity()->Back());
}

void CardModel::Fade(float opacity) {
  EnsureTheThreeMaterials();
  // Clamped before the comparison, so asking for 1.5 on a fully opaque card changes nothing.
  opacity = std::clamp(opacity, 0.F, 1.F);
  if (opacity == drawnAt_) return;
  drawnAt_ = opacity;
  DrawAsStated();
}

void CardModel::Prioritise(bool over) {
  EnsureTheThreeMaterials();
  if (over == prioritised_) return;
  prioritised_ = over;
  DrawAsStated();
}

CardFace CardModel::EdgeOf(const CardFace& back, Color colour) {
  // A back of plain colour does not lend that colour to the rim: a red back with a grey `colour`
  // has a grey rim.
  if (back.Kind == CardFaceKind::Colour || !back.Texture) return CardFace::OfColour(colour);
  return back;
}

void CardModel::EnsureTheThreeMaterials() {
  // The front stands for all three, as they are made and dropped together.
  if (materials_[kFront]) return;
  const std::shared_ptr<render::Shader> unlit = render::Shader::Find(UnlitShader);
  if (!unlit)
    throw InvalidOperationError(
        "there is no shader called Quennath/Card Unlit in this project, so a card has nothing to "
        "be drawn with. It is the project's own, assets/shaders/board/card_unlit.shader: its file "
        "has gone or no longer compiles, and a player build must always include it");
  materials_ = {render::Material::Create(unlit, "Card front"),
                render::Material::Create(unlit, "Card back"),
                render::Material::Create(unlit, "Card sides")};
  if (scene::MeshRenderer* renderer = surfaces_.Get())
    renderer->Materials.assign(materials_.begin(), materials_.end());
}

void CardModel::RebuildWhereADimensionChanged() {
  const DuelPresenter* board = Board();
  // Stands in for the dimensions while there is no board.
  static const BoardLook kDefaults;
  const float width = board ? board->CardWidth() : kDefaults.CardWidth;
  const float height = board ? board->CardHeight() : kDefaults.CardHeight;
  const float thickness = board ? board->CardThickness() : kDefaults.CardThickness;
  const float radius = board ? board->CornerRadius() : kDefaults.CornerRadius;
  // Exact comparison is enough, as the built values are plain copies of what was read. The mesh is
  // tested too because Let drops it but leaves those values behind.
  if (mesh_ && width == builtWidth_ && height == builtHeight_ && thickness == builtThickness_ &&
      radius == builtCornerRadius_)
    return;
  mesh_ = CardMesh::Shared(width, height, thickness, radius);
  if (scene::MeshRenderer* renderer = surfaces_.Get()) {
    renderer->Mesh = mesh_;
    // The rim is as thick as the card: seen face on, it covers next to nothing.
    renderer->Thickness.assign(CardMesh::SubMeshes, Vec3{0});
    renderer->Thickness[CardMesh::SidesSubMesh] = Vec3{0, 0, thickness};
  }
  if (scene::BoxCollider* box = box_.Get()) box->Box = mesh_->Bounds();
  // Recorded only once the mesh exists, so dimensions that throw are tried again at the next call.
  builtWidth_ = width;
  builtHeight_ = height;
  builtThickness_ = thickness;
  builtCornerRadius_ = radius;
}

void CardModel::PaintTheThreeFaces() {
  CardEntity* entity = Entity();
  if (!entity) return;
  const CardFace front = entity->Front();
  if (front.Kind == CardFaceKind::Live) {
    PaintLive(front);
  } else {
    // Comes before Paint, so that the plain face is set on the unlit shader and no cache is still
    // bound to the card.
    StopBeingLive();
    Paint(*materials_[kFront], front);
  }
  const CardFace back = entity->Back();
  Paint(*materials_[kBack], back);
  PaintTheSides(back);
}

void CardModel::PaintLive(const CardFace& front) {
  const words::GameLanguage language = words::Narration::CardLanguage();
  // The same printing in the same language keeps its live face and only takes the new texture. A
  // front with no printing never matches, and gets a face from an empty entry.
  if (live_ && front.Printing && live_->Printing() == *front.Printing &&
      live_->Language() == language)
    live_ = live_->Over(front.Texture);
  else
    live_ =
        LiveCardFace::Of(front.Printing.value_or(wire::CatalogueEntry{}), language, front.Texture);

  const std::optional<std::string_view> serial = SerialOf(front);
  const LiveCardFoil* foil = LiveCardFoil::For(serial, front.Finish);
  render::Material& material = *materials_[kFront];
  const std::string_view wanted = foil ? HoloShader : LiveShader;
  if (material.GetShader()->Name() != wanted) material.SetShader(Find(wanted));
  if (foil) {
    // A hidden printing keeps its foil, but the foil is not told the serial.
    const bool hidden = front.Printing && CardArt::Hides(*front.Printing);
    foil->Apply(material, live_.get(), hidden ? std::nullopt : serial);
  }
  material.SetMainTexture(nullptr);
  material.SetMainColor(Color::White());
  material.Set(kMarked, 0.F);

  if (!cache_) {
    cache_ = std::make_unique<LiveCardCache>();
    // The handler holds a handle rather than a pointer, so a signal arriving after the entity has
    // gone finds nothing and does nothing.
    const scene::Handle<CardEntity> entity = card_;
    cache_->ArtTierMoved().connect([entity] {
      if (CardEntity* moved = entity.Get()) moved->Retier();
    });
    if (scene::MeshRenderer* renderer = surfaces_.Get()) LiveCardViews::Add(*renderer, *cache_);
    for (const auto& copy : copies_) {
      if (scene::MeshRenderer* renderer = copy.Get()) LiveCardViews::Add(*renderer, *cache_);
    }
  }
  cache_->SetDrawing(liveDrawing_);
  cache_->Show(live_);
  cache_->Bind(materials_[kFront]);
  // The shader may have just been swapped, so the opacity, depth and queue settings are written
  // again.
  DrawAsStated();
}

void CardModel::StopBeingLive() {
  if (!live_) return;
  live_.reset();
  if (cache_) {
    // Remove is given the cache itself, so it has to run before the reset.
    LiveCardViews::Remove(*cache_);
    cache_->Dispose();
    cache_.reset();
  }
  materials_[kFront]->SetShader(Find(UnlitShader));
  DrawAsStated();
}

void CardModel::PaintTheSides(const CardFace& back) {
  CardEntity* entity = Entity();
  render::Material& material = *materials_[kSides];
  Paint(material, EdgeOf(back, entity ? entity->SideColour() : Color::White()));
  // The colour read back is the one Paint has just set, so the shade never compounds: white at a
  // shade of 0.5 gives 0.5 grey however often this runs. Alpha is left alone.
  const Color colour = material.MainColor();
  material.SetMainColor(
      {colour.R * edgeShade_, colour.G * edgeShade_, colour.B * edgeShade_, colour.A});
}

void CardModel::DrawAsStated() {
  // At an opacity of 0.5 the card blends, stops writing depth and moves to queue 3000; at 1 it
  // goes back to 2000.
  const bool translucent = drawnAt_ < 1;
  for (int i = 0; i < CardMesh::SubMeshes; ++i) {
    render::Material& material = *materials_[i];
    material.Set(kOpacity, drawnAt_);
    material.Set(kSourceBlend, translucent ? kSourceAlpha : kOne);
    material.Set(kDestinationBlend, translucent ? kOneMinusSourceAlpha : kZero);
    material.Set(kDepthWrite, translucent ? kZero : kOne);
    material.Set(kDepthTest, prioritised_ ? kAlways : kLessEqual);
    // With the depth test passing everywhere, what is drawn last wins, so the rim goes at 4000 and
    // the faces over it at 4001. Priority decides the queue even for a translucent card, though
    // blending still follows the opacity.
    if (prioritised_)
      material.SetQueue(i == kSides ? PrioritisedRimQueue : PrioritisedFaceQueue);
    else
      material.SetQueue(translucent ? TranslucentQueue : OpaqueQueue);
  }
}

void CardModel::OnDestroy() { Let(); }

void CardModel::Let() {
  if (cache_) {
    LiveCardViews::Remove(*cache_);
    cache_->Dispose();
    cache_.reset();
  }
  live_.reset();
  // Lets go of this card's share of the mesh; the table in CardMesh does not hold it.
  mesh_.reset();
  materials_ = {};
}

}  // namespace quennath::presentation
