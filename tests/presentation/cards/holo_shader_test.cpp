/*
 * Draws foils with the holo shader on the graphics device and compares the resulting pictures by
 * number, not against stored images. The fixture builds a small art texture and a matching mask
 * once for each test. Flat renders one foil over them and reads the pixels back, and Apart and
 * Brightness reduce pictures to a mean that the tests hold against a threshold. Sight and clock
 * are fixed unless a test passes another clock, so a difference between two pictures comes from
 * the foil.
 */
#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/render/image.h"
#include "platform/render/material.h"
#include "platform/render/pass.h"
#include "platform/render/shader.h"
#include "platform/render/texture.h"
#include "presentation/cards/live/live_card_element.h"
#include "presentation/cards/live/live_card_foil.h"
#include "support/graphics/graphics_test.h"

namespace quennath::presentation {
namespace {

using Kind = LiveCardFoil::Kind;
using Signature = LiveCardFoil::Signature;

// The ramps below rely on this size to stay within a byte: red reaches 60 + 49 * 3 = 207, and blue
// falls to 200 - 69 * 2 = 62.
constexpr Int2 kSize{50, 70};

/// Stands in for a drawn cache: art with a soft ramp, masked as art in the upper half, frame
/// along the edges and text in a strip below the art.
class HoloShader : public GraphicsTest {
 protected:
  HoloShader() {
    render::Image art = render::Image::Filled(kSize, {0, 0, 0, 255});
    render::Image regions = render::Image::Filled(kSize, {0, 0, 0, 255});
    for (int y = 0; y < kSize.y; ++y)
      for (int x = 0; x < kSize.x; ++x) {
        art.Pixels[y * kSize.x + x] = Rgba8{static_cast<std::uint8_t>(60 + x * 3), 90,
                                            static_cast<std::uint8_t>(200 - y * 2), 255};
        const bool edge = x < 3 || y < 3 || x >= kSize.x - 3 || y >= kSize.y - 3;
        const bool upper = y >= kSize.y / 2;
        const bool strip = y > 20 && y < 26;
        // Red marks art, green the frame and blue the text. The edge wins over the other two, so
        // no pixel belongs to two regions. Rows count from the bottom, which puts the strip, rows
        // 21 to 25, below the art that starts at row 35.
        regions.Pixels[y * kSize.x + x] =
            Rgba8{static_cast<std::uint8_t>(upper && !edge ? 255 : 0),
                  static_cast<std::uint8_t>(edge ? 255 : 0),
                  static_cast<std::uint8_t>(strip && !edge ? 255 : 0), 255};
      }
    art_ = render::Texture::FromImage(art, {.Name = "art"});
    // The mask is data and not colour, so it must not go through the sRGB conversion.
    regions_ = render::Texture::FromImage(regions, {.Name = "regions", .Srgb = false});
  }

  render::Image Flat(const LiveCardFoil& foil, float clock = 1) {
    const auto material = render::Material::Create(LiveCardFoil::Shader, "foil");
    foil.Apply(*material, Rect{0.05F, 0.08F, 0.9F, 0.5F}, "LiveCardFrame-Mana", std::nullopt);
    material->Set("_LiveCacheArt", art_);
    material->Set("_LiveCacheRegions", regions_);
    material->Set("_HoloSight", Vec4{0.1F, -0.05F, 1, 0});
    material->Set("_HoloClock", clock);
    const auto target = render::Texture::Create({.Name = "flat", .Size = kSize, .Srgb = false});
    {
      // The pass lives only in this block, so that it has ended before the target is read back.
      render::Pass pass({.Targets = {target}, .Space = render::ColorSpace::Display});
      pass.Cover(*material, *material->FindPass("Flat"));
    }
    return target->ReadBack();
  }

  /// The mean difference of two pictures over all channels, in steps of 255.
  static double Apart(const render::Image& one, const render::Image& other) {
    double sum = 0;
    for (std::size_t index = 0; index < one.Pixels.size(); ++index) {
      const Rgba8 a = one.Pixels[index];
      const Rgba8 b = other.Pixels[index];
      sum += std::abs(a.R - b.R) + std::abs(a.G - b.G) + std::abs(a.B - b.B) + std::abs(a.A - b.A);
    }
    return sum / (4.0 * static_cast<double>(one.Pixels.size()));
  }

  // Alpha is left out, so an opaque black picture scores 0.
  static double Brightness(const render::Image& image) {
    double sum = 0;
    for (const Rgba8& pixel : image.Pixels) sum += pixel.R + pixel.G + pixel.B;
    return sum / (3.0 * static_cast<double>(image.Pixels.size()));
  }

 private:
  std::shared_ptr<render::Texture> art_;
  std::shared_ptr<render::Texture> regions_;
};

// Flat uses the pass it looks up without asking whether it was found; this test states that
// condition by itself.
TEST_F(HoloShader, HasTheFlatPassAndTheElementShaderExists) {
  const auto holo = render::Shader::Find(LiveCardFoil::Shader);
  ASSERT_NE(holo, nullptr);
  EXPECT_TRUE(holo->FindPass("Flat"));
  EXPECT_NE(render::Shader::Find(LiveCardElement::ShaderName), nullptr);
}

TEST_F(HoloShader, DrawsEachOfTheFiveStylesVisiblyApart) {
  std::vector<render::Image> styles;
  for (const Kind kind : {Kind::Holo, Kind::ReverseHolo, Kind::Etched, Kind::Cosmos, Kind::Rain}) {
    LiveCardFoil foil(kind, Signature::None);
    // The same strength for every kind, so that the ten pairs compared below differ by style
    // alone.
    foil.FarEffect = 0.8F;
    styles.push_back(Flat(foil));
    EXPECT_GT(Brightness(styles.back()), 4) << static_cast<int>(kind);
  }
  for (std::size_t one = 0; one < styles.size(); ++one)
    for (std::size_t other = one + 1; other < styles.size(); ++other)
      EXPECT_GT(Apart(styles[one], styles[other]), 3) << one << " and " << other;
}

TEST_F(HoloShader, ASignatureAddsItsMotifAndMovesWithTheClock) {
  const LiveCardFoil plainEtched(Kind::Etched, Signature::None);
  for (const char* serial : {"45513044", "48629632", "38730047", "07157668", "05897414"}) {
    LiveCardFoil signedFoil = LiveCardFoil::Printings().at(serial);
    // A copy that differs in the signature alone, so whatever sets the two pictures apart is the
    // motif.
    LiveCardFoil unsignedFoil = signedFoil;
    unsignedFoil.Signed = Signature::None;
    const render::Image motif = Flat(signedFoil);
    EXPECT_GT(Apart(motif, Flat(unsignedFoil)), 1) << serial;
    // The same foil 0.4 later on the clock. The threshold is low because a motif may move in a few
    // pixels only: 0.05 over the 14000 channel values is 700 steps in total.
    EXPECT_GT(Apart(motif, Flat(signedFoil, 1.4F)), 0.05) << serial;
  }
  EXPECT_GT(Brightness(Flat(plainEtched)), 1);
}

}  // namespace
}  // namespace quennath::presentation
