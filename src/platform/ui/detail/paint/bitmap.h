#pragma once

#include <memory>

#include "platform/math/geometry.h"
#include "platform/render/image.h"
#include "platform/render/texture.h"

namespace quennath::ui::detail {

/// Pixels that the interface rasterised, on the graphics device. Main thread.
struct Bitmap {
  static constexpr int kLongestSide = 4096;

  /// From premultiplied pixels, in a texture of its own.
  static Bitmap Alone(const render::Image& image);
  /// The same, but a small one shares a page with others, so that they can share a draw. A page
  /// goes when the last bitmap on it does.
  static Bitmap Packed(const render::Image& image);

  /// The texture coordinates of the point `share` of the way from its top-left corner.
  Vec2 UvAt(Vec2 share) const { return UvTopLeft + (UvBottomRight - UvTopLeft) * share; }

  std::shared_ptr<render::Texture> Texture;
  Int2 Size{0};
  Vec2 UvTopLeft{0, 1};
  Vec2 UvBottomRight{1, 0};
  bool Opaque = false;
};

}  // namespace quennath::ui::detail
