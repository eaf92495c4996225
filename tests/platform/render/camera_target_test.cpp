/*
 * Draws simple quads through a CameraTarget, finishes it and compares pixels of the window or of a
 * texture with worked-out values. Scene takes what the effects apply to, Late takes what is drawn
 * over it ungraded, and Finish must come before the result is read. Lights are linear and may
 * exceed 1, while the pixels read back are encoded as sRGB, so a light of 0.5 shows as 188.
 */
#include "platform/render/camera_target.h"

#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "drawing.h"
#include "platform/render/device.h"
#include "support/graphics/graphics_test.h"

namespace quennath::render {
namespace {

const PostProfile kOneStopDown{.ColorAdjustments = ColorAdjustments{.Exposure = -1}};

std::shared_ptr<Material> Shining(Vec3 light) {
  auto material = Material::Create("Quennath/Unlit");
  material->Set(kMainColor, Vec4(light, 1));
  return material;
}

// Scales about the origin first and then moves, so the place is not scaled.
DrawOptions Placed(Vec3 place, float scale) {
  return {.Model = glm::scale(glm::translate(Mat4(1), place), Vec3(scale))};
}

class CameraTargetTest : public GraphicsTest {
 protected:
  const std::shared_ptr<Mesh> quad = WholeQuad();
};

TEST_F(CameraTargetTest, GradesAFlatColour) {
  struct Case {
    const char* Name;
    PostProfile Effects;
    Vec3 Light;
    testing::Matcher<Rgba8> Shown;
  };
  // Exposure -1 halves the light: 2, 1 and 0 become 1, 0.5 and 0, shown as 255, 188 and 0. Without
  // saturation, red leaves its luminance, about 0.21, which encodes to 127. Without contrast all
  // channels meet at one grey. The filter's 0.5 is itself an encoded value, so white comes out at
  // 128 and not at 188.
  const Case cases[] = {
      {"nothing", {}, Vec3(0.5f), IsPixel(188, 188, 188)},
      {"exposure", kOneStopDown, {2, 1, 0}, IsPixel(255, 188, 0)},
      {"no saturation",
       {.ColorAdjustments = {{.Saturation = -100}}},
       {1, 0, 0},
       IsPixel(127, 127, 127)},
      {"no contrast",
       {.ColorAdjustments = {{.Contrast = -100}}},
       {1, 0, 0.5f},
       IsPixel(118, 118, 118)},
      {"filter",
       {.ColorAdjustments = {{.Filter = Color{1, 0.5f, 0}}}},
       Vec3(1),
       IsPixel(255, 128, 0)},
      {"neutral below its knee", {.ToneMap = ToneMap::Neutral}, {0.5f, 0, 0}, IsPixel(188, 0, 0)},
      {"neutral above it", {.ToneMap = ToneMap::Neutral}, Vec3(1), IsPixel(241, 241, 241)},
      {"filmic", {.ToneMap = ToneMap::Filmic}, Vec3(1), IsPixel(220, 220, 220)},
      {"warm", {.WhiteBalance = {{.Temperature = 40}}}, Vec3(0.5f), testing::Truly([](Rgba8 pixel) {
         return pixel.R > 195 && pixel.B < 175;
       })},
  };
  for (const Case& each : cases) {
    CameraTarget target({.Effects = each.Effects});
    target.Scene().Draw(*quad, *Shining(each.Light));
    target.Finish();
    EXPECT_THAT(Device::ReadWindow().At(9, 9), each.Shown) << each.Name;
  }
}

TEST_F(CameraTargetTest, APictureWithNothingToDevelopTakesOnePass) {
  Device::WindowTarget();
  Device::BeginFrame();
  // A default Bloom and an exposure of 0 are set but change nothing, so they must not cost a pass,
  // nor must asking for the late layer.
  CameraTarget target({.Effects = {.Bloom = Bloom{}, .ColorAdjustments = {{.Exposure = 0}}}});
  target.Late();
  target.Finish();
  EXPECT_EQ(Device::Stats().Passes, 1);
  EXPECT_EQ(Device::Stats().Draws, 0);
}

TEST_F(CameraTargetTest, OnlyWhatIsAboveTheThresholdGlows) {
  const auto glowBeside = [&](float light) {
    CameraTarget target({.Effects = {.Bloom = Bloom{.Intensity = 1}}});
    // At an eighth of its size the quad covers x from 112 to 144 of 256, so every pixel read below
    // lies outside it and can be lit by the glow alone.
    target.Scene().Draw(*quad, *Shining(Vec3(light)), Placed(Vec3(0), 0.125f));
    target.Finish();
    return Device::ReadWindow();
  };
  EXPECT_THAT(glowBeside(0.4f).At(150, 128), IsPixel(0, 0, 0));
  const Image glowing = glowBeside(4);
  EXPECT_GT(glowing.At(150, 128).R, 60);
  EXPECT_LT(glowing.At(170, 128).R, glowing.At(150, 128).R);
  // Pixels 105 and 150 lie equally far from the two edges, so the glow must match on both sides.
  EXPECT_NEAR(glowing.At(105, 128).R, glowing.At(150, 128).R, 2);
}

TEST_F(CameraTargetTest, TheLateLayerIsUngradedAndHiddenByTheSceneUnlessScaled) {
  for (const float scale : {1.f, 0.75f}) {
    SCOPED_TRACE(scale);
    CameraTarget target({.Effects = kOneStopDown, .RenderScale = scale});
    EXPECT_EQ(target.Scene().Size(), Int2(scale == 1 ? 256 : 192));
    // Red fills the left half at depth 0. The green late quad spans x from 64 to 192 at depth 0.5,
    // behind it.
    target.Scene().Draw(*quad, *Shining({1, 0, 0}), Placed({-1, 0, 0}, 1));
    EXPECT_EQ(target.Late().Size(), Int2(256));
    target.Late().Draw(*quad, *Shining({0, 1, 0}), Placed({0, 0, 0.5f}, 0.5f));
    target.Finish();

    const Image window = Device::ReadWindow();
    EXPECT_THAT(window.At(10, 128), IsPixel(188, 0, 0));
    // At x = 100 the two overlap. At full scale red hides green; at 0.75 the scene has 192 pixels
    // against the late layer's 256, and green shows on top.
    EXPECT_THAT(window.At(100, 128), scale == 1 ? IsPixel(188, 0, 0) : IsPixel(0, 255, 0));
    // Green stays at 255 although the exposure has halved the red to 188.
    EXPECT_THAT(window.At(160, 128), IsPixel(0, 255, 0));
  }
}

TEST_F(CameraTargetTest, BlursWhatIsOutOfFocusAndKeepsATextureTranslucent) {
  const auto filmAt = [&](float distance) {
    const auto film = Texture::Create({.Size = {512, 512}, .Premultiplied = true});
    CameraTarget target({.Destination = film,
                         .Clear = Color::Transparent(),
                         .Projection = glm::perspectiveLH_NO(1.f, 1.f, 1.f, 60.f),
                         .Effects = {.DepthOfField = DepthOfField{9, 120, 1.8f}},
                         .HighRange = false});
    // The quad grows with its distance, so it covers the same pixels at 9 and at 30 and the two
    // pictures differ in focus alone.
    target.Scene().Draw(*quad, *Shining(Vec3(1)), Placed({0, 0, distance}, distance / 4));
    target.Finish();
    return film->ReadBack();
  };
  const Image sharp = filmAt(9);
  const Image blurred = filmAt(30);
  // The square ends at x = 373.
  EXPECT_EQ(sharp.At(372, 256).A, 255);
  EXPECT_LT(sharp.At(376, 256).A, 4);
  // Blur takes coverage from just inside the edge and spreads it just outside, while the far
  // corner stays clear and the middle opaque.
  EXPECT_LT(blurred.At(370, 256).A, 235);
  EXPECT_GT(blurred.At(376, 256).A, 20);
  EXPECT_THAT(blurred.At(0, 0), IsPixel(0, 0, 0, 0));
  EXPECT_THAT(blurred.At(256, 256), IsPixel(255, 255, 255, 255));
  const Rgba8 edge = blurred.At(373, 256);
  EXPECT_NEAR(edge.A, 128, 60);
  // The film is premultiplied, so white at partial coverage has its colour equal to its alpha; a
  // dark or bright fringe would break this.
  EXPECT_NEAR(edge.R, edge.A, 2);
}

TEST(PostProfile, AHigherProfileOverridesOnlyWhatItSets) {
  PostProfile profile{.ToneMap = ToneMap::Neutral,
                      .ColorAdjustments = {{.Exposure = 1, .Contrast = 20}}};
  // Merging goes down to single settings: exposure is replaced, not added to, while the contrast
  // beside it and the tone map survive.
  profile.Override({.ColorAdjustments = {{.Exposure = -2}}});
  EXPECT_EQ(profile.ToneMap, ToneMap::Neutral);
  EXPECT_EQ(profile.ColorAdjustments->Exposure, -2);
  EXPECT_EQ(profile.ColorAdjustments->Contrast, 20);
}

}  // namespace
}  // namespace quennath::render
