#include "platform/host/frame_pacer.h"

#include <algorithm>
#include <optional>

#include "core/process_state.h"
#include "platform/host/window.h"

namespace quennath::host {
namespace {

constexpr int kUsualRefreshRate = 60;

struct Pacing {
  FramePace Pace;
  bool Hurried = false;
  std::optional<int> SwapInterval;
  bool DriverWaits = false;
  int FramesToSkip = 0;
  bool Draws = true;
  /// When the frame that is under way was due to begin.
  Seconds Due = Clock::Now();
};

Pacing& State() { return ProcessState::Get<Pacing>(); }

/// Some drivers promise to wait and do not, so we keep time regardless; a hertz ahead of the
/// display, whose rate is reported rounded, so as never to make an honest driver miss a refresh.
Seconds RefreshPeriod(bool driverWaits) {
  const int reported = Window::CurrentResolution().RefreshRate;
  return Seconds(1) / ((reported > 0 ? reported : kUsualRefreshRate) + (driverWaits ? 1 : 0));
}

}  // namespace

void FramePacer::Set(FramePace pace) {
  if (pace.RenderFrameInterval != State().Pace.RenderFrameInterval) State().FramesToSkip = 0;
  State().Pace = pace;
}

FramePace FramePacer::Current() { return State().Pace; }

void FramePacer::SetHurried(bool hurried) { State().Hurried = hurried; }
bool FramePacer::Hurried() { return State().Hurried; }

bool FramePacer::BeginFrame() {
  Pacing& state = State();
  const int interval = state.Hurried ? 0 : std::max(state.Pace.VSyncCount, 0);
  if (state.SwapInterval != interval) {
    state.SwapInterval = interval;
    state.DriverWaits = Window::SetSwapInterval(interval) && interval > 0;
  }
  state.Draws = state.FramesToSkip <= 0;
  state.FramesToSkip = (state.Draws ? state.Pace.RenderFrameInterval : state.FramesToSkip) - 1;
  return state.Draws;
}

Seconds FramePacer::Period() {
  const Pacing& state = State();
  if (state.Hurried && state.Draws && !Window::IsHidden()) return Seconds(0);
  const int rate = state.Pace.TargetFrameRate;
  const Seconds limit = rate > 0 ? Seconds(1) / rate : Seconds(0);
  // With no limit, frames that nobody sees would take a whole core.
  const bool wouldSpin = rate <= 0 && (!state.Draws || Window::IsHidden());
  const int refreshes = std::max(state.Pace.VSyncCount, wouldSpin ? 1 : 0);
  return std::max(limit, refreshes * RefreshPeriod(state.DriverWaits));
}

void FramePacer::WaitForNextFrame() {
  // Counting from when the frame was due absorbs oversleeping; a late frame is not made up for.
  const Seconds now = Clock::Now();
  const Seconds due = State().Due = std::max(State().Due + Period(), now);
  if (due > now) Clock::Sleep(due - now);
}

}  // namespace quennath::host
