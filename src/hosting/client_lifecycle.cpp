/*
 * Passes the window's focus on to the pacing, and brings reported pauses and gaps in the clock
 * onto one path: `pausedAt_` is set, and `Resume` measures from it, clears it and calls `Resumed`.
 * Focus arrives by signal, while hiding is polled on each unfocused frame.
 */
#include "hosting/client_lifecycle.h"

#include <utility>

#include "hosting/background_pacing.h"
#include "hosting/kept_link.h"
#include "platform/host/application.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace quennath::hosting {

void ClientLifecycle::AtStartup() { Install(); }

ClientLifecycle* ClientLifecycle::Install() {
  return &scene::Scenes::Lasting().Add("client lifecycle").Add<ClientLifecycle>();
}

ClientLifecycle::ClientLifecycle() : Resumed(ResumeRule::Resumed) {}

void ClientLifecycle::OnWake() {
  // The signal tells only of changes, so the starting state is read here.
  focused_ = host::Application::HasFocus();
  TellThePacing();
  connections_.Add(host::Application::FocusChanged(), [this](bool on) { FocusChanged(on); });
  connections_.Add(host::Application::PauseChanged(), [this](bool on) { Paused(on); });
}

void ClientLifecycle::OnUpdate() {
  // In the background, the window may be hidden or shown again without a change of focus.
  if (!focused_) TellThePacing();
  NoticeAGapInTheClock();
}

void ClientLifecycle::OnDestroy() { connections_.Clear(); }

void ClientLifecycle::FocusChanged(bool hasFocus) {
  focused_ = hasFocus;
  TellThePacing();
}

void ClientLifecycle::Paused(bool pausing) {
  if (pausing) {
    pausedAt_ = Clock::UtcNow();
  } else if (pausedAt_) {
    Resume();
  }
}

void ClientLifecycle::TellThePacing() {
  if (focused_)
    BackgroundPacing::Report(WindowState::Focused);
  else
    BackgroundPacing::Report(BackgroundPacing::ReadHidden() ? WindowState::Hidden
                                                            : WindowState::Unfocused);
}

void ClientLifecycle::Resume() {
  const Seconds paused = Clock::UtcNow() - *pausedAt_;
  pausedAt_.reset();
  // Otherwise the next frame would measure from the last one before the pause and resume a second
  // time.
  lastFrame_.reset();
  if (Resumed) Resumed(paused);
}

void ClientLifecycle::NoticeAGapInTheClock() {
  const UtcTime now = Clock::UtcNow();
  const auto last = std::exchange(lastFrame_, now);
  // A reported pause is resumed from its own notice, with its own length.
  if (!last || pausedAt_ || now - *last < ClockGap) return;
  // With the last frame at 100 s and this one at 160 s, the pause is taken to start at 100 and
  // `Resumed` is given about 60 s.
  pausedAt_ = *last;
  Resume();
  // `Resume` has cleared it, and the next frame needs a time to compare with.
  lastFrame_ = now;
}

}  // namespace quennath::hosting
