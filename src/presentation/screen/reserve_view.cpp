/*
 * Places the buttons that open a seat's reserve, so that they cover neither cards nor other
 * controls. `PlaceReserveView` drives a pass: it collects what is in the way into one `Sight`,
 * then has `Placed` handle the near button and after it the far one. For each, `Band` measures the
 * reserve on the screen, `Beside` proposes six spots around it, and `RoomBeside` takes the first
 * that is free. A button without such a spot is hidden. Kept between passes are the far button,
 * the plates found by name and the spot each button last left.
 */
#include "presentation/screen/reserve_view.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/math/space.h"
#include "platform/scene/object.h"
#include "platform/ui/button.h"
#include "platform/ui/panel.h"
#include "platform/ui/panel_input.h"
#include "presentation/board/card_entity.h"
#include "presentation/board/card_zone.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/screen/board_overlays.h"
#include "presentation/screen/declarations.h"
#include "presentation/screen/screen_elements.h"

namespace quennath::presentation {
namespace {

// Turns down NaN and infinity as well as zero and negative sizes, so a layout that has not run
// falls back to a fixed size.
bool Sized(float value) { return std::isfinite(value) && value > 0; }

// Rectangles that merely touch do not overlap: one ending at 10 and one starting at 10 are clear
// of each other.
bool Overlap(const Rect& a, const Rect& b) {
  return a.X < b.X + b.Width && b.X < a.X + a.Width && a.Y < b.Y + b.Height && b.Y < a.Y + a.Height;
}

// The zones whose cards are measured at the board's resting frame rather than where they are now.
// The address is tested first, since a zone may have none.
bool RestsInARow(const CardZone& zone) {
  return zone.HasAddress() && (zone.Address().Kind() == ZoneKind::TrapZone ||
                               zone.Address().Kind() == ZoneKind::Reserve);
}

/// The four corners of a card-sized footprint lying in `frame`.
Rect Footprint(const Projection& projection, const Mat4& frame, float halfWidth, float halfHeight) {
  // The corners lie in the frame's own plane, at depth 0. All four are projected because
  // perspective or a turned frame can put any of them outermost on the screen.
  const std::array<Vec3, 4> corners{TransformPoint(frame, {-halfWidth, -halfHeight, 0}),
                                    TransformPoint(frame, {halfWidth, -halfHeight, 0}),
                                    TransformPoint(frame, {-halfWidth, halfHeight, 0}),
                                    TransformPoint(frame, {halfWidth, halfHeight, 0})};
  return projection.Screened(corners);
}

constexpr Vec2 kTouchButton{66, 66};
constexpr Vec2 kDeskButton{44, 44};

}  // namespace

ui::Ref<ui::Button> ReserveView::ReserveButton(ui::Element& layer, std::string_view name,
                                               std::function<void()> pressed, Connections& ends) {
  auto button = ui::Make<ui::Button>();
  button->SetName(std::string(name));
  button->AddClass("duel-reserve-view");
  // Stays hidden until `Placed` has found it a spot, so it never shows at an unset position.
  button->SetShown(false);
  auto mark = ui::Make();
  mark->SetName("mark");
  mark->AddClass("duel-round__mark");
  mark->SetPicking(ui::Picking::Ignore);
  ScreenElements::Marked(*mark, ReserveIcon, Color::White());
  button->Add(mark);
  // The connection goes to the caller's `ends`, whose owner must keep it no longer than what
  // `pressed` captures.
  ends += button->On<ui::ClickEvent>([pressed = std::move(pressed)] { pressed(); });
  layer.Add(button);
  return button;
}

ReserveView::ReserveView(ui::Element& root, DuelPresenter* board, const BoardOverlays& overlays,
                         const Declarations& declarations, ReserveNeeds& needs)
    : root_(root), board_(board), overlays_(overlays), declarations_(declarations), needs_(needs) {}

const ui::Ref<ui::Button>& ReserveView::Near() const { return declarations_.ReserveView(); }

// The result may refer to no button: the far one is not made before the first active pass of a
// replay, and the near one comes from the declarations.
const ui::Ref<ui::Button>& ReserveView::ReserveViewOf(wire::PlayerId owner) const {
  // The far button exists only in replays; elsewhere the other seat has no button.
  if (board_ && board_->HasView() && owner != board_->Viewer()) return far_;
  return Near();
}

std::vector<CardEntity*> ReserveView::ReserveCards(wire::PlayerId owner) const {
  const CardZoneGroup* group = board_ ? board_->Group(owner, ZoneKind::Reserve) : nullptr;
  return group ? group->Cards() : std::vector<CardEntity*>{};
}

Rect ReserveView::Resting(const CardEntity& card, const CardZone& zone,
                          const Projection& projection) const {
  // A card in a row is measured as if it lay in its place, so one that is out of it for the moment
  // does not push the button about.
  if (board_ && RestsInARow(zone)) return projection.Seen(card, board_->RestingFrame(zone));
  return projection.Seen(card);
}

const Rect* ReserveView::Sight::RestOf(const CardEntity& card) const {
  // The pointer leads into `Reserves`, so it holds only until that list changes. A card not listed
  // gives null, and `Band` then measures it itself.
  for (const auto& [rested, at] : Reserves)
    if (rested == &card) return &at;
  return nullptr;
}

std::optional<Rect> ReserveView::ReserveBand(wire::PlayerId owner, const Rect& whole) const {
  // Without a sight each card is measured afresh, so this works outside a placement pass.
  return Band(owner, Projection(overlays_.Eye(), whole), nullptr);
}

std::optional<Rect> ReserveView::Band(wire::PlayerId owner, const Projection& projection,
                                      const Sight* seen) const {
  if (!board_) return std::nullopt;
  const CardZoneGroup* group = board_->Group(owner, ZoneKind::Reserve);
  if (!group) return std::nullopt;
  // Starts from the footprint of the whole row, not from the cards, so the band does not shrink as
  // cards leave. Cards reaching beyond the row widen it.
  Rect band = Footprint(projection, group->GroupObject().LocalToWorld(),
                        board_->ReserveRow().AvailableWidth() / 2, board_->CardHeight() / 2);
  for (const auto& zone : group->Members()) {
    if (!zone) continue;
    for (const auto& card : zone->Cards()) {
      if (!card || !card->Owner().IsActive()) continue;
      const Rect* known = seen ? seen->RestOf(*card) : nullptr;
      band = Projection::Joined(band, known ? *known : Resting(*card, *zone, projection));
    }
  }
  return band;
}

const ui::Ref<>& ReserveView::Plate(std::size_t which) const {
  static constexpr std::array<std::string_view, 4> kNames{"far-block", "near-block", "far-statuses",
                                                          "near-statuses"};
  ui::Ref<>& kept = plates_[which];
  // Looked up again when the kept element is no longer beneath the root, as after a rebuild. A
  // plate that is not found stays empty and is searched for on the next call.
  if (!kept || !root_.Contains(*kept)) kept = root_.Find(kNames[which]);
  return kept;
}

void ReserveView::Obstacles(const Projection& projection, Sight& seen) const {
  std::vector<Rect>& taken = seen.Taken;
  // Settles the styles before the places of plates, icons and buttons are read below.
  if (ui::Panel* panel = root_.Panel()) panel->ResolveStyles();
  if (board_) {
    for (const auto& zone : board_->Zones()) {
      if (!zone || !zone->HasAddress() || zone->Address().Kind() == ZoneKind::Hand) continue;
      const bool reserve = zone->Address().Kind() == ZoneKind::Reserve;
      const bool resting = RestsInARow(*zone);
      const Mat4 frame = resting ? board_->RestingFrame(*zone) : zone->Owner().LocalToWorld();
      // The zone's own place is taken even when it holds no card, so a button does not settle on
      // an empty zone.
      taken.push_back(
          Footprint(projection, frame, board_->CardWidth() / 2, board_->CardHeight() / 2));
      // As `Resting`, with the zone's resting frame worked out once for all its cards.
      for (const auto& card : zone->Cards()) {
        if (!card || !card->Owner().IsActive()) continue;
        taken.push_back(resting ? projection.Seen(*card, frame) : projection.Seen(*card));
        // Keeps the rectangle just measured for `Band`, which would otherwise project the same
        // reserve cards a second time.
        if (reserve) seen.Reserves.emplace_back(card.Get(), taken.back());
      }
    }
  }
  for (std::size_t plate = 0; plate < plates_.size(); ++plate)
    if (const ui::Ref<>& element = Plate(plate))
      if (const auto shown = ScreenElements::Showing(*element)) taken.push_back(*shown);
  if (const ui::Ref<>& block = declarations_.TouchTurnBlock())
    if (const auto shown = ScreenElements::Showing(*block)) taken.push_back(*shown);
  ui::Element& layer = declarations_.Layer();
  for (const auto& icon : declarations_.DeclareIcons()) {
    // Reads the position written on the icon rather than its layout, so an icon moved since the
    // last layout counts where it is going. The size falls back to `kIconSide` while there is no
    // layout.
    const Vec2 at = layer.ToWorld({icon->Style().Get(ui::style::Left).value_or(0).Value,
                                   icon->Style().Get(ui::style::Top).value_or(0).Value});
    const float side = Sized(icon->Layout().Width) ? icon->Layout().Width : Declarations::kIconSide;
    taken.push_back({at.x, at.y, side, side});
  }
  if (const ui::Ref<>& chooser = declarations_.DeclareChooser();
      chooser && chooser->Style().Get(ui::style::Display) == ui::Display::Flex)
    taken.push_back(chooser->WorldRect());
  for (const Rect& more : needs_.MoreObstacles()) taken.push_back(more);
}

Vec2 ReserveView::ButtonSize(const ui::Button& button) const {
  // The layout counts only while the button is displayed; a hidden one is judged by the fixed
  // size, 66 for touch or 44 otherwise.
  const Rect& laid = button.Layout();
  if (button.Style().Get(ui::style::Display) == ui::Display::Flex && Sized(laid.Width) &&
      Sized(laid.Height))
    return laid.Size();
  return needs_.Touch() ? kTouchButton : kDeskButton;
}

std::array<Vec2, 6> ReserveView::Beside(const Rect& band, Vec2 size, const Rect& whole) {
  const Vec2 centre = band.Center();
  const Vec2 middle = whole.Center();
  // `lower` and `right` tell which screen edges the band is nearer to; the out values lie on that
  // side of it and the in values towards the middle. A band centred exactly counts as lower and
  // right.
  const bool lower = centre.y >= middle.y;
  const bool right = centre.x >= middle.x;
  const float top = band.Y, bottom = band.Y + band.Height;
  const float left = band.X, rightEdge = band.X + band.Width;
  const float cx = centre.x - size.x / 2;
  const float cy = centre.y - size.y / 2;
  const float outY = lower ? bottom + kGap : top - kGap - size.y;
  const float inY = lower ? top - kGap - size.y : bottom + kGap;
  const float outX = right ? rightEdge + kGap : left - kGap - size.x;
  const float inX = right ? left - kGap - size.x : rightEdge + kGap;
  // The order is the order of preference. A tall or square band is tried at its outer side first,
  // a wide one above or below. On a 1000 by 600 screen, a band at 300, 500 of 400 by 80 and a
  // button of 44 give x 478, then 656, then 300, each `kGap` below the band; then the right side,
  // the left side and last the spot above.
  if (band.Height >= band.Width)
    return {Vec2{outX, cy},
            Vec2{outX, lower ? bottom - size.y : top},
            Vec2{outX, lower ? top : bottom - size.y},
            Vec2{cx, outY},
            Vec2{cx, inY},
            Vec2{inX, cy}};
  return {Vec2{cx, outY},
          Vec2{right ? rightEdge - size.x : left, outY},
          Vec2{right ? left : rightEdge - size.x, outY},
          Vec2{outX, cy},
          Vec2{inX, cy},
          Vec2{cx, inY}};
}

Rect ReserveView::Around(const Rect& place) {
  return {place.X - kClearance, place.Y - kClearance, place.Width + 2 * kClearance,
          place.Height + 2 * kClearance};
}

bool ReserveView::Unblocked(const Rect& place, const Rect& safe, const std::vector<Rect>& taken) {
  // The button itself must fit inside the safe area, while the clearance around it may reach past
  // the edge.
  if (place.X < safe.X || place.Y < safe.Y || place.X + place.Width > safe.X + safe.Width ||
      place.Y + place.Height > safe.Y + safe.Height)
    return false;
  const Rect around = Around(place);
  return std::none_of(taken.begin(), taken.end(),
                      [&](const Rect& other) { return Overlap(around, other); });
}

// A button still stands where the last pass put it; without this exception it would block its own
// spot and be driven off it.
bool ReserveView::OfAReserveButton(const ui::Element& element) const {
  return (Near() && Near()->Contains(element)) || (far_ && far_->Contains(element));
}

bool ReserveView::Unpicked(const Rect& place) const {
  ui::Panel* panel = root_.Panel();
  // Without a panel there is nothing to pick, so the spot passes.
  if (!panel) return true;
  const Rect around = Around(place);
  constexpr int kSide = 7;
  std::array<Vec2, kSide * kSide> points;
  // Dividing by `kSide - 1` takes the steps from 0 to 6 sixths, which puts points on all four
  // edges of the widened place.
  for (int i = 0; i < kSide; ++i)
    for (int j = 0; j < kSide; ++j)
      points[static_cast<std::size_t>(i * kSide + j)] = {
          around.X + around.Width * static_cast<float>(i) / (kSide - 1),
          around.Y + around.Height * static_cast<float>(j) / (kSide - 1)};
  // All 49 in one walk of the overlay: picking them one by one walked it 49 times a spot.
  std::array<ui::Ref<>, kSide * kSide> picked;
  panel->Input().PickEach(points, picked);
  return std::ranges::none_of(picked, [&](const ui::Ref<>& element) {
    return element && !OfAReserveButton(*element) && !needs_.OfTheTransport(*element);
  });
}

std::optional<Rect> ReserveView::RoomBeside(const std::vector<Rect>& taken, const Rect& band,
                                            Vec2 size, const Rect& whole) const {
  const Rect world = root_.WorldRect();
  const ui::ComputedStyle& style = root_.ResolvedNow();
  // The borders carry the insets and `kGap` is kept inside them: 1000 wide with borders of 30 on
  // both sides leaves 940 less two gaps.
  const Rect safe{world.X + style.BorderLeftWidth + kGap, world.Y + style.BorderTopWidth + kGap,
                  world.Width - style.BorderLeftWidth - style.BorderRightWidth - 2 * kGap,
                  world.Height - style.BorderTopWidth - style.BorderBottomWidth - 2 * kGap};
  for (const Vec2 corner : Beside(band, size, whole)) {
    const Rect place{corner.x, corner.y, size.x, size.y};
    // The rectangle test comes first because it is cheap; the overlay is walked only for spots
    // that pass it.
    if (Unblocked(place, safe, taken) && Unpicked(place)) return place;
  }
  return std::nullopt;
}

std::optional<Rect> ReserveView::Placed(ui::Button& button, std::optional<wire::PlayerId> owner,
                                        const Sight* seen, const Projection& projection) {
  std::optional<Rect> band;
  // An owner without cards gets no band and so no spot, which hides the button below.
  if (owner && !ReserveCards(*owner).empty()) band = Band(*owner, projection, seen);
  std::optional<Rect> spot;
  if (band && seen) spot = RoomBeside(seen->Taken, *band, ButtonSize(button), projection.Whole());
  const std::optional<wire::PlayerId> shown = needs_.ViewingReserve();
  // Set before the early return, so a hidden button has the right look when it comes back. Without
  // an owner, any open reserve marks it.
  button.SetClass("duel-reserve-view--open", shown && (!owner || *shown == *owner));
  if (!spot) {
    if (button.IsShown()) button.SetShown(false);
    return std::nullopt;
  }
  ui::Element& layer = declarations_.Layer();
  // The spot is in the root's world units, while Left and Top count within the layer.
  const Vec2 p = layer.ToLocal(spot->Min());
  const bool showing = button.Style().Get(ui::style::Display) == ui::Display::Flex;
  const Vec2 q{button.Style().Get(ui::style::Left).value_or(0).Value,
               button.Style().Get(ui::style::Top).value_or(0).Value};
  if (showing) {
    const Vec2 moved = p - q;
    // Compares squared lengths, so a shift under 0.00001 units is no move and leaves the
    // remembered spot as it is.
    if (glm::dot(moved, moved) >= 1e-10f) {
      const auto behind = leftBehind_.find(&button);
      // A button that would step back by less than a unit to where it just was stays put, so it
      // does not flicker between two spots.
      if (behind != leftBehind_.end() && std::abs(moved.x) < 1 && std::abs(moved.y) < 1 &&
          glm::dot(p - behind->second, p - behind->second) < 1e-10f) {
        // Example: the button went from 100.4 to 100 and is now offered 100.4 again, so it stays
        // at 100. The place returned is the one it keeps, since the far button has to avoid that
        // and not the spot offered.
        const Vec2 world = layer.ToWorld(q);
        return Rect{world.x, world.y, spot->Width, spot->Height};
      }
      leftBehind_[&button] = q;
    }
  } else {
    // A button coming out of hiding has no former spot to swing back to, so an old entry must not
    // hold it.
    leftBehind_.erase(&button);
  }
  button.Style().Set(ui::style::Left, ui::Length(p.x));
  button.Style().Set(ui::style::Top, ui::Length(p.y));
  // Shown after its position is written, so it does not appear at its old place first.
  if (!showing) button.SetShown(true);
  return spot;
}

void ReserveView::PlaceReserveView() {
  const ui::Ref<ui::Button>& near = Near();
  // Without the near button the pass ends here, for the far one as well.
  if (!near) return;
  const Projection projection = overlays_.Projecting();
  const bool active =
      projection.Projecting() && board_ && board_->HasView() && !needs_.InspectOpen();
  Sight seen;
  std::optional<Rect> nearSpot;
  if (active) {
    // Made once and then kept. Its handler asks for the viewer when pressed, so it follows a
    // change of seat.
    if (board_->Replaying() && !far_)
      far_ = ReserveButton(
          declarations_.Layer(), FarName,
          [this] { needs_.ViewReserve(wire::Other(board_->Viewer())); }, connections_);
    Obstacles(projection, seen);
    nearSpot = Placed(*near, board_->Viewer(), &seen, projection);
  } else {
    // With neither owner nor sight `Placed` finds no spot, so this call hides the button and still
    // updates its open class.
    Placed(*near, std::nullopt, nullptr, projection);
  }
  if (far_) {
    // The near button is placed first and its spot becomes an obstacle, which keeps the far one
    // from landing on it.
    if (nearSpot) seen.Taken.push_back(*nearSpot);
    // After a replay the far button stays in the layer and is merely hidden, by the same call
    // without an owner.
    const bool farActive = active && board_->Replaying();
    Placed(*far_, farActive ? std::optional(wire::Other(board_->Viewer())) : std::nullopt,
           farActive ? &seen : nullptr, projection);
  }
}

}  // namespace quennath::presentation
