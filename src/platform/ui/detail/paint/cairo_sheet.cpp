/*
 * Lends Cairo an ARGB32 surface to draw on and copies the result into an image, bottom row first.
 */
#include "platform/ui/detail/paint/cairo_sheet.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace quennath::ui::detail {

CairoSheet::CairoSheet(Int2 size)
    : size_(size),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.x, size.y),
               cairo_surface_destroy),
      context_(cairo_create(surface_.get()), cairo_destroy) {}

render::Image CairoSheet::Pixels() const {
  render::Image image = render::Image::Filled(size_, {});
  // Cairo may still hold drawing back, so it must be flushed before its memory is read.
  cairo_surface_flush(surface_.get());
  const unsigned char* data = cairo_image_surface_get_data(surface_.get());
  // A surface in error has no memory to show, and the image stays as it was filled.
  if (!data) return image;
  const std::ptrdiff_t stride = cairo_image_surface_get_stride(surface_.get());
  auto pixel = image.Pixels.begin();
  for (int y = size_.y - 1; y >= 0; --y) {
    for (int x = 0; x < size_.x; ++x) {
      // Cairo keeps a pixel as one word in the machine's own byte order, alpha in the top byte.
      std::uint32_t word;
      std::memcpy(&word, data + y * stride + x * sizeof word, sizeof word);
      const auto byte = [&](int shift) { return static_cast<std::uint8_t>(word >> shift); };
      *pixel++ = {byte(16), byte(8), byte(0), byte(24)};
    }
  }
  return image;
}

}  // namespace quennath::ui::detail
