#include "platform/render/image.h"

#include <cstddef>

#include <fmt/core.h>
#include <png.h>

#include "core/errors.h"

namespace quennath::render {
namespace {

constexpr png_uint_32 kLongestSide = 16384;
constexpr std::size_t kMostPixels = std::size_t{8192} * 8192;
// Deflate shrinks at most 1032 times, and a pixel takes at least one bit.
constexpr std::size_t kMostPixelsPerByte = 1032 * 8;

struct PngImage : png_image {
  PngImage() : png_image{} { version = PNG_IMAGE_VERSION; }
  ~PngImage() { png_image_free(this); }
  PngImage(const PngImage&) = delete;
  PngImage& operator=(const PngImage&) = delete;

  /// Negative, since our rows run from the bottom.
  png_int_32 Stride() const { return -static_cast<png_int_32>(width * sizeof(Rgba8)); }
};

bool IsSane(const png_image& header, std::size_t fileBytes) {
  const std::size_t pixels = std::size_t{header.width} * header.height;
  return header.width <= kLongestSide && header.height <= kLongestSide && pixels <= kMostPixels &&
         pixels <= fileBytes * kMostPixelsPerByte;
}

std::size_t Area(Int2 size) {
  return static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y);
}

}  // namespace

Image Image::Filled(Int2 size, Rgba8 color) {
  size = glm::max(size, 0);
  return {size, std::vector<Rgba8>(Area(size), color)};
}

Rgba8 Image::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= Size.x || y >= Size.y)
    throw ArgumentError(
        "x", fmt::format("({}, {}) is outside a picture of {} by {}", x, y, Size.x, Size.y));
  return Pixels[static_cast<std::size_t>(y) * Size.x + x];
}

std::optional<Image> DecodePng(std::string_view bytes) {
  PngImage png;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) return std::nullopt;
  if (!IsSane(png, bytes.size())) return std::nullopt;
  png.format = PNG_FORMAT_RGBA;
  png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
  Image image = Image::Filled(Int2(png.width, png.height), {});
  if (!png_image_finish_read(&png, nullptr, image.Pixels.data(), png.Stride(), nullptr))
    return std::nullopt;
  return image;
}

std::string EncodePng(const Image& image) {
  if (image.Size.x < 1 || image.Size.y < 1 || image.Pixels.size() != Area(image.Size))
    throw ArgumentError("image", "a picture needs as many pixels as its size says, and some");
  PngImage png;
  png.width = image.Size.x;
  png.height = image.Size.y;
  png.format = PNG_FORMAT_RGBA;
  png_alloc_size_t length = PNG_IMAGE_PNG_SIZE_MAX(png);
  std::string bytes(length, '\0');
  if (!png_image_write_to_memory(&png, bytes.data(), &length, 0, image.Pixels.data(), png.Stride(),
                                 nullptr))
    throw Error(fmt::format("the picture could not be encoded: {}", +png.message));
  bytes.resize(length);
  bytes.shrink_to_fit();
  return bytes;
}

}  // namespace quennath::render
