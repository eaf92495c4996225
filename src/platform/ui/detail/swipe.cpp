/*
 * Follows one finger from press to lift, scrolls the view with it and lets the content glide on at
 * the finger's last speed. A press only remembers the finger; once it has moved far enough along
 * an axis that can scroll, the viewport captures the pointer, and that capture is what marks a
 * swipe as under way.
 */
#include "platform/ui/detail/swipe.h"

#include <cmath>
#include <utility>

#include "core/process_state.h"
#include "platform/math/interpolation.h"
#include "platform/ui/detail/pointers.h"
#include "platform/ui/panel.h"
#include "platform/ui/scroll_view.h"

namespace quennath::ui::detail {
namespace {

/// The speed at the lift is that of this last stretch of the swipe.
constexpr Seconds kSpeedWindow{0.1};
/// Per second.
constexpr float kFriction = 3;
/// In units a second.
constexpr float kSlowestGlide = 30;

}  // namespace

Swipe::Swipe(ScrollView& view) : view_(view) {
  Element& viewport = view.Viewport();
  // Trickling down, the press reaches the viewport before its children, so one that stops a glide
  // can be consumed in time.
  viewport_ += viewport.On<PointerDownEvent>([this](PointerDownEvent& press) { Press(press); },
                                             Phase::Trickle);
  // On the way up, so that the innermost view, or a child that drags, is asked first.
  viewport_ += viewport.On<PointerMoveEvent>([this](PointerMoveEvent& move) { Move(move); });
  viewport_ += viewport.On<PointerUpEvent>([this](PointerUpEvent& lift) { Lift(lift); });
}

void Swipe::Press(PointerDownEvent& press) {
  // While one finger scrolls, further touches are ignored.
  if (!press.IsTouch() || (finger_ && view_.Viewport().HasCapture(*finger_))) return;
  finger_ = press.Id;
  last_ = press.Position;
  recent_.clear();
  Note(press.Position);
  if (!glide_.IsRunning()) return;

  // A touch that stops a glide is not meant for whatever happened to be passing.
  StopGliding();
  press.Consume();
  TakeFinger();
}

void Swipe::Move(PointerMoveEvent& move) {
  if (move.Id != finger_) return;
  if (!view_.Viewport().HasCapture(move.Id)) {
    if (!Begins(move.Position)) return;
    TakeFinger();
  }
  move.Stop();
  Note(move.Position);
  const Element& viewport = view_.Viewport();
  // `last_` is still the press position on the first scrolling move, so the content catches up
  // with the distance that the finger needed to begin.
  const Vec2 from = viewport.ToLocal(std::exchange(last_, move.Position));
  view_.SetOffset(view_.Offset() + from - viewport.ToLocal(move.Position));
}

void Swipe::Lift(PointerUpEvent& lift) {
  if (lift.Id != finger_) return;
  finger_.reset();
  if (!view_.Viewport().HasCapture(lift.Id)) return;
  Note(lift.Position);
  // `Press` and the `Note` above have left samples, so `recent_` is not empty. Its span can be
  // zero, which must not become a divisor.
  const Seconds span = recent_.back().At - recent_.front().At;
  if (span > Seconds{0})
    Glide((recent_.front().Position - lift.Position) / static_cast<float>(span.count()));
}

bool Swipe::Begins(Vec2 position) {
  if (!view_.Panel() || !ProcessState::Get<Pointers>().IsPressing(*finger_, view_)) return false;
  const Vec2 moved = glm::abs(position - last_);
  if (glm::length(moved) * view_.Panel()->PixelsPerUnit() < TouchSlop()) return false;
  // The larger component picks the axis, a tie the vertical one. Without range there, the finger
  // is let go until its next press, even if it turns later.
  if (view_.Range()[moved.x > moved.y ? 0 : 1] > 0) return true;
  finger_.reset();
  return false;
}

void Swipe::TakeFinger() {
  const int finger = *finger_;
  ProcessState::Get<Pointers>().CancelPress(finger);
  view_.Viewport().CapturePointer(finger);
}

void Swipe::Note(Vec2 position) {
  recent_.push_back({Clock::Now(), position});
  while (recent_.back().At - recent_.front().At > kSpeedWindow) recent_.pop_front();
}

void Swipe::Glide(Vec2 velocity) {
  if (glm::length(velocity) < kSlowestGlide) return;
  glide_ = Every(view_, Seconds{0}, [this, velocity, last = Clock::Now()]() mutable {
    const Seconds now = Clock::Now();
    const auto passed = static_cast<float>((now - std::exchange(last, now)).count());
    const Vec2 lost = velocity * ShareClosed(kFriction, passed);
    // Offset gained is speed lost divided by friction: slowing from 300 to 30 units a second moves
    // the content 90 units, whatever the intervals between calls.
    const Vec2 wanted = view_.Offset() + lost / kFriction;
    const Vec2 reached = glm::clamp(wanted, Vec2{0}, view_.Range());
    // An axis that was clamped loses its speed; the other glides on.
    velocity = (velocity - lost) * Vec2(glm::equal(wanted, reached));
    if (glm::length(velocity) < kSlowestGlide) StopGliding();
    view_.MoveContent(reached);
  });
}

}  // namespace quennath::ui::detail
