/*
 * Slides the camera along its own line of sight to the nearest distance found at which the board's
 * points fit the usable part of the screen. `Keep` runs this only when something it depends on has
 * changed, and first puts the camera back where the scene had it. `Frame` then aims the picture at
 * the viewport's centre, gathers the points, brackets the distance by doubling steps and narrows
 * it by bisection. Last, the picture is lowered until the viewer's hand stands on the bottom edge.
 */
#include "presentation/table/touch_framing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/math/space.h"
#include "platform/scene/camera.h"
#include "platform/scene/object.h"
#include "presentation/board/card_zone.h"
#include "presentation/board/duel_presenter.h"

namespace quennath::presentation {
namespace {

/// Past this a search for a fitting distance gives up.
constexpr float kFarthest = 10000;
// Each round halves the span between a fitting and a failing distance; 32 of them shrink a span of
// 10000 to about 0.000002, finer than a float of that size can hold.
constexpr int kBisections = 32;

/// Every point lies beyond the near plane and inside the rectangle, seen from where the camera is.
bool AllInside(const scene::Camera& eye, const std::vector<Vec3>& points, Rect inside) {
  // The depth is tested as well, since a point behind the camera can still project into the
  // rectangle.
  const float nearest = eye.Settings.Near;
  return std::ranges::all_of(points, [&](Vec3 point) {
    const Vec3 seen = eye.WorldToViewport(point);
    return seen.z > nearest && inside.Contains({seen.x, seen.y});
  });
}

/// The four corners of a card in its own plane, the presenter's card size.
std::array<Vec3, 4> CardCorners(const DuelPresenter& board) {
  const float halfWide = board.CardWidth() / 2;
  const float halfHigh = board.CardHeight() / 2;
  return {Vec3{-halfWide, -halfHigh, 0}, Vec3{-halfWide, halfHigh, 0}, Vec3{halfWide, -halfHigh, 0},
          Vec3{halfWide, halfHigh, 0}};
}

void AddCorners(std::vector<Vec3>& points, const Mat4& card, const std::array<Vec3, 4>& corners) {
  for (const Vec3 corner : corners) points.push_back(TransformPoint(card, corner));
}

}  // namespace

// Returns true only when it framed anew. Without a camera or a board it does nothing and leaves
// the remembered state alone.
bool TouchFraming::Kept::Keep(scene::Camera* eye, DuelPresenter* board, Vec2 screenSize,
                              Rect safeArea, bool handsHeld) {
  if (!eye || !board) return false;
  const Vec2 moved = screenSize - screen_;
  if (framed_.Get() == eye && board_.Get() == board && drawings_ == board->Drawings() &&
      glm::dot(moved, moved) < 1e-10f && safe_ == safeArea && held_ == handsHeld)
    return false;
  // The scene's pose is read only when the camera is a new one, before framing moves it. Reading
  // it on later calls would take an already framed pose for the scene's own.
  if (framed_.Get() != eye) {
    framed_ = *eye;
    scenePose_ = eye->Owner().WorldPose();
  }
  board_ = *board;
  drawings_ = board->Drawings();
  screen_ = screenSize;
  safe_ = safeArea;
  held_ = handsHeld;
  // Each framing starts again from the scene's own placing, so that framings never add up.
  eye->Owner().SetWorldPose(scenePose_);
  // Pixels become fractions of the screen: on a 2000 pixel wide screen, a safe area from 100 with
  // width 1800 gives X 0.05 and width 0.9. A screen without size counts as wholly usable, which
  // avoids dividing by zero.
  const Rect viewport = screenSize.x > 0 && screenSize.y > 0
                            ? Rect{safeArea.X / screenSize.x, safeArea.Y / screenSize.y,
                                   safeArea.Width / screenSize.x, safeArea.Height / screenSize.y}
                            : Rect{0, 0, 1, 1};
  Frame(eye, board, viewport, handsHeld);
  return true;
}

// Returns how far the camera moved along its forward direction: positive for closer, negative for
// further back, 0 when there is nothing to frame.
float TouchFraming::Frame(scene::Camera* eye, const DuelPresenter* board, Rect viewport,
                          bool handsHeld) {
  if (!eye || !board) return 0;
  // Comes before the search, because the shift changes where every point lands in the viewport. It
  // also clears the lowering left by an earlier `Footed`.
  Centre(eye, viewport);
  const std::vector<Vec3> points = Points(*board, handsHeld);
  if (points.empty()) return 0;
  scene::Object& lens = eye->Owner();
  const Vec3 from = lens.Position();
  const Vec3 forward = lens.Forward();
  const Rect inside{viewport.X + Margin, viewport.Y + Margin, viewport.Width - 2 * Margin,
                    viewport.Height - 2 * Margin};
  // A twentieth of the distance to the points' mean, but at least 0.5; from 20 units away the
  // first step is 1.
  const float step = std::max(0.5f, 0.05f * glm::distance(from, Centre(points)));
  const auto fits = [&](float along) {
    // Trying a distance really moves the camera, so the chosen one has to be set again after the
    // search.
    lens.SetPosition(from + forward * along);
    return AllInside(*eye, points, inside);
  };

  // Offsets along the line of sight: `good` is the end where the points fit, `bad` the nearer end
  // where they do not.
  float good = 0;
  float bad = 0;
  if (fits(0)) {
    // It may come closer.
    bad = step;
    // With a step of 1 it tries 1, 2, 4 and so on; if 4 is the first to fail, the bisection starts
    // between 2 and 4.
    while (bad < kFarthest && fits(bad)) {
      good = bad;
      bad *= 2;
    }
  } else if (step >= kFarthest || fits(-step)) {
    good = -step;
    bad = 0;
  } else {
    // It must back away further.
    bad = -step;
    // Doubles backwards in the same way: if -4 fails and -8 fits, the answer lies between them. At
    // -10000 or beyond it stops without testing.
    while (true) {
      good = 2 * bad;
      if (good <= -kFarthest || fits(good)) break;
      bad = good;
    }
  }
  for (int round = 0; round < kBisections; ++round) {
    const float middle = (bad + good) / 2;
    if (fits(middle))
      good = middle;
    else
      bad = middle;
  }
  // The last distance tried may have been one that failed.
  lens.SetPosition(from + forward * good);
  Footed(*eye, *board, handsHeld);
  return good;
}

void TouchFraming::Centre(scene::Camera* eye, Rect viewport) {
  if (!eye) return;
  // Half the viewport is the unshifted centre, so a usable area centred at y 0.55 shifts the
  // picture by 0.05.
  eye->Settings.Shift = viewport.Center() - Vec2{0.5f};
}

std::vector<Vec3> TouchFraming::Points(const DuelPresenter& board, bool handsHeld) {
  std::vector<Vec3> points;
  const std::array<Vec3, 4> corners = CardCorners(board);
  // Without a view no hand is the viewer's own, so each hand zone counts by its middle alone.
  const auto viewers = [&board](std::optional<wire::PlayerId> owner) {
    return board.HasView() && owner == board.Viewer();
  };
  for (const auto& handle : board.Zones()) {
    const CardZone* zone = handle.Get();
    if (!zone || !zone->Owner().IsActive()) continue;
    const scene::Object& place = zone->Owner();
    const Vec3 at = place.Position();
    if (zone->HasAddress() && zone->Address().Kind() == ZoneKind::Hand) {
      // The player's own cards are framed whole, so that the footing can stand them on the bottom
      // edge where they can be read and tapped; a hand framed by its middle alone sinks half out
      // of the picture whenever it is what limits the camera. The other hand shows only backs.
      if (viewers(zone->Address().Owner()))
        AddCorners(points, place.LocalToWorld(), corners);
      else
        points.push_back(at);
      continue;
    }
    // Other zones count as flat rectangles along the world's x and z axes. A card width of 1 at
    // scale 2 gives a half width of 1 and a half depth of 1.4.
    const float half = board.CardWidth() * std::abs(place.WorldScale().x) * 0.5f;
    const float deep = half * 1.4f;
    for (const Vec2 corner : {Vec2{-1, -1}, Vec2{-1, 1}, Vec2{1, -1}, Vec2{1, 1}})
      points.push_back(at + Vec3{corner.x * half, 0, corner.y * deep});
  }
  // Keeps room for hands that have no active card yet, at the places their cards would take.
  if (handsHeld && board.HasView()) {
    for (const wire::PlayerId seat : {board.Viewer(), board.Opponent()}) {
      const CardZoneGroup* hand = board.Group(seat, ZoneKind::Hand);
      if (!hand || Holding(*hand)) continue;
      for (const Mat4& place : Held(board, *hand)) {
        if (seat == board.Viewer())
          AddCorners(points, place, corners);
        else
          points.emplace_back(place[3]);
      }
    }
  }
  return points;
}

Vec3 TouchFraming::Centre(const std::vector<Vec3>& points) {
  Vec3 sum{0};
  for (const Vec3 point : points) sum += point;
  // An empty list gives the origin instead of a division by zero.
  return points.empty() ? sum : sum / static_cast<float>(points.size());
}

void TouchFraming::Footed(scene::Camera& eye, const DuelPresenter& board, bool handsHeld) {
  if (!board.HasView()) return;
  const CardZoneGroup* hand = board.Group(board.Viewer(), ZoneKind::Hand);
  if (!hand) return;
  const std::array<Vec3, 4> corners = CardCorners(board);
  std::vector<Mat4> cards;
  for (const auto& zone : hand->Members()) {
    if (zone && zone->Owner().IsActive()) cards.push_back(zone->Owner().LocalToWorld());
  }
  if (cards.empty() && handsHeld) cards = Held(board, *hand);
  float lift = 0;
  for (const Mat4& card : cards) {
    float lowest = std::numeric_limits<float>::max();
    for (const Vec3 corner : corners)
      lowest = std::min(lowest, eye.WorldToViewport(TransformPoint(card, corner)).y);
    // Takes the highest of the cards' lowest corners: with bottoms at 0.05 and 0.08 the picture
    // drops by 0.08, so no card is left floating above the edge. Starting from 0 means that the
    // picture is never raised.
    lift = std::max(lift, lowest);
  }
  if (lift > 0) eye.Settings.Shift.y -= lift;
}

std::vector<Mat4> TouchFraming::Held(const DuelPresenter& board, const CardZoneGroup& hand) {
  // A hand without an owner, or a board without a view, is laid out as on the near side.
  const bool across = hand.Owner() && board.HasView() && *hand.Owner() != board.Viewer();
  const Mat4& group = hand.GroupObject().LocalToWorld();
  std::vector<Mat4> places;
  for (int place = 0; place < HeldHandCards; ++place) {
    const Pose pose = board.PlaceOf(ZoneKind::Hand, place, HeldHandCards, true, across);
    // The presenter's place is taken as relative to the hand's group, whose matrix carries it into
    // the world.
    places.push_back(group * pose.Matrix());
  }
  return places;
}

// Empty handles and inactive cards do not count, so a hand can have members and still not be
// holding.
bool TouchFraming::Holding(const CardZoneGroup& hand) {
  return std::ranges::any_of(hand.Members(),
                             [](const auto& zone) { return zone && zone->Owner().IsActive(); });
}

}  // namespace quennath::presentation
