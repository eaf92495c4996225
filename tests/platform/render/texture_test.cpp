/*
 * Checks pictures on their way from PNG bytes to texels on a device and back. The PNG tests decode
 * fixed byte strings or files built by `Png16`; the texture tests fill a `Texture` by upload or by
 * drawing and judge it through `ReadBack`, which gives the largest mip, or through `ShownAt`,
 * where the size of the target decides which mip is sampled. The tests of mips filled together
 * compare twins made from one seed, in texels and in the device's count of mip draws. The last
 * tests mount a temporary folder and follow its pictures through prefetch and load.
 */
#include "platform/render/texture.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <epoxy/gl.h>
#include <png.h>

#include "core/errors.h"
#include "drawing.h"
#include "platform/host/resources.h"
#include "platform/render/detail/context.h"
#include "platform/render/detail/texture_storage.h"
#include "platform/render/device.h"
#include "platform/render/image.h"
#include "platform/render/picture_prefetch.h"
#include "support/graphics/graphics_test.h"
#include "support/temporary_folder.h"

namespace quennath::render {
namespace {

using namespace std::string_view_literals;
using testing::Each;
using testing::ElementsAre;

// Channels of 0 and 255 stay the same under sRGB encoding and decoding, so these colours can be
// compared exactly after a blit or a draw.
constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};

// One pixel wide and without alpha: red above blue.
constexpr std::string_view kRedAboveBlue =
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00"
    "\x00\x02\x08\x02\x00\x00\x00\x16\xe3\x21\x70\x00\x00\x00\x0d\x49\x44\x41\x54\x78\x9c\x63"
    "\xf8\xcf\x00\x02\xff\x01\x08\x00\x01\xff\xd9\x90\xbb\x35\x00\x00\x00\x00\x49\x45\x4e\x44"
    "\xae\x42\x60\x82"sv;
// A well-formed header that promises 8000 by 8000 pixels, with the same few bytes of data.
constexpr std::string_view kBoastful =
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x1f\x40\x00\x00"
    "\x1f\x40\x08\x02\x00\x00\x00\x89\x93\x3a\xa3\x00\x00\x00\x0d\x49\x44\x41\x54\x78\x9c\x63"
    "\xf8\xcf\x00\x02\xff\x01\x08\x00\x01\xff\xd9\x90\xbb\x35\x00\x00\x00\x00\x49\x45\x4e\x44"
    "\xae\x42\x60\x82"sv;

// Pixel 0 of an `Image` is at the bottom left, while a PNG stores its top row first. The picture
// that is red above blue must therefore come out as blue, then red.
TEST(Png, DecodesWithRowZeroAtTheBottomAndEncodesWhatItDecodes) {
  const auto decoded = DecodePng(kRedAboveBlue);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->Size, Int2(1, 2));
  EXPECT_THAT(decoded->Pixels, ElementsAre(kBlue, kRed));

  // The texel {200, 100, 50, 0} is wholly clear and still has a colour. It survives the round trip
  // only if nothing on the way multiplies colour by alpha.
  const Image image{{2, 2}, {{1, 2, 3, 4}, kRed, kBlue, {200, 100, 50, 0}}};
  EXPECT_EQ(DecodePng(EncodePng(image)).value().Pixels, image.Pixels);
}

/// A PNG of 16 bits a sample, written through libpng's full interface: each sample of the
/// picture is 257 × `levels[pixel + channel]` (so 8 bits read it as that level exactly).
std::string Png16(int width, int height, int colour, bool interlaced,
                  const std::vector<int>& levels) {
  // No error handlers are given and no jump is set, so an error inside libpng ends the test
  // program instead of returning here.
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::string written;
  // libpng takes a plain function pointer, so the lambda can capture nothing. It reaches `written`
  // through the pointer that is registered beside it.
  png_set_write_fn(
      png, &written,
      [](png_structp to, png_bytep bytes, png_size_t length) {
        static_cast<std::string*>(png_get_io_ptr(to))
            ->append(reinterpret_cast<char*>(bytes), length);
      },
      nullptr);
  // The header has to be set before `png_write_info`, and the channel count asked for below
  // follows from the colour type given here: 1 for grey, 2 with alpha, 3 for RGB and 4 for RGBA.
  png_set_IHDR(png, info, width, height, 16, colour,
               interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // Lets the writer be given whole rows: libpng picks out the pixels of each of the seven Adam7
  // passes itself.
  if (interlaced) png_set_interlace_handling(png);
  const int channels = png_get_channels(png, info);
  // Two bytes a sample: a row of 13 RGBA pixels takes 13 × 4 × 2 = 104 bytes.
  std::vector<std::vector<png_byte>> rows(height, std::vector<png_byte>(width * channels * 2));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width * channels; ++x) {
      // The levels run on through channels, pixels and rows and start over at the end of the list:
      // with seven levels, sample 7 takes `levels[0]` again. The list must not be empty, or the
      // remainder divides by zero.
      const int level = levels[(y * width * channels + x) % levels.size()];
      // Both bytes hold the level, so their order does not matter: 128 becomes 0x8080, which is
      // 257 × 128.
      rows[y][x * 2] = static_cast<png_byte>(level);
      rows[y][x * 2 + 1] = static_cast<png_byte>(level);
    }
  // The pointers lead into `rows`, which must not grow or move from here until the image is
  // written.
  std::vector<png_bytep> pointers;
  for (auto& row : rows) pointers.push_back(row.data());
  png_write_image(png, pointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return written;
}

// libpng's simple interface reads an interlaced picture of 16 bits a sample wrongly on its own:
// each kind of picture decodes as it does without interlacing, to the levels it holds.
TEST(Png, AnInterlacedPictureOfSixteenBitsASampleDecodesAsAPlainOne) {
  // Seven levels fit no row length used here: rows of 13, 26, 39 and 52 samples leave remainders
  // of 6, 5, 4 and 3. Neighbouring rows thus start at different levels, and rows put in the wrong
  // place show. Since 13 by 11 is no multiple of Adam7's 8 by 8 pattern, its passes also meet
  // cut-off edges.
  const std::vector<int> levels{0, 128, 255, 64, 17, 200, 99};
  for (const int colour : {PNG_COLOR_TYPE_GRAY, PNG_COLOR_TYPE_GRAY_ALPHA, PNG_COLOR_TYPE_RGB,
                           PNG_COLOR_TYPE_RGB_ALPHA}) {
    const auto plain = DecodePng(Png16(13, 11, colour, false, levels));
    const auto interlaced = DecodePng(Png16(13, 11, colour, true, levels));
    ASSERT_TRUE(plain && interlaced) << colour;
    EXPECT_EQ(interlaced->Pixels, plain->Pixels) << colour;
  }
  // Row 0 of the file is the picture's top, so the image's last row; its first pixels are grey.
  const auto grey = DecodePng(Png16(4, 1, PNG_COLOR_TYPE_GRAY, true, {0, 128, 255, 64}));
  ASSERT_TRUE(grey);
  EXPECT_THAT(grey->Pixels, ElementsAre(Rgba8{0, 0, 0, 255}, Rgba8{128, 128, 128, 255},
                                        Rgba8{255, 255, 255, 255}, Rgba8{64, 64, 64, 255}));
}

// The inputs fail at different depths: no bytes, another signature, a cut inside the header chunk
// (20 bytes, where signature and header take 33), a cut after it (46 bytes), and a header whose
// size the data cannot fill. Each gives an empty result and no exception.
TEST(Png, RefusesWhatIsNotAWholeSanePicture) {
  for (const auto bytes :
       {""sv, "GIF89a"sv, kRedAboveBlue.substr(0, 20), kRedAboveBlue.substr(0, 46), kBoastful})
    EXPECT_FALSE(DecodePng(bytes)) << bytes.size();
  // Encoding throws instead: a 2 by 2 image needs four pixels, and one is a mistake of the caller.
  EXPECT_THROW(EncodePng({{2, 2}, {kRed}}), ArgumentError);
}

// A plain `TEST`, without the graphics fixture, so no device is open. Sizes and options are still
// worked out, draws do nothing and reading back gives zeros. The longer side gives ten mips: 776,
// 388, 194, 97, 48, 24, 12, 6, 3, 1.
TEST(Texture, HasASizeAndCanBeDrawnIntoWithoutADevice) {
  const auto texture = Texture::Create({.Size = {556, 776}, .Mips = TextureOptions::kAllMips});
  EXPECT_EQ(texture->Options().Mips, 10);
  Pass({.Targets = {texture}}).Draw(*WholeQuad(), *Unlit(Color::White()));
  // The last texel of the last row, so the picture of zeros must have its full size.
  EXPECT_EQ(texture->ReadBack().At(555, 775), Rgba8{});
  EXPECT_FALSE(Device::Supports(TextureFormat::Rgba8));
  // The revision has to advance even though nothing can be filled, and even in a group whose mip
  // counts, 10 and 3, do not match.
  const unsigned revision = texture->Revision();
  GenerateMips(std::array{texture, Texture::Create({.Size = {556, 776}, .Mips = 3})});
  EXPECT_GT(texture->Revision(), revision);
}

class TextureTest : public GraphicsTest {
 protected:
  /// The texture stretched over so many pixels a side.
  static Rgba8 ShownAt(const std::shared_ptr<Texture>& texture, int side) {
    // The blit fits the texture to the target, so a smaller `side` samples a smaller mip: a 4 by 4
    // texture with three mips shows its 1 by 1 mip at side 1. The target encodes light as sRGB,
    // and the pixel returned is the one at the bottom left.
    const auto target = Texture::Create({.Size = Int2(side)});
    Blit(texture, target);
    return target->ReadBack().At(0, 0);
  }
};

TEST_F(TextureTest, TakesARegionAndLeavesTheRestZero) {
  const auto texture = Texture::Create({.Size = {3, 2}, .Format = TextureFormat::R8});
  const std::array texels{std::byte{7}, std::byte{9}};
  // A region one texel wide and two tall: 7 goes to row 0 and 9 to row 1. Its rows are one byte
  // long and tightly packed, so GL's default alignment of four bytes a row would look for the 9 in
  // the wrong place.
  texture->UploadRegion({2, 0}, {1, 2}, texels);
  const Image image = texture->ReadBack();
  EXPECT_EQ(image.At(2, 0).R, 7);
  EXPECT_EQ(image.At(2, 1).R, 9);
  EXPECT_EQ(image.At(1, 1).R, 0);

  // From row 1, two rows would end at 3 in a texture two rows high. The two bytes are also too few
  // for the largest mip, which takes six, and too many for a mip 1 of 1 by 1.
  EXPECT_THROW(texture->UploadRegion({2, 1}, {1, 2}, texels), ArgumentError);
  EXPECT_THROW(texture->Upload(texels), ArgumentError);
  EXPECT_THROW(texture->Upload(texels, 1), ArgumentError);
}

TEST_F(TextureTest, SamplesCompressedBlocksAtEveryMip) {
  ASSERT_TRUE(Device::Supports(TextureFormat::Bc3));
  constexpr std::array<std::uint8_t, 16> kHalfClearRed{128, 128, 0, 0,    0, 0,
                                                       0,   0,   0, 0xF8, 0, 0xF8};
  constexpr std::array<std::uint8_t, 16> kOpaqueBlue{255, 255, 0, 0, 0, 0, 0, 0, 0x1F, 0, 0x1F, 0};
  const auto texture = Texture::Create(
      {.Size = {4, 4}, .Format = TextureFormat::Bc3, .Mips = TextureOptions::kAllMips});
  // The mips measure 4, 2 and 1 texels a side, yet each takes a whole block of 16 bytes, as block
  // compression has no smaller unit. Only the last one is blue, so blue at side 1 proves that the
  // smallest mip was sampled.
  for (int mip = 0; mip < 3; ++mip)
    texture->Upload(std::as_bytes(std::span(mip < 2 ? kHalfClearRed : kOpaqueBlue)), mip);
  EXPECT_THAT(texture->ReadBack().Pixels, Each(IsPixel(255, 0, 0, 128)));
  EXPECT_THAT(ShownAt(texture, 1), IsPixel(0, 0, 255));
}

// Half red and half blue is 0.5 of the light in each channel, which sRGB encodes as 188; averaging
// the stored bytes would give 128.
TEST_F(TextureTest, MipsAverageLightAndALimitSkipsTheLargestOfItsGroup) {
  const Image stripes{{2, 2}, {kRed, kBlue, kRed, kBlue}};
  const auto card = Texture::FromImage(stripes, {.Mips = 2, .MipGroup = "Cards"});
  const auto mat = Texture::FromImage(stripes, {.Mips = 2, .MipGroup = "Table"});
  // The limit would skip both mips of a card, yet the smallest still shows. It acts on textures
  // that already exist, spares the group "Table", and leaves `ReadBack` on the largest mip.
  SetMipLimit("Cards", 2);
  EXPECT_THAT(ShownAt(card, 2), IsPixel(188, 0, 188));
  EXPECT_EQ(ShownAt(mat, 2), kRed);
  EXPECT_EQ(card->ReadBack().Pixels, stripes.Pixels);
  SetMipLimit("Cards", 0);
  EXPECT_EQ(ShownAt(card, 2), kRed);
}

TEST_F(TextureTest, MipsOfATargetDrawnIntoAverageDownToOneTexel) {
  // 8 by 2, then 4 by 1, 2 by 1 and 1 by 1: the last mips are one texel tall.
  const auto target =
      Texture::Create({.Size = {8, 2}, .Srgb = false, .Mips = TextureOptions::kAllMips});
  // Pixel centres lie at halves, so the columns from 0.5 to 3.5 turn white and those from 4.5 on
  // black: exactly half of the eight.
  const auto halves = Covering(R"(@pass Halves
@fragment
void main() { outColor = gl_FragCoord.x < 4.0 ? vec4(1.0) : vec4(0.0, 0.0, 0.0, 1.0); }
)");
  Pass({.Targets = {target}, .Space = ColorSpace::Display}).Cover(*halves);
  target->GenerateMips();
  // Half white, shown on a target that encodes light as sRGB.
  const Rgba8 smallest = ShownAt(target, 1);
  // Half the light does not fit a byte exactly: 127 shows as 187 and 128 as 188, so one step
  // either way is allowed.
  for (const std::uint8_t channel : {smallest.R, smallest.G, smallest.B})
    EXPECT_NEAR(channel, 188, 1);
  EXPECT_EQ(smallest.A, 255);
  // The largest mip is as it was drawn.
  EXPECT_EQ(target->ReadBack().At(0, 0), (Rgba8{255, 255, 255, 255}));
  EXPECT_EQ(target->ReadBack().At(7, 1), (Rgba8{0, 0, 0, 255}));
}

/// Mips filled together and one by one, on twins with the same largest mips.
class MipsTogetherTest : public TextureTest {
 protected:
  // Size and mip count must agree for textures to be filled in one draw a mip; format and sRGB may
  // differ within such a group.
  struct Shape {
    Int2 Size;
    int Mips;
    TextureFormat Format = TextureFormat::Rgba8;
    bool Srgb = true;
  };

  /// A texture whose largest mip holds texels that differ with place, channel and `seed`.
  static std::shared_ptr<Texture> Filled(const Shape& shape, int seed) {
    auto texture = Texture::Create({.Size = shape.Size,
                                    .Format = shape.Format,
                                    .Srgb = shape.Srgb,
                                    .Mips = shape.Mips,
                                    .Filter = Filter::Trilinear});
    std::vector<std::byte> texels(ByteCount(shape.Format, shape.Size));
    // The same shape and seed give the same bytes, which is what makes two textures twins. With
    // seed 0, byte 10 is 1310 + 100 % 97 = 1313, of which the low eight bits are 33; another seed
    // shifts the whole run by 71 a step.
    for (std::size_t i = 0; i < texels.size(); ++i)
      texels[i] = static_cast<std::byte>((i * 131 + i * i % 97 + seed * 71) & 0xff);
    texture->Upload(texels);
    return texture;
  }

  /// Every mip, its bytes as they stand.
  static std::vector<std::vector<Rgba8>> Levels(const Texture& texture) {
    // The current context is used without a check, so this may be called only while a device is
    // open.
    detail::Context& context = *detail::Context::Current();
    const GLuint name = texture.Storage().ReadyToDrawInto(context);
    const detail::DeviceObject framebuffer(context, detail::ObjectKind::Framebuffer);
    // A framebuffer is bound with plain GL just below, behind the context's back, so the context
    // must first give up the pass that it holds as bound.
    context.SetBoundPass(nullptr);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer.Name());
    std::vector<std::vector<Rgba8>> levels;
    for (int mip = 0; mip < texture.Options().Mips; ++mip) {
      const Int2 size = MipSize(texture.Size(), mip);
      glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, mip);
      glFinish();
      levels.emplace_back(static_cast<std::size_t>(size.x) * size.y);
      // Four bytes a texel keep each row aligned, so no padding gets between rows. An R8 texture
      // reads back with green and blue 0 and alpha 255.
      glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, levels.back().data());
    }
    return levels;
  }

  // Takes the difference of a running count, so mip draws made before `fill` do not matter.
  template <typename Fill>
  static int MipDrawsOf(Fill fill) {
    const int before = Device::Stats().MipDraws;
    fill();
    return Device::Stats().MipDraws - before;
  }

  // Equal levels alone would also pass if neither twin had been filled, so each level must hold at
  // least one texel that is not zero.
  static void ExpectTwins(const std::shared_ptr<Texture>& together,
                          const std::shared_ptr<Texture>& alone) {
    const auto levels = Levels(*alone);
    EXPECT_EQ(Levels(*together), levels);
    for (const auto& level : levels) EXPECT_THAT(level, testing::Not(Each(Rgba8{})));
    // Each samples every mip again, from the largest.
    EXPECT_EQ(ShownAt(together, 1), ShownAt(alone, 1));
    EXPECT_EQ(ShownAt(together, together->Size().x), ShownAt(alone, alone->Size().x));
  }
};

// The seeds differ within a group, so a mip written to the wrong texture of the group would show
// as a mismatch with its twin.
TEST_F(MipsTogetherTest, AreTexelForTexelThoseFilledOneByOneInOneDrawAMip) {
  // 12 by 8 halves evenly to 6 by 4 and 3 by 2. 13 by 7 is odd from the start and goes to 6 by 3,
  // 3 by 1 and 1 by 1, so its texels do not cover whole pairs of the mip above.
  for (const Int2 size : {Int2(12, 8), Int2(13, 7)}) {
    // Both have four mips: 12 by 8 to 1 by 1, and 13 by 7 to 1 by 1.
    const std::array<Shape, 4> shapes{{{size, 4},
                                       {size, 4},
                                       {size, 4, TextureFormat::Rgba8, false},
                                       {size, 4, TextureFormat::R8, false}}};
    std::vector<std::shared_ptr<Texture>> together, alone;
    for (int seed = 0; seed < 4; ++seed) {
      together.push_back(Filled(shapes[seed], seed));
      alone.push_back(Filled(shapes[seed], seed));
    }
    // The largest mip is given, so three of the four are drawn: three draws for the group, against
    // 4 × 3 = 12 one by one.
    EXPECT_EQ(MipDrawsOf([&] { GenerateMips(together); }), 3);
    EXPECT_EQ(MipDrawsOf([&] {
                for (const auto& texture : alone) texture->GenerateMips();
              }),
              12);
    for (std::size_t i = 0; i < together.size(); ++i) {
      SCOPED_TRACE(testing::Message() << size.x << " by " << size.y << ", texture " << i);
      ExpectTwins(together[i], alone[i]);
    }
  }
}

TEST_F(MipsTogetherTest, ThoseThatCannotBeFilledTogetherAreFilledOneByOne) {
  // `MipDraws` sums each texture's mips below its largest: 2 + 2 for differing sizes, 2 + 1 for
  // differing counts and 5 × 2 for five textures. Five are not split into four together and one
  // alone, which would cost only 4.
  const struct {
    const char* Why;
    std::vector<Shape> Shapes;
    int MipDraws;
  } cases[] = {
      {"sizes differ", {{{8, 8}, 3}, {{8, 4}, 3}}, 4},
      {"mip counts differ", {{{8, 8}, 3}, {{8, 8}, 2}}, 3},
      {"more than one draw can fill", std::vector<Shape>(5, {{8, 8}, 3}), 10},
      {"a texture alone", {{{8, 8}, 3}}, 2},
  };
  for (const auto& [why, shapes, mipDraws] : cases) {
    SCOPED_TRACE(why);
    std::vector<std::shared_ptr<Texture>> together, alone;
    for (std::size_t seed = 0; seed < shapes.size(); ++seed) {
      together.push_back(Filled(shapes[seed], static_cast<int>(seed)));
      alone.push_back(Filled(shapes[seed], static_cast<int>(seed)));
      alone.back()->GenerateMips();
    }
    EXPECT_EQ(MipDrawsOf([&] { GenerateMips(together); }), mipDraws);
    for (std::size_t i = 0; i < together.size(); ++i) ExpectTwins(together[i], alone[i]);
  }

  // A texture listed twice is filled twice, at 2 draws each time. The second fill changes nothing,
  // as it starts from the same largest mip.
  const auto twice = Filled({{8, 8}, 3}, 0);
  const auto once = Filled({{8, 8}, 3}, 0);
  once->GenerateMips();
  EXPECT_EQ(MipDrawsOf([&] { GenerateMips(std::array{twice, twice}); }), 4);
  ExpectTwins(twice, once);

  const auto compressed =
      Texture::Create({.Size = {8, 8}, .Format = TextureFormat::Bc3, .Mips = 3});
  // One compressed texture makes the whole call throw, even beside one that could be filled.
  EXPECT_THROW(GenerateMips(std::array{Filled({{8, 8}, 3}, 0), compressed}), InvalidOperationError);
}

TEST_F(TextureTest, IsLostWithItsMemoryOrItsDeviceUntilDrawnAgain) {
  const auto texture = Texture::FromImage(Image::Filled({2, 2}, kRed));
  const auto quad = WholeQuad();
  const auto material = Unlit({0, 0, 1});
  // Drawing into the lost texture is what brings it back; the first check makes sure that nothing
  // did so earlier.
  const auto redraw = [&] {
    EXPECT_TRUE(texture->Lost());
    Pass({.Targets = {texture}}).Draw(*quad, *material);
    EXPECT_FALSE(texture->Lost());
    EXPECT_EQ(ShownAt(texture, 1), kBlue);
  };
  texture->Release();
  // Sampling a released texture shows clear black and does not restore it: `redraw` still finds it
  // lost.
  EXPECT_EQ(ShownAt(texture, 1), Rgba8{});
  redraw();
  // The texture, quad and material all outlive the device, and the same objects are drawn with on
  // the next one.
  Device::Close();
  Device::Open();
  redraw();
}

TEST_F(TextureTest, CountsWhatTheDeviceHoldsByNameEveryMipIncluded) {
  const auto counted = [] { return Resident("Counted"); };
  auto mipped = Texture::Create({.Name = "Counted mips", .Size = {8, 4}, .Mips = 3});
  const auto plain = Texture::Create({.Name = "Counted plain", .Size = {2, 2}});
  const auto other = Texture::Create({.Name = "Not counted", .Size = {64, 64}});
  EXPECT_EQ(counted().Count, 2);
  // 8 by 4, 4 by 2 and 2 by 1 for the mips, then 2 by 2 for the plain one: 46 texels of four
  // bytes, 184 in all.
  EXPECT_EQ(counted().Bytes, (32 + 8 + 2 + 4) * 4u);
  // `Release` gives up the memory while the handle is still held; dropping the last handle, as
  // below, does so too.
  plain->Release();
  EXPECT_EQ(counted().Count, 1);
  mipped.reset();
  EXPECT_EQ(counted().Count, 0);
  EXPECT_GE(Resident().Count, 1);
}

TEST_F(TextureTest, ThePlainTexturesAreOneTexelOfTheirColourAndShared) {
  for (const auto& [plain, texel] : {std::pair{Texture::White(), Rgba8{255, 255, 255, 255}},
                                     {Texture::Black(), Rgba8{0, 0, 0, 255}},
                                     {Texture::Transparent(), Rgba8{0, 0, 0, 0}},
                                     {Texture::Grey(), Rgba8{128, 128, 128, 128}}}) {
    EXPECT_EQ(plain->Size(), Int2(1));
    EXPECT_EQ(plain->ReadBack().At(0, 0), texel) << plain->Options().Name;
  }
  EXPECT_EQ(Texture::Grey(), Texture::Grey());
}

TEST_F(TextureTest, LoadsAResourceOnceWhileItIsHeld) {
  const TemporaryFolder folder;
  std::filesystem::create_directories(folder / "Resources/Marks");
  // The stream is a temporary, closed at the end of the statement, so the file is complete before
  // it is loaded. `Load` is given the path below "Resources" without the extension.
  std::ofstream(folder / "Resources/Marks/flag.png", std::ios::binary) << kRedAboveBlue;
  host::Assets::Mount(folder.Path());

  const auto flag = Texture::Load("Marks/flag");
  ASSERT_TRUE(flag);
  EXPECT_THAT(flag->ReadBack().Pixels, ElementsAre(kBlue, kRed));
  // The same texture, not an equal one, because `flag` still holds it. A missing file gives null
  // and does not throw.
  EXPECT_EQ(Texture::Load("Marks/flag"), flag);
  EXPECT_EQ(Texture::Load("Marks/absent"), nullptr);
}

}  // namespace
}  // namespace quennath::render

namespace quennath::render {
namespace {

TEST(PicturePrefetch, GivesEachPictureDecodedAheadOnceAndLeavesTheRestToItsCaller) {
  const TemporaryFolder folder;
  std::filesystem::create_directories(folder / "Resources/Marks");
  std::ofstream(folder / "Resources/Marks/flag.png", std::ios::binary) << kRedAboveBlue;
  std::ofstream(folder / "Resources/Marks/torn.png", std::ios::binary)
      << kRedAboveBlue.substr(0, 46);
  host::Assets::Mount(folder.Path());

  // "Marks/flag" is listed twice, yet only one `Take` may yield it; the torn and the missing
  // picture yield nothing, just like a path that was never started.
  const std::array<std::string, 4> paths{"Marks/flag", "Marks/torn", "Marks/gone", "Marks/flag"};
  PicturePrefetch::Start(paths);
  // Nothing waits between `Start` and `Take`, so `Take` must deliver the picture however soon it
  // is called.
  const std::optional<Image> flag = PicturePrefetch::Take("Marks/flag");
  ASSERT_TRUE(flag);
  EXPECT_THAT(flag->Pixels, ElementsAre(kBlue, kRed));
  EXPECT_FALSE(PicturePrefetch::Take("Marks/flag"));
  EXPECT_FALSE(PicturePrefetch::Take("Marks/torn"));
  EXPECT_FALSE(PicturePrefetch::Take("Marks/gone"));

  // What was never taken goes with `Drop`.
  PicturePrefetch::Start(paths);
  PicturePrefetch::Drop();
  EXPECT_FALSE(PicturePrefetch::Take("Marks/flag"));
}

// A picture counts whether `Load` decoded it or got it from the prefetch, as "Marks/pennant" does.
// The missing one is not noted, and loading "Marks/pennant" again, after its texture was let go,
// neither repeats nor moves it.
TEST(PicturePrefetch, NotesWhatLoadDecodedInTheOrderOfItsFirstLoad) {
  const TemporaryFolder folder;
  std::filesystem::create_directories(folder / "Resources/Marks");
  for (const char* name : {"flag", "pennant"})
    std::ofstream(folder / "Resources/Marks" / (std::string(name) + ".png"), std::ios::binary)
        << kRedAboveBlue;
  host::Assets::Mount(folder.Path());

  const std::array<std::string, 1> ahead{"Marks/pennant"};
  PicturePrefetch::Start(ahead);
  for (const char* path : {"Marks/pennant", "Marks/flag", "Marks/gone"})
    (void)Texture::Load(path, {});
  (void)Texture::Load("Marks/pennant", {});
  EXPECT_THAT(PicturePrefetch::Decoded(), ElementsAre("Marks/pennant", "Marks/flag"));
}

}  // namespace
}  // namespace quennath::render
