#pragma once

#include <deque>
#include <optional>

#include "core/clock.h"
#include "core/signal.h"
#include "platform/ui/events.h"
#include "platform/ui/scheduler.h"

namespace quennath::ui {
class ScrollView;
}

namespace quennath::ui::detail {

/// Scrolls a view under a finger, and lets it glide on after the finger lifts. Owned by the view.
class Swipe {
 public:
  explicit Swipe(ScrollView& view);
  Swipe(const Swipe&) = delete;
  Swipe& operator=(const Swipe&) = delete;

  void StopGliding() { glide_.Pause(); }

 private:
  struct Sample {
    Seconds At;
    Vec2 Position;
  };

  void Press(PointerDownEvent& press);
  void Move(PointerMoveEvent& move);
  void Lift(PointerUpEvent& lift);
  /// Whether the finger, having come to `position`, has begun to scroll this view.
  bool Begins(Vec2 position);
  void TakeFinger();
  void Note(Vec2 position);
  void Glide(Vec2 velocity);

  ScrollView& view_;
  std::optional<int> finger_;
  Vec2 last_{0};
  std::deque<Sample> recent_;
  Timer glide_;
  Connections viewport_;
};

}  // namespace quennath::ui::detail
