/*
 * Checks a storm's lightning in three layers: its envelopes as plain functions of time, its
 * strikes ticked by hand, and the cached picture of its soft layers drawn frame by frame. In the
 * strike tests, Tick takes a time in seconds, works out the strikes for it, writes them to the
 * storm's material and passes the brightest to the table lighting, which turns the sun. The cache
 * tests step a driven game instead and read the slice last drawn from the render globals.
 */
#include "presentation/table/storm_lightning.h"

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "platform/render/properties.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene.h"
#include "presentation/table/table_detail.h"
#include "presentation/table/table_rig.h"
#include "support/driver/driver.h"
#include "table_matchers.h"

namespace quennath::presentation {
namespace {

using scene::Scenes;

// The peak lies at 0.25 s and the fall is exponential over 0.9 s: at 1.15 s, (1.15 - 0.25) / 0.9 =
// 1, which leaves 1/e = 0.367879. Before the strike, and at its very start, the swell is 0.
TEST(StormEnvelopes, RiseOverAQuarterSecondAndFallAway) {
  struct Case {
    double Since;
    float Swell;
  };
  for (const Case tested :
       {Case{-0.1, 0}, Case{0, 0}, Case{0.125, 0.5}, Case{0.25, 1}, Case{1.15, 0.367879f}})
    EXPECT_NEAR(StormLightning::Swell(tested.Since), tested.Swell, 1e-5) << tested.Since;
}

// The second argument is the delay of a second flicker, with -1 for none. The first flash falls
// from 0.07 s over 0.1 s, so 0.17 s gives 1/e. The second starts at 0.4 and falls over 0.11 s. At
// 0.3 s it gives about 0.25 against the first's 0.10, and the curve takes the larger, not the sum.
TEST(StormEnvelopes, AFlashMayFlickerASecondTime) {
  EXPECT_EQ(StormLightning::Curve(-0.01, -1), 0);
  EXPECT_FLOAT_EQ(StormLightning::Curve(0.05, -1), 1);
  EXPECT_NEAR(StormLightning::Curve(0.17, -1), 0.367879, 1e-5);
  EXPECT_NEAR(StormLightning::Curve(0.3, 0.25), 0.4 * std::exp(-0.05 / 0.11), 1e-5)
      << "the second flicker outshines the first's tail";
  EXPECT_NEAR(StormLightning::Curve(0.2, 0.25), std::exp(-0.13 / 0.1), 1e-5)
      << "and waits for its delay";
}

class Striking : public testing::Test {
 protected:
  Striking() {
    look->LightColour = {1, 0.7f, 0.4f, 1};
    look->LightIntensity = 1.2f;
    lighting.Sun = sun;
    // The sun and the look reach the lighting after it was added, so the look is applied by hand
    // to set the sun before a flash.
    lighting.Apply(look);
    storm.Storm = material;
    storm.Lighting = lighting;
    material->Set(StormLightning::FlashIntervalProperty, 10.f);
    // A chance of 1 makes every slot fire, so the tests can rely on slot 0 having a strike in
    // whichever cycle they tick.
    material->Set(StormLightning::FlashChanceProperty, 1.f);
    material->Set(StormLightning::BoltGlowProperty, Color::White());
  }

  std::shared_ptr<TableLook> look = std::make_shared<TableLook>();
  scene::Sun& sun = Scenes::Add("sun").Add<scene::Sun>();
  TableLighting& lighting = Scenes::Add("table lighting").Add<TableLighting>();
  std::shared_ptr<render::Material> material = StormMaterial();
  StormLightning& storm = Scenes::Add("storm").Add<StormLightning>();
};

TEST_F(Striking, EveryFrameOfACycleDrawsTheSameStrikeAndTheNextCycleAnother) {
  storm.Tick(12.5);
  const auto first = storm.Strikes();
  // Ticking the same moment again must change nothing: a strike follows from its slot and cycle,
  // not from how many frames were drawn.
  storm.Tick(12.5);
  EXPECT_EQ(storm.Strikes(), first);
  EXPECT_EQ(std::span(material->GetVectors(StormLightning::StrikesProperty)).size(), 3u);
  EXPECT_EQ(material->GetVectors(StormLightning::StrikesProperty)[2], first[2]);

  // Slot 0 has a period of 10 s and no offset: its strike of cycle 1 starts within 10 s to 16 s.
  storm.Tick(19.9);
  EXPECT_EQ(storm.Strikes()[0], first[0]) << "12.5 s and 19.9 s are one cycle";
  EXPECT_GE(first[0].x, 10);
  EXPECT_LE(first[0].x, 16);
  // 22.5 / 10 falls in cycle 2, so the start moves to between 20 s and 26 s, the first six tenths
  // of the new period.
  storm.Tick(22.5);
  const Vec4 next = storm.Strikes()[0];
  EXPECT_NE(next, first[0]);
  EXPECT_GE(next.x, 20);
  EXPECT_LE(next.x, 26);
  // In a strike, x is the start in seconds, z is 1 if it fires, and w is the delay of the second
  // flicker as Curve takes it, or -1.
  for (const Vec4& strike : first) {
    EXPECT_GE(strike.y, 0);
    EXPECT_LT(strike.y, 997);
    EXPECT_EQ(strike.z, 1);
    EXPECT_TRUE(strike.w == -1 || (strike.w >= 0.2f && strike.w < 0.32f)) << strike.w;
  }
}

// The period has a floor of 0.1 s, as a period of zero would give no cycles. At 3.456 s the cycle
// is 34, which begins at 3.4 s, and six tenths of 0.1 s puts the latest start at 3.46 s.
TEST_F(Striking, AnIntervalOfNothingCountsAsATenthOfASecond) {
  material->Set(StormLightning::FlashIntervalProperty, 0.1f);
  storm.Tick(3.456);
  const auto tenth = storm.Strikes();
  material->Set(StormLightning::FlashIntervalProperty, 0.f);
  storm.Tick(3.456);
  EXPECT_EQ(storm.Strikes(), tenth);
  EXPECT_GE(tenth[0].x, 3.4f);
  EXPECT_LE(tenth[0].x, 3.46f);
}

TEST_F(Striking, TheBrightestStrikeFlashesTheTable) {
  storm.Tick(11);
  const float start = storm.Strikes()[0].x;
  // 0.25 s after the start the swell is at its peak, so the sun takes the bolt's white in full,
  // and its intensity is the look's 1.2 plus 0.3.
  storm.Tick(start + 0.25);
  EXPECT_FLOAT_EQ(storm.Brightness(), 1);
  EXPECT_THAT(sun.Color, IsColour(1, 1, 1, 1));
  EXPECT_FLOAT_EQ(sun.Intensity, 1.5f);
  EXPECT_THAT(render::Globals().GetVector(TableLighting::FlashProperty),
              IsVector(0.06, 0.06, 0.06, 0.06));
}

TEST_F(Striking, TheStormDrawsItsStrikesOnlyWhileOneShows) {
  const auto striking = [this] {
    return material->Keywords().Has(render::PropertyId(StormLightning::StrikingKeyword));
  };
  storm.Tick(11);
  const Vec4 strike = storm.Strikes()[0];
  storm.Tick(strike.x - 0.01);
  // Other slots may be showing at this moment, so the count is compared with the one just before
  // the strike, not with a fixed number.
  const float before = material->GetFloat(StormLightning::ShownStrikeCountProperty);
  storm.Tick(strike.x + 0.05);
  EXPECT_TRUE(striking());
  EXPECT_GT(material->GetFloat(StormLightning::ShownStrikeCountProperty), before);
  const Vec4 shown = material->GetVectors(StormLightning::ShownStrikesProperty)[0];
  EXPECT_EQ(shown.x, strike.x) << "the newest strike is slot 0's";
  EXPECT_FLOAT_EQ(shown.z, 1) << "at the height of its flash";

  material->Set(StormLightning::FlashChanceProperty, 0.f);
  storm.Tick(strike.x + 0.05);
  EXPECT_FALSE(striking());
  EXPECT_EQ(material->GetFloat(StormLightning::ShownStrikeCountProperty), 0);
}

TEST_F(Striking, WithoutAChanceNoStrikeFiresAndTheLooksLightHolds) {
  storm.Tick(11);
  // The flash comes first so that the sun is known to have left the look's light before the chance
  // drops to 0.
  storm.Tick(storm.Strikes()[0].x + 0.25);
  material->Set(StormLightning::FlashChanceProperty, 0.f);
  storm.Tick(storm.Strikes()[0].x + 0.25);
  for (const Vec4& strike : storm.Strikes()) EXPECT_EQ(strike.z, 0);
  EXPECT_EQ(storm.Brightness(), 0);
  EXPECT_THAT(sun.Color, IsColour(1, 0.7, 0.4, 1));
  EXPECT_FLOAT_EQ(sun.Intensity, 1.2f);
}

TEST_F(Striking, StoppingGivesTheTableItsOwnLightBack) {
  storm.Tick(11);
  storm.Tick(storm.Strikes()[0].x + 0.25);
  storm.SetEnabled(false);
  EXPECT_THAT(sun.Color, IsColour(1, 0.7, 0.4, 1));
  EXPECT_THAT(render::Globals().GetVector(TableLighting::FlashProperty), IsVector(0, 0, 0, 0));
}

/// The storm over a table whose camera a test moves, drawn on the offscreen device.
class SoftLayers : public testing::Test {
 protected:
  SoftLayers() {
    eye.SetLocalPosition({0, 0, -5});
    storm.Storm = StormMaterial();
    // The soft layers are cached only while the table's detail is reduced.
    TableDetail::Reduce(true, TableDetail::RenderScale);
  }

  // Returns the slice drawn in the latest frame, or -1 when the whole picture was drawn.
  float DrawnSlice() {
    game.StepAndDraw();
    return render::Globals().GetFloat(StormCache::SliceProperty);
  }

  Driver game{{.ScreenSize = {64, 48}}};
  scene::Object& eye = Scenes::Add("eye");
  scene::Camera& camera = eye.Add<scene::Camera>();
  StormLightning& storm = Scenes::Add("storm").Add<StormLightning>();
};

TEST_F(SoftLayers, DrawWholeFirstAndThenASliceAFrameWhileTheCameraStandsStill) {
  std::vector<float> slices;
  for (int frame = 0; frame < 10; ++frame) slices.push_back(DrawnSlice());
  // The slice is the frame's number modulo 8, and whole draws count as frames too. Frame 8 draws
  // slice 0, frame 10 is whole because the camera moved, frame 11 draws slice 3, frame 12 is whole
  // after the resize and frame 13 draws slice 5.
  EXPECT_EQ(slices, (std::vector<float>{-1, 1, 2, 3, 4, 5, 6, 7, 0, 1}));
  ASSERT_NE(storm.Cache(), nullptr);
  // 64 x 48 at the reduced scale of 0.75 is 48 x 36, and half of that is 24 x 18.
  EXPECT_EQ(storm.Cache()->Picture()->Size(), Int2(24, 18)) << "half of three quarters";
  EXPECT_EQ(render::Globals().GetTexture(StormCache::SoftProperty), storm.Cache()->Picture());

  eye.SetLocalPosition({0, 0.5f, -5});
  EXPECT_EQ(DrawnSlice(), -1) << "a moved camera";
  EXPECT_EQ(DrawnSlice(), 3);
  game.ChangeDevice({.ScreenSize = {80, 48}});
  EXPECT_EQ(DrawnSlice(), -1) << "a resized window";
  EXPECT_EQ(storm.Cache()->Picture()->Size(), Int2(30, 18));
  EXPECT_EQ(DrawnSlice(), 5);
}

TEST_F(SoftLayers, AreDrawnOnlyForTheMainCameraOfTheirSceneAndOnlyInReducedDetail) {
  camera.Settings.Target = render::Texture::Create({.Size = {16, 16}, .Depth = true});
  game.StepAndDraw();
  EXPECT_EQ(storm.Cache(), nullptr) << "a camera that draws into a texture";

  scene::Object& elsewhere = Scenes::Lasting().Add("lasting eye");
  elsewhere.Add<scene::Camera>();
  game.StepAndDraw();
  EXPECT_EQ(storm.Cache(), nullptr) << "the main camera of another scene";

  // The first two obstacles are cleared before full detail is tried, so that the detail alone can
  // explain the absent cache.
  camera.Settings.Target = nullptr;
  elsewhere.Destroy();
  TableDetail::Reduce(false, TableDetail::RenderScale);
  game.StepAndDraw();
  EXPECT_EQ(storm.Cache(), nullptr) << "full detail";

  TableDetail::Reduce(true, TableDetail::RenderScale);
  game.StepAndDraw();
  ASSERT_NE(storm.Cache(), nullptr);
  storm.SetEnabled(false);
  EXPECT_EQ(storm.Cache(), nullptr);
  EXPECT_EQ(render::Globals().GetTexture(StormCache::SoftProperty), nullptr);
}

TEST(StormCache, TellsMatricesApartBeyondATenThousandthOfAThousandth) {
  // Both differences go into entries that are 0 in the identity, so rounding does not swallow
  // them. 0.000009 counts as equal and 0.00002 does not, so the tolerance lies between them.
  const Mat4 one(1);
  Mat4 close = one;
  close[3][1] += 0.000009f;
  Mat4 apart = one;
  apart[2][3] += 0.00002f;
  EXPECT_TRUE(StormCache::Same(one, close));
  EXPECT_FALSE(StormCache::Same(one, apart));
}

}  // namespace
}  // namespace quennath::presentation
