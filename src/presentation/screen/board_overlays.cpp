#include "presentation/screen/board_overlays.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/math/space.h"
#include "platform/scene/camera.h"
#include "platform/scene/collider.h"
#include "platform/scene/object.h"
#include "platform/ui/panel.h"
#include "presentation/board/card_entity.h"
#include "presentation/board/card_zone.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/services/safe_area.h"

namespace quennath::presentation {
namespace {

bool Sized(float value) { return std::isfinite(value) && value > 0; }

Bounds BoxOf(const CardEntity& card) {
  const auto* collider = card.Owner().Get<scene::BoxCollider>();
  return collider ? collider->Box : Bounds{};
}

Vec3 Through(const Mat4& frame, Vec3 point) { return TransformPoint(frame, point); }

/// Writes `value` unless the inline value there is already about the same length.
void Offset(ui::Element& element, ui::Property<ui::Length> property, float value) {
  const std::optional<ui::Length> written = element.Style().Get(property);
  if (written && written->IsPoints() && std::abs(written->Value - value) < 0.01f) return;
  element.Style().Set(property, ui::Length(value));
}

}  // namespace

bool Projection::Projecting() const { return eye_ && Sized(whole_.Width) && Sized(whole_.Height); }

Vec2 Projection::OnThePanel(Vec3 world) const {
  const Vec3 viewport = eye_->WorldToViewport(world);
  return {whole_.Width * viewport.x, whole_.Height * (1 - viewport.y)};
}

Rect Projection::Screened(std::span<const Vec3> points) const {
  if (!eye_ || points.empty()) return {};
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
  std::array<Vec3, 8> corners = Corners(BoxOf(card));
  for (Vec3& corner : corners) corner = Through(frame, corner);
  return Screened(corners);
}

Rect Projection::Seen(const CardZone& zone, float cardWidth) const {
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
  if (seen.Width < 1 || seen.Height < 1) return std::nullopt;
  return seen;
}

std::optional<Rect> Projection::Projected(const CardZoneGroup* group,
                                          const DuelPresenter* board) const {
  if (!group || !board || !Projecting()) return std::nullopt;
  const float halfWidth = board->CardWidth() / 2, halfHeight = board->CardHeight() / 2;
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
  if (!a) return b;
  return Rect::Between(glm::min(a->Min(), b.Min()), glm::max(a->Max(), b.Max()));
}

BoardOverlays::BoardOverlays(ui::Element& root, DuelPresenter* board, OverlayNeeds& needs)
    : root_(root), board_(board), needs_(needs) {
  for (const char* name : {"outcome-scrim", "toss-scrim", "leave-scrim", "link-scrim"})
    if (ui::Ref<> scrim = root_.Find(name)) overlayScrims_.push_back(std::move(scrim));
}

void BoardOverlays::SetEye(const scene::Camera* eye) {
  eye_ = scene::Handle<scene::Camera>(const_cast<scene::Camera*>(eye));
}

Rect BoardOverlays::Whole() const {
  const ui::Panel* panel = root_.Panel();
  return panel ? panel->Root().Layout() : Rect{};
}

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
  const auto showsItsRing = [this](std::string_view name) {
    const ui::Ref<> ring = root_.Find(name);
    return ring && ring->Style().Get(ui::style::Display) == ui::Display::Flex;
  };
  const Projection projection = Projecting();
  const bool on = projection.Projecting() && board_ && board_->HasView();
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
  aimed_.clear();
  ui::Element* layer = needs_.DeclarationLayer();
  if (!layer) return;
  std::set<wire::PlayerId> seats;
  if (eye_) AimedAt(aimed_, seats);
  while (aimPool_.size() < aimed_.size()) aimPool_.push_back(MakeAim(aimPool_.size(), *layer));
  const Projection projection = Projecting();
  for (std::size_t i = 0; i < aimPool_.size(); ++i) {
    ui::Element& aim = *aimPool_[i];
    CardEntity* card = i < aimed_.size() ? aimed_[i] : nullptr;
    if (!card || !card->Owner().IsActive() || !Sized(projection.Whole().Width)) {
      aim.SetShown(false);
      continue;
    }
    const Rect seen = projection.Seen(*card);
    const Vec2 centre = layer->ToLocal(seen.Center());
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
  if (!farScrim_) farScrim_ = root_.Find(FarScrimName);
  if (!nearScrim_) nearScrim_ = root_.Find(NearScrimName);
  if (farScrim_) Reach(*farScrim_, -clear.Left, -clear.Top, std::nullopt, std::nullopt);
  if (nearScrim_) Reach(*nearScrim_, std::nullopt, std::nullopt, -clear.Right, -clear.Bottom);
  const bool inset = clear.Left + clear.Top + clear.Right + clear.Bottom > 0;
  for (const ui::Ref<>& scrim : overlayScrims_) {
    Reach(*scrim, -clear.Left, -clear.Top, -clear.Right, -clear.Bottom);
    scrim->SetPicking(inset ? ui::Picking::Position : ui::Picking::Ignore);
  }
}

void BoardOverlays::StandBesideCard() {
  const ui::Ref<> overlay = root_.Find(InspectOverlayName);
  const ui::Ref<> detail = root_.Find(InspectDetailName);
  if (!overlay || !detail) return;
  const scene::Camera* eye = eye_.Get();
  if (!eye || !needs_.Touch()) {
    if (besideCard_) {
      detail->Style().Clear(ui::style::Position, ui::style::Right, ui::style::Top,
                            ui::style::Bottom, ui::style::MinHeight, ui::style::MaxHeight);
      besideCard_ = false;
    }
    return;
  }
  if (!needs_.InspectOpen() || !overlay->Panel()) return;
  const float height = overlay->Panel()->Root().Layout().Height;
  const Rect o = overlay->WorldRect();
  if (!Sized(height) || !Sized(o.Height)) return;
  const bool asking = board_ && board_->Question() != nullptr;
  const auto [top, bottom] = needs_.TouchExtent(*eye, asking);
  const ui::Edges padding = overlay->ResolvedPadding();
  const float oBottom = o.Y + o.Height;
  const float line = std::min(height * bottom, oBottom - padding.Bottom);
  const float room = line - o.Y - padding.Top;
  const float tall = std::min(height * (bottom - top), room);
  const float most = asking ? std::min(line - 0.02f * height - o.Y, room) : tall;
  detail->Style().Set(ui::style::Position, ui::Position::Absolute);
  detail->Style().Set(ui::style::Right, ui::Length(0));
  detail->Style().Set(ui::style::Top, ui::Length::Auto());
  detail->Style().Set(ui::style::Bottom, ui::Length(oBottom - line));
  detail->Style().Set(ui::style::MinHeight, ui::Length(std::min(tall, most)));
  detail->Style().Set(ui::style::MaxHeight, ui::Length(most));
  besideCard_ = true;
}

}  // namespace quennath::presentation
