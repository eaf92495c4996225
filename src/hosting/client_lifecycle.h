#pragma once

#include <functional>
#include <optional>

#include "core/clock.h"
#include "core/signal.h"
#include "platform/scene/component.h"

namespace quennath::hosting {

/// The application's own object, kept across scene loads: it tells the frame pacing whether the
/// window is focused, unfocused or hidden, and when the application comes back from a pause it
/// hands the pause's length to the kept links' resume rule. Main thread; owned by its object in
/// the lasting scene.
///
/// A pause is what the application reports (a phone sent to the background), or a gap of at least
/// `ClockGap` in the wall clock between two frames, which is how a desktop that slept shows it.
class ClientLifecycle final : public scene::Component {
 public:
  /// Longer than any frame the program means to take, and well short of the server's silence
  /// limit, so that a machine that slept is noticed before its links are given up on.
  static constexpr Seconds ClockGap{5};

  /// The start-up hook that runs before the first scene loads.
  static void AtStartup();
  /// Makes the object "client lifecycle" in the lasting scene and gives its component.
  static ClientLifecycle* Install();

  /// Given the time between pause and resume; the kept links' resume rule unless replaced.
  std::function<void(Seconds)> Resumed;

  ClientLifecycle();

 protected:
  void OnWake() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void FocusChanged(bool hasFocus);
  void Paused(bool pausing);
  void TellThePacing();
  /// Treats the time since `pausedAt_` as a pause that has just ended.
  void Resume();
  void NoticeAGapInTheClock();

  bool focused_ = true;
  std::optional<UtcTime> pausedAt_;
  std::optional<UtcTime> lastFrame_;
  Connections connections_;
};

}  // namespace quennath::hosting
