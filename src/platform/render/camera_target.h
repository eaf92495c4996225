#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/math/color.h"
#include "platform/math/geometry.h"
#include "platform/render/pass.h"
#include "platform/render/post_profile.h"
#include "platform/render/texture.h"

namespace quennath::render {

/// The developed picture of a scene that stands still, kept from frame to frame with the depth
/// that it was drawn against (`CameraTargetOptions::Kept`). Main thread.
struct KeptScene {
  std::shared_ptr<Texture> Picture;
  /// Null under a render scale, where what is drawn over the picture never meets its depth.
  std::shared_ptr<Texture> Depth;
  /// What the last frame's picture would read, whether it was kept or not.
  std::optional<std::uint64_t> LastPrint;
  /// What the kept picture read, and its revision once it was kept: any other change of it makes
  /// it no longer that picture.
  std::optional<std::uint64_t> PicturePrint;
  unsigned Revision = 0;
};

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
  /// Where the developed picture is kept while the scene stands still; null keeps none. A frame
  /// whose picture would read what the last frame's did keeps it, and in the frames after that
  /// read the same, the kept picture stands in for the scene and its effects (`Reuses`). Only a
  /// scene that is developed is kept, and not while it is blurred out of focus or translucent.
  KeptScene* Kept = nullptr;
  /// What the scene's draws would read, from a pass with a `DrawPrint`, for `Kept`.
  std::uint64_t ScenePrint = 0;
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

  /// Whether the kept picture stands in for the scene, which is then not to be drawn.
  bool Reuses() const { return reusing_; }
  /// The cleared pass for the scene, good until `Late` or `Finish`. Not while `Reuses`.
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
  /// Decides, from the print of what this frame would read, whether the kept picture stands in.
  void Judge();
  /// Whether the kept picture is the one kept for the destination as it is now.
  bool KeptIsCurrent() const;
  /// Puts the kept picture, and its depth, in the destination.
  void Restore();
  void Develop();
  /// Copies what the destination holds of the scene into the kept picture.
  void Keep();
  static void Drop(KeptScene& kept);

  CameraTargetOptions options_;
  bool translucent_;
  /// This frame's picture is to be kept.
  bool keeping_ = false;
  /// The kept picture stands in for this frame's; `restored_` once it is in the destination.
  bool reusing_ = false;
  bool restored_ = false;
  /// Holds the scene until it has been developed; null when there is nothing to develop.
  std::shared_ptr<Texture> scene_;
  std::optional<Pass> pass_;
};

}  // namespace quennath::render
