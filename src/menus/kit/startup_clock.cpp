/*
 * Keeps one record of the start's times in process state and turns it into log lines. `FirstFrame`
 * opens the timing window and `Report` closes it; in between, `Frame` and `Took` log what ran
 * long, and the step last named through `Doing` labels the frames. Moments are kept in seconds,
 * the longest frame in milliseconds.
 */
#include "menus/kit/startup_clock.h"

#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "core/clock.h"
#include "core/log.h"
#include "core/process_state.h"
#include "platform/scene/frame.h"

namespace quennath::menus {
namespace {

struct ClockState {
  // A negative value marks a moment not yet recorded, so the tests against zero below can tell it
  // from a real time of 0.
  double FirstFrame = -1;
  double Built = -1;
  double Longest = 0;
  std::string LongestStep = "none";
  std::string Doing = "start";
  std::int64_t CountedFrame = -1;
  bool Reported = false;
};

ClockState& State() { return ProcessState::Get<ClockState>(); }

double SinceStartUp() { return Clock::Now().count(); }

/// Whole, with halves away from zero.
double Whole(double value) { return std::round(value); }

}  // namespace

bool StartupClock::Timing() {
  const ClockState& state = State();
  return state.FirstFrame >= 0 && !state.Reported;
}

void StartupClock::Doing(std::string step) { State().Doing = std::move(step); }
const std::string& StartupClock::Doing() { return State().Doing; }

void StartupClock::FirstFrame() {
  ClockState& state = State();
  if (state.FirstFrame < 0) state.FirstFrame = SinceStartUp();
}

void StartupClock::Frame(double seconds) {
  if (!Timing()) return;
  ClockState& state = State();
  const std::int64_t frame = scene::Time::FrameNumber();
  // The first report of a frame wins even when a later one gives a longer duration.
  if (frame == state.CountedFrame) return;
  state.CountedFrame = frame;
  const double milliseconds = seconds * 1000;
  if (milliseconds >= LongMilliseconds)
    log::Info("Quennath startup: a frame of {:.0f} ms ({})", Whole(milliseconds), state.Doing);
  // Strictly longer, so of two equal frames the earlier one keeps its step.
  if (milliseconds > state.Longest) {
    state.Longest = milliseconds;
    state.LongestStep = state.Doing;
  }
}

void StartupClock::Took(std::string_view what, double since) {
  const double now = SinceStartUp();
  const double milliseconds = (now - since) * 1000;
  // The window is checked at the end of the operation: one that began at 2.0 s and ends at 3.2 s
  // took 1200 ms, but is logged only if `Report` has not run by then.
  if (Timing() && milliseconds >= LongMilliseconds)
    log::Info("Quennath startup: {} took {:.0f} ms", what, Whole(milliseconds));
}

void StartupClock::Built() {
  ClockState& state = State();
  if (state.Built < 0) state.Built = SinceStartUp();
}

void StartupClock::Report(std::string_view tier, std::string_view api) {
  if (!Timing()) return;
  ClockState& state = State();
  // Set before the line is written, so a second call returns at `Timing`.
  state.Reported = true;
  // Without a recorded end of the build, the moment of the report stands in for it.
  const double built = state.Built >= 0 ? state.Built : SinceStartUp();
  log::Info("{}", Line(state.FirstFrame, built, state.Longest, state.LongestStep, tier, api));
}

std::string StartupClock::Line(double firstFrameSeconds, double builtSeconds,
                               double longestMilliseconds, std::string_view step,
                               std::string_view tier, std::string_view api) {
  return fmt::format(
      "Quennath startup: first frame {:.2f} s, menus built {:.2f} s, longest frame {:.0f} ms ({}), "
      "tier {}, api {}",
      firstFrameSeconds, builtSeconds, Whole(longestMilliseconds), step, tier, api);
}

double StartupClock::FirstFrameAt() { return State().FirstFrame; }
double StartupClock::BuiltAt() { return State().Built; }
double StartupClock::Longest() { return State().Longest; }
const std::string& StartupClock::LongestStep() { return State().LongestStep; }
bool StartupClock::Reported() { return State().Reported; }

}  // namespace quennath::menus
