#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "platform/host/device.h"

namespace quennath::hosting {

/// How the window stands, as the frame pacing sees it.
enum class WindowState : std::int32_t {
  Focused = 0,
  Unfocused = 1,
  /// Minimised or fully covered.
  Hidden = 2,
};

/// A frame rate, a vertical-sync count and how many frames pass for each one drawn.
struct Pace {
  int TargetFrameRate = 0;
  int VSyncCount = 0;
  /// 1 draws every frame, n every n-th.
  int RenderFrameInterval = 1;

  bool operator==(const Pace&) const = default;
  /// "10 fps, vSync 0, every 10 frame(s) drawn".
  std::string Text() const;
  friend std::ostream& operator<<(std::ostream& out, const Pace& pace) {
    return out << pace.Text();
  }
};

/// Chooses the frame loop's pace from the settings and the window's state, and slows a desktop
/// window down while it is in the background. Main thread; its state lives in the process state.
///
/// Nothing reaches the frame loop until the settings have pushed a pace once, so a window state
/// reported early only waits for them.
class BackgroundPacing {
 public:
  /// Says whether the window is hidden. Optional; one that throws is dropped for the rest of the
  /// run.
  using HiddenHook = std::function<bool()>;

  static constexpr int BackgroundFrameRate = 10;
  static constexpr int HiddenRenderFrameInterval = 10;

  struct State {
    /// The settings have pushed a foreground pace at least once.
    bool Pushed = false;
    int FrameRate = 0;
    int VSyncCount = 0;
    /// The settings ask for the frame rate to be limited in the background.
    bool Limit = false;
    host::Platform Platform = host::Platform::Linux;
    WindowState Window = WindowState::Focused;
    Pace Applied;
  };

  /// The state and the hook, as `Save` found them.
  struct Snapshot {
    State Saved;
    HiddenHook Hook;
  };

  /// The pacing rule, without side effects.
  static Pace For(int frameRate, int vSyncCount, bool limit, host::Platform platform,
                  WindowState window);

  /// The settings' pace, called whenever they are applied. Applies, even when nothing changed.
  static void Foreground(int frameRate, int vSyncCount, bool limit, host::Platform platform);
  /// A new window state; applied only once the settings have pushed.
  static void Report(WindowState window);

  static WindowState Window();
  /// None until the settings have pushed.
  static std::optional<Pace> Applied();

  static HiddenHook& HiddenWindow();
  /// The hook's answer; false without one, and false (dropping it) when it throws.
  static bool ReadHidden();

  static Snapshot Save();
  /// Puts a saved state and hook back without applying anything.
  static void Restore(Snapshot snapshot);
};

/// Brings the window to the front when a match is offered. Main thread.
class WindowAttention {
 public:
  /// Installed by a desktop host; optional, and dropped for the rest of the run once it throws.
  static std::function<void()>& Host();
  static void Ask();
};

}  // namespace quennath::hosting
