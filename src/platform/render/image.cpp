#include "platform/render/image.h"

#include <csetjmp>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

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

/// The bytes of a PNG file, read by libpng's full interface.
struct Reading {
  std::string_view Bytes;
  std::size_t At = 0;
};

void ReadFrom(png_structp png, png_bytep into, png_size_t length) {
  auto& reading = *static_cast<Reading*>(png_get_io_ptr(png));
  if (length > reading.Bytes.size() - reading.At) png_error(png, "the file ends too soon");
  std::memcpy(into, reading.Bytes.data() + reading.At, length);
  reading.At += length;
}

void WriteTo(png_structp png, png_bytep bytes, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(bytes), length);
}

/// A reader and a writer of libpng's full interface, with their infos.
struct PngPipes {
  PngPipes()
      : reader(png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr)),
        read(reader ? png_create_info_struct(reader) : nullptr),
        writer(png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr)),
        write(writer ? png_create_info_struct(writer) : nullptr) {}
  ~PngPipes() {
    png_destroy_read_struct(&reader, &read, nullptr);
    png_destroy_write_struct(&writer, &write);
  }
  PngPipes(const PngPipes&) = delete;
  PngPipes& operator=(const PngPipes&) = delete;

  png_structp reader;
  png_infop read;
  png_structp writer;
  png_infop write;
};

/// Copies the chunks that say how the samples read: the palette and its transparency, gamma,
/// colour space, profile and background.
void CopyHowTheSamplesRead(const PngPipes& pipes) {
  png_colorp palette = nullptr;
  int colours = 0;
  if (png_get_PLTE(pipes.reader, pipes.read, &palette, &colours))
    png_set_PLTE(pipes.writer, pipes.write, palette, colours);
  png_bytep alphas = nullptr;
  int transparent = 0;
  png_color_16p key = nullptr;
  if (png_get_tRNS(pipes.reader, pipes.read, &alphas, &transparent, &key))
    png_set_tRNS(pipes.writer, pipes.write, alphas, transparent, key);
  double gamma = 0;
  if (png_get_gAMA(pipes.reader, pipes.read, &gamma))
    png_set_gAMA(pipes.writer, pipes.write, gamma);
  int intent = 0;
  if (png_get_sRGB(pipes.reader, pipes.read, &intent))
    png_set_sRGB(pipes.writer, pipes.write, intent);
  double c[8];
  if (png_get_cHRM(pipes.reader, pipes.read, &c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6],
                   &c[7]))
    png_set_cHRM(pipes.writer, pipes.write, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]);
  png_charp profileName = nullptr;
  int compression = 0;
  png_bytep profile = nullptr;
  png_uint_32 profileLength = 0;
  if (png_get_iCCP(pipes.reader, pipes.read, &profileName, &compression, &profile, &profileLength))
    png_set_iCCP(pipes.writer, pipes.write, profileName, compression, profile, profileLength);
  png_color_16p background = nullptr;
  if (png_get_bKGD(pipes.reader, pipes.read, &background))
    png_set_bKGD(pipes.writer, pipes.write, background);
}

/// The same picture written without interlacing, with the chunks that say how its samples read,
/// or none for a picture that is not interlaced or does not read. libpng's simple interface turns
/// the samples of an interlaced picture of 16 bits a sample into wrong 8-bit ones, and reads
/// every other picture right; so such a picture is laid out plainly first, and then read as any
/// other.
std::optional<std::string> Deinterlaced(std::string_view bytes) {
  // libpng leaves by a long jump to a `setjmp` below on any fault: whatever has a destructor is
  // made before the first of them, so that the jump passes over none.
  PngPipes pipes;
  Reading reading{.Bytes = bytes};
  std::string written;
  std::vector<png_byte> samples;
  std::vector<png_bytep> rows;
  if (!pipes.reader || !pipes.read || !pipes.writer || !pipes.write) return std::nullopt;
  if (setjmp(png_jmpbuf(pipes.reader))) return std::nullopt;
  png_set_read_fn(pipes.reader, &reading, &ReadFrom);
  png_read_info(pipes.reader, pipes.read);
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  int depth = 0;
  int colour = 0;
  int interlace = 0;
  png_get_IHDR(pipes.reader, pipes.read, &width, &height, &depth, &colour, &interlace, nullptr,
               nullptr);
  if (interlace == PNG_INTERLACE_NONE) return std::nullopt;
  png_set_interlace_handling(pipes.reader);
  png_read_update_info(pipes.reader, pipes.read);
  const std::size_t stride = png_get_rowbytes(pipes.reader, pipes.read);
  samples.resize(stride * height);
  rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = samples.data() + stride * y;
  png_read_image(pipes.reader, rows.data());

  if (setjmp(png_jmpbuf(pipes.writer))) return std::nullopt;
  png_set_write_fn(pipes.writer, &written, &WriteTo, nullptr);
  png_set_IHDR(pipes.writer, pipes.write, width, height, depth, colour, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(pipes.writer, 1);
  CopyHowTheSamplesRead(pipes);
  png_write_info(pipes.writer, pipes.write);
  png_write_image(pipes.writer, rows.data());
  png_write_end(pipes.writer, nullptr);
  return written;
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
  std::optional<std::string> plain;
  {
    PngImage header;
    if (!png_image_begin_read_from_memory(&header, bytes.data(), bytes.size())) return std::nullopt;
    if (!IsSane(header, bytes.size())) return std::nullopt;
    // Only a picture of 16 bits a sample needs laying out plainly; its interlacing is found
    // there.
    if (header.format & PNG_FORMAT_FLAG_LINEAR) plain = Deinterlaced(bytes);
  }
  if (plain) bytes = *plain;
  PngImage png;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) return std::nullopt;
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
