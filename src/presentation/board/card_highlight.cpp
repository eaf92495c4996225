/*
 * Lights up duel cards by laying thin textured plates over them: a pulsing glow, a floating mark
 * with its shadow, and a shadow under a raised card. The kit paints the pictures and builds the
 * materials once for the cards of a board to share, while each card keeps its own plates and fade
 * progress. Refresh decides what a card wants from its plays, its answers, the held card and the
 * battle, and hands the plates their mesh and material; OnUpdate then advances the fades and
 * motion. Draws has to come first, since both return early without a card and a board. The lift
 * shadow stands apart and moves when Lifted is called.
 */
#include "presentation/board/card_highlight.h"

#include "platform/math/interpolation.h"
#include "presentation/board/board_look.h"

#include "platform/render/device.h"

#include "core/process_state.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "core/errors.h"
#include "platform/math/rotation.h"
#include "platform/render/pass.h"
#include "platform/render/shader.h"
#include "platform/scene/frame.h"
#include "platform/scene/object.h"
#include "presentation/board/detail/plates.h"
#include "presentation/board/duel_presenter.h"
#include "wire/actions.h"

namespace quennath::presentation {
namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;
constexpr float kQuarterTurn = std::numbers::pi_v<float> / 4;

constexpr render::PropertyId kColour{"_Color"};
constexpr render::PropertyId kSweep{"_Sweep"};
constexpr render::PropertyId kSourceBlendFactor{"_SrcBlend"};
constexpr render::PropertyId kDestinationBlendFactor{"_DstBlend"};
constexpr render::PropertyId kCullFaces{"_Cull"};
constexpr render::PropertyId kDepthTest{"_ZTest"};

/// Hue, saturation and value of an sRGB colour, hue in 0..1.
struct Hsv {
  float H, S, V;
};

// Hue is counted in sixths of the circle from whichever channel is highest, then divided by 6.
// Adding 6 before the remainder keeps reds that lean to blue from going negative: (1, 0, 0.5)
// gives -0.5 + 6 = 5.5, a hue of about 0.917. Greys get hue 0 and saturation 0, and black skips
// the division by its zero value.
Hsv ToHsv(Color c) {
  const float high = std::max({c.R, c.G, c.B}), low = std::min({c.R, c.G, c.B});
  const float span = high - low;
  float hue = 0;
  if (span > 0) {
    if (high == c.R)
      hue = std::fmod((c.G - c.B) / span + 6, 6.0f);
    else if (high == c.G)
      hue = (c.B - c.R) / span + 2;
    else
      hue = (c.R - c.G) / span + 4;
  }
  return {hue / 6, high > 0 ? span / high : 0, high};
}

// Undoes ToHsv. A hue of 1 wraps round to 0, and the whole part of h picks which two channels
// carry the colour before m lifts all three. With H = 0.5, h is 3 and x equals c, so green and
// blue are both full: cyan.
Color FromHsv(Hsv hsv, float alpha) {
  const float h = std::fmod(hsv.H, 1.0f) * 6;
  const float c = hsv.V * hsv.S;
  const float x = c * (1 - std::abs(std::fmod(h, 2.0f) - 1));
  const float m = hsv.V - c;
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(h)) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
  }
  return {r + m, g + m, b + m, alpha};
}

float SquaredDistance(const Color& a, const Color& b) {
  const float r = a.R - b.R, g = a.G - b.G, bl = a.B - b.B, al = a.A - b.A;
  return r * r + g * g + bl * bl + al * al;
}

// Runs from 0 at x = 0 to 1 at x = 1 but overshoots on the way: x = 0.7 already gives about 1.08.
// Pose uses this to let a mark swell slightly past its full size and settle back.
float EaseOutBack(float x) {
  const float t = x - 1;
  return t * t * (2.70158f * t + 1.70158f) + 1;
}

float Seconds() { return static_cast<float>(scene::Time::Now().count()); }

/// The card's local x-y direction from the board's origin to `at`, (0, −1) when they meet.
Vec2 AwayFromTheMiddle(const scene::Object& card, const DuelPresenter& board) {
  const Vec3 local = card.Rotation().Inverse() * (card.Position() - board.Owner().Position());
  const Vec2 across{local.x, local.y};
  const float squared = across.x * across.x + across.y * across.y;
  // Compares squared lengths, so anything nearer than 0.001 counts as meeting, and the division
  // below never sees a zero length.
  if (squared < 1e-6f) return {0, -1};
  return across / std::sqrt(squared);
}

}  // namespace

// The kit.

CardHighlight::Kit::Kit(const DuelPresenter& board)
    : width_(board.CardWidth()),
      height_(board.CardHeight()),
      radius_(board.CornerRadius()),
      gold_(board.OfferedColour()),
      red_(board.TargetColour()),
      inked_(board.MarkColour()) {
  GlowShape = detail::Plate("Card glow", width_ + 2 * GlowReach, height_ + 2 * GlowReach);
  MarkShape = detail::Plate("Card mark", MarkSize, MarkSize);
  // The clamp applies to the painted corner alone. The member keeps the board's own radius because
  // Fits compares it exactly, and a clamped copy of an oversized radius would never match.
  const float corner = std::clamp(radius_, 0.0f, std::min(width_, height_) / 2);
  goldPicture_ = Picture(width_, height_, corner, gold_, 0.35f, "gold");
  redPicture_ = Picture(width_, height_, corner, red_, 0, "red");
  const float aspect = (width_ + 2 * GlowReach) / (height_ + 2 * GlowReach);
  goldGlow_ = Glow(goldPicture_, aspect, 1, "Card glow, playable");
  redGlow_ = Glow(redPicture_, aspect, TargetGain, "Card glow, target");

  constexpr std::string_view why = ", so a creature that can fight has no mark to float over it.";
  const Color black{0, 0, 0, 1};
  swordInk_ = detail::Unlit("Sword", detail::Baked(SwordResource, why), inked_, InkQueue,
                            detail::kOneMinusSourceAlpha);
  swordShadow_ = detail::Unlit("Sword shadow", detail::Baked(SwordShadowResource, why), black,
                               ShadowQueue, detail::kOneMinusSourceAlpha);
  shieldInk_ = detail::Unlit("Shield", detail::Baked(ShieldResource, why), inked_, InkQueue,
                             detail::kOneMinusSourceAlpha);
  shieldShadow_ = detail::Unlit("Shield shadow", detail::Baked(ShieldShadowResource, why), black,
                                ShadowQueue, detail::kOneMinusSourceAlpha);

  const float soft = LiftShadowSoftness;
  LiftShadowShape = detail::Plate("Card lift shadow", width_ + 2 * soft, height_ + 2 * soft);
  const float w = width_ + 2 * soft, h = height_ + 2 * soft;
  // Half the texel density of the glow pictures. A 2.5 by 3.5 card gives a plate of 3.1 by 4.1 and
  // so a picture of 112 by 148 texels.
  const Int2 size{static_cast<int>(std::ceil(w * TexelsPerUnit / 2)),
                  static_cast<int>(std::ceil(h * TexelsPerUnit / 2))};
  liftPicture_ = detail::Painted("Card lift shadow", size, true, [&](int j, int i) {
    const float x = w * (j + 0.5f) / size.x - w / 2, y = h * (i + 0.5f) / size.y - h / 2;
    const float d = FromTheEdge(x, y, width_ / 2, height_ / 2, corner);
    // The ramp is pushed outward from the card's edge: with a softness of 0.3 it starts 0.105
    // inside the edge and has faded out 0.195 beyond it, short of the plate's border at 0.3.
    return Color{1, 1, 1, 1 - SmoothStep((0.35f * soft + d) / soft)};
  });
  LiftShadow = detail::Unlit("Card lift shadow", liftPicture_, {0, 0, 0, LiftShadowStrength},
                             ShadowQueue, detail::kOneMinusSourceAlpha);
}

bool CardHighlight::Kit::Fits(const DuelPresenter& board) const {
  // This bounds a squared distance, so two colours match while they lie within 0.00001 of each
  // other over all four channels, alpha included. Sizes and the corner must be equal exactly.
  constexpr float close = 1e-10f;
  return width_ == board.CardWidth() && height_ == board.CardHeight() &&
         radius_ == board.CornerRadius() && SquaredDistance(gold_, board.OfferedColour()) < close &&
         SquaredDistance(red_, board.TargetColour()) < close &&
         SquaredDistance(inked_, board.MarkColour()) < close;
}

// Every kind but Target gets gold, None included, so callers settle on a real kind first, as
// ShowGlow does. InkFor and ShadowFor fall back to the sword in the same way.
const std::shared_ptr<render::Material>& CardHighlight::Kit::GlowFor(CardGlow kind) const {
  return kind == CardGlow::Target ? redGlow_ : goldGlow_;
}

const std::shared_ptr<render::Material>& CardHighlight::Kit::InkFor(CardMark kind) const {
  return kind == CardMark::Block ? shieldInk_ : swordInk_;
}

const std::shared_ptr<render::Material>& CardHighlight::Kit::ShadowFor(CardMark kind) const {
  return kind == CardMark::Block ? shieldShadow_ : swordShadow_;
}

// Drops the kit's own shares. A plate that holds a mesh or material keeps it alive, but the kit
// hands out null pointers from here on.
void CardHighlight::Kit::Dispose() {
  goldGlow_.reset();
  redGlow_.reset();
  swordInk_.reset();
  swordShadow_.reset();
  shieldInk_.reset();
  shieldShadow_.reset();
  LiftShadow.reset();
  liftPicture_.reset();
  LiftShadowShape.reset();
  goldPicture_.reset();
  redPicture_.reset();
  GlowShape.reset();
  MarkShape.reset();
}

float CardHighlight::Kit::FromTheEdge(float x, float y, float halfWidth, float halfHeight,
                                      float corner) {
  return detail::FromTheEdge(x, y, halfWidth, halfHeight, corner);
}

std::shared_ptr<render::Texture> CardHighlight::PlayableGlow() {
  struct Kept {
    std::shared_ptr<render::Texture> Glow;
  };
  if (!render::Device::IsOpen()) return nullptr;
  // A reference into the process-wide state, so assigning to it further down also replaces the
  // kept texture for later calls.
  std::shared_ptr<render::Texture>& glow = ProcessState::Get<Kept>().Glow;
  if (glow && !glow->Lost()) return glow;
  // The table's gold picture passed once through the glow's own shader, so that the menus show
  // the brighter stretch of the sweep that a playable card of the table has.
  std::shared_ptr<render::Texture> picture = Kit::Picture(
      BoardLook::DefaultCardWidth, BoardLook::DefaultCardHeight, BoardLook::DefaultCornerRadius,
      BoardLook::DefaultOfferedColour, 0.35f, "gold, menus");
  // The aspect matches the default reach round a 2.5 by 3.5 card: 3.6 / 4.6 is about 0.7826.
  // Kit::Glow makes a new material on every call, so the blend settings changed below do not reach
  // the materials of any board.
  const std::shared_ptr<render::Material> material =
      Kit::Glow(picture, PlayableGlowAspect, 1, "Card glow, playable, menus");
  // Written as it stands, over whatever the target held, from either side and at any depth.
  material->Set(kSourceBlendFactor, 1.f);
  material->Set(kDestinationBlendFactor, 0.f);
  material->Set(kCullFaces, 0.f);
  material->Set(kDepthTest, 8.f);
  // Starting from the picture's own options keeps the target like its source in everything but the
  // name and the depth buffer.
  render::TextureOptions options = picture->Options();
  options.Name = "Card glow, playable, menus";
  options.Depth = false;
  glow = render::Texture::Create(options);
  render::Blit(picture, glow, *material);
  // A tile shows the glow well below its painted size; its levels keep the rim from shimmering.
  glow->GenerateMips();
  return glow;
}

// Paints each texel by its signed distance d from the card's rounded edge, in table units with the
// origin in the middle. The distance sets both the alpha and the mix between a darker, more
// saturated tone and a whitened one.
std::shared_ptr<render::Texture> CardHighlight::Kit::Picture(float cardWidth, float cardHeight,
                                                             float corner, Color colour,
                                                             float whiten, std::string_view called,
                                                             float reach, float spread) {
  const float w = cardWidth + 2 * reach, h = cardHeight + 2 * reach;
  // Rounded up so that the density never falls below TexelsPerUnit: 3.6 by 4.6 units become 260 by
  // 332 texels. The half added to j and i below samples the middle of a texel.
  const Int2 size{static_cast<int>(std::ceil(w * TexelsPerUnit)),
                  static_cast<int>(std::ceil(h * TexelsPerUnit))};
  const Hsv hsv = ToHsv(colour);
  const Color deep = FromHsv({hsv.H, std::min(1.0f, hsv.S * 1.3f + 0.1f), hsv.V * 0.9f}, 1);
  const Color light = detail::Whitened(colour, Clamp01(whiten));
  return detail::Painted("Card glow, " + std::string(called), size, true, [&](int j, int i) {
    const float x = w * (j + 0.5f) / size.x - w / 2, y = h * (i + 0.5f) / size.y - h / 2;
    const float d = FromTheEdge(x, y, cardWidth / 2, cardHeight / 2, corner);
    float alpha, mix;
    if (d > 0) {
      // Reaches exactly 0 at the full reach, which keeps the plate's straight border from showing.
      // The exponentials alone would still leave about 0.06 there with the default reach and
      // spread.
      const float fall = Clamp01(1 - d / reach);
      // Three falls are added up: a thin bright rim, a body and a wide haze. The spread widens the
      // last two and leaves the rim as narrow as it was. At the edge they add up to 2.1, hence the
      // clamp.
      const float e1 = std::exp(d / -0.035f), e2 = std::exp(-d / (0.12f * spread)),
                  e3 = std::exp(-d / (0.3f * spread));
      const float strength = Clamp01(0.95f * e1 + 0.8f * e2 + 0.35f * e3);
      alpha = fall * fall * strength;
      mix = Clamp01(0.85f * e1 + 0.2f * e2);
    } else {
      // Inside the card d is zero or negative and the light dies within a few hundredths of a
      // unit, leaving the face clear: at d = -0.03 the alpha is about 0.6 * 0.37 = 0.22.
      const float e = std::exp(d / 0.03f);
      alpha = 0.6f * e;
      mix = std::min(e, 1.0f);
    }
    Color shown = Mix(deep, light, mix);
    shown.A = alpha;
    return shown;
  });
}

std::shared_ptr<render::Material> CardHighlight::Kit::Glow(std::shared_ptr<render::Texture> picture,
                                                           float aspect, float gain,
                                                           std::string_view called) {
  auto shader = render::Shader::Find(GlowShader);
  if (!shader) {
    throw InvalidOperationError(
        "there is no shader called Quennath/Card Glow in this project, so a card has no light to "
        "be drawn with. It is assets/shaders/board/card_glow.shader, and a player build must "
        "always include it");
  }
  auto material = render::Material::Create(std::move(shader), std::string(called));
  material->SetMainTexture(std::move(picture));
  material->SetQueue(GlowQueue);
  material->Set("_Aspect", aspect);
  material->Set("_Gain", gain);
  return material;
}

// Deciding.

bool CardHighlight::Aimed(const CardEntity& card, const CardEntity* held,
                          const std::optional<wire::BattleView>& battle) {
  const std::optional<wire::CardInstanceId> id = card.InstanceId();
  if (!id) return false;
  // The held card is tested before the battle, so a card it can attack counts as aimed at even
  // when the battle on that card already has a blocker. A held card never aims at itself.
  if (held && held != &card) {
    for (const auto& play : held->Plays()) {
      const auto* attack = play->Action().As<wire::DuelAction::Attack>();
      if (attack && attack->Target == *id) return true;
    }
  }
  if (battle && battle->Target == *id) return !battle->Blocker;
  return false;
}

CardGlow CardHighlight::GlowWanted(const CardEntity& card, const CardEntity* held,
                                   const std::optional<wire::BattleView>& battle) {
  // Being a target wins over being playable: a card with both answers and plays glows red.
  if (!card.Answers().empty() || Aimed(card, held, battle)) return CardGlow::Target;
  return card.Plays().empty() ? CardGlow::None : CardGlow::Playable;
}

// An attack settles the matter at once, while a block is merely remembered, so the order of the
// plays does not matter: Block followed by Attack still gives the sword.
CardMark CardHighlight::MarkWanted(const CardEntity& card) {
  bool blocks = false;
  for (const auto& play : card.Plays()) {
    if (play->Action().Is<wire::DuelAction::Attack>()) return CardMark::Attack;
    blocks = blocks || play->Action().Is<wire::DuelAction::Block>();
  }
  return blocks ? CardMark::Block : CardMark::None;
}

// The component.

void CardHighlight::Draws(CardEntity& entity, DuelPresenter& presenter) {
  card_ = entity;
  board_ = presenter;
}

float CardHighlight::Thickness() const {
  const DuelPresenter* board = board_.Get();
  return board ? board->CardThickness() : BoardLook{}.CardThickness;
}

void CardHighlight::Refresh() {
  CardEntity* card = card_.Get();
  DuelPresenter* board = board_.Get();
  if (!card || !board) return;
  const std::optional<wire::BattleView> none;
  const CardGlow glow = GlowWanted(*card, board->Held(), board->HasView() ? board->Battle() : none);
  const CardMark mark = MarkWanted(*card);
  // A card that has never lit up stops here, before the board is asked for its kit, and so costs
  // no plates. Once either part exists the code below has to run, so that it can fade out.
  if (glow == CardGlow::None && mark == CardMark::None && !glow_ && !mark_) {
    glowing_ = CardGlow::None;
    marking_ = CardMark::None;
    return;
  }
  const Kit& kit = board->Highlights();
  ShowGlow(glow, kit);
  ShowMark(mark, kit);
  // A step of 0 moves no fade forward but sets the colours, sweep and pose at once, so fresh
  // plates are not drawn with unset properties before the next update.
  AnimateGlow(0);
  AnimateMark(0);
}

void CardHighlight::ShowGlow(CardGlow wanted, const Kit& kit) {
  // Remembers the kind that was lit so that a glow no longer wanted fades out in its own colour.
  // Going from Playable to None keeps gold on the plates until AnimateGlow has brought the fade to
  // 0.
  if (wanted != glowing_ && glowing_ != CardGlow::None) glowLeaving_ = glowing_;
  glowing_ = wanted;
  const CardGlow kind = wanted == CardGlow::None ? glowLeaving_ : wanted;
  if (kind == CardGlow::None) return;
  if (!glow_) {
    scene::Object& glow = detail::AddPart(Owner(), "Glow");
    glowFront_ = detail::AddPlate(glow, "Front glow", {}, nullptr, nullptr);
    glowBack_ = detail::AddPlate(glow, "Back glow", {}, nullptr, nullptr);
    glowBack_->Owner().SetLocalRotation(Rotation::About(kUp, 180));
    // The glow shows one side only, so the plate that faces away is not drawn at all.
    for (scene::MeshRenderer* plate : {glowFront_.Get(), glowBack_.Get()})
      plate->Facing = {Vec3{0, 0, -1}};
    // Made inactive so that the check at the end of this method sees a new glow and starts its
    // fade from 0.
    glow.SetActive(false);
    glow_ = glow;
  }
  const float lift = Thickness() / 2 + GlowLift;
  // Set on every call and not just when the plates are made, because the board may have replaced
  // its kit since the last one.
  for (auto* plate : {glowFront_.Get(), glowBack_.Get()}) {
    plate->Mesh = kit.GlowShape;
    plate->Materials = {kit.GlowFor(kind)};
  }
  glowFront_->Owner().SetLocalPosition({0, 0, -lift});
  glowBack_->Owner().SetLocalPosition({0, 0, lift});
  // A glow still fading out is active and skips this, so when wanted again it brightens from its
  // present strength instead of dropping to 0.
  if (!glow_->IsActiveSelf()) {
    glowShown_ = 0;
    glow_->SetActive(true);
  }
}

void CardHighlight::ShowMark(CardMark wanted, const Kit& kit) {
  if (wanted != marking_ && marking_ != CardMark::None) markLeaving_ = marking_;
  marking_ = wanted;
  const CardMark kind = wanted == CardMark::None ? markLeaving_ : wanted;
  if (kind == CardMark::None) return;
  if (!mark_) {
    scene::Object& mark = detail::AddPart(Owner(), "Mark");
    shadowPlate_ = detail::AddPlate(mark, "Mark shadow", {}, nullptr, nullptr);
    inkPlate_ = detail::AddPlate(mark, "Mark", {}, nullptr, nullptr);
    mark.SetActive(false);
    mark_ = mark;
  }
  // A different mark restarts its rise from 0: Attack to Block swaps the picture and begins again.
  // The same mark coming back while it falls matches markLeaving_ and climbs on from where it is.
  if (wanted != CardMark::None && markLeaving_ != CardMark::None && markLeaving_ != wanted) {
    markLeaving_ = CardMark::None;
    markShown_ = 0;
  }
  inkPlate_->Materials = {kit.InkFor(kind)};
  shadowPlate_->Materials = {kit.ShadowFor(kind)};
  inkPlate_->Mesh = kit.MarkShape;
  shadowPlate_->Mesh = kit.MarkShape;
  const DuelPresenter* board = board_.Get();
  const float height = board ? board->CardHeight() : BoardLook{}.CardHeight;
  // Centres the mark a little above the card's top edge: a card 3.5 high puts it at 1.75 + 0.15 =
  // 1.9 above the card's middle.
  mark_->SetLocalPosition({0, height / 2 + MarkRise, 0});
  if (!mark_->IsActiveSelf()) {
    markShown_ = 0;
    mark_->SetActive(true);
  }
  Pose(markShown_, 0);
}

void CardHighlight::OnUpdate() {
  if (!card_ || !board_) return;
  const float step = static_cast<float>(scene::Time::Step().count());
  AnimateGlow(step);
  AnimateMark(step);
}

void CardHighlight::AnimateGlow(float step) {
  scene::Object* glow = glow_.Get();
  if (!glow || !glow->IsActiveSelf()) return;
  const bool wanted = glowing_ != CardGlow::None;
  glowShown_ = MoveTowards(glowShown_, wanted ? 1.0f : 0.0f, step / GlowFadeSeconds);
  // The kind being faded out must be kept until this point, since it still chooses the tempo
  // below. Forgetting it and switching the object off together makes the next glow start afresh.
  if (!wanted && glowShown_ <= 0) {
    glowLeaving_ = CardGlow::None;
    glow->SetActive(false);
    return;
  }
  const CardGlow kind = wanted ? glowing_ : glowLeaving_;
  const float t = Seconds();
  const bool target = kind == CardGlow::Target;
  // The pulse swings between 0 and 1, every 1.5 seconds for a target and every 2.6 for a playable
  // card, and moves the alpha between 0.78 and 1 before the fade is applied. It reads the common
  // clock, so glows of one kind beat together.
  const float pulse = Clamp01(std::cos(kTau * t / (target ? 1.5f : 2.6f)) * 0.5f + 0.5f);
  const float alpha = (0.78f + 0.22f * pulse) * SmoothStep(glowShown_);
  const float sweep = kTau * t / (target ? 2.4f : 3.6f) + kQuarterTurn;
  for (auto* plate : {glowFront_.Get(), glowBack_.Get()}) {
    // Set on the plate and not on the material, which all the highlights of the board share;
    // otherwise one card's fade would show on the others.
    plate->Properties.Set(kColour, Color{1, 1, 1, alpha});
    plate->Properties.Set(kSweep, sweep);
  }
}

void CardHighlight::AnimateMark(float step) {
  scene::Object* mark = mark_.Get();
  if (!mark || !mark->IsActiveSelf()) return;
  if (marking_ != CardMark::None) {
    markShown_ = MoveTowards(markShown_, 1, step / MarkRiseSeconds);
  } else {
    markShown_ = MoveTowards(markShown_, 0, step / MarkFallSeconds);
    if (markShown_ <= 0) {
      markLeaving_ = CardMark::None;
      mark->SetActive(false);
      return;
    }
  }
  // The bob is multiplied by the risen share before use, so a mark starts from rest and swings
  // fully once it is up.
  const float bob = std::sin(kTau * Seconds() / BobSeconds);
  const float r = Clamp01(markShown_);
  Pose(markShown_, bob * r);
  const float d = SmoothStep(r);
  const DuelPresenter* board = board_.Get();
  Color ink = board ? board->MarkColour() : BoardLook{}.MarkColour;
  ink.A *= d;
  inkPlate_->Properties.Set(kColour, ink);
  // The same height that Pose works out, and the two must stay alike for the shadow to suit the
  // mark. Fully risen it runs from 0.63 to 0.87, which takes the shadow's factor from 1.04 down to
  // 0.96: the higher the mark, the fainter its shadow.
  const float h = bob * r * MarkBob + r * MarkHover;
  shadowPlate_->Properties.Set(kColour, Color{0, 0, 0, d * (1.25f - 0.25f * h / MarkHover)});
}

// Places the mark and its shadow for a rise of 0 to 1 and a bob of -1 to 1. Negative z points
// toward the viewer, so the ink moves out by h while the shadow stays by the card, sliding toward
// the board's middle and growing slightly as h increases.
void CardHighlight::Pose(float risen, float lift) {
  const float base = Thickness() / 2 + GlowLift;
  const float r = Clamp01(risen);
  const float h = lift * MarkBob + r * MarkHover;
  const float s = 0.55f + 0.45f * EaseOutBack(r);
  scene::Object& ink = inkPlate_->Owner();
  ink.SetLocalPosition({0, 0, -(base + h)});
  detail::ScaleAcross(ink, s);
  const Vec2 m = TowardTheMiddle();
  const float k = h / MarkHover * ShadowFall;
  scene::Object& shadow = shadowPlate_->Owner();
  // The extra 0.001 puts the shadow just in front of the glow plate, which lies at the same base,
  // so the two do not share a depth.
  shadow.SetLocalPosition({k * m.x, k * m.y, -(base + 0.001f)});
  detail::ScaleAcross(shadow, s * (1 + 0.06f * (h / MarkHover - 1)));
}

Vec2 CardHighlight::TowardTheMiddle() const {
  const scene::Object* mark = mark_.Get();
  const DuelPresenter* board = board_.Get();
  if (!mark || !board) return {0, -1};
  const Vec3 local = mark->ToLocal(board->Owner().Position());
  const Vec2 across{local.x, local.y};
  const float length = std::sqrt(across.x * across.x + across.y * across.y);
  if (length < 0.001f) return {0, -1};
  return across / length;
}

// Expects the card's place in its zone, where a negative z means raised. OnUpdate does not touch
// this plate, so it stays where the last call put it, and a card that was never raised gets none.
void CardHighlight::Lifted(Vec3 standing) {
  if (standing.z >= 0) {
    if (scene::MeshRenderer* shadow = liftShadow_.Get()) detail::Activate(shadow->Owner(), false);
    return;
  }
  DuelPresenter* board = board_.Get();
  if (!board) return;
  const Kit& kit = board->Highlights();
  if (!liftShadow_) liftShadow_ = detail::AddPlate(Owner(), "Lift shadow", {}, nullptr, nullptr);
  liftShadow_->Mesh = kit.LiftShadowShape;
  liftShadow_->Materials = {kit.LiftShadow};
  const Vec2 m = AwayFromTheMiddle(Owner(), *board);
  const float a = -LiftShadowFall * standing.z;
  scene::Object& plate = liftShadow_->Owner();
  // The plate hangs from the card, so taking the card's own offset away brings it back down to the
  // table. A card raised by 0.5 has its shadow 0.5 behind it, less half the thickness and a hair,
  // and shifted 0.6 * 0.5 = 0.3 away from the middle.
  plate.SetLocalPosition(
      {a * m.x - standing.x, a * m.y - standing.y, -Thickness() / 2 - standing.z - 0.002f});
  detail::Activate(plate, true);
}

}  // namespace quennath::presentation
