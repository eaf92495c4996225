#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/space.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"
#include "platform/scene/handle.h"
#include "platform/scene/mesh_renderer.h"
#include "presentation/board/card_entity.h"
#include "presentation/board/rolling_number.h"
#include "wire/duel_basics.h"
#include "wire/enumerations.h"

namespace quennath::scene {
class Object;
}

namespace quennath::presentation {

/// A current value against the printed one.
enum class StatStanding { Printed = 0, Raised = 1, Lowered = 2 };
/// The animation of a sticker's aura; its number goes to the aura shader.
enum class StickerEffect { Flames = 0, Sparkles = 1, Bubbles = 2, Snowflakes = 3, Cracks = 4 };

/// A unit's statuses as the duel screen lists them: by ascending `Order`, equal orders as given.
std::vector<wire::StatusInstance> ByOrder(const wire::List<wire::StatusInstance>& statuses);

/// The look of one status.
struct StickerStyle {
  Color Colour;
  StickerEffect Effect;
  /// The resource of its mark.
  std::string_view Mark;
};

/// Draws the numbers and status marks on a card of the duel table: an attack disc and a health
/// disc at the bottom corners of a creature in play, and up to four status stickers down the
/// card's left edge. A number rolls to each new value and is inked by how it compares with the
/// printed one. Main thread; a component on the card's object, which makes nothing until the card
/// first shows a number or a styled status and afterwards hides what it does not need.
class CardReadout final : public CardCompanion {
 public:
  static constexpr int NumberColumns = 8;
  static constexpr int NumberCell = 128;
  static constexpr int MostShown = 63;
  static constexpr std::string_view NumbersResource = "Duel/marks/numbers";
  static constexpr std::string_view IgniteResource = "Duel/marks/ignite";
  static constexpr std::string_view GoldenResource = "Duel/marks/golden";
  static constexpr std::string_view FrozenResource = "Duel/marks/frozen";
  static constexpr std::string_view FrostbiteResource = "Duel/marks/frostbite";
  static constexpr std::string_view PoisonResource = "Duel/marks/poison";
  static constexpr int MostStickers = 4;
  static constexpr float StatSize = 0.8f;
  static constexpr float StickerSize = 0.72f;
  static constexpr float StickerDrop = 1.4f;
  static constexpr float StickerStep = 0.8f;
  static constexpr float Lift = 0.004f;
  static constexpr std::array<float, 4> Askew{-9, 6, -4, 8};
  static constexpr float CountSwell = 0.5f;

  static constexpr Color PrintedInk = Color::FromHex(0xFFFFFF);
  static constexpr Color RaisedInk = Color::FromHex(0xA9E86A);
  static constexpr Color LoweredInk = Color::FromHex(0xE8776A);
  static constexpr Color FallingInk = Color::FromHex(0xFF4034);
  static constexpr Color RisingInk = Color::FromHex(0x6EF55A);

  /// The scale of the stat discs; nothing here changes it from 1.
  static inline float StatScale = 1;

  /// The shared plate, pictures and materials of one board's readouts: made on first use.
  class Kit {
   public:
    static constexpr float AuraReach = 2.6f;
    static constexpr int Texels = 128;
    static constexpr int AuraQueue = 3104;
    static constexpr int BodyQueue = 3112;
    static constexpr int MarkQueue = 3113;
    static constexpr int DiscQueue = 3114;
    static constexpr int NumberQueue = 3115;
    static constexpr std::string_view AuraShader = "Quennath/Status Aura";

    struct Look {
      std::shared_ptr<render::Material> Aura, Body, Mark;
    };

    /// Throws `InvalidOperationError` when a picture or a shader is missing.
    Kit();
    Kit(const Kit&) = delete;
    Kit& operator=(const Kit&) = delete;

    const Look& LookOf(wire::StatusName status) const;
    /// Gives everything up; plates still showing keep what they draw.
    void Dispose();

    std::shared_ptr<render::Mesh> Square;
    std::shared_ptr<render::Material> Disc;
    std::shared_ptr<render::Material> Numbers;
    const std::shared_ptr<render::Texture>& DiscPicture() const { return discPicture_; }

    /// The disc and the sticker of `colour`, texel by texel at (x, y) from −1 to 1, r from the
    /// middle: a face, a rim ring and a soft drop shadow beyond.
    static Color DiscTexel(float x, float y);
    static Color StickerTexel(float x, float y, Color colour);

   private:
    /// One status's aura on "Quennath/Status Aura" with its effect number `kind`, its sticker
    /// painted in `colour` and its `mark` tinted by it, named after `called`.
    static Look LookFor(Color colour, std::shared_ptr<render::Texture> mark, float kind,
                        const std::string& called);

    std::shared_ptr<render::Texture> discPicture_;
    std::map<wire::StatusName, Look> looks_;
  };

  /// Once, by the board, after the component was added.
  void Draws(CardEntity& entity, DuelPresenter& presenter);
  /// Rebuilds the readout from what the card shows now.
  void Refresh() override;
  /// Brings both numbers to `at` in seconds, redrawing a disc whose number moved.
  void Advance(double at);

  /// The disc's value while it shows.
  std::optional<int> Atk() const;
  std::optional<int> Hp() const;
  StatStanding AtkStanding() const;
  StatStanding HpStanding() const;
  /// Null before the disc was made.
  const RollingNumber* AtkCount() const;
  const RollingNumber* HpCount() const;
  scene::Object* AtkRoot() const;
  scene::Object* HpRoot() const;
  scene::MeshRenderer* AtkCircle() const;
  scene::MeshRenderer* AtkNumber() const;
  scene::MeshRenderer* HpNumber() const;

  /// The statuses shown, in place order.
  std::span<const wire::StatusInstance> Stickers() const { return shown_; }
  scene::MeshRenderer* StickerPlate(int place) const;
  scene::MeshRenderer* StickerAura(int place) const;
  /// Null while the badge is hidden.
  scene::MeshRenderer* StickerNumber(int place) const;
  bool StickerHeld(int place) const;
  /// The place of the nearest shown sticker that `ray` hits, with its distance along the ray, or
  /// −1 and the largest float.
  int StickerAt(const Ray& ray, float& along) const;
  /// The readout is turned a half turn to keep its numbers upright on a card that stands upside
  /// down to the board.
  bool Turned() const;

  static bool Styles(wire::StatusName status);
  /// Throws `InvalidOperationError` for a status without a sticker.
  static const StickerStyle& StyleOf(wire::StatusName status);
  /// The sticker styles in the order of their table.
  static std::span<const std::pair<wire::StatusName, StickerStyle>> StickerStyles();

  /// The texture placement of `number` (clamped to 0..63) in the numbers picture.
  static Vec4 NumberPlace(int number);

 private:
  struct Stat {
    Stat() {}
    scene::Handle<scene::Object> Root;
    scene::Handle<scene::MeshRenderer> Circle, Number;
    int Value = 0;
    StatStanding Standing = StatStanding::Printed;
    RollingNumber Count;
  };
  struct Sticker {
    scene::Handle<scene::Object> Root, Badge;
    scene::Handle<scene::MeshRenderer> Aura, Body, Mark, Disc, Number;
  };

  void OnUpdate() override;

  void Collect(const wire::List<wire::StatusInstance>& statuses, bool held);
  void Upright();
  Stat& MakeStat(std::optional<Stat>& stat, const char* name);
  Sticker& MakeSticker(int place);
  void Show(Stat& stat, const Kit& kit, int now, std::optional<int> printed, Vec3 at);
  void Draw(Stat& stat);
  void Stick(Sticker& sticker, const wire::StatusInstance& status, const Kit& kit, Vec3 at,
             float turned);
  static void Write(scene::MeshRenderer& plate, int number, Color ink);
  static bool Showing(const std::optional<Stat>& stat);

  double countedAt_ = 0;
  std::vector<Sticker> stickers_;
  std::vector<wire::StatusInstance> shown_;
  std::vector<bool> heldBy_;
  scene::Handle<scene::Object> layout_;
  scene::Handle<CardEntity> card_;
  scene::Handle<DuelPresenter> board_;
  std::optional<Stat> atk_, hp_;
};

}  // namespace quennath::presentation
