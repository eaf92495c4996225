/*
 * Checks the colours, ramps, baked pixels, grain and style operations of BinderArt. Most tests
 * work on plain values, which pin down the arithmetic without a texture. The tests on the graphics
 * fixture then make textures, read them back and check their texels, size and options, and whether
 * a second call gives a new texture or the same one.
 */
#include "menus/kit/binder_art.h"

#include <array>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/render/image.h"
#include "platform/ui/element.h"
#include "platform/ui/style_properties.h"
#include "platform/ui/style_values.h"
#include "support/graphics/graphics_test.h"

namespace quennath::menus {
namespace {

using testing::ElementsAre;

TEST(BinderArtValues, LeathersRepeatEveryEightBindersEitherWay) {
  EXPECT_EQ(BinderArt::Leather(0), Color::FromBytes(122, 30, 26));
  EXPECT_EQ(BinderArt::Leather(3), Color::FromBytes(34, 44, 92));
  EXPECT_EQ(BinderArt::Leather(8), BinderArt::Leather(0));
  // Negative indices wrap as well: -1 + 8 and -9 + 16 both give 7, where a plain remainder would
  // stay negative and fall outside the eight leathers.
  EXPECT_EQ(BinderArt::Leather(-1), BinderArt::Leather(7));
  EXPECT_EQ(BinderArt::Leather(-1), Color::FromBytes(92, 20, 44));
  EXPECT_EQ(BinderArt::Leather(-9), BinderArt::Leather(7));
  EXPECT_FLOAT_EQ(BinderArt::Smooth(0.5F), 0.5F);
  // The curve 3t² - 2t³ gives 0.75 - 0.25 = 0.5 at one half and 12 - 16 = -4 at 2, so a caller has
  // to keep the input between 0 and 1 to get a result in that range.
  EXPECT_FLOAT_EQ(BinderArt::Smooth(2), -4);  // unclamped
}

TEST(BinderArtValues, ARampKeysColourAndAlphaAtTheSameTimesAndHoldsBeyondTheEnds) {
  const std::array<std::pair<float, Color>, 3> keys{
      {{0.2F, {1, 0, 0, 0.5F}}, {0.6F, {0, 0, 1, 1}}, {1.0F, {0, 1, 0, 0}}}};
  const BinderGradient ramp = BinderArt::Ramp(keys);
  ASSERT_EQ(ramp.Colours.size(), 3U);
  ASSERT_EQ(ramp.Alphas.size(), 3U);
  EXPECT_FLOAT_EQ(ramp.Alphas[1].Time, 0.6F);
  EXPECT_FLOAT_EQ(ramp.Alphas[0].Alpha, 0.5F);
  // Time 0 lies before the first key at 0.2, so that key's colour and alpha hold.
  EXPECT_EQ(ramp.At(0), (Color{1, 0, 0, 0.5F}));
  // 0.4 is halfway between the keys at 0.2 and 0.6: red falls from 1 to 0.5, blue rises from 0 to
  // 0.5, and alpha goes from 0.5 towards 1, reaching 0.75.
  const Color between = ramp.At(0.4F);
  EXPECT_FLOAT_EQ(between.R, 0.5F);
  EXPECT_FLOAT_EQ(between.B, 0.5F);
  EXPECT_FLOAT_EQ(between.A, 0.75F);
  EXPECT_EQ(ramp.At(0.8F), (Color{0, 0.5F, 0.5F, 0.5F}));

  // Given keys and no word on what lies beyond them, the gradient clamps. The form with two
  // colours puts its stops at 0 and 1 and takes the mode from the caller.
  const ui::LinearGradient fill = BinderArt::Linear({0, 0}, {0, 10}, keys);
  EXPECT_EQ(fill.Beyond, ui::Beyond::Clamp);
  ASSERT_EQ(fill.Stops.size(), 3U);
  EXPECT_EQ(fill.Stops[2].Color, (Color{0, 1, 0, 0}));
  const ui::LinearGradient two = BinderArt::Linear(Color::Black(), Color::White().WithAlpha(0),
                                                   {0, 0}, {4, 0}, ui::Beyond::Mirror);
  EXPECT_EQ(two.Beyond, ui::Beyond::Mirror);
  EXPECT_THAT(two.Stops, ElementsAre(ui::GradientStop{0, Color::Black()},
                                     ui::GradientStop{1, Color::White().WithAlpha(0)}));
}

TEST(BinderArtValues, ABakeSamplesTheMiddleOfEachTexelInTheWayItRuns) {
  const std::array<std::pair<float, Color>, 2> keys{{{0, Color::Black()}, {1, Color::White()}}};
  const BinderGradient ramp = BinderArt::Ramp(keys);
  // Texel 0 stands at 1/512 and texel 255 at 511/512: greys of 0.498 and 254.502, rounded.
  const auto across = BinderArt::BakedPixels(ramp, false, false);
  ASSERT_EQ(across.size(), 256U);
  EXPECT_EQ(across.front(), (Rgba8{0, 0, 0, 255}));
  // The centre of texel 128 is 128.5 / 256, about 0.502, which times 255 is 127.998 and rounds to
  // 128.
  EXPECT_EQ(across[128], (Rgba8{128, 128, 128, 255}));
  EXPECT_EQ(across.back(), (Rgba8{255, 255, 255, 255}));
  // Flipping reads the ramp from its far end, so an across bake swaps black and white.
  const auto reversed = BinderArt::BakedPixels(ramp, true, false);
  EXPECT_EQ(reversed.front(), (Rgba8{255, 255, 255, 255}));
  EXPECT_EQ(reversed.back(), (Rgba8{0, 0, 0, 255}));
  // Down, the first texel is the bottom row, so the near-black one is at the top either way.
  for (bool flipped : {false, true}) {
    // The flag that reverses an across bake makes no difference at the ends of a down bake: both
    // rounds expect the same two texels.
    const auto down = BinderArt::BakedPixels(ramp, flipped, true);
    EXPECT_EQ(down.back(), (Rgba8{0, 0, 0, 255})) << flipped;
    EXPECT_EQ(down.front(), (Rgba8{255, 255, 255, 255})) << flipped;
  }
}

TEST(BinderArtValues, TheGrainIsTheSameEveryTimeTilesAndStaysInItsGreys) {
  const std::vector<Rgba8> grain = BinderArt::GrainPixels();
  ASSERT_EQ(grain.size(), 256U * 256U);
  // A second call must give the same pixels, so the noise cannot depend on a random state that
  // moves on between calls.
  EXPECT_EQ(grain, BinderArt::GrainPixels());
  int specks = 0;
  int lightest = 0;
  int darkest = 255;
  for (const Rgba8& pixel : grain) {
    ASSERT_EQ(pixel.R, pixel.G);
    ASSERT_EQ(pixel.R, pixel.B);
    ASSERT_EQ(pixel.A, 255);
    lightest = std::max<int>(lightest, pixel.R);
    darkest = std::min<int>(darkest, pixel.R);
    // The limit is 188.7, so a pixel counts as a speck from 188 down.
    specks += pixel.R < 0.74 * 255 ? 1 : 0;
  }
  // The mottling and fine noise span 0.74 to 0.96 of white. A speck, some 7 % of pixels, drops
  // by 0.16, which takes the ones on lighter mottling no lower than 0.74, so fewer fall below it.
  EXPECT_LE(lightest, 244);
  // The darkest a speck can get is 0.74 - 0.16 = 0.58 of white, which is 147 once cut to a whole
  // number.
  EXPECT_GE(darkest, static_cast<int>(0.58 * 255));
  // Of 65536 pixels, more than 1310 and fewer than 4587 must count: enough to show that there are
  // specks, yet below their full 7 %.
  EXPECT_GT(specks, 256 * 256 * 2 / 100);
  EXPECT_LT(specks, 256 * 256 * 7 / 100);
  // Across the seams the grain changes no more than it does across a cell boundary inside it:
  // the mottling wraps, and only the fine noise differs.
  auto at = [&](int row, int column) { return static_cast<int>(grain[row * 256 + column].R); };
  // Each sum adds up the steps in grey between two neighbouring lines of pixels: 255 against 0 for
  // a seam, 127 against 128 for the boundary inside. A pattern that did not wrap would make the
  // seam sums clearly larger.
  double seamAcross = 0, insideAcross = 0, seamDown = 0, insideDown = 0;
  for (int i = 0; i < 256; ++i) {
    seamAcross += std::abs(at(i, 255) - at(i, 0));
    insideAcross += std::abs(at(i, 127) - at(i, 128));
    seamDown += std::abs(at(255, i) - at(0, i));
    insideDown += std::abs(at(127, i) - at(128, i));
  }
  // The margin of a quarter leaves room for the fine noise, which differs from line to line.
  EXPECT_LT(seamAcross, insideAcross * 1.25);
  EXPECT_LT(seamDown, insideDown * 1.25);
}

TEST(BinderArtValues, RoundingAPathHoldsTheRadiusToHalfTheSmallerSide) {
  ui::Path path;
  // These steps are left in the path on purpose. Rounding has to replace them, or the bounds below
  // would stretch to 200 instead of measuring 40 by 10.
  path.MoveTo({100, 100}).LineTo({200, 200});
  // Half the smaller side is 10 / 2 = 5, so the radius of 6 is cut to 5 and the outline starts at
  // x = 2 + 5 = 7.
  BinderArt::Round(path, {2, 3, 40, 10}, 6);
  const auto steps = path.Steps();
  ASSERT_FALSE(steps.empty());
  EXPECT_EQ(steps.front().Kind, ui::Path::Verb::Move);
  EXPECT_EQ(steps.front().To, Vec2(7, 3));  // x + r with r = 5
  EXPECT_EQ(steps.back().Kind, ui::Path::Verb::Close);
  EXPECT_EQ(path.Bounds().Width, 40);
  EXPECT_EQ(path.Bounds().Height, 10);

  // Without a radius the outline starts exactly at the corner, and the earlier rectangle is
  // replaced again.
  BinderArt::Round(path, {0, 0, 10, 10}, 0);
  EXPECT_EQ(path.Steps().front().To, Vec2(0, 0));
}

TEST(BinderArtValues, StyleOperationsSetWhatTheyName) {
  auto element = ui::Make();
  // With absolute position and all four sides at 0, the element fills its parent whatever the
  // parent's size.
  BinderArt::Cover(*element);
  EXPECT_EQ(element->Style().Get(ui::style::Position), ui::Position::Absolute);
  for (auto side : {ui::style::Left, ui::style::Top, ui::style::Right, ui::style::Bottom})
    EXPECT_EQ(element->Style().Get(side), ui::Length(0));
  BinderArt::Round(*element, 7);
  EXPECT_EQ(element->Style().Get(ui::style::BorderBottomLeftRadius), ui::Length(7));
  BinderArt::Stretch(*element);
  EXPECT_EQ(element->Style().Get(ui::style::BackgroundSize), ui::BackgroundSize{});
  EXPECT_EQ(element->Style().Get(ui::style::BackgroundRepeat), ui::BackgroundRepeat::NoRepeat);
}

// Baked and Grain give textures that are read back from the device, so these tests run on the
// graphics fixture.
class BinderBakes : public GraphicsTest {};

TEST_F(BinderBakes, ARampIsANewThinClampedTextureHoldingItsTexels) {
  const std::array<std::pair<float, Color>, 2> keys{{{0, Color::Black()}, {1, Color::White()}}};
  const BinderGradient ramp = BinderArt::Ramp(keys);
  const auto across = BinderArt::Baked(ramp, false, false);
  const auto down = BinderArt::Baked(ramp, false, true);
  // Each bake is a new texture even for the same ramp, so a caller should keep the one it has
  // rather than ask again in every frame. The grain, by contrast, is shared.
  EXPECT_NE(across, BinderArt::Baked(ramp, false, false));
  EXPECT_EQ(across->Size(), Int2(256, 1));
  EXPECT_EQ(down->Size(), Int2(1, 256));
  EXPECT_EQ(across->Options().Name, "Binder ramp");
  EXPECT_EQ(across->Options().Wrap, render::Wrap::Clamp);
  EXPECT_EQ(across->Options().Filter, render::Filter::Bilinear);
  EXPECT_EQ(across->Options().Mips, 1);
  const render::Image read = across->ReadBack();
  EXPECT_EQ(read.At(0, 0).R, 0);
  EXPECT_EQ(read.At(255, 0).R, 255);
  const render::Image readDown = down->ReadBack();
  EXPECT_EQ(readDown.At(0, 255).R, 0);  // the top row
}

TEST_F(BinderBakes, TheGrainIsMadeOnceAndDressesAnElementTinted) {
  const auto grain = BinderArt::Grain();
  EXPECT_EQ(grain, BinderArt::Grain());
  EXPECT_EQ(grain->Size(), Int2(256, 256));
  EXPECT_EQ(grain->Options().Name, "Binder grain");
  EXPECT_EQ(grain->Options().Wrap, render::Wrap::Repeat);
  // Pixels are stored row by row, so column 3 of row 5 is at 5 x 256 + 3 = 1283. Two different
  // coordinates would expose swapped axes.
  EXPECT_EQ(grain->ReadBack().At(3, 5), BinderArt::GrainPixels()[5 * 256 + 3]);

  auto cover = ui::Make();
  // The leather's colour goes on as a tint over the shared grain, so one grey texture serves every
  // colour.
  BinderArt::Dress(*cover, BinderArt::Leather(2));
  EXPECT_EQ(cover->Style().Get(ui::style::BackgroundImage), ui::Picture{grain});
  EXPECT_EQ(cover->Style().Get(ui::style::BackgroundTint), BinderArt::Leather(2));
  EXPECT_EQ(cover->Style().Get(ui::style::BackgroundRepeat), ui::BackgroundRepeat::Repeat);
  // The tile is laid at 256 by 256, the size of the texture itself, and repeats to fill a larger
  // cover.
  EXPECT_EQ(cover->Style().Get(ui::style::BackgroundSize)->Size,
            (ui::LengthPair{ui::Length(256), ui::Length(256)}));
}

}  // namespace
}  // namespace quennath::menus
