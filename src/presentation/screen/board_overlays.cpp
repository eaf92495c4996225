/*
 * Projects the duel table onto the overlay's panel and lays the per-frame decorations over it. A
 * `Projection` is built afresh from the current camera and the panel's layout, turns world points
 * into panel points and bounds them with rectangles. `BoardOverlays` uses it to place aim markers
 * and to hand out the reserve bands for the quest plates, while the scrims follow the safe-area
 * insets instead. The camera set through `SetEye` is shared state: without one, the aim markers
 * are hidden and no bands are passed on.
 */
#include "presentation/screen/board_overlays.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/unicode.h"
#include "platform/math/space.h"
#include "platform/scene/camera.h"
#include "platform/scene/collider.h"
#include "platform/scene/object.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_element.h"
#include "platform/ui/vector_picture.h"
#include "presentation/board/card_entity.h"
#include "presentation/board/card_readout.h"
#include "presentation/board/card_zone.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/screen/screen_records.h"
#include "presentation/services/safe_area.h"

namespace quennath::presentation {
namespace {

// False for zero, negative, infinite and NaN sizes, so a panel without a usable layout never
// scales a point.
bool Sized(float value) { return std::isfinite(value) && value > 0; }

/// A status's member name in lower case; empty for a number the enumeration lacks.
std::string LowerName(wire::StatusName status) {
  const auto names = wire::EnumTableOf(status).Names();
  // The name table is indexed by the status's number. A negative number turns into a huge index in
  // the cast, so the one upper bound check covers it too.
  const auto index = static_cast<std::size_t>(status);
  return index < names.size() ? unicode::ToLower(names[index]) : std::string();
}

Bounds BoxOf(const CardEntity& card) {
  const auto* collider = card.Owner().Get<scene::BoxCollider>();
  return collider ? collider->Box : Bounds{};
}

Vec3 Through(const Mat4& frame, Vec3 point) { return TransformPoint(frame, point); }

/// Writes `value` unless the inline value there is already about the same length.
void Offset(ui::Element& element, ui::Property<ui::Length> property, float value) {
  // Only a value in points can match; an unset or percentage offset is overwritten. With 12
  // written, 12.005 is skipped and 12.02 is written. The comparison is with the last value
  // written, so slow drift still gets through once it adds up to 0.01.
  const std::optional<ui::Length> written = element.Style().Get(property);
  if (written && written->IsPoints() && std::abs(written->Value - value) < 0.01f) return;
  element.Style().Set(property, ui::Length(value));
}

}  // namespace

bool Projection::Projecting() const { return eye_ && Sized(whole_.Width) && Sized(whole_.Height); }

// Uses the camera unchecked, so callers test it first, as `Screened` does. Viewport y grows
// upwards and panel y downwards, hence the flip: on a panel of 1920 by 1080, viewport (0.25, 0.75)
// lands at (480, 270).
Vec2 Projection::OnThePanel(Vec3 world) const {
  const Vec3 viewport = eye_->WorldToViewport(world);
  return {whole_.Width * viewport.x, whole_.Height * (1 - viewport.y)};
}

Rect Projection::Screened(std::span<const Vec3> points) const {
  if (!eye_ || points.empty()) return {};
  // Starting from opposite infinities lets the first point set both corners. With no points they
  // would stay infinite, which is why an empty span returns early.
  Vec2 low{INFINITY}, high{-INFINITY};
  for (const Vec3& point : points) {
    const Vec2 at = OnThePanel(point);
    low = glm::min(low, at);
    high = glm::max(high, at);
  }
  return Rect::Between(low, high);
}

Rect Projection::Seen(const CardEntity& card) const {
  return Seen(card, card.Owner().LocalToWorld());
}

Rect Projection::Seen(const CardEntity& card, const Mat4& frame) const {
  // All eight corners are transformed before bounding, because a turned or tilted card can have
  // its outermost panel point at any of them. The result is upright and may be larger than the
  // card's outline.
  std::array<Vec3, 8> corners = Corners(BoxOf(card));
  for (Vec3& corner : corners) corner = Through(frame, corner);
  return Screened(corners);
}

Rect Projection::Seen(const CardZone& zone, float cardWidth) const {
  // Half the side: a card width of 2 gives 0.84, so the square runs from -0.84 to 0.84, which is
  // 1.68 across.
  const float half = 0.42f * cardWidth;
  const Mat4& frame = zone.Owner().LocalToWorld();
  const std::array<Vec3, 4> square{
      Through(frame, {-half, 0, -half}), Through(frame, {half, 0, -half}),
      Through(frame, {-half, 0, half}), Through(frame, {half, 0, half})};
  return Screened(square);
}

std::optional<Rect> Projection::Projected(const CardEntity* card) const {
  if (!card || !Projecting()) return std::nullopt;
  const Rect seen = Seen(*card);
  // Both sides have to reach 1, so a card seen nearly edge-on, say 40 by 0.6, counts as not
  // visible.
  if (seen.Width < 1 || seen.Height < 1) return std::nullopt;
  return seen;
}

std::optional<Rect> Projection::Projected(const CardZoneGroup* group,
                                          const DuelPresenter* board) const {
  if (!group || !board || !Projecting()) return std::nullopt;
  const float halfWidth = board->CardWidth() / 2, halfHeight = board->CardHeight() / 2;
  // Stays empty until a zone is found, so a group without any zone answers none rather than a
  // rectangle at the origin. Each zone adds its footprint before its cards, so an empty zone still
  // counts.
  std::optional<Rect> around;
  for (const auto& member : group->Members()) {
    const CardZone* zone = member.Get();
    if (!zone) continue;
    const Mat4& frame = zone->Owner().LocalToWorld();
    const std::array<Vec3, 4> footprint{
        Through(frame, {-halfWidth, -halfHeight, 0}), Through(frame, {halfWidth, -halfHeight, 0}),
        Through(frame, {-halfWidth, halfHeight, 0}), Through(frame, {halfWidth, halfHeight, 0})};
    around = Joined(around, Screened(footprint));
    for (const auto& card : zone->Cards()) {
      if (!card) continue;
      const Rect seen = Seen(*card);
      if (seen.Width >= 1 && seen.Height >= 1) around = Joined(around, seen);
    }
  }
  return around;
}

Rect Projection::Joined(const std::optional<Rect>& a, const Rect& b) {
  // Without a first rectangle, `b` stands alone instead of being stretched to the origin.
  // Otherwise the outer corners win: (10, 10)-(20, 20) joined with (15, 5)-(40, 12) gives (10,
  // 5)-(40, 20).
  if (!a) return b;
  return Rect::Between(glm::min(a->Min(), b.Min()), glm::max(a->Max(), b.Max()));
}

BoardOverlays::BoardOverlays(ui::Element& root, DuelPresenter* board, OverlayNeeds& needs)
    : root_(root), board_(board), needs_(needs) {
  // Names missing from the document are skipped here, so `Bleed` can dereference every entry
  // without a test.
  for (const char* name : {"outcome-scrim", "toss-scrim", "leave-scrim", "link-scrim"})
    if (ui::Ref<> scrim = root_.Find(name)) overlayScrims_.push_back(std::move(scrim));
}

void BoardOverlays::SetEye(const scene::Camera* eye) {
  // The handle is declared over a mutable camera, so the const is cast away here; `Eye` and
  // `Projection` give it out as const again.
  eye_ = scene::Handle<scene::Camera>(const_cast<scene::Camera*>(eye));
}

Rect BoardOverlays::Whole() const {
  const ui::Panel* panel = root_.Panel();
  // Measures the panel's root rather than `root_`, because viewport fractions are scaled to the
  // whole panel.
  return panel ? panel->Root().Layout() : Rect{};
}

// The result holds a bare camera pointer and a copy of the size, so build a new one when needed
// rather than keeping it between frames.
Projection BoardOverlays::Projecting() const { return {eye_.Get(), Whole()}; }

void BoardOverlays::AimedAt(std::vector<CardEntity*>& cards,
                            std::set<wire::PlayerId>& seats) const {
  if (!board_ || !board_->HasView()) return;
  for (const wire::Resolvable& entry : board_->Stack()) {
    const auto* pending = entry.As<wire::Resolvable::PendingEffect>();
    if (!pending) continue;
    for (const wire::UnitRef& target : pending->Targets) {
      if (const auto* card = target.As<wire::UnitRef::OfCard>()) {
        CardEntity* entity = board_->EntityFor(card->Card);
        // The search covers what the caller already had in `cards`, so two effects aiming at one
        // card yield one entry. Blank entities are left out.
        if (entity && !entity->IsBlank() &&
            std::find(cards.begin(), cards.end(), entity) == cards.end())
          cards.push_back(entity);
      } else if (const auto* seat = target.As<wire::UnitRef::OfPlayer>()) {
        seats.insert(seat->Player);
      }
    }
  }
}

void BoardOverlays::PlaceQuests(
    std::function<std::optional<Rect>(wire::PlayerId, const Rect&)> reserveBand) {
  // Reads the inline display only: an element that is missing or has no inline value counts as not
  // showing its ring, which leaves that seat's badge pressable.
  const auto showsItsRing = [this](std::string_view name) {
    const ui::Ref<> ring = root_.Find(name);
    return ring && ring->Style().Get(ui::style::Display) == ui::Display::Flex;
  };
  const Projection projection = Projecting();
  const bool on = projection.Projecting() && board_ && board_->HasView();
  // Left as an empty function when nothing can be projected, so the receiver has to test it before
  // calling. The panel size is copied into the closure, which therefore does not depend on the
  // local projection.
  std::function<std::optional<Rect>(wire::PlayerId)> bands;
  if (on && reserveBand)
    bands = [reserveBand, whole = projection.Whole()](wire::PlayerId seat) {
      return reserveBand(seat, whole);
    };
  needs_.PlaceQuests(!showsItsRing(NearTargetName), !showsItsRing(FarTargetName), bands);
}

ui::Ref<> BoardOverlays::MakeAim(std::size_t index, ui::Element& layer) {
  auto aim = ui::Make();
  aim->SetName("aim-" + std::to_string(index));
  aim->AddClass("duel-aim");
  // Marker and parts all ignore picking, so a press on a marked card goes past them.
  aim->SetPicking(ui::Picking::Ignore);
  for (const char* part : {"duel-aim__halo", "duel-aim__ring", "duel-aim__dot"}) {
    auto child = ui::Make();
    child->AddClass(part);
    child->SetPicking(ui::Picking::Ignore);
    aim->Add(std::move(child));
  }
  layer.Add(aim);
  return aim;
}

void BoardOverlays::PlaceAims() {
  // Cleared before the layer is looked up, so `Aimed` reports nothing, rather than the last
  // frame's cards, when there is no layer.
  aimed_.clear();
  ui::Element* layer = needs_.DeclarationLayer();
  if (!layer) return;
  std::set<wire::PlayerId> seats;
  if (eye_) AimedAt(aimed_, seats);
  while (aimPool_.size() < aimed_.size()) aimPool_.push_back(MakeAim(aimPool_.size(), *layer));
  const Projection projection = Projecting();
  // Walks the whole pool, which grows but never shrinks: with three markers made and one card
  // aimed at, the other two are hidden for later use.
  for (std::size_t i = 0; i < aimPool_.size(); ++i) {
    ui::Element& aim = *aimPool_[i];
    CardEntity* card = i < aimed_.size() ? aimed_[i] : nullptr;
    if (!card || !card->Owner().IsActive() || !Sized(projection.Whole().Width)) {
      aim.SetShown(false);
      continue;
    }
    const Rect seen = projection.Seen(*card);
    // The projected rectangle is in panel coordinates, while the marker is positioned within its
    // layer.
    const Vec2 centre = layer->ToLocal(seen.Center());
    // For a card seen at 100 by 140 the side is 62; centred on (300, 200), the marker's corner is
    // at (269, 169).
    const float side = kAimShare * std::min(seen.Width, seen.Height);
    aim.Style().SetRect({centre.x - side / 2, centre.y - side / 2, side, side});
    aim.SetShown(true);
  }
}

void BoardOverlays::Reach(ui::Element& scrim, std::optional<float> left, std::optional<float> top,
                          std::optional<float> right, std::optional<float> bottom) {
  if (left) Offset(scrim, ui::style::Left, *left);
  if (top) Offset(scrim, ui::style::Top, *top);
  if (right) Offset(scrim, ui::style::Right, *right);
  if (bottom) Offset(scrim, ui::style::Bottom, *bottom);
}

void BoardOverlays::Bleed() {
  root_.SetClass("duel--viewing", needs_.ViewerOpen());
  if (const ui::Ref<> chevron = root_.Find(ChevronName)) {
    if (needs_.InspectOpen() && needs_.Touch())
      chevron->Style().Set(ui::style::Visibility, ui::Visibility::Hidden);
    else
      chevron->Style().Clear(ui::style::Visibility);
  }
  const SafeArea::Insets clear = SafeArea::ClearInsets(&root_);
  // Looked up until found and then kept, so a scrim that joins the document late is still picked
  // up.
  if (!farScrim_) farScrim_ = root_.Find(FarScrimName);
  if (!nearScrim_) nearScrim_ = root_.Find(NearScrimName);
  // Negative offsets push an edge outwards: a left inset of 44 puts the scrim's left at -44. The
  // far scrim reaches past the left and top, the near one past the right and bottom, and their
  // other edges are not written.
  if (farScrim_) Reach(*farScrim_, -clear.Left, -clear.Top, std::nullopt, std::nullopt);
  if (nearScrim_) Reach(*nearScrim_, std::nullopt, std::nullopt, -clear.Right, -clear.Bottom);
  const bool inset = clear.Left + clear.Top + clear.Right + clear.Bottom > 0;
  for (const ui::Ref<>& scrim : overlayScrims_) {
    Reach(*scrim, -clear.Left, -clear.Top, -clear.Right, -clear.Bottom);
    // The full overlay scrims take presses only while there is some margin to cover; with all
    // insets zero, presses go through them.
    scrim->SetPicking(inset ? ui::Picking::Position : ui::Picking::Ignore);
  }
}

void BoardOverlays::Stickered(ui::Element& row, const wire::List<wire::StatusInstance>& statuses,
                              bool held) {
  // Appends to the row without emptying it, so a caller that refills a row clears it first.
  for (const wire::StatusInstance& status : ByOrder(statuses)) {
    // Gives both the style class and the icon path, so renaming a status member means renaming its
    // class and picture too.
    const std::string name = LowerName(status.Name);
    auto sticker = ui::Make();
    sticker->AddClass("duel-status");
    sticker->AddClass("duel-status--" + name);
    sticker->SetPicking(ui::Picking::Ignore);
    auto mark = ui::Make();
    mark->AddClass("duel-status__mark");
    mark->SetPicking(ui::Picking::Ignore);
    if (auto picture = ui::VectorPicture::Load("Menus/icons/" + name))
      mark->Style().Set(ui::style::BackgroundImage, ui::Picture{std::move(picture)});
    sticker->Add(std::move(mark));
    // A status at zero or below shows its mark without a number.
    if (status.Value > 0) {
      auto count = ui::Make<ui::Label>(std::to_string(status.Value));
      count->AddClass("t-numeral");
      count->AddClass("duel-status__count");
      count->SetPicking(ui::Picking::Ignore);
      sticker->Add(std::move(count));
    }
    // Has to happen before the sticker is moved into the row, after which the local reference no
    // longer owns it.
    sticker->Attach<Carried>(status, held);
    row.Add(std::move(sticker));
  }
}

}  // namespace quennath::presentation
