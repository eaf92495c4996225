#pragma once

#include "core/signal.h"
#include "platform/math/geometry.h"
#include "platform/ui/element.h"

namespace quennath::presentation {

/// Shows and hides one overlay panel with a short eased slide: `holder` is shown or hidden, and
/// `panel` within it fades and slides in from `away`, or back out before the holder goes. While a
/// panel leaves, presses on it reach nothing. Main thread; owned by the overlay that holds it.
class Entrance {
 public:
  /// Throws `ArgumentError` for a missing holder or panel.
  Entrance(ui::Ref<> holder, ui::Ref<> panel, Vec2 away, double enteringSeconds,
           double leavingSeconds);
  Entrance(const Entrance&) = delete;
  Entrance& operator=(const Entrance&) = delete;

  /// Before the first tick, showing is at once; so is hiding what is not drawn or not yet in.
  void Set(bool shown);
  /// Moves on to `now`, seconds since start-up, by at most a fifteenth of a second a step, so a
  /// long pause does not skip the motion.
  void Tick(double now);

  bool Shown() const { return wanted_; }
  /// Not wanted, yet still drawn.
  bool Leaving() const { return !wanted_ && drawn_; }
  /// 0 hidden, 1 shown.
  double Progress() const { return progress_; }

  /// The holder has been hidden.
  Signal<> Gone;

 private:
  void Pose();
  void Rest();
  void Down();

  ui::Ref<> holder_;
  ui::Ref<> panel_;
  Vec2 away_;
  double inSeconds_;
  double outSeconds_;
  bool clocked_ = false;
  double last_ = 0;
  double progress_ = 0;
  bool wanted_ = false;
  bool drawn_ = false;
};

}  // namespace quennath::presentation
