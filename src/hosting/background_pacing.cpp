/*
 * Combines the settings' pace with the window's state and sets the frame pacer to the result.
 * `Foreground` and `Report` each store their half in the shared process state, and `Write` then
 * works out the pace from the whole. The two host hooks are separate from that path and are
 * cleared at their first exception, so a failing one logs a single warning instead of one at each
 * call.
 */
#include "hosting/background_pacing.h"

#include <exception>
#include <utility>

#include <fmt/core.h>

#include "core/errors.h"
#include "core/log.h"
#include "core/process_state.h"
#include "platform/host/frame_pacer.h"

namespace quennath::hosting {
namespace {

struct Pacing {
  BackgroundPacing::State State;
  BackgroundPacing::HiddenHook Hidden;
};

Pacing& Held() { return ProcessState::Get<Pacing>(); }

struct Attention {
  std::function<void()> Host;
};

/// Sets the frame loop to the pace the state calls for, and remembers it.
void Write() {
  auto& state = Held().State;
  state.Applied = BackgroundPacing::For(state.FrameRate, state.VSyncCount, state.Limit,
                                        state.Platform, state.Window);
  host::FramePacer::Set({.TargetFrameRate = state.Applied.TargetFrameRate,
                         .VSyncCount = state.Applied.VSyncCount,
                         .RenderFrameInterval = state.Applied.RenderFrameInterval});
}

}  // namespace

std::string Pace::Text() const {
  return fmt::format("{} fps, vSync {}, every {} frame(s) drawn", TargetFrameRate, VSyncCount,
                     RenderFrameInterval);
}

// With the limit on, a hidden desktop window runs at 10 frames a second and draws every 10th, so
// about one a second, while an unfocused one draws all 10. In every other case the settings' own
// values stand.
Pace BackgroundPacing::For(int frameRate, int vSyncCount, bool limit, host::Platform platform,
                           WindowState window) {
  // A phone is paused in the background anyway; only a desktop window keeps drawing there.
  if (window != WindowState::Focused && limit && !host::IsPhone(platform))
    return {BackgroundFrameRate, 0, window == WindowState::Hidden ? HiddenRenderFrameInterval : 1};
  return {frameRate, vSyncCount, 1};
}

void BackgroundPacing::Foreground(int frameRate, int vSyncCount, bool limit,
                                  host::Platform platform) {
  auto& state = Held().State;
  state.FrameRate = frameRate;
  state.VSyncCount = vSyncCount;
  state.Limit = limit;
  state.Platform = platform;
  state.Pushed = true;
  Write();
}

void BackgroundPacing::Report(WindowState window) {
  auto& state = Held().State;
  // The client lifecycle reports on every frame while the window is unfocused, so an unchanged
  // state must end here, before the frame pacer is set again.
  if (state.Window == window) return;
  // Stored even before the first push, so that the first `Foreground` already paces for the window
  // as it stands.
  state.Window = window;
  if (state.Pushed) Write();
}

WindowState BackgroundPacing::Window() { return Held().State.Window; }

std::optional<Pace> BackgroundPacing::Applied() {
  const auto& state = Held().State;
  return state.Pushed ? std::optional(state.Applied) : std::nullopt;
}

BackgroundPacing::HiddenHook& BackgroundPacing::HiddenWindow() { return Held().Hidden; }

bool BackgroundPacing::ReadHidden() {
  auto& hook = Held().Hidden;
  if (!hook) return false;
  try {
    return hook();
  } catch (...) {
    // `hook` refers to the installed function itself, so this removes it for later calls too, and
    // they answer false at once.
    hook = nullptr;
    log::Warning(
        "the window's host could not say whether the window is hidden, so a hidden window runs at "
        "the unfocused pace for the rest of this session: {}",
        Describe(std::current_exception()));
    return false;
  }
}

BackgroundPacing::Snapshot BackgroundPacing::Save() { return {Held().State, Held().Hidden}; }

void BackgroundPacing::Restore(Snapshot snapshot) {
  // The frame pacer keeps its present pace until the next `Foreground`, or the next `Report` of a
  // different state once the settings have pushed.
  Held().State = snapshot.Saved;
  Held().Hidden = std::move(snapshot.Hook);
}

std::function<void()>& WindowAttention::Host() { return ProcessState::Get<Attention>().Host; }

void WindowAttention::Ask() {
  auto& hook = Host();
  if (!hook) return;
  try {
    hook();
  } catch (...) {
    hook = nullptr;
    log::Warning(
        "the window could not be brought to the front, so a match offer in another window is only "
        "heard for the rest of this session: {}",
        Describe(std::current_exception()));
  }
}

}  // namespace quennath::hosting
