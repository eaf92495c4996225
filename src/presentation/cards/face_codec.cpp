#include "presentation/cards/face_codec.h"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdlib>
#include <cstring>

#include <png.h>

#include "core/errors.h"

namespace quennath::presentation {
namespace {

// Deflate shrinks at most 1032 times: a file cannot hold more filtered bytes than this.
constexpr std::size_t kMostInflatedPerByte = 1032;

int NextMip(int side) { return std::max(1, side / 2); }

struct Header {
  png_uint_32 Width = 0;
  png_uint_32 Height = 0;
  int ColourType = 0;
  int BytesPerPixel = 0;
};

// What libpng reads from, and the rows it gives back; kept outside the function that calls
// setjmp, so that a jump skips no destructor.
struct PngSource {
  std::span<const std::uint8_t> Bytes;
  std::size_t At = 0;
  Header Seen;
  std::vector<std::uint8_t> Filtered;  // rows without their filter byte, top row first
  std::vector<std::uint8_t> Palette;
  std::vector<std::uint8_t> Transparency;
};

void ReadFromSource(png_structp png, png_bytep into, std::size_t length) {
  auto& source = *static_cast<PngSource*>(png_get_io_ptr(png));
  if (length > source.Bytes.size() - source.At) png_error(png, "the file ends early");
  std::memcpy(into, source.Bytes.data() + source.At, length);
  source.At += length;
}

[[noreturn]] void Fail(png_structp png, png_const_charp) {
  std::longjmp(*static_cast<std::jmp_buf*>(png_get_error_ptr(png)), 1);
}

void Ignore(png_structp, png_const_charp) {}

int BytesPerPixel(int colourType) {
  switch (colourType) {
    case PNG_COLOR_TYPE_GRAY: return 1;
    case PNG_COLOR_TYPE_RGB: return 3;
    case PNG_COLOR_TYPE_PALETTE: return 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
    case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
    default: return 0;
  }
}

// Answers whether the header is one we read and its rows fit what the file could hold.
bool Accept(png_structp png, png_infop info, PngSource& source) {
  png_uint_32 width = 0, height = 0;
  int depth = 0, colourType = 0, interlace = 0;
  if (!png_get_IHDR(png, info, &width, &height, &depth, &colourType, &interlace, nullptr, nullptr))
    return false;
  const int bytesPerPixel = BytesPerPixel(colourType);
  if (bytesPerPixel == 0 || depth != 8 || interlace != PNG_INTERLACE_NONE) return false;
  if (width < 1 || height < 1 || width > FaceCodec::kLongestSide ||
      height > FaceCodec::kLongestSide)
    return false;
  const std::size_t filtered = std::size_t{height} * (std::size_t{width} * bytesPerPixel + 1);
  if (filtered > source.Bytes.size() * kMostInflatedPerByte) return false;
  if (colourType == PNG_COLOR_TYPE_PALETTE) {
    png_colorp entries = nullptr;
    int count = 0;
    if (!png_get_PLTE(png, info, &entries, &count)) return false;
    for (int i = 0; i < count; ++i)
      source.Palette.insert(source.Palette.end(),
                            {entries[i].red, entries[i].green, entries[i].blue});
    png_bytep alpha = nullptr;
    int alphas = 0;
    if (png_get_tRNS(png, info, &alpha, &alphas, nullptr))
      source.Transparency.assign(alpha, alpha + alphas);
  }
  source.Seen = {width, height, colourType, bytesPerPixel};
  return true;
}

// Unfiltered rows, read a row at a time so that nothing past what the file truly holds is inflated.
bool ReadRows(PngSource& source) {
  std::jmp_buf jump;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &jump, Fail, Ignore);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(jump) != 0) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, &source, ReadFromSource);
  // Checksums are not ours to judge: the download already vouched for the file.
  png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
#ifdef PNG_IGNORE_ADLER32
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
  png_set_benign_errors(png, 1);
  png_set_user_limits(png, FaceCodec::kLongestSide, FaceCodec::kLongestSide);
  png_read_info(png, info);
  if (!Accept(png, info, source)) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  const std::size_t stride = std::size_t{source.Seen.Width} * source.Seen.BytesPerPixel;
  source.Filtered.resize(stride * source.Seen.Height);
  for (png_uint_32 row = 0; row < source.Seen.Height; ++row)
    png_read_row(png, source.Filtered.data() + row * stride, nullptr);
  // The end chunk is not looked for: a file that stops after its last row is whole enough.
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

bool Expand(const PngSource& source, RgbaPicture& picture) {
  const auto& seen = source.Seen;
  const int width = static_cast<int>(seen.Width), height = static_cast<int>(seen.Height);
  picture = {width, height, Bytes(std::size_t{seen.Width} * seen.Height * 4)};
  for (int row = 0; row < height; ++row) {
    const std::uint8_t* in =
        source.Filtered.data() + std::size_t(row) * std::size_t(width) * seen.BytesPerPixel;
    std::uint8_t* out = picture.Rgba.data() + std::size_t(height - 1 - row) * width * 4;
    for (int x = 0; x < width; ++x, out += 4, in += seen.BytesPerPixel) {
      switch (seen.ColourType) {
        case PNG_COLOR_TYPE_GRAY: out[0] = out[1] = out[2] = in[0], out[3] = 255; break;
        case PNG_COLOR_TYPE_RGB: std::copy_n(in, 3, out), out[3] = 255; break;
        case PNG_COLOR_TYPE_GRAY_ALPHA: out[0] = out[1] = out[2] = in[0], out[3] = in[1]; break;
        case PNG_COLOR_TYPE_RGB_ALPHA: std::copy_n(in, 4, out); break;
        case PNG_COLOR_TYPE_PALETTE: {
          const std::size_t index = in[0];
          if (index * 3 + 2 >= source.Palette.size()) return false;
          std::copy_n(source.Palette.data() + index * 3, 3, out);
          out[3] = index < source.Transparency.size() ? source.Transparency[index] : 255;
          break;
        }
        default: return false;
      }
    }
  }
  return true;
}

// --- BC3 ----------------------------------------------------------------------------------------

struct Colour {
  int R = 0, G = 0, B = 0;
};

std::array<int, 8> AlphaPalette(int a0, int a1) {
  if (a0 > a1)
    return {a0,
            a1,
            (6 * a0 + a1) / 7,
            (5 * a0 + 2 * a1) / 7,
            (4 * a0 + 3 * a1) / 7,
            (3 * a0 + 4 * a1) / 7,
            (2 * a0 + 5 * a1) / 7,
            (a0 + 6 * a1) / 7};
  return {
      a0, a1, (4 * a0 + a1) / 5, (3 * a0 + 2 * a1) / 5, (2 * a0 + 3 * a1) / 5, (a0 + 4 * a1) / 5,
      0,  255};
}

Colour Widen(std::uint16_t packed) {
  const int r = packed >> 11, g = (packed >> 5) & 63, b = packed & 31;
  return {r * 8 + r / 4, g * 4 + g / 16, b * 8 + b / 4};
}

std::array<Colour, 4> ColourPalette(std::uint16_t c0, std::uint16_t c1) {
  const Colour a = Widen(c0), b = Widen(c1);
  return {a, b, Colour{(2 * a.R + b.R) / 3, (2 * a.G + b.G) / 3, (2 * a.B + b.B) / 3},
          Colour{(a.R + 2 * b.R) / 3, (a.G + 2 * b.G) / 3, (a.B + 2 * b.B) / 3}};
}

std::uint16_t To565(Colour c) {
  return static_cast<std::uint16_t>(((c.R * 31 + 127) / 255) << 11 | ((c.G * 63 + 127) / 255) << 5 |
                                    ((c.B * 31 + 127) / 255));
}

int Distance(Colour a, Colour b) {
  return (a.R - b.R) * (a.R - b.R) + (a.G - b.G) * (a.G - b.G) + (a.B - b.B) * (a.B - b.B);
}

using Texels = std::array<std::array<std::uint8_t, 4>, 16>;

void EncodeAlpha(const Texels& texels, std::uint8_t* block) {
  int most = 0, least = 255;
  for (const auto& t : texels) most = std::max<int>(most, t[3]), least = std::min<int>(least, t[3]);
  block[0] = static_cast<std::uint8_t>(most);
  block[1] = static_cast<std::uint8_t>(least);
  std::uint64_t indices = 0;
  if (most != least) {
    const auto palette = AlphaPalette(most, least);
    for (int t = 0; t < 16; ++t) {
      int best = 0;
      for (int i = 1; i < 8; ++i)
        if (std::abs(palette[i] - texels[t][3]) < std::abs(palette[best] - texels[t][3])) best = i;
      indices |= std::uint64_t(best) << (3 * t);
    }
  }
  for (int i = 0; i < 6; ++i) block[2 + i] = static_cast<std::uint8_t>(indices >> (8 * i));
}

struct Fitted {
  std::uint32_t Indices = 0;
  long Error = 0;
};

Fitted Fit(const Texels& texels, std::uint16_t c0, std::uint16_t c1) {
  const auto palette = ColourPalette(c0, c1);
  Fitted fitted;
  for (int t = 0; t < 16; ++t) {
    const Colour texel{texels[t][0], texels[t][1], texels[t][2]};
    int best = 0, closest = Distance(texel, palette[0]);
    if (c0 != c1)
      for (int i = 1; i < 4; ++i)
        if (const int d = Distance(texel, palette[i]); d < closest) best = i, closest = d;
    fitted.Indices |= std::uint32_t(best) << (2 * t);
    fitted.Error += closest;
  }
  return fitted;
}

void Inset(int& least, int& most) {
  const int d = (most - least) >> 4;
  least = std::min(255, least + d);
  most = std::max(0, most - d);
}

void EncodeColour(const Texels& texels, std::uint8_t* block) {
  Colour lo{255, 255, 255}, hi{0, 0, 0};
  for (const auto& t : texels) {
    lo = {std::min<int>(lo.R, t[0]), std::min<int>(lo.G, t[1]), std::min<int>(lo.B, t[2])};
    hi = {std::max<int>(hi.R, t[0]), std::max<int>(hi.G, t[1]), std::max<int>(hi.B, t[2])};
  }
  Inset(lo.R, hi.R);
  Inset(lo.G, hi.G);
  Inset(lo.B, hi.B);
  const std::array<std::array<Colour, 2>, 4> diagonals{{
      {Colour{lo.R, lo.G, lo.B}, Colour{hi.R, hi.G, hi.B}},
      {Colour{hi.R, lo.G, lo.B}, Colour{lo.R, hi.G, hi.B}},
      {Colour{lo.R, lo.G, hi.B}, Colour{hi.R, hi.G, lo.B}},
      {Colour{hi.R, lo.G, hi.B}, Colour{lo.R, hi.G, lo.B}},
  }};
  std::uint16_t bestC0 = 0, bestC1 = 0;
  Fitted best;
  bool any = false;
  for (const auto& [first, second] : diagonals) {
    const std::uint16_t a = To565(first), b = To565(second);
    const std::uint16_t c0 = std::max(a, b), c1 = std::min(a, b);
    const Fitted fitted = Fit(texels, c0, c1);
    if (!any || fitted.Error < best.Error) best = fitted, bestC0 = c0, bestC1 = c1, any = true;
  }
  block[0] = static_cast<std::uint8_t>(bestC0), block[1] = static_cast<std::uint8_t>(bestC0 >> 8);
  block[2] = static_cast<std::uint8_t>(bestC1), block[3] = static_cast<std::uint8_t>(bestC1 >> 8);
  for (int i = 0; i < 4; ++i) block[4 + i] = static_cast<std::uint8_t>(best.Indices >> (8 * i));
}

std::uint8_t* EncodeLevel(std::span<const std::uint8_t> rgba, int width, int height,
                          std::uint8_t* out) {
  for (int by = 0; by < height; by += 4)
    for (int bx = 0; bx < width; bx += 4) {
      Texels texels;
      for (int t = 0; t < 16; ++t) {
        const int y = std::min(height - 1, by + t / 4), x = std::min(width - 1, bx + t % 4);
        std::copy_n(rgba.data() + (std::size_t(y) * width + x) * 4, 4, texels[t].data());
      }
      EncodeAlpha(texels, out);
      EncodeColour(texels, out + 8);
      out += FaceCodec::kBlockBytes;
    }
  return out;
}

Bytes Halve(std::span<const std::uint8_t> rgba, int width, int height) {
  const int wide = NextMip(width), tall = NextMip(height);
  Bytes out(std::size_t(wide) * tall * 4);
  auto at = [&](int x, int y, int c) { return rgba[(std::size_t(y) * width + x) * 4 + c]; };
  for (int y = 0; y < tall; ++y) {
    const int y0 = std::min(height - 1, 2 * y), y1 = std::min(height - 1, 2 * y + 1);
    for (int x = 0; x < wide; ++x) {
      const int x0 = std::min(width - 1, 2 * x), x1 = std::min(width - 1, 2 * x + 1);
      for (int c = 0; c < 4; ++c)
        out[(std::size_t(y) * wide + x) * 4 + c] = static_cast<std::uint8_t>(
            (at(x0, y0, c) + at(x1, y0, c) + at(x0, y1, c) + at(x1, y1, c) + 2) / 4);
    }
  }
  return out;
}

const std::uint8_t* DecodeLevel(const std::uint8_t* in, int width, int height, std::uint8_t* out) {
  for (int by = 0; by < height; by += 4)
    for (int bx = 0; bx < width; bx += 4, in += FaceCodec::kBlockBytes) {
      const auto alphas = AlphaPalette(in[0], in[1]);
      std::uint64_t alphaBits = 0;
      for (int i = 0; i < 6; ++i) alphaBits |= std::uint64_t(in[2 + i]) << (8 * i);
      const auto colours = ColourPalette(static_cast<std::uint16_t>(in[8] | in[9] << 8),
                                         static_cast<std::uint16_t>(in[10] | in[11] << 8));
      const std::uint32_t colourBits = std::uint32_t(in[12]) | std::uint32_t(in[13]) << 8 |
                                       std::uint32_t(in[14]) << 16 | std::uint32_t(in[15]) << 24;
      for (int t = 0; t < 16; ++t) {
        const int y = by + t / 4, x = bx + t % 4;
        if (x >= width || y >= height) continue;
        const Colour c = colours[(colourBits >> (2 * t)) & 3];
        std::uint8_t* pixel = out + (std::size_t(y) * width + x) * 4;
        pixel[0] = static_cast<std::uint8_t>(c.R);
        pixel[1] = static_cast<std::uint8_t>(c.G);
        pixel[2] = static_cast<std::uint8_t>(c.B);
        pixel[3] = static_cast<std::uint8_t>(alphas[(alphaBits >> (3 * t)) & 7]);
      }
    }
  return in;
}

void CheckSize(int width, int height) {
  if (width < 1 || height < 1 || width > FaceCodec::kLongestSide ||
      height > FaceCodec::kLongestSide)
    throw ArgumentError("width", "a picture's sides run from 1 to 16384 pixels");
}

}  // namespace

std::optional<RgbaPicture> FaceCodec::TryDecodePng(std::span<const std::uint8_t> png) {
  if (png.size() < Signature.size() || !std::equal(Signature.begin(), Signature.end(), png.begin()))
    return std::nullopt;
  PngSource source;
  source.Bytes = png;
  RgbaPicture picture;
  if (!ReadRows(source) || !Expand(source, picture)) return std::nullopt;
  return picture;
}

RgbaPicture FaceCodec::ToBlockSize(RgbaPicture picture) {
  const int width = picture.Width, height = picture.Height;
  const int wide = (width + 3) / 4 * 4, tall = (height + 3) / 4 * 4;
  if (wide == width && tall == height) return picture;
  RgbaPicture out{wide, tall, Bytes(std::size_t(wide) * tall * 4)};
  auto axis = [](int i, int from, int to, int& i0, int& i1, double& f) {
    const double s = std::max(0.0, (i + 0.5) * from / to - 0.5);
    i0 = std::min(from - 1, static_cast<int>(s));
    i1 = std::min(from - 1, i0 + 1);
    f = s - i0;
  };
  auto p = [&](int x, int y, int c) {
    return double(picture.Rgba[(std::size_t(y) * width + x) * 4 + c]);
  };
  for (int y = 0; y < tall; ++y) {
    int y0, y1;
    double fy;
    axis(y, height, tall, y0, y1, fy);
    for (int x = 0; x < wide; ++x) {
      int x0, x1;
      double fx;
      axis(x, width, wide, x0, x1, fx);
      for (int c = 0; c < 4; ++c) {
        const double top = (1 - fx) * p(x0, y0, c) + fx * p(x1, y0, c);
        const double bottom = (1 - fx) * p(x0, y1, c) + fx * p(x1, y1, c);
        // The default rounding mode takes halves to the even neighbour.
        out.Rgba[(std::size_t(y) * wide + x) * 4 + c] =
            static_cast<std::uint8_t>(std::nearbyint((1 - fy) * top + fy * bottom));
      }
    }
  }
  return out;
}

Bytes FaceCodec::ToBc3WithMips(std::span<const std::uint8_t> rgba, int width, int height) {
  CheckSize(width, height);
  if (rgba.size() < std::size_t(width) * height * 4)
    throw ArgumentError("rgba", "the pixels are fewer than the picture's size asks for");
  Bytes blocks(Bc3ChainSize(width, height));
  std::uint8_t* out = EncodeLevel(rgba, width, height, blocks.data());
  Bytes level;
  for (int mip = 1, count = MipCount(width, height); mip < count; ++mip) {
    level = Halve(mip == 1 ? rgba : std::span<const std::uint8_t>(level), width, height);
    width = NextMip(width), height = NextMip(height);
    out = EncodeLevel(level, width, height, out);
  }
  return blocks;
}

Bytes FaceCodec::FromBc3WithMips(std::span<const std::uint8_t> bc3, std::size_t offset, int width,
                                 int height) {
  CheckSize(width, height);
  Bytes out(RgbaSize(width, height));
  FromBc3WithMips(bc3, offset, width, height, out);
  return out;
}

void FaceCodec::FromBc3WithMips(std::span<const std::uint8_t> bc3, std::size_t offset, int width,
                                int height, std::span<std::uint8_t> output) {
  CheckSize(width, height);
  if (offset > bc3.size() || bc3.size() - offset < Bc3ChainSize(width, height))
    throw ArgumentError("bc3", "the blocks are fewer than the chain's size asks for");
  if (output.size() < RgbaSize(width, height))
    throw ArgumentError("output", "the buffer is smaller than the chain's pixels");
  const std::uint8_t* in = bc3.data() + offset;
  std::uint8_t* out = output.data();
  for (int mip = 0, count = MipCount(width, height); mip < count; ++mip) {
    in = DecodeLevel(in, width, height, out);
    out += std::size_t(width) * height * 4;
    width = NextMip(width), height = NextMip(height);
  }
}

int FaceCodec::MipCount(int width, int height) {
  int count = 1;
  for (int side = std::max(width, height); side > 1; side /= 2) ++count;
  return count;
}

std::size_t FaceCodec::Bc3Size(int width, int height) {
  return std::size_t((width + 3) / 4) * std::size_t((height + 3) / 4) * kBlockBytes;
}

std::size_t FaceCodec::Bc3ChainSize(int width, int height) {
  std::size_t total = 0;
  for (int mip = 0, count = MipCount(width, height); mip < count; ++mip) {
    total += Bc3Size(width, height);
    width = NextMip(width), height = NextMip(height);
  }
  return total;
}

std::size_t FaceCodec::RgbaSize(int width, int height) {
  std::size_t total = 0;
  for (int mip = 0, count = MipCount(width, height); mip < count; ++mip) {
    total += std::size_t(width) * std::size_t(height) * 4;
    width = NextMip(width), height = NextMip(height);
  }
  return total;
}

}  // namespace quennath::presentation
