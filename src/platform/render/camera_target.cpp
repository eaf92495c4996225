#include "platform/render/camera_target.h"

#include <algorithm>
#include <utility>

#include "core/errors.h"
#include "platform/render/detail/post_processing.h"
#include "platform/render/device.h"

namespace quennath::render {
namespace {

constexpr int kSamples = 4;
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
  if (options_.Effects.ChangesPicture() || IsScaled() || translucent_)
    scene_ = SceneTarget();
  else if (options_.SmoothEdges)
    multisampled_ = MultisampledTarget();

  const auto& target = scene_ ? scene_ : Output();
  pass_.emplace(PassOptions{.Targets = {target},
                            .Clear = translucent_ ? options_.Clear.Premultiplied() : options_.Clear,
                            .ClearDepth = true,
                            .View = options_.View,
                            .Projection = options_.Projection,
                            .DepthBuffer = BorrowedDepthFor(*target)});
}

Pass& CameraTarget::Scene() {
  if (!pass_) throw InvalidOperationError("the camera's picture is already finished");
  return *pass_;
}

Pass& CameraTarget::Late() {
  if (scene_ && options_.SmoothEdges) multisampled_ = MultisampledTarget();
  if (scene_) Develop(true);
  return Scene();
}

void CameraTarget::Finish() {
  if (scene_) Develop(false);
  pass_.reset();
  if (multisampled_) Copy(*std::exchange(multisampled_, nullptr), *options_.Destination);
}

bool CameraTarget::IsScaled() const { return options_.RenderScale < kFullScale; }

const std::shared_ptr<Texture>& CameraTarget::Output() const {
  return multisampled_ ? multisampled_ : options_.Destination;
}

std::shared_ptr<Texture> CameraTarget::MultisampledTarget() const {
  const TextureOptions& destination = options_.Destination->Options();
  return TemporaryTarget({.Name = "Camera's samples",
                          .Size = destination.Size,
                          .Format = destination.Format,
                          .Srgb = destination.Srgb,
                          .Depth = true,
                          .Samples = kSamples});
}

std::shared_ptr<Texture> CameraTarget::SceneTarget() const {
  const float scale = IsScaled() ? std::max(options_.RenderScale, kSmallestScale) : 1;
  const Int2 size(glm::round(Vec2(options_.Destination->Size()) * scale));
  const bool highRange = options_.HighRange && Device::CanDrawInto(TextureFormat::Rgba16F);
  return TemporaryTarget({.Name = "Camera's scene",
                          .Size = glm::max(size, 1),
                          .Format = highRange ? TextureFormat::Rgba16F : TextureFormat::Rgba8,
                          .Depth = true});
}

// The late layer shares the scene's depth buffer where it can; a multisampled one needs a copy.
void CameraTarget::Develop(bool forLateLayer) {
  const bool keepsDepth = forLateLayer && !IsScaled();
  const bool clearsDepth = forLateLayer && IsScaled();
  const detail::Negative negative{.Scene = std::exchange(scene_, nullptr),
                                  .Projection = options_.Projection,
                                  .Translucent = translucent_,
                                  .CarryDepth = keepsDepth && multisampled_};
  const auto material = detail::PrepareDeveloping(negative, options_.Effects);

  PassOptions output{
      .Targets = {Output()}, .View = options_.View, .Projection = options_.Projection};
  if (clearsDepth) output.DepthBuffer = BorrowedDepthFor(*Output());
  pass_.emplace(output);
  pass_->Cover(*material);
  if (clearsDepth) pass_->ClearDepth();
  if (keepsDepth && !multisampled_) {
    // Attached only now, since depth of field has just sampled it.
    output.DepthBuffer = negative.Scene->DepthBuffer();
    pass_.emplace(std::move(output));
  }
}

}  // namespace quennath::render
