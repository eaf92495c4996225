/*
 * Tracks the properties that are on their way to a new target and computes the style to show at a
 * given time. Retarget compares the old and new targets, keeps or cancels what runs, and starts
 * new transitions from the style shown at that moment; Sample blends them over a copy of the
 * target. Calls that take transitions out return their properties, for the caller to post events.
 */
#include "platform/ui/detail/running_transitions.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/ui/detail/property_table.h"
#include "platform/ui/detail/shorthands.h"

namespace quennath::ui::detail {
namespace {

/// Durations are read as floats, so "0.2s" is a shade more than the clock's 0.2 seconds.
constexpr Seconds kTolerance{1e-6};

/// The last that names the property decides. Null when it is to change at once.
const Transition* TransitionFor(PropertyId property, const Transitions& transitions) {
  const Transition* found = nullptr;
  for (const Transition& transition : transitions) {
    if (transition.Property == "all" ||
        std::ranges::count(PropertiesNamed(transition.Property), property) > 0)
      found = &transition;
  }
  // A negative delay can use up the duration: 0.5s with a delay of -1s changes at once, while 0.2s
  // with -0.1s starts halfway.
  return found && found->Duration + found->Delay > Seconds{0} ? found : nullptr;
}

// The parent already shows this value in mid-transition. A transition of the child's own would
// restart at each step and lag behind.
bool Follows(const PropertyInfo& info, const RunningTransitions::Change& change) {
  return change.Leader && info.Inheritance == Inheritance::Inherited &&
         info.Equal(*change.Leader, change.Target);
}

}  // namespace

float RunningTransitions::Running::Progress(Seconds now) const {
  // Covers the delay, and avoids 0/0 when the duration is zero.
  return now <= Start ? 0 : Easing(static_cast<float>((now - Start) / Duration));
}

std::vector<PropertyId> RunningTransitions::Retarget(const Change& change, Seconds now) {
  std::vector<PropertyId> cancelled;
  if (running_.empty() && change.Target.Transition.empty()) return cancelled;

  const StyleDifference difference(*change.OldTarget, change.Target);
  std::vector<Running> replaced;
  for (Running& running : std::exchange(running_, {})) {
    // A transition survives if its target is the same and any new transition list still names its
    // property.
    const bool goesOn = !difference.Has(running.Property) &&
                        (!difference.Has(PropertyId::Transition) ||
                         TransitionFor(running.Property, change.Target.Transition));
    if (!goesOn) cancelled.push_back(running.Property);
    (goesOn ? running_ : replaced).push_back(std::move(running));
  }

  for (const PropertyInfo& info : AllProperties()) {
    if (!difference.Has(info.Id) || Follows(info, change)) continue;
    const auto old = std::ranges::find(replaced, info.Id, &Running::Property);
    Start(info.Id, change, old == replaced.end() ? nullptr : &*old, now);
  }
  return cancelled;
}

void RunningTransitions::Start(PropertyId property, const Change& change, const Running* replaced,
                               Seconds now) {
  const PropertyInfo& info = InfoOf(property);
  const Transition* transition = TransitionFor(property, change.Target.Transition);
  if (!transition || info.Equal(*change.Shown, change.Target)) return;
  // A trial at progress 0, made only to learn whether the two values can be blended.
  if (ComputedStyle trial; !info.Blend(trial, *change.Shown, change.Target, 0)) return;

  // Turning back takes only as long as the way already covered. A 1s transition reversed at
  // progress 0.25 gets 1 - 1 * 0.75 = 0.25, so 0.25s; reversed again at 0.4, it gets 1 - 0.25 *
  // 0.6 = 0.85.
  const bool reverses = replaced && info.Equal(*replaced->Origin, change.Target);
  const float shortening =
      reverses ? std::clamp(1 - replaced->Shortening * (1 - replaced->Progress(now)), 0.f, 1.f) : 1;
  // When reversing, Origin is the abandoned target rather than the value shown, so that a second
  // reversal is recognised too.
  running_.push_back({.Property = property,
                      .From = change.Shown,
                      .Origin = reverses ? change.OldTarget : change.Shown,
                      .Shortening = shortening,
                      .Start = now + transition->Delay,
                      .Duration = transition->Duration * shortening,
                      .Easing = transition->Easing});
}

std::vector<PropertyId> RunningTransitions::RemoveFinished(Seconds now) {
  std::vector<PropertyId> finished;
  std::erase_if(running_, [&](const Running& running) {
    if (now + kTolerance < running.Start + running.Duration) return false;
    finished.push_back(running.Property);
    return true;
  });
  return finished;
}

std::vector<PropertyId> RunningTransitions::RemoveAll() { return RemoveFinished(Seconds::max()); }

SharedStyle RunningTransitions::Sample(const SharedStyle& target, Seconds now) const {
  // Returning the target itself keeps the style shared and later comparisons cheap.
  if (running_.empty()) return target;
  auto style = std::make_shared<ComputedStyle>(*target);
  for (const Running& running : running_)
    InfoOf(running.Property).Blend(*style, *running.From, *target, running.Progress(now));
  // An easing may overshoot.
  style->Opacity = std::clamp(style->Opacity, 0.f, 1.f);
  return style;
}

}  // namespace quennath::ui::detail
