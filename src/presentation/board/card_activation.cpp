/*
 * Plays a short timed effect over a card: a glow with light running round its rim, a growing copy
 * of the card's faces, a ring, a sheen, sparks and, when a trigger is given, its mark. The Kit
 * makes the meshes, pictures and materials once for sharing, and each component hangs its own
 * plates under its card. Draws must come before Activate, which copies the card's materials and
 * poses moment 0. Advance moves time on, and Pose works out the plates from the moment given, not
 * from the previous frame. LetTheFacesGo releases the copies from the live cache.
 */
#include "presentation/board/card_activation.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <utility>

#include "core/errors.h"
#include "platform/math/interpolation.h"
#include "platform/math/rotation.h"
#include "platform/render/shader.h"
#include "platform/scene/frame.h"
#include "platform/scene/object.h"
#include "presentation/board/card_highlight.h"
#include "presentation/board/card_model.h"
#include "presentation/board/detail/plates.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/cards/live/live_card_cache.h"

namespace quennath::presentation {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

constexpr render::PropertyId kColour{"_Color"};
constexpr render::PropertyId kPlaced{"_MainTex_ST"};
constexpr render::PropertyId kSweep{"_Sweep"};
constexpr render::PropertyId kSweepGain{"_SweepGain"};

// What lies behind is kept whole and the picture is added to it, so such a material can only
// brighten. A mark's shadow has to darken, which is why marks use Blended.
std::shared_ptr<render::Material> Added(std::shared_ptr<render::Texture> picture, int queue,
                                        std::string called) {
  return detail::Unlit(std::move(called), std::move(picture), Color::White(), queue, detail::kOne);
}

std::shared_ptr<render::Material> Blended(std::shared_ptr<render::Texture> picture, int queue,
                                          std::string called) {
  return detail::Unlit(std::move(called), std::move(picture), Color::White(), queue,
                       detail::kOneMinusSourceAlpha);
}

Vec3 Unit(Vec3 v) {
  const float length = glm::length(v);
  // A vector too short to have a direction gives zero rather than a division by almost nothing.
  return length < 1e-5f ? Vec3{0} : v / length;
}

/// x and y across a square picture of `size` texels, from −1 to 1.
float Across(int k, int size) { return (static_cast<float>(k) + 0.5f) / size * 2 - 1; }

/// Numbers in [0, 1) from a fixed seed, the same on every machine.
class Scatter {
 public:
  // The seed must not be 0: shifts and exclusive ors of 0 stay 0, and each number would then be 0.
  explicit Scatter(std::uint32_t seed) : state_(seed) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The upper 24 bits fit a float exactly, so the largest result is just below 1. Dividing all
    // 32 bits could round up to 1.
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
  }

 private:
  std::uint32_t state_;
};

}  // namespace

// The kit.

CardActivation::Kit::Kit(const DuelPresenter& board) {
  const float w = board.CardWidth(), h = board.CardHeight();
  const float reach = 2 * GlowReach;
  GlowShape = detail::Plate("Activation glow", w + reach, h + reach);
  RingShape = detail::Plate("Activation ring", w + 2 * RingReach, h + 2 * RingReach);
  FaceShape = detail::Plate("Activation sheen", w, h);
  SparkShape = detail::Plate("Activation spark", 1, 1);
  // A corner can be no rounder than half the shorter side: on a card of 2 by 3, a radius of 1.5
  // becomes 1.
  const float corner = std::clamp(board.CornerRadius(), 0.0f, std::min(w, h) / 2);

  glowPicture_ = CardHighlight::Kit::Picture(w, h, corner, GlowColour, 0.6f, "activation",
                                             GlowReach, GlowSpread);
  // The picture, these proportions and GlowShape share one reach. Changing it in one of them alone
  // would move the glow off the card's edge.
  Glow = CardHighlight::Kit::Glow(glowPicture_, (w + reach) / (h + reach), GlowGain,
                                  "Card glow, activation");
  ringPicture_ = CardHighlight::Kit::Picture(w, h, corner, RingColour, 0.9f, "activation ring",
                                             RingReach, 0.35f);
  Ring = CardHighlight::Kit::Glow(ringPicture_, (w + 2 * RingReach) / (h + 2 * RingReach), 1.6f,
                                  "Card glow, activation ring");

  bandPicture_ =
      detail::Painted("Card sheen band", {BandTexels, BandTexels}, false, [](int j, int i) {
        const float u = (j + 0.5f) / BandTexels;
        const float v = (i + 0.5f) / BandTexels - 0.5f;
        // Distance from a slanted line through the middle, which crosses from u = 0.275 at v =
        // −0.5 to u = 0.725 at v = 0.5. The narrow core falls to about a third at 0.035 from it,
        // the wide halo at 0.17.
        const float b = (u - 0.5f) - 0.45f * v;
        const float core = std::exp(-b * b / 0.00125f);
        const float halo = std::exp(-b * b / 0.0288f);
        // Fades the band out over the last 4% at the left and right, so it has no hard edge when
        // it is slid across the card.
        const float edge = Clamp01(std::min(u, 1 - u) / 0.04f);
        const Color base = b > 0 ? Color{1, 0.78f, 0.35f, 1} : Color{0.55f, 0.8f, 1, 1};
        Color shown = detail::Whitened(base, std::min(core, 1.0f));
        shown.A = edge * Clamp01(core + 0.6f * halo);
        return shown;
      });
  sparkPicture_ = detail::Painted("Card spark", {SparkTexels, SparkTexels}, true, [](int j, int i) {
    const float x = Across(j, SparkTexels), y = Across(i, SparkTexels);
    const float r = std::hypot(x, y);
    // A round core plus two thin streaks, one along each axis, that taper to nothing at the
    // picture's border: a four-pointed star.
    const float g = std::exp(-30 * r * r) + std::exp(-14 * std::abs(x)) * Clamp01(1 - std::abs(y)) +
                    std::exp(-14 * std::abs(y)) * Clamp01(1 - std::abs(x));
    const float lit = Clamp01(g);
    // White where the star is brightest and orange where it is faint. The last factor clears the
    // outer tenth of the radius, so the square corners stay empty.
    return Color{1, 0.82f + 0.18f * lit, 0.45f + 0.55f * lit,
                 Clamp01(0.35f * std::exp(-6 * r * r) + g) * Clamp01((1 - r) / 0.1f)};
  });
  haloPicture_ =
      detail::Painted("Card mark light", {SparkTexels, SparkTexels}, true, [](int j, int i) {
        const float x = Across(j, SparkTexels), y = Across(i, SparkTexels);
        const float r = std::hypot(x, y);
        const float e = std::exp(-4.5f * r * r) * Clamp01((1 - r) / 0.15f);
        Color shown = detail::Whitened(GlowColour, Clamp01(0.5f * e));
        shown.A = 0.8f * e;
        return shown;
      });
  Shimmer = Added(bandPicture_, ShimmerQueue, "Card sheen, activation");
  Spark = Added(sparkPicture_, SparkQueue, "Card spark, activation");
  Halo = Added(haloPicture_, HaloQueue, "Card mark light, activation");
}

const CardActivation::Kit::Mark& CardActivation::Kit::MarkOf(wire::Trigger trigger) {
  // Each trigger's textures are loaded once. A failed load throws before anything is stored, so a
  // later call tries again.
  if (const auto found = marks_.find(trigger); found != marks_.end()) return found->second;
  const std::string path = TriggerMarkResource(trigger);
  auto ink = render::Texture::Load(path);
  auto shadow = render::Texture::Load(path + "-shadow");
  const std::string name(wire::Name(trigger));
  if (!ink || !shadow) {
    throw InvalidOperationError(
        "there is no texture at Resources/" + path + " or its shadow, so an " + name +
        " effect has no mark to pop over its card. The build bakes the duel's table marks with "
        "tools/art/marks.py (the target duel-marks); build it again to have them");
  }
  Mark made{Blended(std::move(ink), IconQueue, name + " mark, activation"),
            Blended(std::move(shadow), IconShadowQueue, name + " mark shadow, activation")};
  return marks_.emplace(trigger, std::move(made)).first->second;
}

void CardActivation::Kit::Dispose() {
  // Gives up the kit's own shares. A plate that still holds one of the shared materials keeps it
  // alive.
  Glow.reset();
  Ring.reset();
  Shimmer.reset();
  Spark.reset();
  Halo.reset();
  haloPicture_.reset();
  marks_.clear();
  glowPicture_.reset();
  ringPicture_.reset();
  bandPicture_.reset();
  sparkPicture_.reset();
  GlowShape.reset();
  RingShape.reset();
  FaceShape.reset();
  SparkShape.reset();
}

std::string CardActivation::TriggerMarkResource(wire::Trigger trigger) {
  std::string name(wire::Name(trigger));
  // The cast to unsigned char is needed because std::tolower is undefined for negative values,
  // which a plain char can hold.
  for (char& letter : name)
    letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  return std::string(CardHighlight::MarkFolder) + std::string(TriggerMarkPrefix) + name;
}

// The component.

CardActivation::~CardActivation() { LetTheFacesGo(); }

// Runs in addition to the destructor. The second call finds no copies and no cache, so it does
// nothing.
void CardActivation::OnDestroy() { LetTheFacesGo(); }

void CardActivation::Draws(DuelPresenter& presenter, Kit& kit) {
  board_ = presenter;
  // Kept as a plain pointer, so the kit must outlive its use here. The board is held by a handle
  // and may go: sizes then fall back to the BoardLook defaults.
  kit_ = &kit;
}

float CardActivation::Thickness() const {
  const DuelPresenter* board = board_.Get();
  return board ? board->CardThickness() : BoardLook{}.CardThickness;
}

Vec2 CardActivation::CardSize() const {
  const DuelPresenter* board = board_.Get();
  if (!board) return {BoardLook{}.CardWidth, BoardLook{}.CardHeight};
  return {board->CardWidth(), board->CardHeight()};
}

void CardActivation::Build() {
  // Makes the plates once, and not at all before Draws has given a kit. Activate and Pose can
  // therefore both call it freely.
  if (plates_ || !kit_) return;
  // Half the card's thickness plus a small lift puts a plate just off the face. Negative z is the
  // front; sheen, ring, burst and sparks stand 0.001 to 0.006 further out, so they do not share a
  // plane.
  const float base = Thickness() / 2 + Lift;
  scene::Object& plates = detail::AddPart(Owner(), "Activation");
  plates_ = plates;
  const Rotation back = Rotation::About(kUp, 180);
  glowFront_ =
      detail::AddPlate(plates, "Activation glow", {0, 0, -base}, kit_->GlowShape, kit_->Glow);
  glowBack_ =
      detail::AddPlate(plates, "Activation glow, back", {0, 0, base}, kit_->GlowShape, kit_->Glow);
  // Half a turn about the upright axis makes the plate face outward from the card's back.
  glowBack_->Owner().SetLocalRotation(back);
  ringFront_ = detail::AddPlate(plates, "Activation ring", {0, 0, -(base + 0.002f)},
                                kit_->RingShape, kit_->Ring);
  shimmerFront_ = detail::AddPlate(plates, "Activation sheen", {0, 0, -(base + 0.001f)},
                                   kit_->FaceShape, kit_->Shimmer);
  shimmerBack_ = detail::AddPlate(plates, "Activation sheen, back", {0, 0, base + 0.001f},
                                  kit_->FaceShape, kit_->Shimmer);
  shimmerBack_->Owner().SetLocalRotation(back);
  // Made without mesh or materials, because these come from the card itself in TakeTheFaces.
  burst_ = detail::AddPlate(plates, "Activation burst", {0, 0, -(base + 0.004f)}, nullptr, nullptr);
  scene::Object& icon = detail::AddPart(plates, "Activation mark");
  icon_ = icon;
  iconHalo_ = detail::AddPlate(icon, "Activation mark light", {}, kit_->SparkShape, kit_->Halo);
  detail::ScaleAcross(iconHalo_->Owner(), Kit::HaloReach);
  iconShadow_ = detail::AddPlate(icon, "Activation mark shadow", {0.03f, -0.06f, 0.15f},
                                 kit_->SparkShape, nullptr);
  iconInk_ = detail::AddPlate(icon, "Activation mark", {0, 0, -0.002f}, kit_->SparkShape, nullptr);
  // A fixed seed gives each card the same spark paths.
  Scatter scatter(7);
  for (int i = 0; i < Sparks; ++i) {
    sparkPlates_.emplace_back(detail::AddPlate(plates, "Activation spark " + std::to_string(i),
                                               {0, 0, -(base + 0.006f)}, kit_->SparkShape,
                                               kit_->Spark));
    // Drawn one by one into names because the order in which call arguments are evaluated is not
    // fixed, and another order would change the paths.
    const float r1 = scatter.Next(), r2 = scatter.Next(), r3 = scatter.Next(), r4 = scatter.Next();
    // Each spark starts within the first 60% of its own share of the rim, so they cannot bunch up.
    // With 10 sparks, number 3 and r1 = 0.5 would start at 0.33.
    sparkPaths_.emplace_back((r1 * 0.6f + static_cast<float>(i)) / Sparks, r2, r3, r4);
  }
}

LiveCardCache* CardActivation::BoundCache() const {
  if (!burstCache_) return nullptr;
  // A model may have stopped being live, or gone, since: its cache went with it.
  if (burstModel_) {
    // The kept cache pointer may be stale, so it is only compared here, and handed out for use
    // just when the model still names the same cache.
    const CardModel* model = burstModel_->Get();
    return model && model->CurrentLiveCache() == burstCache_ ? burstCache_ : nullptr;
  }
  return burstCache_ == StagedFace() ? burstCache_ : nullptr;
}

LiveCardCache* CardActivation::StagedFace() const {
  const CardModel* model = stagedBy_.Get();
  return stagedFace_ && model && model->CurrentLiveCache() == stagedFace_ ? stagedFace_ : nullptr;
}

void CardActivation::LetTheFacesGo() {
  // Unbinding comes before the copies are dropped, and is skipped when the cache is gone. Binds is
  // asked for each because TakeTheFaces binds at most the first copy.
  if (LiveCardCache* cache = BoundCache()) {
    for (const auto& copy : burstFaces_) {
      if (copy && cache->Binds(copy)) cache->Unbind(copy);
    }
  }
  burstFaces_.clear();
  burstCache_ = nullptr;
  burstModel_.reset();
}

void CardActivation::TakeTheFaces() {
  // Copies from an earlier activation are released first, or restarting the effect would leave
  // them bound.
  LetTheFacesGo();
  scene::MeshRenderer* burst = burst_.Get();
  if (!burst) return;
  const scene::MeshRenderer* card = Owner().Get<scene::MeshRenderer>();
  if (!card || !card->Mesh) {
    burst->Mesh = nullptr;
    burst->Materials.clear();
    return;
  }
  CardModel* model = Owner().Get<CardModel>();
  LiveCardCache* live = model && model->LiveCache() ? model->LiveCache() : StagedFace();
  burst->Mesh = card->Mesh;
  for (std::size_t i = 0; i < card->Materials.size(); ++i) {
    const auto& original = card->Materials[i];
    if (!original) {
      // An empty slot is kept as an empty slot, so the copies stay lined up with the card's
      // materials by index.
      burstFaces_.push_back(nullptr);
      continue;
    }
    auto copy = original->Copy(original->Name() + " (burst)");
    // The swap has to come before the test for LiveShader below, since a face that keeps the holo
    // shader would not be bound to the live cache.
    if (i == 0 && copy->GetShader()->Name() == CardModel::HoloShader) {
      if (auto plain = render::Shader::Find(CardModel::LiveShader)) copy->SetShader(plain);
    }
    copy->Set("_Alpha", 1.0f);
    // The copy is added over the picture, writes no depth and ignores the depth already there, so
    // it shows through whatever stands before it. The card's own materials are left as they were.
    copy->Set("_SrcBlend", detail::kSourceAlpha);
    copy->Set("_DstBlend", detail::kOne);
    copy->Set("_ZWrite", 0.0f);
    copy->Set("_ZTest", detail::kAlways);
    copy->SetQueue(Kit::BurstQueue);
    if (i == 0 && live && copy->GetShader()->Name() == CardModel::LiveShader) {
      live->Bind(copy);
      burstCache_ = live;
      if (model) burstModel_ = scene::Handle<CardModel>(*model);
    }
    burstFaces_.push_back(std::move(copy));
  }
  burst->Materials = burstFaces_;
}

void CardActivation::Activate(std::optional<wire::Trigger> trigger) {
  // Build must run first, since TakeTheFaces fills the burst plate it makes. Posing moment 0 at
  // the end restarts an effect still under way.
  Build();
  TakeTheFaces();
  marking_ = trigger;
  if (trigger && kit_ && iconInk_) {
    const Kit::Mark& mark = kit_->MarkOf(*trigger);
    iconInk_->Materials = {mark.Ink};
    iconShadow_->Materials = {mark.Shadow};
  }
  Pose(0);
}

void CardActivation::OnUpdate() {
  // Without its own pace the component stands still until Advance or Pose is called from
  // elsewhere.
  if (ownPace_) Advance(static_cast<float>(scene::Time::Step().count()));
}

void CardActivation::Advance(float seconds) {
  if (Activating()) Pose(elapsed_ + seconds);
}

void CardActivation::Pose(float s) {
  elapsed_ = s;
  // Any moment outside the effect ends it: the time is set to −1 and the plates are hidden, not
  // destroyed, so the next activation reuses them.
  if (s < 0 || s >= Seconds) {
    elapsed_ = -1;
    if (scene::Object* plates = plates_.Get()) detail::Activate(*plates, false);
    return;
  }
  Build();
  if (!plates_) return;
  detail::Activate(*plates_, true);

  // The smaller of a rise from the start and a fall towards the end, so the glow is 0 at both
  // ends.
  const float g = std::min(SmoothStep(s / GlowRise), SmoothStep((Seconds - s) / GlowFall));
  // The light starts an eighth of a turn round and makes RimLaps turns, slowing towards the end.
  const float sweep = EaseOutCubic(s / Seconds) * RimLaps * 2 * kPi + kPi / 4;
  for (auto* plate : {glowFront_.Get(), glowBack_.Get()}) {
    // Colours and sweep are set on the plate, not on the material, because the kit's materials are
    // shared with other cards.
    plate->Properties.Set(kColour, Color{1, 1, 1, g});
    plate->Properties.Set(kSweep, sweep);
    plate->Properties.Set(kSweepGain, RimGain);
  }

  const float p = (s - BurstFrom) / BurstSeconds;
  const bool bursting = p >= 0 && p < 1 && !burstFaces_.empty();
  detail::Activate(burst_->Owner(), bursting);
  if (bursting) {
    detail::ScaleAcross(burst_->Owner(), 1 + BurstGrowth * EaseOutCubic(p));
    // Strength falls with the square of the time left: halfway through, a quarter of it remains.
    burst_->Properties.Set(kColour, Color{1, 0.95f, 0.85f, BurstStrength * (1 - p) * (1 - p)});
  }

  const float q = (s - RingFrom) / RingSeconds;
  const bool ringing = q >= 0 && q < 1;
  detail::Activate(ringFront_->Owner(), ringing);
  if (ringing) {
    detail::ScaleAcross(ringFront_->Owner(), 1 + RingGrowth * EaseOutCubic(q));
    // Fades in over the first tenth and out over the whole: 0 at q = 0, 0.9 at q = 0.1 and 0.5 at
    // q = 0.5.
    ringFront_->Properties.Set(kColour, Color{1, 1, 1, (1 - q) * SmoothStep(q / 0.1f)});
  }

  const float h = (s - SheenFrom) / (SheenTo - SheenFrom);
  // Half a sine wave, dark at both ends and brightest midway. Outside its window the sheen stays
  // at 0.
  const float sheen = h >= 0 && h <= 1 ? std::sin(h * kPi) : 0;
  for (auto* plate : {shimmerFront_.Get(), shimmerBack_.Get()}) {
    plate->Properties.Set(kColour, Color{1, 1, 1, sheen});
    // The picture's offset runs from SweepReach through 0 at the middle to −SweepReach, which
    // draws the band across the card.
    plate->Properties.Set(kPlaced, Vec4(1, 1, SweepReach - 2 * SweepReach * SmoothStep(h), 0));
  }

  Spark(s);
  Mark(s, g);
}

Vec2 CardActivation::OnTheRim(float along, float half, float tall) {
  // Whole laps are dropped, so 1.25 and 0.25 name the same point and −0.25 means 0.75.
  along = Clamp01(along - std::floor(along));
  // Distance along the rim from the lower left corner, then bottom, right, top and left. With half
  // = 1 and tall = 2 the rim is 12 long: 0.25 gives 3, which is (1, −1), and 0.75 gives 9, which
  // is (−1, 1).
  const float l = 4 * (half + tall) * along;
  if (l < 2 * half) return {l - half, -tall};
  if (l - 2 * half < 2 * tall) return {half, l - 2 * half - tall};
  const float rest = l - 2 * half - 2 * tall;
  if (rest < 2 * half) return {half - rest, tall};
  return {-half, tall - (rest - 2 * half)};
}

scene::MeshRenderer* CardActivation::SparkPlate(int i) const {
  if (i < 0 || i >= static_cast<int>(sparkPlates_.size())) return nullptr;
  return sparkPlates_[i].Get();
}

void CardActivation::Spark(float s) {
  const Vec2 size = CardSize();
  for (std::size_t i = 0; i < sparkPlates_.size(); ++i) {
    scene::MeshRenderer* plate = sparkPlates_[i].Get();
    if (!plate) continue;
    const auto [a, b, c, d] =
        std::array{sparkPaths_[i].x, sparkPaths_[i].y, sparkPaths_[i].z, sparkPaths_[i].w};
    // Each spark's progress: it waits up to 0.35 s after SparkFrom and lives for 70% to 100% of
    // SparkSeconds.
    const float f = (s - (0.35f * c + SparkFrom)) / ((0.3f * d + 0.7f) * SparkSeconds);
    const bool shown = f >= 0 && f < 1;
    detail::Activate(plate->Owner(), shown);
    if (!shown) continue;
    const Vec2 rim = OnTheRim(a, size.x / 2, size.y / 2);
    const float length = glm::length(rim);
    const Vec2 out = length > 0 ? rim / length : Vec2{0, 0};
    const float e = EaseOutCubic(f);
    const float l = 0.5f * b + 0.35f;
    scene::Object& spark = plate->Owner();
    const Vec3 at = spark.LocalPosition();
    // Sparks fly outward from the centre and drift up as well. With b and d at 0.5, one from the
    // middle of the top edge rises 1.45 and one from the bottom still rises 0.25. z keeps the
    // layer given in Build.
    spark.SetLocalPosition(
        {rim.x + l * out.x * e, rim.y + (0.5f * d + 0.6f + l * out.y) * e, at.z});
    detail::ScaleAcross(spark, (0.45f * d + 0.55f) * Kit::SparkSize * std::sin(Clamp01(f) * kPi));
    spark.SetLocalRotation(Rotation::About(kForward, (b <= 0.5f ? -1.0f : 1.0f) * f * 90));
    // The flicker swings between 0.3 and 1, its phase shifted by the place on the rim so that
    // sparks do not blink together, and fades out as f nears 1.
    plate->Properties.Set(
        kColour, Color{1, 1, 1, (0.35f * std::cos(22 * s + 40 * a) + 0.65f) * (1 - f * f)});
  }
}

void CardActivation::Mark(float s, float glow) {
  scene::Object* icon = icon_.Get();
  if (!icon) return;
  const bool shown = marking_ && s >= IconFrom;
  detail::Activate(*icon, shown);
  if (!shown) return;
  const float a = Clamp01((s - IconFrom) / IconPopSeconds);
  // The mark takes half a second to leave once IconLeaves has passed.
  const float c = SmoothStep((s - IconLeaves) * 2);

  const scene::Object& card = Owner();
  const DuelPresenter* board = board_.Get();
  const bool onTheBoard = board && board->Owner().Contains(card);
  // On the board the mark follows the board's orientation, so it stays upright over a card that is
  // turned or face down. Elsewhere it follows the card.
  const Rotation frame = onTheBoard ? board->Owner().Rotation() : card.Rotation();
  // The mark hangs under the card, so the card's rotation is undone first and the chosen frame
  // applied after it.
  const Rotation toCard = card.Rotation().Inverse();
  const Vec3 up = Unit(toCard * (frame * kUp));
  const Vec3 back = Unit(toCard * (frame * Vec3{0, 0, -1}));

  // Goes from 0 at a = 0 to 1 at a = 1, overshooting to about 1.15 near a = 0.54. The size uses
  // this directly; the height uses the clamped u and does not overshoot.
  const float t = (a - 1) * (a - 1) * (3.2f * (a - 1) + 2.2f) + 1;
  const float u = Clamp01(t);
  const Vec2 size = CardSize();
  icon->SetLocalPosition(back * (Thickness() / 2 + Lift + IconHover) +
                         up * (size.y / 2 + IconRise - 0.35f * (1 - u) - IconFall * c));
  icon->SetLocalRotation(toCard * frame);
  detail::ScaleAcross(*icon, IconSize * t * (1 - 0.45f * c));

  Color ink = Kit::IconInk;
  ink.A = 1 - c;
  iconInk_->Properties.Set(kColour, ink);
  iconShadow_->Properties.Set(kColour, Color{0, 0, 0, 0.85f * (1 - c)});
  // The light keeps at least 0.4 after the card's glow has faded, until the mark itself leaves.
  iconHalo_->Properties.Set(kColour, Color{1, 1, 1, std::max(glow, 0.4f) * (1 - c)});
}

}  // namespace quennath::presentation
