#pragma once

#include <vector>

#include "core/clock.h"

namespace quennath::audio {

struct StereoSamples {
  std::vector<float> Left;
  std::vector<float> Right;
};

/// Where the sound goes: nowhere, until it is opened and again after `ProcessState::Reset`. Main
/// thread.
class Output {
 public:
  static constexpr int kLoopbackRate = 48000;

  /// Opens the system's sound device. Without one it logs a line and all stays silent.
  static void Open();
  /// Mixes into memory instead, and only as far as `Render` asks, so that tests can listen.
  static void OpenLoopback();
  static bool IsOpen();

  /// The next `span` of a loopback output.
  static StereoSamples Render(Seconds span);
};

}  // namespace quennath::audio
