/*
 * Holds what the process has been told about focus, pause and quitting, with the signals that pass
 * it on. The `Report` functions store the new value before they raise its signal: focus and pause
 * only on a change, quitting only once. Low memory has no stored value and is raised each time.
 */
#include "platform/host/application.h"

#include <algorithm>
#include <utility>

#include "core/log.h"
#include "core/process_state.h"

namespace quennath::host {
namespace {

struct ApplicationState {
  std::vector<std::string> Arguments;
  bool HasFocus = true;
  bool IsPaused = false;
  bool IsQuitting = false;
  // Empty until a quit is asked for, which a plain number could not tell from a quit with code 0.
  std::optional<int> ExitCode;
  Signal<bool> FocusChanged;
  Signal<bool> PauseChanged;
  Signal<> LowMemory;
  Signal<> Quitting;
};

ApplicationState& State() { return ProcessState::Get<ApplicationState>(); }

}  // namespace

void Application::SetArguments(std::vector<std::string> arguments) {
  State().Arguments = std::move(arguments);
}

// The span views the stored vector, so a later `SetArguments` leaves it dangling.
std::span<const std::string> Application::Arguments() { return State().Arguments; }

bool Application::HasArgument(std::string_view argument) {
  const auto arguments = Arguments();
  return std::find(arguments.begin(), arguments.end(), argument) != arguments.end();
}

std::string_view Application::Version() { return QUENNATH_VERSION; }

bool Application::HasFocus() { return State().HasFocus; }
bool Application::IsPaused() { return State().IsPaused; }

void Application::Quit(int exitCode) {
  // `Quit(3)` and then `Quit(0)` leave 3.
  if (!State().ExitCode) State().ExitCode = exitCode;
}

std::optional<int> Application::ExitCode() { return State().ExitCode; }

Signal<bool>& Application::FocusChanged() { return State().FocusChanged; }
Signal<bool>& Application::PauseChanged() { return State().PauseChanged; }
Signal<>& Application::LowMemory() { return State().LowMemory; }
Signal<>& Application::Quitting() { return State().Quitting; }

void Application::ReportFocus(bool hasFocus) {
  // The value is stored before the handlers run, so one that calls `HasFocus` sees the new state.
  // As it starts out true, a first report of true raises nothing.
  if (std::exchange(State().HasFocus, hasFocus) == hasFocus) return;
  log::Contain("A handler of the application's focus", [&] { FocusChanged()(hasFocus); });
}

void Application::ReportPause(bool paused) {
  if (std::exchange(State().IsPaused, paused) == paused) return;
  log::Contain("A handler of the application's pause", [&] { PauseChanged()(paused); });
}

void Application::ReportLowMemory() { log::Contain("A handler of low memory", LowMemory()); }

void Application::ReportQuitting() {
  // Set before the handlers run, so a handler that reports quitting again starts no second round.
  if (!std::exchange(State().IsQuitting, true)) log::Contain("A handler of quitting", Quitting());
}

}  // namespace quennath::host
