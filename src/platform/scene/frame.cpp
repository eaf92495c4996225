/*
 * Keeps the times that stand still for a frame, and passes the frame loop's steps on to the
 * `World`.
 */
#include "platform/scene/frame.h"

#include <algorithm>

#include "core/process_state.h"
#include "platform/scene/detail/world.h"

namespace quennath::scene {
namespace {

struct FrameTimes {
  void Advance() {
    const Seconds now = Clock::Now();
    // The first frame has none before it, so its step is 0; the increment leaves `Number` at 1.
    UnscaledStep = Number++ == 0 ? Seconds{0} : now - Began;
    Began = now;
    // The cap comes before the scale: a stall of 1 s at scale 2 gives a step of 2/3 s, while
    // unscaled time moves on by the full second.
    Step = std::min(UnscaledStep, Time::kLongestStep) * Scale;
    UnscaledNow += UnscaledStep;
    Now += Step;
  }

  std::int64_t Number = 0;
  double Scale = 1;
  Seconds Began{0};
  Seconds Step{0};
  Seconds UnscaledStep{0};
  Seconds Now{0};
  Seconds UnscaledNow{0};
};

FrameTimes& Times() { return ProcessState::Get<FrameTimes>(); }

}  // namespace

std::int64_t Time::FrameNumber() { return Times().Number; }
Seconds Time::Step() { return Times().Step; }
Seconds Time::UnscaledStep() { return Times().UnscaledStep; }
Seconds Time::Now() { return Times().Now; }
Seconds Time::UnscaledNow() { return Times().UnscaledNow; }
double Time::Scale() { return Times().Scale; }
void Time::SetScale(double scale) { Times().Scale = std::max(scale, 0.0); }

void BeginFrame() {
  // Time moves first, so that preparations and notices see the new frame's.
  Times().Advance();
  World::Get().AdvanceScenes();
}

void UpdateComponents() { World::Get().Update(); }

void DestroyDoomed() { World::Get().DestroyDoomed(); }

void DrawOverlays() { World::Get().DrawOverlays(); }

void DestroyEverything() {
  if (auto* world = ProcessState::Find<World>()) world->Clear();
}

}  // namespace quennath::scene
