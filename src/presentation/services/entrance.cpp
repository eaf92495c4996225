/*
 * Fades and slides a panel in and out, with `Set` giving the wish and `Tick` the time. `progress_`
 * runs from 0 (away) to 1 (at rest), `wanted_` says which way it heads, and `drawn_` whether the
 * holder is up. A leaving panel keeps its holder up until `progress_` reaches 0; `Down` then hides
 * it and emits `Gone`.
 */
#include "presentation/services/entrance.h"

#include <algorithm>
#include <utility>

#include "core/errors.h"
#include "platform/ui/events.h"
#include "platform/ui/style_properties.h"

namespace quennath::presentation {

Entrance::Entrance(ui::Ref<> shownBy, ui::Ref<> panel, Vec2 from, double enteringSeconds,
                   double leavingSeconds)
    : holder_(std::move(shownBy)),
      moving_(std::move(panel)),
      away_(from),
      inSeconds_(enteringSeconds),
      outSeconds_(leavingSeconds) {
  if (!holder_) throw ArgumentError("shownBy", "An entrance needs the element it shows and hides.");
  if (!moving_) throw ArgumentError("panel", "An entrance needs the panel that it moves.");
  // Heard on the way down, before anything inside the holder, and before the holder's own later
  // handlers: a press on a closing panel reaches nothing, nor does the focus follow it there.
  const auto swallow = [this](ui::Event& event) {
    if (!Leaving()) return;
    event.StopImmediately();
    event.PreventDefault();
  };
  downs_ = holder_->On<ui::PointerDownEvent>(swallow, ui::Phase::Trickle);
  ups_ = holder_->On<ui::PointerUpEvent>(swallow, ui::Phase::Trickle);
  clicks_ = holder_->On<ui::ClickEvent>(swallow, ui::Phase::Trickle);
}

Entrance::~Entrance() {
  // The handlers capture `this`, and the holder may outlive this object, so they must be cut here.
  downs_.disconnect();
  ups_.disconnect();
  clicks_.disconnect();
}

void Entrance::Set(bool shown) {
  if (shown) {
    wanted_ = true;
    drawn_ = true;
    holder_->SetShown(true);
    // Before the first tick there is no time to animate with, so the panel goes straight to rest.
    if (!clocked_) {
      progress_ = 1;
      Rest();
    } else {
      // Starts from the present `progress_`, so a panel called back halfway out returns from there
      // without a jump.
      Pose();
    }
    return;
  }
  wanted_ = false;
  if (!clocked_ || !drawn_ || progress_ <= 0) {
    Down();
    return;
  }
  Pose();
}

void Entrance::Tick(double now) {
  if (!clocked_) {
    clocked_ = true;
    last_ = now;
    return;
  }
  // A clock that steps back counts as no time, and a long stall as `LongestStep` at most.
  const double step = std::min(std::max(now - last_, 0.0), LongestStep);
  last_ = now;
  if (wanted_) {
    if (progress_ >= 1) return;
    progress_ = inSeconds_ > 0 ? std::min(1.0, progress_ + step / inSeconds_) : 1;
    Pose();
  } else if (drawn_) {
    progress_ = outSeconds_ > 0 ? std::max(0.0, progress_ - step / outSeconds_) : 0;
    if (progress_ <= 0)
      Down();
    else
      Pose();
  }
}

void Entrance::Pose() {
  if (progress_ >= 1) {
    Rest();
    return;
  }
  const double left = 1 - progress_;
  // Cubic easing: at `progress_` 0.5, `e` is 0.125, so opacity is 0.875 and the panel sits an
  // eighth of `away_` from its place.
  const auto e = static_cast<float>(left * left * left);
  moving_->Style().Set(ui::style::Opacity, 1 - e);
  moving_->Style().Set(ui::style::Translate, ui::LengthPair{e * away_.x, e * away_.y});
}

void Entrance::Rest() { moving_->Style().Clear(ui::style::Opacity, ui::style::Translate); }

void Entrance::Down() {
  progress_ = 0;
  drawn_ = false;
  holder_->SetShown(false);
  Rest();
  // Emitted last, once the state is settled, so a listener can call `Set(true)` from it.
  Gone.emit();
}

}  // namespace quennath::presentation
