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
///
/// A page that `keepsUsedRows` lays its rectangles out on the whole square, but its texture holds
/// only the rows from the bottom up to the highest that is used, rounded up to the side halved a
/// whole number of times, and grows as higher rows are used. Whoever samples it scales a height
/// on the square by the side over the texture's height, a power of two, so that every sample
/// falls on exactly the texel it would on the whole square.
class AtlasPage {
 public:
  AtlasPage(std::string name, int side, bool keepsUsedRows = false)
      : name_(std::move(name)), side_(side), keepsUsedRows_(keepsUsedRows) {}

  int Side() const { return side_; }
  /// The rows its texture holds.
  int StoredRows() const;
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
  bool keepsUsedRows_;
  std::vector<Shelf> shelves_;
  std::vector<std::pair<Int2, Coverage>> unsent_;
  std::shared_ptr<render::Texture> texture_;
};

}  // namespace quennath::text::detail
