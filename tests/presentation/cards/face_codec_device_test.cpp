/*
 * Encodes a generated picture to BC3 with all its mip levels, uploads the blocks to the graphics
 * device and measures how far the pixels it decodes lie from the source. This holds the codec's
 * encoder against the driver's decoder instead of the codec's own. Scene makes the pixels; the
 * test uploads, reads back and compares.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/device.h"
#include "platform/render/texture.h"
#include "presentation/cards/face_codec.h"
#include "support/graphics/graphics_test.h"

namespace quennath::presentation {
namespace {

using FaceCodecOnTheDevice = GraphicsTest;

// Smooth gradients in every channel, crossed by a hard-edged disc: what card art is made of.
std::vector<std::uint8_t> Scene(int side) {
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const float dx = static_cast<float>(x) - side * 0.45F,
                  dy = static_cast<float>(y) - side * 0.55F;
      const bool disc = dx * dx + dy * dy < side * side * 0.09F;
      // The side may be 128 at most, or 255 - y * 2 would drop below zero and wrap; at 64 the
      // lowest alpha is 129.
      rgba.insert(
          rgba.end(),
          {std::uint8_t(disc ? 240 : x * 255 / side), std::uint8_t(disc ? 200 : y * 200 / side),
           std::uint8_t(disc ? 40 : 90 + (x + y) * 60 / side), std::uint8_t(255 - y * 2)});
    }
  return rgba;
}

TEST_F(FaceCodecOnTheDevice, TheDriverDecodesOurBlocksCloseToTheirSource) {
  if (!render::Device::Supports(render::TextureFormat::Bc3))
    GTEST_SKIP() << "the graphics device does not sample BC3";
  constexpr int kSide = 64;
  const std::vector<std::uint8_t> source = Scene(kSide);
  const Bytes blocks = FaceCodec::ToBc3WithMips(source, kSide, kSide);
  const auto texture = render::Texture::Create({.Name = "BC3 check",
                                                .Size = {kSide, kSide},
                                                .Format = render::TextureFormat::Bc3,
                                                .Srgb = false,
                                                .Mips = FaceCodec::MipCount(kSide, kSide)});
  // The levels lie back to back, largest first: for 64 x 64 that is 4096, 1024, 256, 64 and three
  // times 16 bytes, 5488 in all.
  std::size_t at = 0;
  for (int mip = 0; mip < FaceCodec::MipCount(kSide, kSide); ++mip) {
    const std::size_t bytes =
        render::ByteCount(render::TextureFormat::Bc3, render::MipSize({kSide, kSide}, mip));
    texture->Upload(std::as_bytes(std::span(blocks).subspan(at, bytes)), mip);
    at += bytes;
  }
  const render::Image shown = texture->ReadBack();
  ASSERT_EQ(shown.Size, Int2(kSide, kSide));

  // The codec keeps rows as the device does, from the bottom up.
  double total = 0;
  int worst = 0;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const Rgba8 seen = shown.At(x, y);
      const std::uint8_t* was = &source[static_cast<std::size_t>((y * kSide + x) * 4)];
      for (const auto [got, wanted] :
           {std::pair{seen.R, was[0]}, {seen.G, was[1]}, {seen.B, was[2]}, {seen.A, was[3]}}) {
        const int off = std::abs(int(got) - int(wanted));
        total += off;
        worst = std::max(worst, off);
      }
    }
  // The mean runs over 16384 channel values. The worst one gets more room, since a block crossed
  // by the disc's edge must fit unlike colours onto one short ramp.
  EXPECT_LT(total / (kSide * kSide * 4), 3.0);
  EXPECT_LT(worst, 40);
}

}  // namespace
}  // namespace quennath::presentation
