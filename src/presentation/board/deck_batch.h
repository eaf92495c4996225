#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/math/geometry.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/mesh_renderer.h"

namespace quennath::presentation {

class CardEntity;

/// Draws a deck pile in a handful of draws instead of three for each of its cards. Of a stacked
/// card only the rim can be seen: its back lies under the next card and its front on the table. So
/// the top card draws itself whole, and the rims of the cards beneath it that stand where the deck
/// stack put them are merged into one mesh, each with its own shade, while their own renderers are
/// suppressed. A card that is faded, prioritised, moved or wears another rim draws itself. Main
/// thread; a component on a deck zone's object, which the zone adds for itself; the merged rims
/// hang from the zone on a child object of their own.
class DeckBatch final : public scene::Component {
 public:
  static constexpr std::string_view Shader = "Quennath/Card Rims";
  static constexpr std::string_view RimsName = "deck rims";

  /// Brings the merged rims in line with the zone's cards. Each frame does so after every update;
  /// a frame in which the pile stood still rebuilds nothing.
  void Refresh();

  /// How many cards the merged rims stand for.
  int Merged() const { return static_cast<int>(merged_.size()); }
  /// Null until a pile has been merged.
  scene::MeshRenderer* Rims() const { return rims_.Get(); }

 private:
  struct Rim {
    scene::Handle<CardEntity> Card;
    Mat4 Place{1};
    Rgba8 Colour{};
    const render::Mesh* Solid = nullptr;
  };

  void OnLateUpdate() override { Refresh(); }
  void OnDestroy() override;
  int Order() const override { return 1000; }

  /// The cards of the zone whose rims can be merged: those beneath the top card that stand
  /// where the deck stack put them, drawn opaque, with the first one's rim picture and layer.
  void Read();
  bool ReadAsMerged() const;
  void Suppress();
  void Rebuild();
  scene::MeshRenderer& EnsureRims();

  std::vector<Rim> merged_;
  std::shared_ptr<render::Texture> texture_;
  int layer_ = 0;
  std::vector<Rim> reading_;
  std::shared_ptr<render::Texture> readTexture_;
  int readLayer_ = 0;
  std::shared_ptr<render::Material> material_;
  std::shared_ptr<render::Mesh> mesh_;
  scene::Handle<scene::MeshRenderer> rims_;
};

}  // namespace quennath::presentation
