/*
 * Lays a card's ATK and HP numbers and its status stickers over its front as small flat plates.
 * Refresh reads the entity, makes parts the first time they are needed and hides those no longer
 * wanted, so they are reused from then on. OnUpdate keeps the layout upright, rolls the numbers
 * and moves the auras. Meshes and materials come from one kit held by the board, so whatever
 * differs between plates, such as the number, the ink or the phase, goes into each plate's own
 * properties. Nothing appears until Draws has set the entity and the board.
 */
#include "presentation/board/card_readout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "core/errors.h"
#include "platform/math/interpolation.h"
#include "platform/math/rotation.h"
#include "platform/render/shader.h"
#include "platform/scene/frame.h"
#include "platform/scene/object.h"
#include "presentation/board/detail/plates.h"
#include "presentation/board/duel_presenter.h"

namespace quennath::presentation {
namespace {

constexpr render::PropertyId kColour{"_Color"};
constexpr render::PropertyId kPlaced{"_MainTex_ST"};
constexpr render::PropertyId kPhase{"_Phase"};

// The painted sticker ends at 0.86 in coordinates from -1 to 1, which is 0.43 of its plate's
// width. The aura's plate is AuraReach times wider, so the same edge lies at this smaller fraction
// of it.
constexpr float kInner = 0.43f / CardReadout::Kit::AuraReach;

// This table decides which statuses can be shown: Collect passes over any that is not in it, and
// the kit makes one look for each entry.
const std::array<std::pair<wire::StatusName, StickerStyle>, 5> kStyles{{
    {wire::StatusName::Ignite,
     {Color::FromHex(0xFF4A2A), StickerEffect::Flames, CardReadout::IgniteResource}},
    {wire::StatusName::Golden,
     {Color::FromHex(0xFFC83D), StickerEffect::Sparkles, CardReadout::GoldenResource}},
    {wire::StatusName::Poison,
     {Color::FromHex(0x7CE634), StickerEffect::Bubbles, CardReadout::PoisonResource}},
    {wire::StatusName::Frozen,
     {Color::FromHex(0x96D6FF), StickerEffect::Snowflakes, CardReadout::FrozenResource}},
    {wire::StatusName::Frostbite,
     {Color::FromHex(0x2854E8), StickerEffect::Cracks, CardReadout::FrostbiteResource}},
}};

/// The painted disc and sticker share their layers: a face, a rim ring and a drop shadow.
Color Layered(float x, float y, float r, Color face, Color rim, float opacity) {
  // The face reaches 0.78 and the rim 0.86, with the last 0.02 fading out to soften the edge: at
  // 0.85 half the opacity is left.
  if (r <= 0.86f) {
    Color shown = r < 0.78f ? face : rim;
    shown.A = opacity * Clamp01((0.86f - r) / 0.02f);
    return shown;
  }
  // The shadow is a disc moved down by 0.06, solid to 0.8 and gone at 0.94. At (0, -0.93) d is
  // 0.87 and t is 0.5, for an alpha of 0.15; at (0, 0.93) it has already run out, so it shows
  // mostly below.
  const float d = std::hypot(x, y + 0.06f);
  const float t = Clamp01(1 - (d - 0.8f) / 0.14f);
  return {0, 0, 0, 0.6f * t * t};
}

std::shared_ptr<render::Texture> Painted(std::string called,
                                         const std::function<Color(float, float)>& at) {
  constexpr int n = CardReadout::Kit::Texels;
  // Sampled at texel centres, which keeps the picture symmetrical: with four texels the columns
  // would fall at -0.75, -0.25, 0.25 and 0.75.
  return detail::Painted(std::move(called), {n, n}, true, [&](int j, int i) {
    return at((j + 0.5f) / n * 2 - 1, (i + 0.5f) / n * 2 - 1);
  });
}

Color Scaled(Color c, float by) { return {c.R * by, c.G * by, c.B * by, c.A}; }

// Alpha comes from `a` alone, so adding light does not change how solid the colour is.
Color Added(Color a, Color b) { return {a.R + b.R, a.G + b.G, a.B + b.B, a.A}; }

float Now() { return static_cast<float>(scene::Time::Now().count()); }

}  // namespace

std::vector<wire::StatusInstance> ByOrder(const wire::List<wire::StatusInstance>& statuses) {
  std::vector<wire::StatusInstance> sorted = statuses.ToVector();
  // Stable, so statuses of equal order stay as they were received.
  std::ranges::stable_sort(sorted, {}, &wire::StatusInstance::Order);
  return sorted;
}

// Sticker styles.

std::span<const std::pair<wire::StatusName, StickerStyle>> CardReadout::StickerStyles() {
  return kStyles;
}

bool CardReadout::Styles(wire::StatusName status) {
  return std::ranges::any_of(kStyles,
                             [status](const auto& entry) { return entry.first == status; });
}

const StickerStyle& CardReadout::StyleOf(wire::StatusName status) {
  for (const auto& [name, style] : kStyles) {
    if (name == status) return style;
  }
  throw InvalidOperationError(
      std::string(wire::Name(status)) +
      " has no sticker of its own, so it would be drawn as another status. "
      "Give it a colour, an effect and a mark in CardReadout.StickerStyles");
}

Vec4 CardReadout::NumberPlace(int number) {
  // A number outside the range shows the nearest one there is, so a negative reads as 0. The
  // result is the cell's scale and then its offset. Rows count from the top while the offset
  // counts from the bottom: if NumberColumns were 10, 23 would be column 3 of row 2, at 0.3 and
  // 0.7.
  const int n = std::clamp(number, 0, MostShown);
  constexpr float cell = 1.0f / NumberColumns;
  return {cell, cell, static_cast<float>(n % NumberColumns) * cell,
          static_cast<float>(NumberColumns - 1 - n / NumberColumns) * cell};
}

// The kit.

Color CardReadout::Kit::DiscTexel(float x, float y) {
  const float r = std::hypot(x, y);
  // e goes from 0 at the centre to 1 where the face ends, g from 0 at the bottom to 1 at the top.
  // The face therefore darkens outwards and the rim is lit from above.
  const float e = Clamp01(r / 0.78f), g = Clamp01(y * 0.5f + 0.5f);
  const Color face{0.11f - 0.09f * e, 0.11f - 0.09f * e, 0.12f - 0.1f * e, 1};
  const Color rim{0.16f + 0.39f * g, 0.16f + 0.39f * g, 0.17f + 0.41f * g, 1};
  return Layered(x, y, r, face, rim, 0.97f);
}

Color CardReadout::Kit::StickerTexel(float x, float y, Color c) {
  const float r = std::hypot(x, y);
  const float e = Clamp01(r / 0.78f), g = Clamp01(y * 0.5f + 0.5f);
  // A faint shine on the upper part, rising from y = 0.05 and fading out between radius 0.6 and
  // 0.7. At (0, 0.25) the first ramp is half way and the second full, which makes 0.08.
  const float gloss =
      y > 0.05f ? Clamp01(0.16f * Clamp01((y - 0.05f) / 0.4f) * Clamp01((0.7f - r) / 0.1f)) : 0;
  // The second term is a glow hugging the inside of the rim: 0.45 of the colour at 0.78, and about
  // 0.17 just 0.05 further in. Past 0.78 it would keep growing, but Layered takes the rim there.
  const Color face = detail::Whitened(
      Added(Scaled(c, 0.36f - 0.24f * e), Scaled(c, 0.45f * std::exp((0.78f - r) / -0.05f))),
      gloss);
  const Color lit = detail::Whitened(c, 0.6f);
  const Color low = Scaled(c, 0.45f);
  // A blend from the dark tone at the bottom to the light one at the top, written out as low +
  // (lit - low) * g.
  const Color rim = Added(low, Scaled({lit.R - low.R, lit.G - low.G, lit.B - low.B, 1}, g));
  return Layered(x, y, r, face, rim, 1);
}

CardReadout::Kit::Kit() {
  Square = detail::Plate("Card readout plate", 1, 1);
  discPicture_ = Painted("Readout disc", DiscTexel);
  Disc = detail::Unlit("Readout disc", discPicture_, Color::White(), DiscQueue,
                       detail::kOneMinusSourceAlpha);
  constexpr std::string_view why = ", so a card's numbers and statuses cannot be drawn.";
  Numbers = detail::Unlit("Readout numbers", detail::Baked(NumbersResource, why), Color::White(),
                          NumberQueue, detail::kOneMinusSourceAlpha);
  // Looks are made for the whole table at once, so a missing aura shader stops the kit from being
  // built rather than failing later on some card.
  for (const auto& [status, style] : kStyles) {
    looks_[status] = LookFor(style.Colour, detail::Baked(style.Mark, why),
                             static_cast<float>(style.Effect), std::string(wire::Name(status)));
  }
}

CardReadout::Kit::Look CardReadout::Kit::LookFor(Color colour,
                                                 std::shared_ptr<render::Texture> mark, float kind,
                                                 const std::string& called) {
  auto aura = render::Shader::Find(AuraShader);
  if (!aura) {
    throw InvalidOperationError(
        "there is no shader called Quennath/Status Aura. It is "
        "assets/shaders/board/status_aura.shader, and a player build must always include it, or "
        "no status on a card has its effect");
  }
  Look look;
  look.Aura = render::Material::Create(aura, called + " effect");
  look.Aura->SetQueue(AuraQueue);
  look.Aura->SetMainColor(colour);
  look.Aura->Set("_Kind", kind);
  look.Aura->Set("_Inner", kInner);
  // Each status has its own painted body because the colour is worked into the picture; the
  // material's own colour stays white.
  look.Body = detail::Unlit(
      called + " sticker",
      Painted("Status sticker", [colour](float x, float y) { return StickerTexel(x, y, colour); }),
      Color::White(), BodyQueue, detail::kOneMinusSourceAlpha);
  look.Mark = detail::Unlit(called + " mark", std::move(mark), detail::Whitened(colour, 0.2f),
                            MarkQueue, detail::kOneMinusSourceAlpha);
  return look;
}

const CardReadout::Kit::Look& CardReadout::Kit::LookOf(wire::StatusName status) const {
  const auto found = looks_.find(status);
  if (found != looks_.end()) return found->second;
  // Called only for its exception: a status that has no style is reported as such. One that does
  // have a style can be missing from looks_ only after Dispose, which the next line reports.
  StyleOf(status);
  throw InvalidOperationError("this readout kit has been disposed of, so it has no sticker for " +
                              std::string(wire::Name(status)));
}

void CardReadout::Kit::Dispose() {
  looks_.clear();
  Disc.reset();
  Numbers.reset();
  discPicture_.reset();
  Square.reset();
}

// The component.

void CardReadout::Draws(CardEntity& entity, DuelPresenter& presenter) {
  card_ = entity;
  board_ = presenter;
}

void CardReadout::Collect(const wire::List<wire::StatusInstance>& statuses, bool held) {
  const std::size_t before = shown_.size();
  for (const auto& status : statuses) {
    // The limit covers both calls made by Refresh, so the card's own statuses take places first
    // and held ones get what is left. A status without a style uses up no place.
    if (shown_.size() >= MostStickers || !Styles(status.Name)) continue;
    shown_.push_back(status);
  }
  // Cut to the stickers in the order received, then only what this call added is sorted.
  std::ranges::stable_sort(shown_.begin() + static_cast<std::ptrdiff_t>(before), shown_.end(), {},
                           &wire::StatusInstance::Order);
  // Growing fills only the new entries: two statuses of the card's own and then one held give
  // false, false, true.
  heldBy_.resize(shown_.size(), held);
}

void CardReadout::Refresh() {
  CardEntity* card = card_.Get();
  DuelPresenter* board = board_.Get();
  if (!card || !board) return;
  const std::optional<wire::CardView>& view = card->Card();
  std::optional<wire::CardStatsView> stats;
  // Numbers are shown only in play, and only when the view carries effective values.
  if (view && view->Effective && card->InPlay()) stats = view->Effective->Stats;
  std::optional<wire::CreatureStats> printed;
  if (card->Printing()) printed = card->Printing()->Stats;

  shown_.clear();
  heldBy_.clear();
  if (view) {
    // This order puts the card's own stickers above the held ones, as the sort in Collect does not
    // cross calls.
    Collect(view->Statuses, false);
    if (view->Effective) Collect(view->Effective->HeldStatuses, true);
  }
  // A card that has never shown anything gets no parts. Once some exist the work goes on even with
  // nothing to show, since they may have to be hidden. atk_ answers for hp_ as well, because the
  // two are made together.
  if (!stats && shown_.empty() && !atk_ && stickers_.empty()) return;

  const Kit& kit = board->Readouts();
  if (!layout_) layout_ = detail::AddPart(Owner(), "Readout");
  Upright();

  // Measured from the middle of the card, so half the thickness is added. It is used negated, as
  // the front faces -z.
  const float lift = board->CardThickness() * 0.5f + Lift;
  const float s = StatScale;
  const float w = board->CardWidth(), h = board->CardHeight();
  if (!stats) {
    for (auto* stat : {&atk_, &hp_}) {
      if (*stat) detail::Activate(*(*stat)->Root, false);
    }
  } else {
    // The margins grow with the scale, so the numbers keep their place in the bottom corners. For
    // a width of 2 and a scale of 1, ATK stands at x = -0.536 and HP at 0.536.
    const float y = 0.288f * s - h / 2;
    const float x = w / 2 - 0.464f * s;
    Show(MakeStat(atk_, "ATK"), kit, stats->Atk,
         printed ? std::optional(printed->BaseAtk) : std::nullopt, {-x, y, -lift});
    Show(MakeStat(hp_, "HP"), kit, stats->CurrentHp,
         printed ? std::optional(printed->BaseMaxHp) : std::nullopt, {x, y, -lift});
  }

  const int count = static_cast<int>(shown_.size());
  const int made = static_cast<int>(stickers_.size());
  // Runs over whichever is longer: with four stickers made and two wanted, places 2 and 3 are
  // hidden and kept.
  for (int k = 0; k < std::max(count, made); ++k) {
    if (k < count) {
      // Stickers go down the left edge, each 0.004 nearer the viewer than the one above, so that
      // neighbours that overlap do not share a plane.
      const Vec3 at{-w / 2 + 0.2592f, h / 2 - StickerDrop - StickerStep * static_cast<float>(k),
                    -(lift + 0.004f * static_cast<float>(k))};
      Stick(MakeSticker(k), shown_[k], kit, at, Askew[k % Askew.size()]);
    } else {
      detail::Activate(*stickers_[k].Root, false);
    }
  }
}

CardReadout::Stat& CardReadout::MakeStat(std::optional<Stat>& stat, const char* name) {
  if (stat) return *stat;
  stat.emplace();
  scene::Object& root = detail::AddPart(*layout_, name);
  // Inactive until Show has filled it in. Show also takes an inactive root to mean a first
  // appearance, and sets the number without rolling it.
  root.SetActive(false);
  stat->Root = root;
  stat->Circle = detail::AddPlate(root, "Circle", {}, nullptr, nullptr);
  detail::ScaleAcross(stat->Circle->Owner(), StatSize);
  stat->Number = detail::AddPlate(root, "Number", {0, 0, -0.001f}, nullptr, nullptr);
  detail::ScaleAcross(stat->Number->Owner(), 0.76f);
  return *stat;
}

CardReadout::Sticker& CardReadout::MakeSticker(int place) {
  // Fills every place up to the one asked for. The reference returned holds only until the next
  // sticker is made, since the vector may move its elements.
  while (static_cast<int>(stickers_.size()) <= place) {
    Sticker made;
    scene::Object& root = detail::AddPart(*layout_, "Sticker " + std::to_string(stickers_.size()));
    root.SetActive(false);
    made.Root = root;
    const auto plate = [](scene::Object& parent, const char* name, Vec3 at, float size) {
      scene::MeshRenderer& renderer = detail::AddPlate(parent, name, at, nullptr, nullptr);
      detail::ScaleAcross(renderer.Owner(), size);
      return scene::Handle<scene::MeshRenderer>(renderer);
    };
    // A larger z is further from the viewer: the aura lies behind the body, the mark in front of
    // it and the badge in front of both.
    made.Aura = plate(root, "Aura", {0, 0, 0.001f}, Kit::AuraReach * StickerSize);
    made.Body = plate(root, "Sticker", {}, StickerSize);
    made.Mark = plate(root, "Mark", {0, 0, -0.001f}, 0.4464f);
    scene::Object& badge = detail::AddPart(root, "Badge");
    badge.SetLocalPosition({0.2304f, -0.2304f, -0.002f});
    made.Badge = badge;
    made.Disc = plate(badge, "Badge circle", {}, 0.3168f);
    made.Number = plate(badge, "Badge number", {0, 0, -0.001f}, 0.2592f);
    stickers_.push_back(std::move(made));
  }
  return stickers_[place];
}

bool CardReadout::Showing(const std::optional<Stat>& stat) {
  // Looks at the root's own flag, so it tells whether Refresh last showed the stat, whatever its
  // parents are doing.
  return stat && stat->Root && stat->Root->IsActiveSelf();
}

void CardReadout::Show(Stat& stat, const Kit& kit, int now, std::optional<int> printed, Vec3 at) {
  // A number already on show rolls to its new value, from the time of the last Advance. One that
  // was hidden jumps straight there.
  if (stat.Root->IsActiveSelf())
    stat.Count.Set(now, countedAt_);
  else
    stat.Count.Snap(now);
  stat.Value = now;
  // Without a printed value there is nothing to compare with, so the stat counts as printed.
  // Printed 3 and now 5 is raised. HP is compared with the printed maximum, so damage alone makes
  // it lowered.
  if (!printed || *printed == now)
    stat.Standing = StatStanding::Printed;
  else
    stat.Standing = *printed < now ? StatStanding::Raised : StatStanding::Lowered;
  stat.Root->SetLocalPosition(at);
  stat.Circle->Mesh = kit.Square;
  stat.Circle->Materials = {kit.Disc};
  stat.Number->Mesh = kit.Square;
  stat.Number->Materials = {kit.Numbers};
  Draw(stat);
  detail::Activate(*stat.Root, true);
}

void CardReadout::Draw(Stat& stat) {
  Color ink = PrintedInk;
  // While the number rolls, the direction of the roll picks the ink; raised and lowered show only
  // once it has settled.
  if (stat.Count.Roll == NumberRoll::Falling)
    ink = FallingInk;
  else if (stat.Count.Roll == NumberRoll::Rising)
    ink = RisingInk;
  else if (stat.Standing == StatStanding::Raised)
    ink = RaisedInk;
  else if (stat.Standing == StatStanding::Lowered)
    ink = LoweredInk;
  // Writes the number the roll has reached, which can differ from the Value that Atk and Hp
  // report.
  Write(*stat.Number, stat.Count.Shown, ink);
  detail::ScaleAcross(*stat.Root, StatScale * (1 + CountSwell * stat.Count.Swell));
}

void CardReadout::Write(scene::MeshRenderer& plate, int number, Color ink) {
  // Set on the plate and not on the material, which all numbers share.
  plate.Properties.Set(kPlaced, NumberPlace(number));
  plate.Properties.Set(kColour, ink);
}

void CardReadout::Stick(Sticker& sticker, const wire::StatusInstance& status, const Kit& kit,
                        Vec3 at, float turned) {
  // Throws for a status without a style; Collect has already left those out.
  const Kit::Look& look = kit.LookOf(status.Name);
  sticker.Root->SetLocalPosition(at);
  sticker.Root->SetLocalRotation(Rotation::About(kForward, turned));
  const std::pair<scene::MeshRenderer*, std::shared_ptr<render::Material>> plates[] = {
      {sticker.Aura.Get(), look.Aura},
      {sticker.Body.Get(), look.Body},
      {sticker.Mark.Get(), look.Mark},
      {sticker.Disc.Get(), kit.Disc},
      {sticker.Number.Get(), kit.Numbers}};
  for (const auto& [plate, material] : plates) {
    plate->Mesh = kit.Square;
    plate->Materials = {material};
  }
  // Only a value above zero gets a badge, and the number is left as it was while the badge is
  // hidden.
  const bool badged = status.Value > 0;
  detail::Activate(*sticker.Badge, badged);
  if (badged) Write(*sticker.Number, status.Value, PrintedInk);
  detail::Activate(*sticker.Root, true);
}

void CardReadout::Upright() {
  scene::Object* layout = layout_.Get();
  const DuelPresenter* board = board_.Get();
  if (!layout || !board) return;
  const Vec3 boardUp = board->Owner().Up();
  const Vec3 cardUp = Owner().Up(), cardForward = Owner().Forward();
  // The part of the card's up that lies in its face. Where it points against the board's up the
  // layout takes a half turn, so a card turned round on the board still reads upright. A card
  // lying exactly sideways gives 0 and is not turned.
  const Vec3 p = cardUp - glm::dot(cardUp, cardForward) * cardForward;
  const Rotation wanted = glm::dot(boardUp, p) < 0 ? Rotation::About(kForward, 180) : Rotation{};
  // Written only on a change, as this runs every frame.
  if (!(layout->LocalRotation() == wanted)) layout->SetLocalRotation(wanted);
}

bool CardReadout::Turned() const {
  const scene::Object* layout = layout_.Get();
  // Upright sets either 0 or 180 degrees, so 90 tells them apart with room for rounding.
  return layout && AngleBetween(layout->LocalRotation(), Rotation{}) > 90;
}

void CardReadout::OnUpdate() {
  // There is no layout until Refresh has had something to show.
  if (!layout_) return;
  Upright();
  Advance(scene::Time::Now().count());
  const float now = Now();
  for (std::size_t place = 0; place < stickers_.size(); ++place) {
    const Sticker& sticker = stickers_[place];
    if (!sticker.Root || !sticker.Root->IsActiveSelf()) continue;
    // The offset by place keeps two auras of the same kind from moving in step.
    sticker.Aura->Properties.Set(kPhase, static_cast<float>(place) * 2.7f + now);
  }
}

void CardReadout::Advance(double at) {
  // Kept even when nothing is rolling, as Show starts the next roll from it.
  countedAt_ = at;
  for (auto* stat : {&atk_, &hp_}) {
    if (!*stat) continue;
    // The count comes first in the test, so it moves on even without a board; only the redrawing
    // depends on one.
    if ((*stat)->Count.Advance(at) && board_) Draw(**stat);
  }
}

std::optional<int> CardReadout::Atk() const {
  return Showing(atk_) ? std::optional(atk_->Value) : std::nullopt;
}

std::optional<int> CardReadout::Hp() const {
  return Showing(hp_) ? std::optional(hp_->Value) : std::nullopt;
}

StatStanding CardReadout::AtkStanding() const {
  // Unlike Atk, this does not ask whether the stat is showing: a hidden one still gives its last
  // standing.
  return atk_ ? atk_->Standing : StatStanding::Printed;
}

StatStanding CardReadout::HpStanding() const { return hp_ ? hp_->Standing : StatStanding::Printed; }

const RollingNumber* CardReadout::AtkCount() const { return atk_ ? &atk_->Count : nullptr; }
const RollingNumber* CardReadout::HpCount() const { return hp_ ? &hp_->Count : nullptr; }
scene::Object* CardReadout::AtkRoot() const { return atk_ ? atk_->Root.Get() : nullptr; }
scene::Object* CardReadout::HpRoot() const { return hp_ ? hp_->Root.Get() : nullptr; }
scene::MeshRenderer* CardReadout::AtkCircle() const { return atk_ ? atk_->Circle.Get() : nullptr; }
scene::MeshRenderer* CardReadout::AtkNumber() const { return atk_ ? atk_->Number.Get() : nullptr; }
scene::MeshRenderer* CardReadout::HpNumber() const { return hp_ ? hp_->Number.Get() : nullptr; }

scene::MeshRenderer* CardReadout::StickerPlate(int place) const {
  // Bounded by the stickers made, not those shown, so a hidden one still gives its plate.
  if (place < 0 || place >= static_cast<int>(stickers_.size())) return nullptr;
  return stickers_[place].Body.Get();
}

scene::MeshRenderer* CardReadout::StickerAura(int place) const {
  if (place < 0 || place >= static_cast<int>(stickers_.size())) return nullptr;
  return stickers_[place].Aura.Get();
}

scene::MeshRenderer* CardReadout::StickerNumber(int place) const {
  if (place < 0 || place >= static_cast<int>(stickers_.size())) return nullptr;
  const Sticker& sticker = stickers_[place];
  if (!sticker.Badge || !sticker.Badge->IsActiveSelf()) return nullptr;
  return sticker.Number.Get();
}

bool CardReadout::StickerHeld(int place) const {
  return place >= 0 && place < static_cast<int>(heldBy_.size()) && heldBy_[place];
}

int CardReadout::StickerAt(const Ray& ray, float& along) const {
  float best = std::numeric_limits<float>::max();
  int found = -1;
  // Places past shown_ are hidden leftovers, and shown_ can be ahead of the stickers when Refresh
  // found no board to draw them on.
  const int reach = std::min(static_cast<int>(shown_.size()), static_cast<int>(stickers_.size()));
  for (int place = 0; place < reach; ++place) {
    const scene::MeshRenderer* body = stickers_[place].Body.Get();
    if (!body || !body->Owner().IsActive()) continue;
    const scene::Object& plate = body->Owner();
    Vec3 normal = plate.Forward();
    const float length = glm::length(normal);
    // A plate scaled away to nothing gets a zero normal, which the test on `facing` then passes
    // over.
    normal = length > 1e-5f ? normal / length : Vec3{0};
    const float facing = glm::dot(normal, ray.Direction);
    const float scale =
        std::max(1.0f, std::abs(glm::dot(normal, normal)) * glm::length(ray.Direction));
    // A ray running along the plate would divide by nearly nothing. The limit grows with the
    // length of the direction, so an unnormalised ray is judged by its angle.
    if (std::abs(facing) <= 1e-6f * scale + 1e-30f) continue;
    // Where the ray meets the plate's plane, in lengths of the ray's direction: from z = -5
    // looking along (0, 0, 1) at a plate at z = 0 it is 5. Planes behind the origin or beyond the
    // best hit are skipped.
    const float t = (glm::dot(normal, plate.Position()) - glm::dot(normal, ray.Origin)) / facing;
    if (t <= 0 || t >= best) continue;
    // In the plate's own space its size and tilt drop out, so one radius serves for every sticker.
    // The 0.43 is the edge of the painted disc, which leaves the plate's corners and the shadow
    // outside it from missing the card behind.
    const Vec3 local = plate.ToLocal(ray.At(t));
    if (std::hypot(local.x, local.y) <= 0.43f) {
      best = t;
      found = place;
    }
  }
  // With no hit this is the largest float and the result is -1, so a caller comparing distances
  // sees it as further than anything.
  along = best;
  return found;
}

}  // namespace quennath::presentation
