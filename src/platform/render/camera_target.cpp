/*
 * Makes one camera's picture, either straight in its destination or in a temporary scene target
 * that is then developed into the destination. The constructor settles which, after checking
 * whether a picture kept from an earlier frame can stand in for both steps. `Scene` hands out the
 * first pass, `Late` develops or restores the picture and opens a pass over it, and `Finish` does
 * that work if `Late` has not. The caller's `KeptScene` carries prints and textures from one frame
 * to the next.
 */
#include "platform/render/camera_target.h"

#include <algorithm>
#include <utility>

#include "core/errors.h"
#include "core/process_state.h"
#include "platform/render/detail/device_state.h"
#include "platform/render/detail/post_processing.h"
#include "platform/render/device.h"

namespace quennath::render {
namespace {

constexpr float kSmallestScale = 0.1f;
// A scale of 0.9995 counts as full, so a value just short of 1 does not cost the scene a target
// and a depth of its own.
constexpr float kFullScale = 0.999f;

/// Null when the target has its own.
std::shared_ptr<Texture> BorrowedDepthFor(const Texture& target) {
  if (target.DepthBuffer()) return nullptr;
  return TemporaryTarget(
      {.Name = "Camera's depth", .Size = target.Size(), .Format = TextureFormat::Depth});
}

/// Whether `texture` could be copied to and from `like`, and has not lost its contents.
bool CopiesWith(const std::shared_ptr<Texture>& texture, const Texture& like) {
  return texture && !texture->Lost() && texture->Size() == like.Size() &&
         texture->Options().Format == like.Options().Format &&
         texture->Options().Srgb == like.Options().Srgb;
}

template <class T>
void NoteOptional(DrawPrint& print, const std::optional<T>& value) {
  // The flag goes in even without a value, so that an absent effect and one set to zero do not
  // feed the print alike.
  print.Add(value.has_value());
  if (value) print.Add(*value);
}

/// Member by member: an optional's bytes beyond its flag say nothing.
void NoteEffects(DrawPrint& print, const PostProfile& effects) {
  NoteOptional(print, effects.Bloom);
  NoteOptional(print, effects.ToneMap);
  print.Add(effects.ColorAdjustments.has_value());
  if (const auto& adjustments = effects.ColorAdjustments) {
    NoteOptional(print, adjustments->Exposure);
    NoteOptional(print, adjustments->Contrast);
    NoteOptional(print, adjustments->Saturation);
    NoteOptional(print, adjustments->Filter);
  }
  NoteOptional(print, effects.WhiteBalance);
  NoteOptional(print, effects.DepthOfField);
}

}  // namespace

CameraTarget::CameraTarget(CameraTargetOptions options)
    : options_(std::move(options)), translucent_(options_.Destination && options_.Clear.A < 1) {
  // `translucent_` was worked out while a null destination was still null, so a picture that
  // reaches the window this way is never translucent, whatever the alpha of its clear colour.
  if (!options_.Destination) options_.Destination = Device::WindowTarget();
  const bool developed = options_.Effects.ChangesPicture() || IsScaled() || translucent_;
  if (developed && options_.Kept) Judge();
  // Leaves without a pass or a scene target; the destination stays untouched until `Late` or
  // `Finish` restores the kept picture.
  if (reusing_) return;
  if (developed) scene_ = SceneTarget();

  const auto& target = scene_ ? scene_ : options_.Destination;
  // The depth comes from one of three places: the destination when it is shared, the target itself
  // when it has one (the borrowed depth is then null), or else a temporary texture of the target's
  // size.
  pass_.emplace(PassOptions{.Targets = {target},
                            .Clear = translucent_ ? options_.Clear.Premultiplied() : options_.Clear,
                            .ClearDepth = true,
                            .View = options_.View,
                            .Projection = options_.Projection,
                            .DepthBuffer = scene_ && SharesDepth()
                                               ? options_.Destination->DepthBuffer()
                                               : BorrowedDepthFor(*target)});
}

Pass& CameraTarget::Scene() {
  if (reusing_) throw InvalidOperationError("the kept picture stands in for the camera's scene");
  if (!pass_) throw InvalidOperationError("the camera's picture is already finished");
  return *pass_;
}

Pass& CameraTarget::Late() {
  if (reusing_) {
    Restore();
    pass_.emplace(PassOptions{.Targets = {options_.Destination},
                              .ClearDepth = IsScaled(),
                              .View = options_.View,
                              .Projection = options_.Projection,
                              .DepthBuffer = IsScaled() ? BorrowedDepthFor(*options_.Destination)
                                                        : options_.Destination->DepthBuffer()});
    return *pass_;
  }
  // Without a scene to develop, the late layer goes on in the pass that is already open. A second
  // call after developing ends here too and gets the late pass back.
  if (!scene_) return Scene();
  // Chosen before `Develop`, which empties `scene_` and with it the way to the scene's depth. A
  // scaled scene's depth does not fit the destination's size, so the late layer then gets one of
  // full size, cleared.
  auto depth = IsScaled()      ? BorrowedDepthFor(*options_.Destination)
               : SharesDepth() ? options_.Destination->DepthBuffer()
                               : scene_->DepthBuffer();
  Develop();
  pass_.emplace(PassOptions{.Targets = {options_.Destination},
                            .ClearDepth = IsScaled(),
                            .View = options_.View,
                            .Projection = options_.Projection,
                            .DepthBuffer = std::move(depth)});
  return *pass_;
}

void CameraTarget::Finish() {
  // After `Late` neither of these steps does anything, since `restored_` is set or `scene_` is
  // null, and only the pass is left to end.
  if (reusing_) Restore();
  if (scene_) Develop();
  pass_.reset();
}

bool CameraTarget::IsScaled() const { return options_.RenderScale < kFullScale; }

bool CameraTarget::SharesDepth() const {
  return !IsScaled() && !options_.Effects.DepthOfField && options_.Destination->DepthBuffer();
}

std::shared_ptr<Texture> CameraTarget::SceneTarget() const {
  // A scale of 0.05 is raised to 0.1, which makes 128 by 72 out of 1280 by 720. A side of 4 would
  // round from 0.4 to 0, hence the lower limit of 1 on the size.
  const float scale = IsScaled() ? std::max(options_.RenderScale, kSmallestScale) : 1;
  const Int2 size(glm::round(Vec2(options_.Destination->Size()) * scale));
  const bool highRange = options_.HighRange && Device::CanDrawInto(TextureFormat::Rgba16F);
  return TemporaryTarget({.Name = "Camera's scene",
                          .Size = glm::max(size, 1),
                          .Format = highRange ? TextureFormat::Rgba16F : TextureFormat::Rgba8,
                          .Depth = !SharesDepth()});
}

void CameraTarget::Judge() {
  KeptScene& kept = *options_.Kept;
  // Out of focus the late layer is drawn against the scene's own depth, which is not kept.
  if (translucent_ || options_.Effects.DepthOfField || !(IsScaled() || SharesDepth())) {
    // With the last print gone too, two equal frames in a row are needed again before a picture is
    // kept.
    kept.LastPrint.reset();
    Drop(kept);
    return;
  }
  DrawPrint print;
  print.Add(options_.ScenePrint);
  print.Add(options_.Destination->Serial());
  print.Add(options_.Destination->Size());
  print.Add(options_.Clear);
  print.Add(options_.View);
  print.Add(options_.Projection);
  print.Add(options_.RenderScale);
  print.Add(options_.HighRange);
  NoteEffects(print, options_.Effects);
  // Compared before `LastPrint` is overwritten. Of three equal frames, the first differs from what
  // came before and drops the old picture, the second is still and keeps its own, and the third
  // finds `PicturePrint` equal as well and reuses it. If the kept picture was lost or changed
  // meanwhile, a still frame draws the scene and keeps it anew.
  const bool still = kept.LastPrint == print.Value();
  kept.LastPrint = print.Value();
  reusing_ = still && kept.PicturePrint == print.Value() && KeptIsCurrent();
  keeping_ = still && !reusing_;
  // A scene that moves needs its own targets again: the kept picture gives its memory back first,
  // so that the two never add up.
  if (!still) Drop(kept);
}

bool CameraTarget::KeptIsCurrent() const {
  const KeptScene& kept = *options_.Kept;
  const Texture& destination = *options_.Destination;
  if (!CopiesWith(kept.Picture, destination) || kept.Picture->Revision() != kept.Revision)
    return false;
  // The destination has a depth buffer whenever this is reached without a scale, because `Judge`
  // has already turned away unscaled pictures that do not share it.
  return IsScaled() || CopiesWith(kept.Depth, *destination.DepthBuffer());
}

void CameraTarget::Restore() {
  // `Finish` comes here again after `Late`; a second copy would wipe out the late layer.
  if (std::exchange(restored_, true)) return;
  const KeptScene& kept = *options_.Kept;
  Copy(*kept.Picture, *options_.Destination);
  if (!IsScaled()) Copy(*kept.Depth, *options_.Destination->DepthBuffer());
}

void CameraTarget::Develop() {
  {
    // Emptying `scene_` marks the picture as developed, so that `Finish` does not repeat it after
    // `Late`. The inner block gives up this reference before `Keep` may create textures.
    const detail::Negative negative{.Scene = std::exchange(scene_, nullptr),
                                    .Projection = options_.Projection,
                                    .Translucent = translucent_};
    detail::Develop(negative, options_.Effects, options_.Destination);
    // The scene's own target goes now rather than after the pool's idle frames: the kept picture
    // takes its memory's place instead of adding to it.
    if (keeping_) ProcessState::Get<detail::DeviceState>().Pool.Forget(*negative.Scene);
  }
  if (keeping_) Keep();
}

void CameraTarget::Keep() {
  // Copied before the late layer and whatever else the frame draws go over the picture.
  KeptScene& kept = *options_.Kept;
  const Texture& destination = *options_.Destination;
  if (!CopiesWith(kept.Picture, destination)) {
    TextureOptions like = destination.Options();
    like.Name = "Kept scene";
    // The picture is kept as colour alone; its depth, where needed, has a texture of its own
    // below.
    like.Depth = false;
    kept.Picture = Texture::Create(std::move(like));
  }
  Copy(destination, *kept.Picture);
  if (IsScaled()) {
    kept.Depth = nullptr;
  } else {
    const Texture& depth = *destination.DepthBuffer();
    if (!CopiesWith(kept.Depth, depth)) {
      TextureOptions like = depth.Options();
      like.Name = "Kept scene depth";
      kept.Depth = Texture::Create(std::move(like));
    }
    Copy(depth, *kept.Depth);
  }
  kept.PicturePrint = kept.LastPrint;
  // Read after the copy, so that a change of revision by the copy itself is not later taken for
  // somebody else's.
  kept.Revision = kept.Picture->Revision();
}

// `LastPrint` is left alone: `Judge` has settled it by now, and the next frame must still be
// compared with it.
void CameraTarget::Drop(KeptScene& kept) {
  kept.Picture = nullptr;
  kept.Depth = nullptr;
  kept.PicturePrint.reset();
}

}  // namespace quennath::render
