/*
 * Answers one detail level for the graphics: the override if one is set, else a level from the
 * platform and the current frame pacing, worked out afresh at each call.
 */
#include "presentation/table/graphics_quality.h"

#include <algorithm>

#include "core/process_state.h"
#include "platform/host/device.h"
#include "platform/host/frame_pacer.h"

namespace quennath::presentation {
namespace {

struct QualityState {
  std::optional<int> Override;
};

bool HeldBack(const host::FramePace& pace) {
  // A target rate of zero or less sets no limit here; 29 counts as held back and 30 does not.
  return pace.RenderFrameInterval > 1 || (pace.TargetFrameRate > 0 && pace.TargetFrameRate < 30);
}

}  // namespace

int GraphicsQuality::Level() {
  // An override is returned as it is, without the deduction for pacing.
  if (const auto level = ProcessState::Get<QualityState>().Override) return *level;
  const int level = host::IsPhone(host::Device::Platform()) ? 1 : kHighest;
  // Held back, a phone goes from 1 to 0 and a desktop from 3 to 2.
  return std::max(level - (HeldBack(host::FramePacer::Current()) ? 1 : 0), 0);
}

void GraphicsQuality::Override(std::optional<int> level) {
  // Clamped on the way in, so `Level` can return it unchecked: 7 is kept as 3 and -1 as 0.
  if (level) level = std::clamp(*level, 0, kHighest);
  ProcessState::Get<QualityState>().Override = level;
}

}  // namespace quennath::presentation
