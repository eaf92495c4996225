#pragma once

#include <memory>
#include <optional>

#include "platform/math/color.h"
#include "platform/math/geometry.h"
#include "platform/render/pass.h"
#include "platform/render/post_profile.h"
#include "platform/render/texture.h"

namespace quennath::render {

struct CameraTargetOptions {
  /// Null is the window.
  std::shared_ptr<Texture> Destination;
  Color Clear = Color::Black();
  Mat4 View{1};
  Mat4 Projection{1};
  PostProfile Effects;
  /// The scene's size over the destination's. The late layer is always drawn at full size.
  float RenderScale = 1;
  /// Lets the scene hold light above 1, for bloom and the tone map.
  bool HighRange = true;
};

/// One picture of one camera, made in up to three steps:
///
///     CameraTarget target({.Effects = profile});
///     DrawScene(target.Scene());
///     DrawCards(target.Late());  // optional
///     target.Finish();
///
/// An opaque picture without effects or a render scale goes straight into the destination. A
/// texture that is cleared to less than opaque ends up premultiplied. Main thread.
class CameraTarget {
 public:
  explicit CameraTarget(CameraTargetOptions options);

  /// The cleared pass for the scene, good until `Late` or `Finish`.
  Pass& Scene();
  /// Applies the effects and gives the pass for what is drawn over them, against the scene's depth.
  /// Under a render scale below 0.999 that depth is cleared instead.
  Pass& Late();
  void Finish();

 private:
  bool IsScaled() const;
  /// Whether the scene is drawn against the destination's own depth, so that the picture is
  /// developed, and the late layer drawn, into one framebuffer: a driver may finish its queued work
  /// at every change of framebuffer. Not while the depth is read to blur what is out of focus.
  bool SharesDepth() const;
  std::shared_ptr<Texture> SceneTarget() const;
  void Develop();

  CameraTargetOptions options_;
  bool translucent_;
  /// Holds the scene until it has been developed; null when there is nothing to develop.
  std::shared_ptr<Texture> scene_;
  std::optional<Pass> pass_;
};

}  // namespace quennath::render
