/*
 * Paints styled boxes and reads the frame back to check backgrounds, borders, shadows, gradients
 * and pictures. A test adds boxes to the fixture's panel, draws with Frames and then looks at
 * single pixels or at the total amount of red. Measuring red as an area tests a whole shape by
 * geometry, with softened edges counted in part. Table-driven tests remove each box before the
 * next, because leftovers would add to the sum.
 */
#include <memory>

#include "core/errors.h"
#include "painted_panel.h"
#include "platform/render/texture.h"
#include "platform/ui/vector_picture.h"

namespace quennath::ui {
namespace {

using BoxPainting = PaintedPanel;

/// Red and green above blue and white.
std::shared_ptr<render::Texture> Quarters() {
  // Image rows run from the bottom up, so the list starts with blue and white. Nearest filtering
  // keeps each quarter flat, which lets single pixels be compared.
  return render::Texture::FromImage(
      {{2, 2}, {{0, 0, 255, 255}, {255, 255, 255, 255}, {255, 0, 0, 255}, {0, 255, 0, 255}}},
      {.Filter = render::Filter::Nearest});
}

TEST_F(BoxPainting, EachShapeCoversItsTrueArea) {
  // The areas follow from geometry. A bevel cuts 20 * 20 / 2 = 200 from each of two corners,
  // leaving 9600. A 1 pixel border on a circle covers pi * (50² - 49²) = 311. The 1 pixel frame of
  // 396 at half scale gives a quarter, 99. A spread of 5 adds 110² - 100² = 2100. A box scaled to
  // 0.4 pixels high must still cover 40, by being faint and not by vanishing.
  const struct {
    const char* Style;
    double Area;
  } cases[] = {
      {"background: #f00", 10000},
      {"background: #f00; border-radius: 50%", 7854},
      {"background: #f00; border-radius: 20px 0; corner-shape: bevel", 9600},
      {"background: #f00; rotate: 30deg", 10000},
      {"background: #f00; scale: -0.5 0.333", 1665},
      {"background: #f00; scale: 1 0.004", 40},
      {"background: #f00; scale: 0", 0},
      {"background: #f00; visibility: hidden", 0},
      {"border: 1px solid #f00; border-radius: 50%", 311},
      {"border: 4px solid #f00; border-radius: 20px 0; corner-shape: bevel", 1448},
      {"border: 1px solid #f00; scale: 0.5", 99},
      {"border-left: 3px solid #f00; border-radius: 0 9px 9px 0", 300},
      {"box-shadow: 0 0 0 5px #f00", 2100},
      {"box-shadow: inset 10px 0 0 #f00", 1000},
  };
  for (const auto& [style, area] : cases) {
    const Ref<> box = Box({70, 70, 100, 100}, style);
    Frames();
    EXPECT_NEAR(Red(), area, 4 + area * 0.004) << style;
    box->RemoveFromParent();
  }
}

TEST_F(BoxPainting, EachSideHasItsOwnBorderOnWholePixels) {
  Box({10, 10, 40, 40},
      "background: #444; border-top: 1px solid #f00; border-right: 2px solid #0f0;"
      "border-bottom: 0.4px solid #00f; border-left: 4px solid #ffffff80");
  Frames();
  EXPECT_THAT(At(30, 9), IsPixel(0, 0, 0));
  EXPECT_THAT(At(30, 10), IsPixel(255, 0, 0));
  EXPECT_THAT(At(30, 11), IsPixel(68, 68, 68));
  EXPECT_THAT(At(48, 30), IsPixel(0, 255, 0));
  // The border of 0.4 pixels is drawn as one full row.
  EXPECT_THAT(At(30, 49), IsPixel(0, 0, 255));
  // The background reaches under the border, so half-transparent white lies on 68: 68 + 187 * 128
  // / 255 is about 162.
  EXPECT_THAT(At(13, 30), IsPixel(162, 162, 162));
}

TEST_F(BoxPainting, AShadowFadesOutwardsAndStaysOutOfItsBox) {
  Box({70, 70, 100, 100}, "border-radius: 8px; box-shadow: 0 10px 20px #fff");
  Frames();
  // The shadow spans 80 to 180 down the frame. Inside the box it is left out even though the box
  // has no background. It is near half strength at its edge, at 180, and gone once 20 pixels
  // beyond.
  EXPECT_THAT(At(120, 165), IsPixel(0, 0, 0));
  EXPECT_NEAR(At(120, 170).R, 212, 6);
  EXPECT_NEAR(At(120, 180).R, 123, 6);
  EXPECT_THAT(At(120, 201), IsPixel(0, 0, 0));
}

TEST_F(BoxPainting, AShadowWithoutBlurEndsOnAWholePixel) {
  Box({70, 70, 100, 100}, "box-shadow: 0 0 0 2.6px #fff");
  Frames();
  // The spread of 2.6 is rounded to 3, so the shadow covers 67 to 69 in full and 66 not at all.
  EXPECT_THAT(At(67, 120), IsPixel(255, 255, 255));
  EXPECT_THAT(At(66, 120), IsPixel(0, 0, 0));
}

TEST_F(BoxPainting, GradientsRunBetweenTheirStops) {
  Box({0, 0, 200, 50}, "background: linear-gradient(to right, #f00 25%, #00f 75%)");
  Box({0, 50, 50, 100}, "background: linear-gradient(#0f0, transparent)");
  Box({100, 100, 100, 100}, "background: radial-gradient(50% 25% at 50% 50%, #fff, #004)");
  Frames();
  EXPECT_THAT(At(20, 20), IsPixel(255, 0, 0));
  // The stops lie at 50 and 150. The centre of pixel 100 is at 100.5, a share of 0.505, which
  // leaves 0.495 * 255 = 126 of red.
  EXPECT_THAT(At(100, 20), IsPixel(126, 0, 129));
  EXPECT_THAT(At(190, 20), IsPixel(0, 0, 255));
  EXPECT_THAT(At(20, 100), IsPixel(0, 126, 0));
  // The horizontal radius is 50 and this pixel is 25.5 from the centre, a share of 0.51. Past the
  // ellipse the last colour goes on, as the corner checked next shows.
  EXPECT_THAT(At(175, 150), IsPixel(125, 125, 160, 255, 2));
  EXPECT_THAT(At(101, 101), IsPixel(0, 0, 68));
}

TEST_F(BoxPainting, ADarkGradientIsDitheredBetweenItsSteps) {
  Box({0, 0, 256, 256}, "background: linear-gradient(to right, #0a0000, #0c0000)");
  Frames();
  // Red rises from 10 to 12 over 256 columns, so column 32 should average 10 + 2 * 32.5 / 256 =
  // 10.25. No single pixel can hold that value; only the mix down the column does.
  EXPECT_NEAR(Red({32, 0, 1, 256}) * 255 / 256, 10.25, 0.05);
  EXPECT_NEAR(Red({224, 0, 1, 256}) * 255 / 256, 11.75, 0.05);
}

TEST_F(BoxPainting, APictureIsSizedPlacedRepeatedSlicedAndTinted) {
  // Without a size the picture fills the 100 by 50 box. With contain it is 50 by 50 and centred,
  // so x = 20 is bare. Tiles of 20 starting at 5 put the point (42, 32) at (17, 12) within its
  // tile, the white quarter. The slice keeps one source column at a width of 10, so x = 12 is
  // already green.
  const struct {
    const char* Style;
    Int2 Point;
    Rgba8 Expected;
  } cases[] = {
      {"", {10, 10}, {255, 0, 0}},
      {"background-tint: #804020", {90, 40}, {128, 64, 32}},
      {"background-size: contain", {20, 10}, {0, 0, 0}},
      {"background-size: contain; background-position: 0 0", {30, 10}, {0, 255, 0}},
      {"background-size: cover; background-position: 0 0", {10, 45}, {255, 0, 0}},
      {"background-size: 20px auto; background-position: 5px 0; background-repeat: repeat",
       {42, 32},
       {255, 255, 255}},
      {"background-size: 20px 20px; background-repeat: repeat-x", {2, 2}, {0, 0, 0}},
      {"background-slice: 0 0 0 1; background-slice-scale: 10", {12, 10}, {0, 255, 0}},
      {"border-radius: 20px", {2, 2}, {0, 0, 0}},
  };
  for (const auto& [written, point, expected] : cases) {
    const Ref<> box = Box({0, 0, 100, 50}, written);
    box->Style().Set(style::BackgroundImage, Quarters());
    Frames();
    EXPECT_THAT(At(point.x, point.y), IsPixel(expected.R, expected.G, expected.B)) << written;
    box->RemoveFromParent();
  }
}

TEST_F(BoxPainting, VectorPicturesAreSharpAtEverySizeAndShareADraw) {
  const auto picture = std::make_shared<VectorPicture>(
      R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 2">
           <rect width="1" height="1" fill="#f00"/></svg>)");
  EXPECT_EQ(picture->Size(), Vec2(4, 2));
  Box({0, 0, 160, 80})->Style().Set(style::BackgroundImage, picture);
  Box({0, 100, 40, 40})->Style().Set(style::BackgroundImage, picture);
  // Two boxes of different sizes must come out as a single draw.
  EXPECT_EQ(Frames(), 1);
  EXPECT_THAT(At(39, 39), IsPixel(255, 0, 0));
  EXPECT_THAT(At(9, 119), IsPixel(255, 0, 0));
  // The picture is stretched to each box: the unit square becomes 40 by 40 in the first and 10 by
  // 20 in the second.
  EXPECT_NEAR(Red(), 40 * 40 + 10 * 20, 1);

  EXPECT_EQ(VectorPicture::Load("Menus/no such picture"), nullptr);
  EXPECT_THROW(VectorPicture("<svg"), ArgumentError);
}

}  // namespace
}  // namespace quennath::ui
