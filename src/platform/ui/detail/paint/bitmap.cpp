/*
 * Uploads rasterised images as textures, either alone or packed onto a shared page. Packed sends
 * small images to the one open page, which sets them side by side on shelves. Each bitmap shares
 * ownership of its texture, so a full page is simply let go here and lives on through its bitmaps.
 */
#include "platform/ui/detail/paint/bitmap.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "core/process_state.h"

namespace quennath::ui::detail {
namespace {

constexpr int kPageSide = 1024;
constexpr int kLongestPackedSide = 192;
constexpr int kShelfStep = 8;

render::TextureOptions Options(Int2 size) {
  return {.Name = "Interface picture", .Size = size, .Srgb = false, .Premultiplied = true};
}

/// With its outermost pixels repeated around it, so that filtering never reaches a neighbour.
std::vector<Rgba8> Padded(const render::Image& image) {
  std::vector<Rgba8> padded;
  padded.reserve((image.Size.x + 2) * (image.Size.y + 2));
  // Runs one row past each end and clamps, so a 3 x 2 image becomes 5 x 4. The image needs at
  // least one pixel.
  for (int y = -1; y <= image.Size.y; ++y) {
    const auto row = image.Pixels.begin() + std::clamp(y, 0, image.Size.y - 1) * image.Size.x;
    padded.push_back(row[0]);
    padded.insert(padded.end(), row, row + image.Size.x);
    padded.push_back(row[image.Size.x - 1]);
  }
  return padded;
}

/// The page that is being filled, in shelves of like heights.
class OpenPage {
 public:
  Bitmap Add(const render::Image& image) {
    const Int2 room = image.Size + 2;
    std::optional<Int2> corner = texture_ ? Reserve(room) : std::nullopt;
    if (!corner) {
      texture_ = render::Texture::Create(Options(Int2{kPageSide}));
      shelves_.clear();
      // This cannot fail on an empty page: the longest side of 192 takes 194 with its padding, and
      // a shelf of 200.
      corner = Reserve(room);
    }
    const std::vector<Rgba8> padded = Padded(image);
    texture_->UploadRegion(*corner, room, std::as_bytes(std::span(padded)));
    // Adding 1 steps over the padding. Rows run from the bottom up, so the top-left corner gets
    // the larger v, as in the defaults of Bitmap.
    const Vec2 min = Vec2(*corner + 1) / float{kPageSide};
    const Vec2 max = Vec2(*corner + 1 + image.Size) / float{kPageSide};
    return {texture_, image.Size, {min.x, max.y}, {max.x, min.y}};
  }

 private:
  struct Shelf {
    Int2 Next;
    int Height;
  };

  std::optional<Int2> Reserve(Int2 room) {
    // Heights are rounded up to steps of 8, so that images of nearly the same height share a
    // shelf: 30 gives 32, and 33 gives 40.
    const int height = (room.y + kShelfStep - 1) / kShelfStep * kShelfStep;
    auto shelf = std::ranges::find_if(shelves_, [&](const Shelf& each) {
      return each.Height == height && each.Next.x + room.x <= kPageSide;
    });
    if (shelf == shelves_.end()) {
      const int top = shelves_.empty() ? 0 : shelves_.back().Next.y + shelves_.back().Height;
      // The page counts as full here even if shelves of other heights still have room.
      if (top + height > kPageSide) return std::nullopt;
      shelf = shelves_.insert(shelves_.end(), {{0, top}, height});
    }
    const Int2 corner = shelf->Next;
    shelf->Next.x += room.x;
    return corner;
  }

  std::shared_ptr<render::Texture> texture_;
  std::vector<Shelf> shelves_;
};

}  // namespace

Bitmap Bitmap::Alone(const render::Image& image) {
  return {.Texture = render::Texture::FromImage(image, Options(image.Size)),
          .Size = image.Size,
          .Opaque = std::ranges::all_of(image.Pixels, [](Rgba8 pixel) { return pixel.A == 255; })};
}

Bitmap Bitmap::Packed(const render::Image& image) {
  if (std::max(image.Size.x, image.Size.y) > kLongestPackedSide) return Alone(image);
  return ProcessState::Get<OpenPage>().Add(image);
}

}  // namespace quennath::ui::detail
