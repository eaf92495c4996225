#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/math/geometry.h"
#include "platform/render/texture.h"
#include "platform/text/detail/raster.h"

namespace quennath::text::detail {

/// A square single-channel texture that is filled a rectangle at a time. Only `Texture` needs the
/// graphics device.
class AtlasPage {
 public:
  AtlasPage(std::string name, int side) : name_(std::move(name)), side_(side) {}

  int Side() const { return side_; }
  /// The corner of a rectangle that nothing else will get; none when the page has no room for it.
  std::optional<Int2> Reserve(Int2 size);
  void Write(Int2 corner, Coverage texels);
  /// With all that was written so far.
  const std::shared_ptr<render::Texture>& Texture();

 private:
  struct Shelf {
    int Bottom = 0;
    int Height = 0;
    int Filled = 0;
  };

  std::string name_;
  int side_;
  std::vector<Shelf> shelves_;
  std::vector<std::pair<Int2, Coverage>> unsent_;
  std::shared_ptr<render::Texture> texture_;
};

}  // namespace quennath::text::detail
