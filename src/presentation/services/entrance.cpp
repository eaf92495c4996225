#include "presentation/services/entrance.h"

#include <algorithm>
#include <utility>

#include "core/errors.h"
#include "platform/ui/events.h"

namespace quennath::presentation {
namespace {

constexpr double kLongestStep = 1.0 / 15;

}  // namespace

Entrance::Entrance(ui::Ref<> holder, ui::Ref<> panel, Vec2 away, double enteringSeconds,
                   double leavingSeconds)
    : holder_(std::move(holder)),
      panel_(std::move(panel)),
      away_(away),
      inSeconds_(enteringSeconds),
      outSeconds_(leavingSeconds) {
  if (!holder_) throw ArgumentError("shownBy", "An entrance needs the element it shows");
  if (!panel_) throw ArgumentError("panel", "An entrance needs the panel it moves");
  // A panel on its way out takes no press: what it showed is no longer on offer.
  const auto refuse = [this](ui::Event& event) {
    if (Leaving()) event.Stop();
  };
  holder_->On<ui::PointerDownEvent>(refuse, ui::Phase::Trickle);
  holder_->On<ui::PointerUpEvent>(refuse, ui::Phase::Trickle);
  holder_->On<ui::ClickEvent>(refuse, ui::Phase::Trickle);
}

void Entrance::Set(bool shown) {
  if (shown) {
    wanted_ = true;
    drawn_ = true;
    holder_->SetShown(true);
    if (!clocked_) {
      progress_ = 1;
      Rest();
    }
    return;
  }
  wanted_ = false;
  if (!clocked_ || !drawn_ || progress_ <= 0)
    Down();
  else
    Pose();
}

void Entrance::Tick(double now) {
  if (!clocked_) {
    clocked_ = true;
    last_ = now;
    return;
  }
  const double step = std::min(std::max(now - last_, 0.0), kLongestStep);
  last_ = now;
  if (wanted_) {
    if (progress_ >= 1) return;
    progress_ = std::min(1.0, progress_ + step / inSeconds_);
    Pose();
  } else if (drawn_) {
    progress_ = std::max(0.0, progress_ - step / outSeconds_);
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
  const double rest = 1 - progress_;
  const auto eased = static_cast<float>(rest * rest * rest);
  panel_->Style().Set(ui::style::Opacity, 1 - eased);
  panel_->Style().Set(ui::style::Translate,
                      ui::LengthPair{ui::Length(eased * away_.x), ui::Length(eased * away_.y)});
}

void Entrance::Rest() { panel_->Style().Clear(ui::style::Opacity, ui::style::Translate); }

void Entrance::Down() {
  progress_ = 0;
  drawn_ = false;
  holder_->SetShown(false);
  Rest();
  Gone.emit();
}

}  // namespace quennath::presentation
