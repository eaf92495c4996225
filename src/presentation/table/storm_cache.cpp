/*
 * Keeps a half-size picture of the storm's soft layers up to date by redrawing one horizontal band
 * a frame. `Record` first fits the picture to the camera, then compares the camera's matrices with
 * the last ones; a new picture or a moved camera sets `whole_`, which asks for a full drawing. The
 * picture and the slice number reach the shaders as global properties.
 */
#include "presentation/table/storm_cache.h"

#include <algorithm>
#include <cmath>

#include "platform/render/pass.h"
#include "platform/scene/camera.h"

namespace quennath::presentation {
namespace {

/// The size at which the camera's scene is drawn.
Int2 SceneSize(const scene::Camera& camera) {
  const Vec2 size = camera.PixelSize();
  const float scale = camera.Settings.Target ? 1 : scene::Camera::RenderScale();
  return glm::max(Int2(glm::round(size * scale)), Int2(1));
}

}  // namespace

bool StormCache::Same(const Mat4& one, const Mat4& other) {
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 4; ++row) {
      if (std::abs(one[column][row] - other[column][row]) > 0.00001f) return false;
    }
  }
  return true;
}

void StormCache::Resize(Int2 size) {
  if (picture_ && !picture_->Lost() && picture_->Size() == size) return;
  // This unbinds the old picture before a new one of the right size takes its place.
  Dispose();
  picture_ = render::Texture::Create({
      .Name = "Storm's soft layers",
      .Size = size,
      .Format = render::TextureFormat::Rgba16F,
      .Srgb = false,
      .Filter = render::Filter::Bilinear,
      .Wrap = render::Wrap::Clamp,
  });
  render::Globals().Set(SoftProperty, picture_);
  whole_ = true;
}

void StormCache::Record(const scene::Camera& camera) {
  Resize(glm::max(SceneSize(camera) / 2, Int2(1)));
  const Mat4 view = camera.View();
  const Mat4 projection = camera.Projection();
  if (!Same(view, lastView_) || !Same(projection, lastProjection_)) {
    whole_ = true;
    lastView_ = view;
    lastProjection_ = projection;
  }

  const int drawn = whole_ ? -1 : slice_;
  render::Globals().Set(SliceProperty, static_cast<float>(drawn));
  {
    // Without a clear, what this drawing leaves out keeps what the last ones drew.
    render::Pass pass({.Targets = {picture_}});
    if (drawn >= 0) {
      const Int2 size = picture_->Size();
      // Multiplying before dividing makes neighbouring bands share an edge, so no row is missed:
      // at a height of 135, slice 3 covers rows 50 up to 67 and slice 4 starts at 67.
      const int bottom = size.y * drawn / Slices;
      const int top = size.y * (drawn + 1) / Slices;
      pass.Scissor(Rect{0, static_cast<float>(bottom), static_cast<float>(size.x),
                        static_cast<float>(top - bottom)});
    }
    camera.DrawShaderPass(pass, Tag);
  }
  whole_ = false;
  slice_ = (slice_ + 1) % Slices;
}

void StormCache::Dispose() {
  if (picture_) {
    picture_->Release();
    picture_.reset();
    render::Globals().Set(SoftProperty, std::shared_ptr<render::Texture>());
  }
  whole_ = true;
}

}  // namespace quennath::presentation
