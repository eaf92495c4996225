#pragma once

#include <array>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/mesh_renderer.h"
#include "presentation/cards/card_face.h"
#include "presentation/cards/live/live_card_face.h"

namespace quennath::scene {
class BoxCollider;
}

namespace quennath::presentation {

class CardEntity;
class DuelPresenter;
class LiveCardCache;

/// Draws a card entity as a solid rounded card: the mesh its board's dimensions give, which every
/// card of those dimensions shares, and three materials of its own for the front, the back and the
/// rim. A printing's front is drawn live through a render cache that is measured on screen; other
/// faces are painted as they are. It also fades the card and draws it over everything. Main thread;
/// a component on the card's object, which owns the materials and the live cache.
class CardModel final : public scene::Component {
 public:
  static constexpr std::string_view UnlitShader = "Quennath/Card Unlit";
  static constexpr std::string_view LiveShader = "Quennath/Live Card Front";
  static constexpr std::string_view HoloShader = "Quennath/Live Card Holo";
  static constexpr int OpaqueQueue = 2000;
  static constexpr int TranslucentQueue = 3000;
  static constexpr int PrioritisedRimQueue = 4000;
  static constexpr int PrioritisedFaceQueue = 4001;

  CardModel() = default;
  ~CardModel() override;

  /// Once, after the component was added: takes the object's renderer (adding one when there is
  /// none) and collider, and brings itself up to date.
  void Draws(CardEntity& entity, DuelPresenter& presenter);
  /// Brings itself up to date and refreshes the entity's highlight and readout.
  void Repaint();
  /// Makes the materials, rebuilds the mesh where a dimension changed and paints the three faces.
  /// Throws `ArgumentOutOfRangeError` for dimensions that make no card, and
  /// `InvalidOperationError` for a missing shader.
  void BringUpToDate();

  // Each brings the model up to date first.
  std::shared_ptr<render::Mesh> Mesh();
  std::span<const std::shared_ptr<render::Material>> Materials();
  LiveCardCache* LiveCache();
  /// The live cache as it stands, without bringing the model up to date; null while not live.
  LiveCardCache* CurrentLiveCache() const { return cache_.get(); }
  SharedFace Live();

  CardEntity* Entity() const;
  DuelPresenter* Board() const;

  LiveCardDrawing LiveDrawing() const { return liveDrawing_; }
  void SetLiveDrawing(LiveCardDrawing drawing);
  /// Another renderer that shows these materials, such as a lifted copy, measured for the cache.
  void AlsoDrawnBy(scene::MeshRenderer& renderer);
  float EdgeShade() const { return edgeShade_; }
  void SetEdgeShade(float shade);

  float Shown() const { return drawnAt_; }
  /// Clamped to 0..1.
  void Fade(float opacity);
  bool Prioritised() const { return prioritised_; }
  void Prioritise(bool over);

  /// What the rim shows for `back`: its picture, or `colour` where it has none.
  static CardFace EdgeOf(const CardFace& back, Color colour);

 private:
  void OnDestroy() override;

  void EnsureTheThreeMaterials();
  void RebuildWhereADimensionChanged();
  void PaintTheThreeFaces();
  void PaintLive(const CardFace& front);
  void StopBeingLive();
  void PaintTheSides(const CardFace& back);
  void DrawAsStated();
  void Let();

  scene::Handle<CardEntity> card_;
  scene::Handle<DuelPresenter> board_;
  scene::Handle<scene::MeshRenderer> surfaces_;
  scene::Handle<scene::BoxCollider> box_;
  std::array<std::shared_ptr<render::Material>, 3> materials_{};
  float edgeShade_ = 1;
  SharedFace live_;
  std::unique_ptr<LiveCardCache> cache_;
  std::vector<scene::Handle<scene::MeshRenderer>> copies_;
  LiveCardDrawing liveDrawing_ = LiveCardDrawing::Card;
  float drawnAt_ = 1;
  bool prioritised_ = false;
  std::shared_ptr<render::Mesh> mesh_;
  float builtWidth_ = 0;
  float builtHeight_ = 0;
  float builtThickness_ = 0;
  float builtCornerRadius_ = 0;
};

}  // namespace quennath::presentation
