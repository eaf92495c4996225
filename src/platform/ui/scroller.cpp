/*
 * Turns an offset into the place of a thumb, and a pointer's place back into an offset. `Show`
 * stores what the scroll view reports and `Arrange` draws it, while dragging only emits the wanted
 * offset. The thumb thus moves once the owner answers with `Show`.
 */
#include "platform/ui/scroller.h"

#include <algorithm>

#include "platform/ui/detail/parts.h"

namespace quennath::ui {
namespace {

constexpr float kShortestThumb = 28;

}  // namespace

Scroller::Scroller(Axis axis) : axis_(static_cast<int>(axis)) {
  AddClass(axis == Axis::Vertical ? "scroller--vertical" : "scroller--horizontal");
  thumb_ = detail::MakePart(*this, "scroller__thumb");
  On<GeometryEvent>([this] { Arrange(); });
  On<PointerDownEvent>([this](PointerDownEvent& press) { Grab(press); });
  On<PointerMoveEvent>([this](PointerMoveEvent& move) {
    if (HasCapture(move.Id)) DragTo(move.LocalPosition()[axis_]);
  });
  // Using the bar is no click on whatever holds the view.
  On<ClickEvent>([](ClickEvent& click) { click.Consume(); });
  Arrange();
}

void Scroller::SetVisibility(ScrollerVisibility visibility) {
  visibility_ = visibility;
  Arrange();
}

void Scroller::Show(float offset, float range, float seen) {
  offset_ = offset;
  range_ = range;
  seen_ = seen;
  Arrange();
}

void Scroller::Arrange() {
  using enum ScrollerVisibility;
  // Comes before the check for area, since a hidden bar has to be shown before it can get a
  // layout; the geometry event then arranges the thumb.
  SetShown(visibility_ == Always || (visibility_ == WhenNeeded && range_ > 0));
  if (!Layout().HasArea()) return;
  const bool vertical = axis_ == static_cast<int>(Axis::Vertical);
  thumb_->Style().Set(vertical ? style::Height : style::Width, ThumbLength());
  thumb_->Style().Set(style::Translate,
                      vertical ? LengthPair{0, ThumbStart()} : LengthPair{ThumbStart(), 0});
}

void Scroller::Grab(PointerDownEvent& press) {
  if (!press.IsPrimary()) return;
  // The focus stays where it is.
  press.Consume();
  CapturePointer(press.Id);
  const float place = press.LocalPosition()[axis_];
  grip_ = place - ThumbStart();
  if (grip_ >= 0 && grip_ <= ThumbLength()) return;
  // A press beside the thumb takes it by its middle. With a track of 200, a thumb of 50 and a
  // range of 450, a press at 120 asks for (120 - 25) / 150 * 450 = 285.
  grip_ = ThumbLength() / 2;
  DragTo(place);
}

void Scroller::DragTo(float place) {
  // The result may lie below 0 or above the range; the scroll view clamps it. Without travel there
  // is nothing to divide by.
  if (Travel() > 0) dragged_.emit((place - grip_) / Travel() * range_);
}

float Scroller::ThumbLength() const {
  const float track = Layout().Size()[axis_];
  if (range_ <= 0) return track;
  // The track's length is applied last, so on a track shorter than `kShortestThumb` the thumb
  // fills it.
  return std::min(track, std::max(kShortestThumb, track * seen_ / (seen_ + range_)));
}

float Scroller::Travel() const { return Layout().Size()[axis_] - ThumbLength(); }

float Scroller::ThumbStart() const { return range_ > 0 ? Travel() * offset_ / range_ : 0; }

}  // namespace quennath::ui
