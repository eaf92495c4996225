#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/math/color.h"
#include "platform/math/geometry.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"
#include "platform/scene/handle.h"
#include "platform/scene/mesh_renderer.h"
#include "presentation/board/card_entity.h"
#include "wire/views.h"

namespace quennath::scene {
class Object;
}

namespace quennath::presentation {

enum class CardGlow { None = 0, Playable = 1, Target = 2 };
enum class CardMark { None = 0, Attack = 1, Block = 2 };

/// Shows what the viewer can do with a card of the duel table: a gold glow round a card that can
/// be played, a red one round a target, a sword over a card that can attack and a shield over one
/// that can block, and a soft shadow on the table under a card raised toward the viewer. The glow
/// and the mark fade in and out and pulse while shown. Main thread; a component on the card's
/// object, which makes its plates the first time the card lights up and keeps them after.
class CardHighlight final : public CardCompanion {
 public:
  /// Where every mark of the duel table lies among the resources.
  static constexpr std::string_view MarkFolder = "Duel/marks/";
  static constexpr std::string_view SwordResource = "Duel/marks/sword";
  static constexpr std::string_view SwordShadowResource = "Duel/marks/sword-shadow";
  static constexpr std::string_view ShieldResource = "Duel/marks/shield";
  static constexpr std::string_view ShieldShadowResource = "Duel/marks/shield-shadow";
  /// Past the card's edge, in table units.
  static constexpr float GlowReach = 0.55f;
  static constexpr float GlowLift = 0.002f;
  static constexpr float MarkSize = 1.5f;
  static constexpr float MarkRise = 0.15f;
  static constexpr float MarkHover = 0.75f;
  static constexpr float MarkBob = 0.12f;
  static constexpr float BobSeconds = 1.9f;
  static constexpr float ShadowFall = 0.24f;
  static constexpr float LiftShadowFall = 0.6f;
  static constexpr float LiftShadowSoftness = 0.3f;
  static constexpr float LiftShadowStrength = 0.7f;
  static constexpr float GlowFadeSeconds = 0.22f;
  static constexpr float MarkRiseSeconds = 0.34f;
  static constexpr float MarkFallSeconds = 0.18f;

  /// The meshes, pictures and materials that every highlight of one board shares, made for its
  /// card size, corner and colours. The board makes it on first use and makes another once it no
  /// longer fits.
  class Kit {
   public:
    static constexpr std::string_view GlowShader = "Quennath/Card Glow";
    static constexpr float TexelsPerUnit = 72;
    static constexpr int GlowQueue = 3100;
    static constexpr int ShadowQueue = 3110;
    static constexpr int InkQueue = 3120;
    static constexpr float TargetGain = 2.4f;

    /// Throws `InvalidOperationError` when a shader or a mark picture is missing.
    explicit Kit(const DuelPresenter& board);
    Kit(const Kit&) = delete;
    Kit& operator=(const Kit&) = delete;

    /// Made for this board's card size and corner, and within a hair of its three colours.
    bool Fits(const DuelPresenter& board) const;
    const std::shared_ptr<render::Material>& GlowFor(CardGlow kind) const;
    const std::shared_ptr<render::Material>& InkFor(CardMark kind) const;
    const std::shared_ptr<render::Material>& ShadowFor(CardMark kind) const;
    const std::shared_ptr<render::Texture>& GoldPicture() const { return goldPicture_; }
    const std::shared_ptr<render::Texture>& RedPicture() const { return redPicture_; }
    const std::shared_ptr<render::Texture>& LiftShadowPicture() const { return liftPicture_; }
    /// Gives everything up; plates still showing keep what they draw.
    void Dispose();

    /// The glow round a card of that size, `reach` past its edge: a rim of `colour` whitened by
    /// `whiten` that falls off into the deep of the colour, `spread` widening the fall.
    static std::shared_ptr<render::Texture> Picture(float cardWidth, float cardHeight, float corner,
                                                    Color colour, float whiten,
                                                    std::string_view called,
                                                    float reach = GlowReach, float spread = 1);
    /// "Quennath/Card Glow" over a glow picture. Throws `InvalidOperationError` without the shader.
    static std::shared_ptr<render::Material> Glow(std::shared_ptr<render::Texture> picture,
                                                  float aspect, float gain,
                                                  std::string_view called);
    /// Signed distance from a rounded rectangle round the origin, positive outside.
    static float FromTheEdge(float x, float y, float halfWidth, float halfHeight, float corner);

    std::shared_ptr<render::Mesh> GlowShape;
    std::shared_ptr<render::Mesh> MarkShape;
    std::shared_ptr<render::Mesh> LiftShadowShape;
    std::shared_ptr<render::Material> LiftShadow;

   private:
    float width_, height_, radius_;
    Color gold_, red_, inked_;
    std::shared_ptr<render::Texture> goldPicture_, redPicture_, liftPicture_;
    std::shared_ptr<render::Material> goldGlow_, redGlow_;
    std::shared_ptr<render::Material> swordInk_, swordShadow_, shieldInk_, shieldShadow_;
  };

  /// Once, by the board, after the component was added.
  void Draws(CardEntity& entity, DuelPresenter& presenter);
  /// Decides the glow and the mark the card wants now and starts showing them.
  void Refresh() override;
  /// Shows the lift shadow for the card's local place in its zone, or hides it for a card that is
  /// not raised toward the viewer.
  void Lifted(Vec3 standing);

  CardGlow Glow() const { return glowing_; }
  CardMark Mark() const { return marking_; }
  /// Null until made.
  scene::MeshRenderer* GlowPlate() const { return glowFront_.Get(); }
  scene::MeshRenderer* MarkPlate() const { return inkPlate_.Get(); }
  scene::MeshRenderer* ShadowPlate() const { return shadowPlate_.Get(); }
  scene::MeshRenderer* LiftShadow() const { return liftShadow_.Get(); }
  float GlowShown() const { return glowShown_; }
  float MarkShown() const { return markShown_; }
  /// In the mark's x-y plane, toward the board's middle; (0, −1) when the mark stands there.
  Vec2 TowardTheMiddle() const;

  /// What a card wants, from its affordances and, for the aim, the card a drag holds and the
  /// battle on.
  static CardGlow GlowWanted(const CardEntity& card, const CardEntity* held,
                             const std::optional<wire::BattleView>& battle);
  static CardMark MarkWanted(const CardEntity& card);
  /// The held card's attack aims at `card`, or the battle does and no blocker has been declared.
  static bool Aimed(const CardEntity& card, const CardEntity* held,
                    const std::optional<wire::BattleView>& battle);

  /// How far the menus' glow reaches past a card, as shares of its width and height.
  static constexpr Vec2 PlayableGlowReach{GlowReach / 2.5f, GlowReach / 3.5f};
  /// The menus' glow picture's width over its height: a 2.5 by 3.5 card and its reach.
  static constexpr float PlayableGlowAspect = 0.7826087f;
  /// The menus' gold glow of a playable card: the table's own picture drawn once through the
  /// glow's shader with its sweep, and again once the device lost it; none without a graphics
  /// device. Main thread.
  static std::shared_ptr<render::Texture> PlayableGlow();

 private:
  void OnUpdate() override;

  void ShowGlow(CardGlow wanted, const Kit& kit);
  void ShowMark(CardMark wanted, const Kit& kit);
  void AnimateGlow(float step);
  void AnimateMark(float step);
  void Pose(float risen, float lift);
  float Thickness() const;

  scene::Handle<CardEntity> card_;
  scene::Handle<DuelPresenter> board_;
  CardGlow glowing_ = CardGlow::None;
  CardMark marking_ = CardMark::None;
  scene::Handle<scene::Object> glow_;
  scene::Handle<scene::MeshRenderer> glowFront_, glowBack_;
  scene::Handle<scene::Object> mark_;
  scene::Handle<scene::MeshRenderer> inkPlate_, shadowPlate_;
  float glowShown_ = 0;
  float markShown_ = 0;
  CardGlow glowLeaving_ = CardGlow::None;
  CardMark markLeaving_ = CardMark::None;
  scene::Handle<scene::MeshRenderer> liftShadow_;
};

}  // namespace quennath::presentation
