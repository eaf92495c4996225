#include "platform/render/camera_target.h"

#include <algorithm>
#include <utility>

#include "core/errors.h"
#include "platform/render/detail/post_processing.h"
#include "platform/render/device.h"

namespace quennath::render {
namespace {

constexpr float kSmallestScale = 0.1f;
constexpr float kFullScale = 0.999f;

/// Null when the target has its own.
std::shared_ptr<Texture> BorrowedDepthFor(const Texture& target) {
  if (target.DepthBuffer()) return nullptr;
  return TemporaryTarget(
      {.Name = "Camera's depth", .Size = target.Size(), .Format = TextureFormat::Depth});
}

}  // namespace

CameraTarget::CameraTarget(CameraTargetOptions options)
    : options_(std::move(options)), translucent_(options_.Destination && options_.Clear.A < 1) {
  if (!options_.Destination) options_.Destination = Device::WindowTarget();
  if (options_.Effects.ChangesPicture() || IsScaled() || translucent_) scene_ = SceneTarget();

  const auto& target = scene_ ? scene_ : options_.Destination;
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
  if (!pass_) throw InvalidOperationError("the camera's picture is already finished");
  return *pass_;
}

Pass& CameraTarget::Late() {
  if (!scene_) return Scene();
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
  if (scene_) Develop();
  pass_.reset();
}

bool CameraTarget::IsScaled() const { return options_.RenderScale < kFullScale; }

bool CameraTarget::SharesDepth() const {
  return !IsScaled() && !options_.Effects.DepthOfField && options_.Destination->DepthBuffer();
}

std::shared_ptr<Texture> CameraTarget::SceneTarget() const {
  const float scale = IsScaled() ? std::max(options_.RenderScale, kSmallestScale) : 1;
  const Int2 size(glm::round(Vec2(options_.Destination->Size()) * scale));
  const bool highRange = options_.HighRange && Device::CanDrawInto(TextureFormat::Rgba16F);
  return TemporaryTarget({.Name = "Camera's scene",
                          .Size = glm::max(size, 1),
                          .Format = highRange ? TextureFormat::Rgba16F : TextureFormat::Rgba8,
                          .Depth = !SharesDepth()});
}

void CameraTarget::Develop() {
  const detail::Negative negative{.Scene = std::exchange(scene_, nullptr),
                                  .Projection = options_.Projection,
                                  .Translucent = translucent_};
  detail::Develop(negative, options_.Effects, options_.Destination);
}

}  // namespace quennath::render
