#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/geometry.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/mesh_renderer.h"
#include "wire/enumerations.h"

namespace quennath::scene {
class Object;
}

namespace quennath::presentation {

class DuelPresenter;
class CardModel;
class LiveCardCache;

/// Plays, over one card, the short effect of one of its effects activating: a warm glow with a
/// light running round the rim, an additive flash of the card swelling, a ring growing out of it,
/// a sheen sliding across the face, sixteen sparks thrown off the rim and, for a known trigger,
/// the trigger's medallion popping up above the card. It lasts `Seconds` and hides itself. Main
/// thread; a component on the card's object (or on the cast stage's raised card), which makes its
/// plates at the first activation and keeps them hidden between.
class CardActivation final : public scene::Component {
 public:
  static constexpr float Seconds = 1.4f;
  static constexpr int Sparks = 16;
  static constexpr std::string_view TriggerMarkPrefix = "trigger-";
  static constexpr float IconSize = 2.0f;
  static constexpr float IconRise = 1.2f;
  static constexpr float IconHover = 0.6f;
  static constexpr float IconFrom = 0.04f;
  static constexpr float IconPopSeconds = 0.38f;
  static constexpr float IconLeaves = 0.9f;
  static constexpr float IconFall = 0.9f;
  static constexpr float GlowRise = 0.12f;
  static constexpr float GlowFall = 0.45f;
  static constexpr float BurstFrom = 0.02f;
  static constexpr float BurstSeconds = 0.55f;
  static constexpr float BurstGrowth = 0.32f;
  static constexpr float BurstStrength = 0.75f;
  static constexpr float RingFrom = 0.04f;
  static constexpr float RingSeconds = 0.6f;
  static constexpr float RingGrowth = 0.45f;
  static constexpr float SheenFrom = 0.12f;
  static constexpr float SheenTo = 0.8f;
  static constexpr float RimLaps = 2.0f;
  static constexpr float RimGain = 3.0f;
  static constexpr float SparkFrom = 0.08f;
  static constexpr float SparkSeconds = 0.9f;
  static constexpr float Lift = 0.003f;
  static constexpr float SweepReach = 0.9f;

  /// The meshes, pictures and materials that every activation of one board shares, made for its
  /// card size; its owner makes it on first use and disposes of it.
  class Kit {
   public:
    static constexpr Color GlowColour = Color::FromHex(0xFFE296);
    static constexpr Color RingColour = Color::FromHex(0xFFF0C8);
    static constexpr Color IconInk = Color::FromHex(0xFFF6E2);
    static constexpr float GlowReach = 1.1f;
    static constexpr float SparkSize = 0.55f;
    static constexpr float HaloReach = 1.9f;
    static constexpr float GlowGain = 2.2f;
    static constexpr float GlowSpread = 2.4f;
    static constexpr float RingReach = 0.5f;
    static constexpr int BandTexels = 256;
    static constexpr int SparkTexels = 64;
    static constexpr int BurstQueue = 3105;
    static constexpr int ShimmerQueue = 3106;
    static constexpr int SparkQueue = 3107;
    static constexpr int HaloQueue = 3118;
    static constexpr int IconShadowQueue = 3119;
    static constexpr int IconQueue = 3120;

    struct Mark {
      std::shared_ptr<render::Material> Ink, Shadow;
    };

    /// Throws `InvalidOperationError` when a shader is missing.
    explicit Kit(const DuelPresenter& board);
    Kit(const Kit&) = delete;
    Kit& operator=(const Kit&) = delete;

    /// Made at the first need of each trigger. Throws `InvalidOperationError` when its picture or
    /// its shadow is missing.
    const Mark& MarkOf(wire::Trigger trigger);
    void Dispose();

    std::shared_ptr<render::Mesh> GlowShape, RingShape, FaceShape, SparkShape;
    std::shared_ptr<render::Material> Glow, Ring, Shimmer, Spark, Halo;

   private:
    std::shared_ptr<render::Texture> glowPicture_, ringPicture_, bandPicture_, sparkPicture_,
        haloPicture_;
    std::map<wire::Trigger, Mark> marks_;
  };

  /// "Duel/marks/trigger-" and the trigger's name in lower case.
  static std::string TriggerMarkResource(wire::Trigger trigger);

  ~CardActivation() override;

  /// Once, by the owner, after the component was added.
  void Draws(DuelPresenter& presenter, Kit& kit);
  /// Starts the effect from its beginning, restarting one that runs.
  void Activate(std::optional<wire::Trigger> trigger = std::nullopt);
  /// Shows the effect as it stands `seconds` after its start; outside 0 to `Seconds` it hides.
  void Pose(float seconds);
  /// Moves a running effect on by `seconds`; an idle one stays idle.
  void Advance(float seconds);
  /// From now on the owner moves the effect on each frame with `Advance`, on its own clock (the
  /// duel effects' runs at the replay's speed), and the component's own step stands aside.
  void PacedByOwner() { ownPace_ = false; }

  /// −1 while idle.
  float Elapsed() const { return elapsed_; }
  bool Activating() const { return elapsed_ >= 0 && elapsed_ < Seconds; }
  scene::MeshRenderer* GlowPlate() const { return glowFront_.Get(); }
  scene::MeshRenderer* ShimmerPlate() const { return shimmerFront_.Get(); }
  scene::MeshRenderer* RingPlate() const { return ringFront_.Get(); }
  scene::MeshRenderer* Icon() const { return iconInk_.Get(); }
  scene::MeshRenderer* Burst() const { return burst_.Get(); }
  scene::MeshRenderer* SparkPlate(int i) const;
  scene::Object* Plates() const { return plates_.Get(); }
  const std::optional<wire::Trigger>& Marking() const { return marking_; }
  const std::vector<std::shared_ptr<render::Material>>& BurstFaces() const { return burstFaces_; }

  /// The live face to flash when the component is on no card model, as on the cast stage, drawn
  /// by the model `by`. The face goes with its model, and the scene's end may take that model
  /// first, so it counts only while the model still draws with it.
  LiveCardCache* StagedFace() const;
  void SetStagedFace(LiveCardCache* face, scene::Handle<CardModel> by) {
    stagedFace_ = face;
    stagedBy_ = by;
  }

  /// The point at fraction `along` of the way round a card's outline, from its bottom left
  /// corner's right along the bottom edge, up the right, back along the top and down the left.
  static Vec2 OnTheRim(float along, float half, float tall);

 private:
  void OnUpdate() override;
  void OnDestroy() override;

  void Build();
  void TakeTheFaces();
  void LetTheFacesGo();
  /// The cache the flash's front is bound to, while it is still there.
  LiveCardCache* BoundCache() const;
  void Spark(float s);
  void Mark(float s, float glow);
  float Thickness() const;
  Vec2 CardSize() const;

  std::vector<std::shared_ptr<render::Material>> burstFaces_;
  LiveCardCache* burstCache_ = nullptr;
  /// The model whose cache the front was bound to; none when it was the staged face.
  std::optional<scene::Handle<CardModel>> burstModel_;
  std::vector<scene::Handle<scene::MeshRenderer>> sparkPlates_;
  std::vector<Vec4> sparkPaths_;
  scene::Handle<DuelPresenter> board_;
  Kit* kit_ = nullptr;
  scene::Handle<scene::Object> plates_;
  scene::Handle<scene::MeshRenderer> glowFront_, glowBack_, ringFront_, shimmerFront_, shimmerBack_,
      burst_;
  scene::Handle<scene::Object> icon_;
  scene::Handle<scene::MeshRenderer> iconInk_, iconShadow_, iconHalo_;
  std::optional<wire::Trigger> marking_;
  float elapsed_ = -1;
  bool ownPace_ = true;
  LiveCardCache* stagedFace_ = nullptr;
  scene::Handle<CardModel> stagedBy_;
};

}  // namespace quennath::presentation
