#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/render/shader_warmup.h"

namespace quennath::render {

/// The shader variants that runs on one platform and graphics interface drew, as the build ships
/// them beneath "Warmup/": what the start-up warm-up of a later run compiles ahead of their first
/// use. The build records them by driving the program through its screens without a display.
struct WarmupCollection {
  std::string Name;
  /// As the device names itself: "linux", "android" and the like.
  std::string Platform;
  /// "gles3" or "gl33".
  std::string Interface;
  RecordedVariants Variants;

  /// None for a text that is not a collection. A variant of a shader this program does not ship is
  /// left out, so that a recording outlives a shader that has gone.
  static std::optional<WarmupCollection> Read(std::string_view text);
  std::string Write() const;
  /// Its graphics states, or its variants when those were recorded bare.
  int States() const;
};

/// Records every shader variant drawn from `Start` to `Stop`, once each, with the states it was
/// drawn with. Main thread.
class DrawnVariants {
 public:
  static void Start();
  static RecordedVariants Stop();
  static bool Recording();
};

namespace detail {
/// What a draw tells the recording.
void NoteDrawn(const Shader& shader, int pass, int variant, const GraphicsState& state);
}  // namespace detail

}  // namespace quennath::render
