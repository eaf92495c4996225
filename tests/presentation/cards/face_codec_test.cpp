/*
 * Checks the codec on the CPU alone, with PNG files and BC3 blocks put together byte by byte, so
 * that each expected value can be worked out by hand. The tests follow the path of a picture: the
 * sizes of its mip chain, decoding a PNG, stretching to whole blocks, encoding, and decoding the
 * blocks again. Pictures are RGBA with the bottom row first throughout. A PNG that cannot be read
 * gives an empty result, while block data that is too short throws.
 */
#include "presentation/cards/face_codec.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "png_fixtures.h"

namespace quennath::presentation {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

// Each level halves both sides, rounding down but never below 1, and a started block counts as a
// whole one of 16 bytes. So 5 x 3 goes on to 2 x 1 and 1 x 1: blocks take 32 + 16 + 16 = 64 bytes,
// pixels 60 + 8 + 4 = 72.
TEST(FaceCodec, SizesTheChain) {
  struct Case {
    int Width, Height, Mips;
    std::size_t Bc3, Chain, Rgba;
  };
  for (const Case& c : std::vector<Case>{
           {1, 1, 1, 16, 16, 4},
           {4, 4, 3, 16, 48, 84},
           {8, 4, 4, 32, 80, 172},
           {5, 3, 3, 32, 64, 72},
           {556, 776, 10, 139 * 194 * 16, 0, 0},
       }) {
    EXPECT_EQ(FaceCodec::MipCount(c.Width, c.Height), c.Mips) << c.Width << "x" << c.Height;
    EXPECT_EQ(FaceCodec::Bc3Size(c.Width, c.Height), c.Bc3) << c.Width << "x" << c.Height;
    if (c.Chain != 0) EXPECT_EQ(FaceCodec::Bc3ChainSize(c.Width, c.Height), c.Chain);
    if (c.Rgba != 0) EXPECT_EQ(FaceCodec::RgbaSize(c.Width, c.Height), c.Rgba);
  }
}

// Grey pixels as RGBA.
std::vector<std::uint8_t> Greys(std::initializer_list<std::uint8_t> greys) {
  std::vector<std::uint8_t> rgba;
  for (const std::uint8_t grey : greys) rgba.insert(rgba.end(), {grey, grey, grey, 255});
  return rgba;
}

TEST(FaceCodec, DecodesEveryColourTypeWithTheTopRowLast) {
  struct Case {
    const char* Name;
    std::string Png;
    std::vector<std::uint8_t> Rgba;
  };
  // The length is given with each string that holds a zero byte, since a plain literal would end
  // at the first one. These six bytes are two palette entries, 10 20 30 and 40 50 60.
  const std::string palette = Chunk("PLTE", std::string("\x0a\x14\x1e\x28\x32\x3c", 6));
  // In the image data each row starts with its filter byte. The expected pixels list the last row
  // first, so in the grey case 0x20 comes before 0x10.
  const std::vector<Case> cases{
      {"grey",
       Png(Ihdr(1, 2, 0), std::string("\0\x10\0\x20", 4)),
       {0x20, 0x20, 0x20, 255, 0x10, 0x10, 0x10, 255}},
      {"rgb", Png(Ihdr(1, 2, 2), std::string("\0\1\2\3\0\4\5\6", 8)), {4, 5, 6, 255, 1, 2, 3, 255}},
      {"grey and alpha",
       Png(Ihdr(2, 1, 4), std::string("\0\x50\x60\x70\x80", 5)),
       {0x50, 0x50, 0x50, 0x60, 0x70, 0x70, 0x70, 0x80}},
      {"rgba, up filter",
       Png(Ihdr(1, 2, 6), std::string("\0\1\2\3\4\2\1\1\1\1", 10)),
       {2, 3, 4, 5, 1, 2, 3, 4}},
      {"rgb, sub filter",
       Png(Ihdr(2, 1, 2), std::string("\1\x10\x20\x30\1\1\1", 7)),
       {0x10, 0x20, 0x30, 255, 0x11, 0x21, 0x31, 255}},
      {"palette with transparency",
       Png(Ihdr(2, 1, 3), std::string("\0\1\0", 3), palette + Chunk("tRNS", "\x07")),
       {40, 50, 60, 255, 10, 20, 30, 7}},
      {"rgb transparency is ignored",
       Png(Ihdr(1, 1, 2), std::string("\0\1\2\3", 4),
           Chunk("tRNS", std::string("\0\1\0\2\0\3", 6))),
       {1, 2, 3, 255}},
      {"average without overflow and each of Paeth's three neighbours",
       Png(Ihdr(2, 4, 0), std::string("\0\xfa\xfa\3\0\xc2\4\5\1\4\xff\0", 12)),
       Greys({129, 130, 130, 131, 125, 125, 250, 250})},
      {"no end chunk",
       Png(Ihdr(1, 1, 0), std::string("\0\x42", 2), {}, false),
       {0x42, 0x42, 0x42, 255}},
      {"checksums are not judged",
       [] {
         // The last byte of the stream belongs to zlib's own checksum.
         std::string stream = Compressed(std::string("\0\x42", 2));
         stream.back() ^= 1;
         std::string png = std::string("\x89PNG\r\n\x1a\n") + Ihdr(1, 1, 0) +
                           Chunk("IDAT", stream) + Chunk("IEND", "");
         // The end chunk has no data and takes 12 bytes (length, type, checksum), so the 13th byte
         // from the end is the last one of the image data chunk's checksum.
         png[png.size() - 13] ^= 1;
         return png;
       }(),
       {0x42, 0x42, 0x42, 255}},
      {"chunks of any kind, in any order, and image data split among them",
       [] {
         // One filter byte and two pixels of index 0. The palette and its transparency come before
         // any header, and of the two headers the later one, 2 x 1 with a palette, is the one that
         // counts.
         const std::string stream = Compressed(std::string("\0\0\0", 3));
         return std::string("\x89PNG\r\n\x1a\n") + Chunk("PLTE", "\x0a\x14\x1e") +
                Chunk("tRNS", std::string("\x07\x08\x09", 3)) + Chunk("ZZZZ", "unknown") +
                Ihdr(9, 9, 0) + Ihdr(2, 1, 3) + Chunk("IDAT", stream.substr(0, 4)) +
                Chunk("tEXt", std::string("a\0b", 3)) + Chunk("IDAT", stream.substr(4)) +
                Chunk("IEND", "") + "anything after the end";
       }(),
       {10, 20, 30, 7, 10, 20, 30, 7}},
      {"a palette whose length is no multiple of three",
       Png(Ihdr(1, 1, 3), std::string("\0\0", 2), Chunk("PLTE", "\1\2\3\4")),
       {1, 2, 3, 255}},
      {"the zlib header and the compression and filter methods are not judged",
       [] {
         // Both bytes of the zlib header are cleared, and the header chunk names compression 5 and
         // filter method 6. Depth 8, colour type 0 and no interlacing stay valid, because those
         // fields are judged.
         std::string stream = Compressed(std::string("\0\x42", 2));
         stream[0] = stream[1] = 0;
         return std::string("\x89PNG\r\n\x1a\n") +
                Chunk("IHDR", std::string("\0\0\0\1\0\0\0\1\x08\0\x05\x06\0", 13)) +
                Chunk("IDAT", stream);
       }(),
       {0x42, 0x42, 0x42, 255}},
  };
  for (const Case& c : cases) {
    const auto picture = FaceCodec::TryDecodePng(AsBytes(c.Png));
    ASSERT_TRUE(picture) << c.Name;
    EXPECT_THAT(picture->Rgba, ElementsAreArray(c.Rgba)) << c.Name;
  }
  // The grey and alpha case, picked by its place in the list. The pixels alone could not tell 2 x
  // 1 from 1 x 2.
  const auto wide = FaceCodec::TryDecodePng(AsBytes(cases[2].Png));
  EXPECT_EQ(wide->Width, 2);
  EXPECT_EQ(wide->Height, 1);
}

// Each case breaks one thing and must give an empty result, not a throw or a partial picture. A
// missing end chunk is accepted by the test above, but a chunk that starts and does not fit is
// refused, even after all rows have been read.
TEST(FaceCodec, RefusesWhatItDoesNotRead) {
  const std::string grey = std::string("\0\x10", 2);
  const std::string whole = Png(Ihdr(1, 1, 0), grey);
  std::string badSignature = whole;
  badSignature[1] = 'Q';
  std::string hugeLength = whole;
  // Byte 8 is the first after the signature and the highest of the header chunk's length, which
  // becomes 0x7f00000d and reaches far past the end.
  hugeLength[8] = '\x7f';
  const std::string emptyStream = std::string("\x89PNG\r\n\x1a\n") + Ihdr(1, 1, 0) +
                                  Chunk("IDAT", std::string("\x78\x9c", 2)) + Chunk("IEND", "");
  const std::string palette = Chunk("PLTE", std::string("\1\2\3", 3));
  struct Case {
    const char* Name;
    std::string Png;
  };
  // Where a limit is tested the rest is kept whole: the picture 16385 wide brings its full row of
  // 16386 bytes, filter byte included, so only the width can be at fault. The last case has a
  // permitted size but claims 1 GiB of pixels with 64 bytes of rows behind it.
  for (const Case& c : std::vector<Case>{
           {"empty", ""},
           {"signature only", "\x89PNG\r\n\x1a\n"},
           {"other signature", badSignature},
           {"truncated", whole.substr(0, whole.size() - 20)},
           {"chunk past the end", hugeLength},
           {"sixteen bits", Png(Ihdr(1, 1, 0, 16), std::string("\0\0\0", 3))},
           {"interlaced", Png(Ihdr(1, 1, 0, 8, 1), grey)},
           {"colour type 5", Png(Ihdr(1, 1, 5), grey)},
           {"no width", Png(Ihdr(0, 1, 0), grey)},
           {"too wide", Png(Ihdr(16385, 1, 0), std::string(16386, '\0'))},
           {"palette without palette", Png(Ihdr(1, 1, 3), grey)},
           {"index outside the palette", Png(Ihdr(1, 1, 3), std::string("\0\1", 2), palette)},
           {"unknown filter", Png(Ihdr(1, 1, 0), std::string("\5\0", 2))},
           {"rows missing", Png(Ihdr(1, 2, 0), grey)},
           {"empty stream", emptyStream},
           {"no header", std::string("\x89PNG\r\n\x1a\n") + Chunk("IDAT", Compressed(grey))},
           {"shorter than a header chunk", whole.substr(0, 15)},
           {"a header chunk too short for its fields",
            Png(Chunk("IHDR", std::string("\0\0\0\1\0\0\0\1\x08\0\0\0", 12)), grey)},
           {"a truncated chunk after the rows", std::string("\x89PNG\r\n\x1a\n") + Ihdr(1, 1, 0) +
                                                    Chunk("IDAT", Compressed(grey)) +
                                                    Chunk("tEXt", "a long comment").substr(0, 12)},
           {"a negative length after the rows", std::string("\x89PNG\r\n\x1a\n") + Ihdr(1, 1, 0) +
                                                    Chunk("IDAT", Compressed(grey)) +
                                                    std::string("\x80\0\0\0tEXt\0\0\0\0", 12)},
           {"corrupt compressed data",
            std::string("\x89PNG\r\n\x1a\n") + Ihdr(1, 1, 0) +
                Chunk("IDAT", std::string("\x78\x9c\xff\xff\xff\xff", 6))},
           {"a small file that claims the largest picture",
            Png(Ihdr(16384, 16384, 6), std::string(64, '\0'))},
       })
    EXPECT_FALSE(FaceCodec::TryDecodePng(AsBytes(c.Png))) << c.Name;
}

// Sides are rounded up to the next multiple of 4 and the picture is stretched over them, not
// padded. A picture that already fits comes back unchanged.
TEST(FaceCodec, StretchesToWholeBlocksRoundingHalvesToEven) {
  const auto one = FaceCodec::ToBlockSize({1, 1, {9, 8, 7, 6}});
  EXPECT_EQ(one.Width, 4);
  EXPECT_EQ(one.Height, 4);
  for (std::size_t i = 0; i < one.Rgba.size(); i += 4)
    EXPECT_THAT(std::vector(one.Rgba.begin() + i, one.Rgba.begin() + i + 4),
                ElementsAre(9, 8, 7, 6));

  // Across: 0 and 2 land at 0, 0.5, 1.5 and 2.
  const auto across = FaceCodec::ToBlockSize({2, 1, {0, 0, 0, 255, 2, 255, 0, 255}});
  ASSERT_EQ(across.Width, 4);
  ASSERT_EQ(across.Height, 4);
  std::vector<int> reds, greens;
  for (int x = 0; x < 4; ++x)
    reds.push_back(across.Rgba[x * 4]), greens.push_back(across.Rgba[x * 4 + 1]);
  EXPECT_THAT(reds, ElementsAre(0, 0, 2, 2));
  EXPECT_THAT(greens, ElementsAre(0, 64, 191, 255));

  const auto odd = FaceCodec::ToBlockSize({5, 3, std::vector<std::uint8_t>(60, 1)});
  EXPECT_EQ(odd.Width, 8);
  EXPECT_EQ(odd.Height, 4);

  const RgbaPicture whole{4, 4, std::vector<std::uint8_t>(64, 3)};
  const auto kept = FaceCodec::ToBlockSize(whole);
  EXPECT_EQ(kept.Width, 4);
  EXPECT_EQ(kept.Rgba, whole.Rgba);
}

// A block holds two alpha endpoints, six bytes of alpha indices, two 5-6-5 colours with the low
// byte first, and four bytes of colour indices. Pure red is 0xF800, hence 00 F8 twice. Averaging a
// flat picture changes nothing, so all three levels must give the same 16 bytes.
TEST(FaceCodec, EncodesAFlatBlockAsEqualEndpointsAndZeroIndices) {
  std::vector<std::uint8_t> red(4 * 4 * 4);
  for (std::size_t i = 0; i < red.size(); i += 4) red[i] = 255, red[i + 3] = 0x80;
  const Bytes blocks = FaceCodec::ToBc3WithMips(red, 4, 4);
  ASSERT_EQ(blocks.size(), 48U);
  for (std::size_t level = 0; level < 3; ++level)
    EXPECT_THAT(std::vector(blocks.begin() + level * 16, blocks.begin() + level * 16 + 16),
                ElementsAre(0x80, 0x80, 0, 0, 0, 0, 0, 0, 0x00, 0xF8, 0x00, 0xF8, 0, 0, 0, 0))
        << level;
}

TEST(FaceCodec, DecodesBothAlphaModesAndEitherEndpointOrder) {
  // α0 10 ≤ α1 20: indices 6, 7, 2 are 0, 255 and (4·10 + 20)/5. c0 black < c1 white: four grey
  // steps.
  std::vector<std::uint8_t> block{10, 20, 0, 0, 0, 0, 0, 0, 0x00, 0x00, 0xFF, 0xFF, 0, 0, 0, 0};
  // Three bits for each pixel, the first in the lowest bits. The fourth pixel keeps index 0 and so
  // gets the first endpoint, 10.
  const std::uint64_t alpha = 6 | 7 << 3 | 2 << 6;
  for (int i = 0; i < 6; ++i) block[2 + i] = std::uint8_t(alpha >> (8 * i));
  // Two bits for each pixel: indices 0 to 3 give 0, 255, 85 and 170. Even with c0 below c1 there
  // is no transparent black, since BC3 colours always have four steps.
  block[12] = 0 | 1 << 2 | 2 << 4 | 3 << 6;
  block.resize(48);  // with the two smaller levels
  const Bytes rgba = FaceCodec::FromBc3WithMips(block, 0, 4, 1);
  ASSERT_EQ(rgba.size(), 4 * 4 + 2 * 4 + 4U);
  EXPECT_THAT(std::vector(rgba.begin(), rgba.begin() + 16),
              ElementsAre(0, 0, 0, 0, 255, 255, 255, 255, 85, 85, 85, 12, 170, 170, 170, 10));

  // α0 > α1: the eight-entry ramp.
  std::vector<std::uint8_t> ramp{70, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};
  // Index 2 is (6 * 70 + 0) / 7 = 60 and index 7 is (70 + 6 * 0) / 7 = 10. The six-entry mode
  // would give 255 for index 7.
  ramp[2] = 2 | 7 << 3;
  ramp.resize(32);
  const Bytes ramped = FaceCodec::FromBc3WithMips(ramp, 0, 2, 1);
  EXPECT_EQ(ramped[3], 60);
  EXPECT_EQ(ramped[7], 10);
}

TEST(FaceCodec, AChainRoundTripsCloseToItsSource) {
  constexpr int kSide = 16;
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x)
      rgba.insert(rgba.end(), {std::uint8_t(x * 16), std::uint8_t(x * 8), std::uint8_t(128),
                               std::uint8_t(255 - y * 16)});
  const Bytes blocks = FaceCodec::ToBc3WithMips(rgba, kSide, kSide);
  ASSERT_EQ(blocks.size(), FaceCodec::Bc3ChainSize(kSide, kSide));
  const Bytes back = FaceCodec::FromBc3WithMips(blocks, 0, kSide, kSide);
  ASSERT_EQ(back.size(), FaceCodec::RgbaSize(kSide, kSide));
  // rgba holds just the first level, so the loop stops there, although back goes on with the
  // smaller ones.
  for (std::size_t i = 0; i < rgba.size(); ++i) ASSERT_NEAR(back[i], rgba[i], 12) << "byte " << i;
  // The one-pixel level is the average of the whole picture.
  const auto last = back.end() - 4;
  EXPECT_NEAR(last[0], 120, 8);
  EXPECT_NEAR(last[1], 60, 8);
  EXPECT_NEAR(last[2], 128, 8);
}

TEST(FaceCodec, RefusesBlocksShorterThanTheChain) {
  // A 4 x 4 chain takes three blocks, 48 bytes. The first call is one byte short, the second is
  // too by starting at offset 1, and the third offers 10 bytes where the decoded chain needs 84.
  const Bytes blocks(47);
  EXPECT_ANY_THROW(FaceCodec::FromBc3WithMips(blocks, 0, 4, 4));
  const Bytes enough(48);
  EXPECT_ANY_THROW(FaceCodec::FromBc3WithMips(enough, 1, 4, 4));
  std::vector<std::uint8_t> small(10);
  EXPECT_ANY_THROW(FaceCodec::FromBc3WithMips(enough, 0, 4, 4, small));
}

}  // namespace
}  // namespace quennath::presentation
