#pragma once

#include <memory>

#include "platform/math/geometry.h"
#include "platform/render/properties.h"
#include "platform/render/texture.h"

namespace quennath::scene {
class Camera;
}

namespace quennath::presentation {

/// Draws the storm's soft layers into a half-size picture ahead of the camera's scene, one eighth
/// of it a frame while the camera stands still, for the storm to sample in reduced detail. Owned by
/// the storm's lightning; main thread.
class StormCache {
 public:
  static constexpr int Slices = 8;
  /// The picture, as a global texture.
  static constexpr render::PropertyId SoftProperty{"_QuennathStormSoft"};
  /// The slice being drawn, as a global float: -1 while the whole picture is.
  static constexpr render::PropertyId SliceProperty{"_QuennathStormSlice"};
  /// The shader pass that the soft layers are drawn with.
  static constexpr const char* Tag = "QuennathStormSoft";

  StormCache() = default;
  StormCache(const StormCache&) = delete;
  StormCache& operator=(const StormCache&) = delete;
  ~StormCache() { Dispose(); }

  /// Draws the next slice of what `camera` sees, or the whole picture after a change.
  void Record(const scene::Camera& camera);
  /// Gives the picture back; the next drawing is whole.
  void Dispose();

  const std::shared_ptr<render::Texture>& Picture() const { return picture_; }

  /// Element by element, within 0.00001.
  static bool Same(const Mat4& one, const Mat4& other);

 private:
  void Resize(Int2 size);

  std::shared_ptr<render::Texture> picture_;
  bool whole_ = true;
  Mat4 lastView_{0};
  Mat4 lastProjection_{0};
  int slice_ = 0;
};

}  // namespace quennath::presentation
