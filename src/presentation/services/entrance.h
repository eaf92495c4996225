#pragma once

#include <sigc++/connection.h>

#include "core/signal.h"
#include "platform/math/geometry.h"
#include "platform/ui/element.h"

namespace quennath::presentation {

/// Shows and hides one panel of the duel overlay: the holder is displayed and the panel fades in
/// while it slides from an offset, and on the way out it fades and slides back before the holder is
/// hidden. While it leaves, presses on the holder reach nothing beneath it, so that a closing panel
/// cannot be used. The duel screen has one for its dock, pile viewer, inspect overlay and log.
///
/// Main thread; owned by whoever made it, which must outlive neither element's handlers: it takes
/// them off again when it goes. Time is the real time since start-up, in seconds.
class Entrance {
 public:
  /// The longest step one tick takes, so that a long pause does not skip the motion.
  static constexpr double LongestStep = 1.0 / 15;

  /// `from` is the offset, in panel units, that the panel slides in from. Throws `ArgumentError`
  /// for a missing holder or panel.
  Entrance(ui::Ref<> shownBy, ui::Ref<> panel, Vec2 from, double enteringSeconds,
           double leavingSeconds);
  Entrance(const Entrance&) = delete;
  Entrance& operator=(const Entrance&) = delete;
  ~Entrance();

  /// Asks for the panel to come in or to go. Shown before the first tick, it is in at once; hidden
  /// then, or before it has come in at all, it goes at once.
  void Set(bool shown);
  /// Moves the motion on to `now`. The first tick only starts the clock.
  void Tick(double now);

  bool Shown() const { return wanted_; }
  /// Not wanted, and still on the screen.
  bool Leaving() const { return !wanted_ && drawn_; }
  /// 0 hidden, 1 in.
  double Progress() const { return progress_; }

  /// Once the holder has been hidden.
  Signal<> Gone;

 private:
  void Pose();
  void Rest();
  void Down();

  ui::Ref<> holder_;
  ui::Ref<> moving_;
  Vec2 away_;
  double inSeconds_;
  double outSeconds_;
  bool clocked_ = false;
  double last_ = 0;
  double progress_ = 0;
  bool wanted_ = false;
  bool drawn_ = false;
  sigc::connection downs_;
  sigc::connection ups_;
  sigc::connection clicks_;
};

}  // namespace quennath::presentation
