#pragma once

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/geometry.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"
#include "platform/scene/handle.h"
#include "platform/scene/mesh_renderer.h"
#include "platform/scene/object.h"
#include "wire/identities.h"

namespace quennath::presentation {

class CardEntity;
class DuelPresenter;

/// The numbered badges over the cards whose effects wait on the duel's stack: a gold-ringed dark
/// disc with the entry's place on the stack, counted from 1, lying on the card whose effect it
/// is, several on one card side by side. A badge fades in when its effect joins the stack and out
/// when it leaves, and follows its card onto the cast stage and onto the pile it lies in. It reads
/// no events: each step it reads the stack of the view the board shows.
///
/// Main thread; owned by the duel effects, which advance it once a frame and dispose of it. It
/// makes its objects on layer 6 and destroys them itself.
class StackMarks {
 public:
  static constexpr float BadgeSize = 1.6f;
  static constexpr float BadgeStep = 1.75f;
  static constexpr float EnteringSeconds = 0.2f;
  static constexpr float LeavingSeconds = 0.5f;
  /// Per second, toward its slot.
  static constexpr float Slide = 12.0f;
  /// Above the card's face, beyond half its thickness.
  static constexpr float Lift = 0.03f;
  static constexpr std::string_view UnlitShader = "Quennath/Card Unlit";
  static constexpr int DiscQueue = 3130;
  static constexpr int NumberQueue = 3131;
  static constexpr int Texels = 128;
  static constexpr std::string_view NumbersResource = "Duel/marks/numbers";
  static constexpr std::string_view RingColour = "#FFD166";

  /// Where a card is raised on the cast stage, if it is.
  using Staging = std::function<scene::Object*(const CardEntity&)>;

  /// One waiting effect's badge, leaving ones included.
  class Badge {
   public:
    Badge(int number, wire::CardInstanceId card, int effectId)
        : number_(number), card_(card), effectId_(effectId) {}

    /// Its place on the stack, from 1.
    int Number() const { return number_; }
    wire::CardInstanceId Card() const { return card_; }
    int EffectId() const { return effectId_; }

    bool Leaving = false;
    /// From 0 to 1.
    float Opacity = 0;
    /// Its place in the row of badges on one card; not a number until placed.
    float Slot = std::numeric_limits<float>::quiet_NaN();
    /// What it hangs under: the card, its pile, or the card raised on the cast stage.
    scene::Handle<scene::Object> Place;
    scene::Handle<scene::Object> Root;
    scene::Handle<scene::MeshRenderer> Disc;
    scene::Handle<scene::MeshRenderer> Numeral;
    /// Found on the stack in this step.
    bool Seen = false;
    /// Hung on the cast stage.
    bool OnStage = false;

   private:
    int number_;
    wire::CardInstanceId card_;
    int effectId_;
  };

  /// Without `onStage`, no card is ever on the stage.
  explicit StackMarks(DuelPresenter& presenter, Staging onStage = {});
  StackMarks(const StackMarks&) = delete;
  StackMarks& operator=(const StackMarks&) = delete;
  ~StackMarks();

  /// Once a frame, with the frame's time. Throws `InvalidOperationError` at the first badge when
  /// the numeral pictures or the shader are missing.
  void Advance(float seconds);
  /// Finishes every fade and slide at once.
  void Settle() { Advance(10.7f); }
  /// Retires every badge and the shared plate, picture and materials.
  void Dispose();

  const std::vector<Badge>& Badges() const { return badges_; }
  /// The badges' shared materials; null before the first badge.
  const std::shared_ptr<render::Material>& DiscMaterial() const { return disc_; }
  const std::shared_ptr<render::Material>& NumberMaterial() const { return numbers_; }

  /// The disc with its ring and shadow, `Texels` square, row 0 at the bottom.
  static std::shared_ptr<render::Texture> DiscPicture();
  /// Its texel at `x`, `y`, each from −1 to 1 across it, with the ring in `ring`.
  static Color DiscTexel(float x, float y, Color ring);
  /// "_MainTex_ST" of the numeral `number` in the 8 × 8 atlas, read left to right and top to
  /// bottom; numbers beyond it show its last cell.
  static Vec4 NumeralCell(int number);

 private:
  void Read();
  void Make(int number, wire::CardInstanceId card, int effectId);
  void Build(Badge& badge);
  void Anchor(Badge& badge);
  void Arrange(const scene::Object& place, float seconds);
  void Draw(Badge& badge) const;
  void Kit();

  scene::Handle<DuelPresenter> board_;
  Staging staged_;
  std::vector<Badge> badges_;
  std::vector<scene::Object*> places_;
  std::vector<Badge*> row_;
  std::shared_ptr<render::Mesh> square_;
  std::shared_ptr<render::Texture> discPicture_;
  std::shared_ptr<render::Material> disc_;
  std::shared_ptr<render::Material> numbers_;
};

}  // namespace quennath::presentation
