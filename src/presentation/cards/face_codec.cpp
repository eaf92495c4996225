/*
 * Decodes PNG files to RGBA and converts between RGBA and BC3 chains of mips. Decoding gathers the
 * chunks, inflates the joined image data, undoes the row filters in place and expands the rows to
 * RGBA with the bottom row first. Encoding works level by level, each halved from the one before,
 * and cuts every level into blocks of 4 by 4 pixels. Decoding a chain walks the same levels in the
 * same order, so the size helpers, `NextMip` and the block layout must stay in step on both sides.
 * A bad PNG gives an empty result, while wrong sizes passed to the BC3 functions throw.
 */
#include "presentation/cards/face_codec.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <new>
#include <string_view>

#include <zlib.h>

#include "core/errors.h"

namespace quennath::presentation {
namespace {

// Deflate shrinks at most 1032 times: a stream cannot hold more filtered bytes than this.
constexpr std::size_t kMostInflatedPerByte = 1032;
// zlib counts its buffers in 32 bits; longer ones are fed to it in pieces.
constexpr std::size_t kMostAtOnce = std::numeric_limits<uInt>::max();

// What the chunks of one file say. Every chunk but the image data replaces what an earlier one of
// its kind said; the image data of every "IDAT" make one stream.
struct PngChunks {
  bool HasHeader = false;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  int Depth = 0;
  int ColourType = 0;
  int Interlace = 0;
  std::optional<Bytes> Palette;
  std::optional<Bytes> Transparency;
  // The joined data of the image chunks, still compressed.
  Bytes Stream;
};

// The caller makes sure that four bytes lie at `at`. The bytes 00 00 02 80 give 640.
std::uint32_t BigEndian(std::span<const std::uint8_t> bytes, std::size_t at) {
  return std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 |
         std::uint32_t(bytes[at + 2]) << 8 | std::uint32_t(bytes[at + 3]);
}

// Walks the chunks after the signature. Checksums are not ours to judge: the download already
// vouched for the file. A file that stops after a whole chunk, without "IEND", is whole enough.
bool ReadChunks(std::span<const std::uint8_t> file, PngChunks& chunks) {
  // The signature and one chunk's length and type take 8 bytes each, so nothing shorter can hold a
  // chunk.
  if (file.size() < 16) return false;
  std::size_t at = FaceCodec::Signature.size();
  // Skipping a missing checksum can put `at` past the end, so that is tested before the
  // subtraction, which would wrap around.
  while (at <= file.size() && file.size() - at >= 8) {
    // PNG limits a length to 31 bits; a larger one turns negative here and is refused below.
    const auto length = static_cast<std::int32_t>(BigEndian(file, at));
    const std::string_view type(reinterpret_cast<const char*>(file.data() + at + 4), 4);
    const std::size_t from = at + 8;
    if (length < 0 || std::size_t(length) > file.size() - from) return false;
    const std::span<const std::uint8_t> data = file.subspan(from, std::size_t(length));
    if (type == "IHDR") {
      if (data.size() < 13) return false;
      chunks.HasHeader = true;
      chunks.Width = static_cast<std::int32_t>(BigEndian(data, 0));
      chunks.Height = static_cast<std::int32_t>(BigEndian(data, 4));
      chunks.Depth = data[8];
      chunks.ColourType = data[9];
      chunks.Interlace = data[12];
    } else if (type == "PLTE") {
      chunks.Palette.emplace(data.begin(), data.end());
    } else if (type == "tRNS") {
      chunks.Transparency.emplace(data.begin(), data.end());
    } else if (type == "IDAT") {
      chunks.Stream.insert(chunks.Stream.end(), data.begin(), data.end());
    } else if (type == "IEND") {
      break;
    }
    // The four bytes are the checksum. A header chunk of 13 bytes at offset 8 has its data at 16,
    // and the next chunk starts at 16 + 13 + 4 = 33.
    at = from + data.size() + 4;
  }
  return true;
}

// Right only for a depth of 8 bits, which `TryDecodePng` insists on. Zero marks an unknown colour
// type.
int BytesPerPixel(int colourType) {
  switch (colourType) {
    case 0: return 1;  // grey
    case 2: return 3;  // RGB
    case 3: return 1;  // palette
    case 4: return 2;  // grey and alpha
    case 6: return 4;  // RGBA
    default: return 0;
  }
}

bool IsSide(std::int32_t side) { return side >= 1 && side <= FaceCodec::kLongestSide; }

// Fills `out` from the raw deflate data after the stream's two-byte zlib header; the trailing
// checksum is not read, nor anything after the bytes asked for.
bool Inflate(std::span<const std::uint8_t> stream, std::span<std::uint8_t> out) {
  if (stream.size() < 2) return false;
  z_stream z{};
  // Negative window bits select raw deflate, in which zlib looks for no header and checks no
  // checksum.
  if (inflateInit2(&z, -MAX_WBITS) != Z_OK) throw std::bad_alloc();
  std::size_t fed = 2, made = 0;
  int result = Z_OK;
  // The loop also ends when the input runs dry, as zlib then reports that it can make no progress.
  // Whether that matters is judged by the byte count at the end.
  while (made < out.size() && result == Z_OK) {
    const auto in = static_cast<uInt>(std::min(stream.size() - fed, kMostAtOnce));
    const auto room = static_cast<uInt>(std::min(out.size() - made, kMostAtOnce));
    // zlib only reads its input, whatever its pointer type says.
    z.next_in = const_cast<Bytef*>(stream.data() + fed);
    z.avail_in = in;
    z.next_out = out.data() + made;
    z.avail_out = room;
    result = inflate(&z, Z_NO_FLUSH);
    fed += in - z.avail_in;
    made += room - z.avail_out;
  }
  inflateEnd(&z);
  // Lack of memory says nothing about the file, so it must not pass for a broken picture.
  if (result == Z_MEM_ERROR) throw std::bad_alloc();
  return made == out.size();
}

// Picks the neighbour closest to a + b - c. For a = 10, b = 20, c = 12 the estimate is 18, the
// distances are 8, 2 and 6, and b wins. Ties go to a, then b; the encoder used the same order, so
// changing it would corrupt pixels.
std::uint8_t Paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(a);
  return static_cast<std::uint8_t>(pb <= pc ? b : c);
}

// Undoes each row's filter in place; a row's filter byte stays where it was.
bool Unfilter(std::span<std::uint8_t> rows, std::size_t stride, int bytesPerPixel) {
  // The first row has no row above it and is predicted from zeros.
  const Bytes none(stride, 0);
  const std::uint8_t* above = none.data();
  const auto bpp = static_cast<std::size_t>(bytesPerPixel);
  for (std::size_t at = 0; at < rows.size(); at += stride + 1) {
    const int filter = rows[at];
    std::uint8_t* row = rows.data() + at + 1;
    for (std::size_t x = 0; x < stride; ++x) {
      // The neighbours to the left, above, and above left, all already unfiltered because the rows
      // are worked through in order. Left of the first pixel they count as zero.
      const int a = x >= bpp ? row[x - bpp] : 0, b = above[x], c = x >= bpp ? above[x - bpp] : 0;
      int predicted = 0;
      switch (filter) {
        case 0: break;
        case 1: predicted = a; break;
        case 2: predicted = b; break;
        // Summed as `int`, so nothing wraps early: 200 and 101 predict 150.
        case 3: predicted = (a + b) / 2; break;
        case 4: predicted = Paeth(a, b, c); break;
        default: return false;
      }
      // Filtering works modulo 256, so the cast is part of the format: 200 + 150 = 350 is stored
      // as 94.
      row[x] = static_cast<std::uint8_t>(row[x] + predicted);
    }
    above = row;
  }
  return true;
}

// The unfiltered rows, top row first, as RGBA with the top row last.
bool Expand(const PngChunks& chunks, std::span<const std::uint8_t> rows, RgbaPicture& picture) {
  const int width = chunks.Width, height = chunks.Height;
  const int bytesPerPixel = BytesPerPixel(chunks.ColourType);
  const std::size_t stride = std::size_t(width) * std::size_t(bytesPerPixel);
  // A transparency chunk of a grey or RGB picture is not read.
  std::span<const std::uint8_t> palette, alphas;
  if (chunks.ColourType == 3) {
    // `TryDecodePng` has refused a palette picture without a palette, so there is one to read.
    palette = *chunks.Palette;
    if (chunks.Transparency) alphas = *chunks.Transparency;
  }
  picture = {width, height, Bytes(std::size_t(width) * std::size_t(height) * 4)};
  for (int row = 0; row < height; ++row) {
    const std::uint8_t* in = rows.data() + std::size_t(row) * (stride + 1) + 1;
    // Turns the picture upside down: of three rows, the first in the file becomes the last in
    // memory.
    std::uint8_t* out = picture.Rgba.data() + std::size_t(height - 1 - row) * width * 4;
    for (int x = 0; x < width; ++x, out += 4, in += bytesPerPixel) {
      switch (chunks.ColourType) {
        case 0: out[0] = out[1] = out[2] = in[0], out[3] = 255; break;
        case 2: std::copy_n(in, 3, out), out[3] = 255; break;
        case 4: out[0] = out[1] = out[2] = in[0], out[3] = in[1]; break;
        case 6: std::copy_n(in, 4, out); break;
        case 3: {
          const std::size_t index = in[0];
          // A palette of 6 bytes has entries 0 and 1. Index 1 ends at byte 5 and passes; index 2
          // would end at byte 8 and makes the file broken.
          if (index * 3 + 2 >= palette.size()) return false;
          std::copy_n(palette.data() + index * 3, 3, out);
          // The transparency chunk may be shorter than the palette; entries beyond it are opaque.
          out[3] = index < alphas.size() ? alphas[index] : 255;
          break;
        }
        default: return false;
      }
    }
  }
  return true;
}

// --- BC3 ----------------------------------------------------------------------------------------

int NextMip(int side) { return std::max(1, side / 2); }

struct Colour {
  int R = 0, G = 0, B = 0;
};

// The order of the two ends selects the mode. A larger first end gives six steps between them, so
// 255 and 0 put 1530 / 7 = 218 at index 2; otherwise there are four steps and the exact values 0
// and 255.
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

// Repeats the top bits in the low ones so that the full range is reached: 31 gives 248 + 7 = 255,
// and 16 gives 128 + 4 = 132.
Colour Widen(std::uint16_t packed) {
  const int r = packed >> 11, g = (packed >> 5) & 63, b = packed & 31;
  return {r * 8 + r / 4, g * 4 + g / 16, b * 8 + b / 4};
}

// BC3 colour has four entries whatever the order of the ends, unlike BC1. The encoder measures its
// error against this same palette.
std::array<Colour, 4> ColourPalette(std::uint16_t c0, std::uint16_t c1) {
  const Colour a = Widen(c0), b = Widen(c1);
  return {a, b, Colour{(2 * a.R + b.R) / 3, (2 * a.G + b.G) / 3, (2 * a.B + b.B) / 3},
          Colour{(a.R + 2 * b.R) / 3, (a.G + 2 * b.G) / 3, (a.B + 2 * b.B) / 3}};
}

// Rounds to the nearest step: 128 gives (128 * 31 + 127) / 255 = 16, which `Widen` turns back into
// 132.
std::uint16_t To565(Colour c) {
  return static_cast<std::uint16_t>(((c.R * 31 + 127) / 255) << 11 | ((c.G * 63 + 127) / 255) << 5 |
                                    ((c.B * 31 + 127) / 255));
}

int Distance(Colour a, Colour b) {
  return (a.R - b.R) * (a.R - b.R) + (a.G - b.G) * (a.G - b.G) + (a.B - b.B) * (a.B - b.B);
}

using Texels = std::array<std::array<std::uint8_t, 4>, 16>;

// Takes the block's largest and smallest alpha as ends, largest first, which selects the mode with
// eight values. For a block from 0 to 255, an alpha of 220 is nearest to 218 and gets index 2.
void EncodeAlpha(const Texels& texels, std::uint8_t* block) {
  int most = 0, least = 255;
  for (const auto& t : texels) most = std::max<int>(most, t[3]), least = std::min<int>(least, t[3]);
  block[0] = static_cast<std::uint8_t>(most);
  block[1] = static_cast<std::uint8_t>(least);
  std::uint64_t indices = 0;
  // With equal ends the indices stay zero, and zero points at the first end, which is the exact
  // alpha.
  if (most != least) {
    const auto palette = AlphaPalette(most, least);
    for (int t = 0; t < 16; ++t) {
      int best = 0;
      for (int i = 1; i < 8; ++i)
        if (std::abs(palette[i] - texels[t][3]) < std::abs(palette[best] - texels[t][3])) best = i;
      indices |= std::uint64_t(best) << (3 * t);
    }
  }
  // Sixteen indices of 3 bits make 48 bits, written as six bytes with the lowest first.
  for (int i = 0; i < 6; ++i) block[2 + i] = static_cast<std::uint8_t>(indices >> (8 * i));
}

struct Fitted {
  std::uint32_t Indices = 0;
  long Error = 0;
};

// Gives each texel its nearest palette entry and adds up the squared distances, so that
// `EncodeColour` can compare pairs of ends.
Fitted Fit(const Texels& texels, std::uint16_t c0, std::uint16_t c1) {
  const auto palette = ColourPalette(c0, c1);
  Fitted fitted;
  for (int t = 0; t < 16; ++t) {
    const Colour texel{texels[t][0], texels[t][1], texels[t][2]};
    int best = 0, closest = Distance(texel, palette[0]);
    // Equal ends make four equal entries, so index 0 is as good as the others.
    if (c0 != c1)
      for (int i = 1; i < 4; ++i)
        if (const int d = Distance(texel, palette[i]); d < closest) best = i, closest = d;
    fitted.Indices |= std::uint32_t(best) << (2 * t);
    fitted.Error += closest;
  }
  return fitted;
}

// Pulls both ends inward by a sixteenth of their distance: 0 and 160 become 10 and 150. Ranges
// below 16 stay as they are.
void Inset(int& least, int& most) {
  const int d = (most - least) >> 4;
  least = std::min(255, least + d);
  most = std::max(0, most - d);
}

// Fits a line through the box around the block's colours. One channel may fall while another
// rises, so the four diagonals of the box are tried and the one with the least error is kept.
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
    // The larger packed value goes first, and the indices are chosen for that order. Swapping the
    // ends afterwards would make them point at the wrong colours.
    const std::uint16_t c0 = std::max(a, b), c1 = std::min(a, b);
    const Fitted fitted = Fit(texels, c0, c1);
    // A strict comparison keeps the earlier diagonal on a tie, so the result does not vary between
    // runs.
    if (!any || fitted.Error < best.Error) best = fitted, bestC0 = c0, bestC1 = c1, any = true;
  }
  // Ends and indices are stored with the low byte first, as `DecodeLevel` reads them.
  block[0] = static_cast<std::uint8_t>(bestC0), block[1] = static_cast<std::uint8_t>(bestC0 >> 8);
  block[2] = static_cast<std::uint8_t>(bestC1), block[3] = static_cast<std::uint8_t>(bestC1 >> 8);
  for (int i = 0; i < 4; ++i) block[4 + i] = static_cast<std::uint8_t>(best.Indices >> (8 * i));
}

// Writes the blocks in rows and returns the position after the last, where the next level begins.
// The caller provides room for `Bc3Size` bytes.
std::uint8_t* EncodeLevel(std::span<const std::uint8_t> rgba, int width, int height,
                          std::uint8_t* out) {
  for (int by = 0; by < height; by += 4)
    for (int bx = 0; bx < width; bx += 4) {
      Texels texels;
      for (int t = 0; t < 16; ++t) {
        // A block that juts out repeats the last column or row: at a width of 6, the second block
        // takes columns 4, 5, 5, 5. This keeps foreign colours from widening its range.
        const int y = std::min(height - 1, by + t / 4), x = std::min(width - 1, bx + t % 4);
        std::copy_n(rgba.data() + (std::size_t(y) * width + x) * 4, 4, texels[t].data());
      }
      // Alpha fills the first 8 bytes of a block and colour the other 8.
      EncodeAlpha(texels, out);
      EncodeColour(texels, out + 8);
      out += FaceCodec::kBlockBytes;
    }
  return out;
}

// Averages each square of 2 by 2 pixels into one. At an odd side above 1 the last column or row is
// left out: a width of 5 gives 2 pixels, from columns 0 and 1 and from 2 and 3.
Bytes Halve(std::span<const std::uint8_t> rgba, int width, int height) {
  const int wide = NextMip(width), tall = NextMip(height);
  Bytes out(std::size_t(wide) * tall * 4);
  auto at = [&](int x, int y, int c) { return rgba[(std::size_t(y) * width + x) * 4 + c]; };
  for (int y = 0; y < tall; ++y) {
    // Clamping matters when a side is already 1: both samples then take the same row.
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

// Returns the position after the level's last block, so that the caller can go on with the next
// level. It checks no bounds; the public functions have measured both buffers.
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
        // Texels beyond the picture's edge are only padding; writing them would spill into the
        // next row or past the level.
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
  PngChunks chunks;
  if (!ReadChunks(png, chunks) || !chunks.HasHeader) return std::nullopt;
  const int bytesPerPixel = BytesPerPixel(chunks.ColourType);
  if (bytesPerPixel == 0 || chunks.Depth != 8 || chunks.Interlace != 0 || !IsSide(chunks.Width) ||
      !IsSide(chunks.Height) || (chunks.ColourType == 3 && !chunks.Palette))
    return std::nullopt;
  // Each row carries one filter byte before its pixels, hence the `stride + 1` below.
  const std::size_t stride = std::size_t(chunks.Width) * std::size_t(bytesPerPixel);
  const std::size_t filtered = std::size_t(chunks.Height) * (stride + 1);
  // A small file that claims a huge picture runs dry long before its rows: tell so before
  // making room for them.
  if (chunks.Stream.size() < 2 || filtered > (chunks.Stream.size() - 2) * kMostInflatedPerByte)
    return std::nullopt;
  Bytes rows(filtered);
  RgbaPicture picture;
  // The order is fixed: each step works on what the one before left in `rows`, and the first
  // failure ends the chain.
  if (!Inflate(chunks.Stream, rows) || !Unfilter(rows, stride, bytesPerPixel) ||
      !Expand(chunks, rows, picture))
    return std::nullopt;
  return picture;
}

// Stretches a picture up to sides that are multiples of four, blending neighbouring pixels; one
// that fits already is returned untouched. 6 by 9 becomes 8 by 12.
RgbaPicture FaceCodec::ToBlockSize(RgbaPicture picture) {
  const int width = picture.Width, height = picture.Height;
  const int wide = (width + 3) / 4 * 4, tall = (height + 3) / 4 * 4;
  if (wide == width && tall == height) return picture;
  RgbaPicture out{wide, tall, Bytes(std::size_t(wide) * tall * 4)};
  auto axis = [](int i, int from, int to, int& i0, int& i1, double& f) {
    // Maps pixel centres, not corners, so the picture does not shift. From 6 to 8 pixels, target 3
    // falls on 3.5 * 6 / 8 - 0.5 = 2.125: seven eighths of pixel 2 and one eighth of pixel 3.
    const double s = std::max(0.0, (i + 0.5) * from / to - 0.5);
    i0 = std::min(from - 1, static_cast<int>(s));
    // At the far edge both samples are the last pixel, so nothing is read beyond it.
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
  // Sized for the whole chain in advance, since `EncodeLevel` writes through a bare pointer.
  Bytes blocks(Bc3ChainSize(width, height));
  std::uint8_t* out = EncodeLevel(rgba, width, height, blocks.data());
  Bytes level;
  for (int mip = 1, count = MipCount(width, height); mip < count; ++mip) {
    // `Halve` needs the size of its source, so the sides shrink only after it. It returns a new
    // buffer, which lets `level` be both source and target.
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

// The output may be larger than needed, as a pooled buffer is; bytes beyond the chain keep their
// old content. The levels follow one another without gaps, largest first.
void FaceCodec::FromBc3WithMips(std::span<const std::uint8_t> bc3, std::size_t offset, int width,
                                int height, std::span<std::uint8_t> output) {
  CheckSize(width, height);
  // The offset is tested first, because the subtraction would wrap around for one past the end.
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

// Counts halvings of the longer side down to 1: 5 by 3 goes 5, 2, 1 and has 3 levels.
int FaceCodec::MipCount(int width, int height) {
  int count = 1;
  for (int side = std::max(width, height); side > 1; side /= 2) ++count;
  return count;
}

// A started block counts whole, so a level of 1 by 1 still takes one full block.
std::size_t FaceCodec::Bc3Size(int width, int height) {
  return std::size_t((width + 3) / 4) * std::size_t((height + 3) / 4) * kBlockBytes;
}

// For 5 by 3 the levels 5 by 3, 2 by 1 and 1 by 1 take 2, 1 and 1 blocks, which makes 64 bytes.
std::size_t FaceCodec::Bc3ChainSize(int width, int height) {
  std::size_t total = 0;
  for (int mip = 0, count = MipCount(width, height); mip < count; ++mip) {
    total += Bc3Size(width, height);
    width = NextMip(width), height = NextMip(height);
  }
  return total;
}

// The same chain decoded: 5 by 3, 2 by 1 and 1 by 1 make 60 + 8 + 4 = 72 bytes.
std::size_t FaceCodec::RgbaSize(int width, int height) {
  std::size_t total = 0;
  for (int mip = 0, count = MipCount(width, height); mip < count; ++mip) {
    total += std::size_t(width) * std::size_t(height) * 4;
    width = NextMip(width), height = NextMip(height);
  }
  return total;
}

}  // namespace quennath::presentation
