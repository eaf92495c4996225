#pragma once

#include <memory>
#include <string_view>

#include "platform/math/geometry.h"
#include "platform/render/image.h"

namespace quennath::ui {

namespace detail {
struct Bitmap;
}

/// An SVG picture, rasterised at whatever size it is shown. It can refer to no other file.
/// Main thread.
class VectorPicture {
 public:
  /// The SVG resource at `path`, read once; null when there is none. One that cannot be read is
  /// logged as an error, and null too.
  static std::shared_ptr<const VectorPicture> Load(std::string_view path);
  /// Throws `ArgumentError` for a text that is not SVG.
  explicit VectorPicture(std::string_view svg);
  ~VectorPicture();

  /// Its own width and height, else those of its view box.
  Vec2 Size() const { return size_; }
  /// Stretched to `pixels`, with colours multiplied by alpha.
  render::Image Rasterize(Int2 pixels) const;

  /// For the renderer: the same on the graphics device, kept for the last few sizes. Unless
  /// `exact`, a size at hand stands in for one that would be slow to make.
  detail::Bitmap Shown(Int2 pixels, bool exact) const;

 private:
  struct State;

  std::unique_ptr<State> state_;
  Vec2 size_{0};
};

}  // namespace quennath::ui
