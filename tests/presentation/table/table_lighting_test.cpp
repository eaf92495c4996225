/*
 * Checks how the table's lighting turns a look into light: the sun, the ambient light, the grade
 * and bloom volumes, and the global shader values the table's materials read. Applying a look
 * writes these values, a flash bends the sun away from them for a while, and stopping the lighting
 * clears most of them. The later tests cover the graphics quality that decides on bloom, and the
 * table's reduced detail, which objects hold and let go. Detail, quality and shader values are
 * shared by the whole process, not kept by one component.
 */
#include "presentation/table/table_lighting.h"

#include <memory>

#include <gtest/gtest.h>

#include "platform/host/frame_pacer.h"
#include "platform/host/simulation.h"
#include "platform/render/properties.h"
#include "platform/render/texture.h"
#include "platform/scene/camera.h"
#include "platform/scene/frame.h"
#include "platform/scene/scene.h"
#include "presentation/table/graphics_quality.h"
#include "presentation/table/table_detail.h"
#include "table_matchers.h"

namespace quennath::presentation {
namespace {

using scene::Scenes;

Vec4 Global(render::PropertyId property) { return render::Globals().GetVector(property); }

bool KeywordOn() { return render::GlobalKeywords().Has(render::PropertyId(TableDetail::Keyword)); }

// Runs one frame of the scene without drawing it, for tests that need components to start or a
// destroyed object to be gone.
void RunFrame() {
  scene::BeginFrame();
  scene::UpdateComponents();
}

class Lighting : public testing::Test {
 protected:
  /// A lighting wired to a sun and two volumes, started with `look`.
  TableLighting& Light(std::shared_ptr<const TableLook> shown) {
    scene::Object& object = Scenes::Add("table lighting");
    auto& made = object.Add<TableLighting>();
    // The lighting is off while it is wired, so that switching it on starts it with the look, the
    // sun and both volumes in place.
    made.SetEnabled(false);
    made.Look = std::move(shown);
    made.Sun = sun;
    made.GradeVolume = grade;
    made.BloomVolume = bloom;
    made.SetEnabled(true);
    return made;
  }

  static scene::PostVolume& Volume(render::PostProfile profile) {
    return Scenes::Add("volume").Add<scene::PostVolume>(profile);
  }

  std::shared_ptr<TableLook> look = std::make_shared<TableLook>();
  scene::Sun& sun = Scenes::Add("sun").Add<scene::Sun>();
  scene::PostVolume& grade = Volume({});
  scene::PostVolume& bloom = Volume({});
};

// Values not set here, such as the edge and the rim, come from a default look. The light's
// strength travels in the w of its colour.
TEST_F(Lighting, LightsTheSunTheAmbientLightAndTheTablesShadersByItsLook) {
  look->LightColour = {1, 0.5f, 0.25f, 1};
  look->LightIntensity = 1.4f;
  look->AmbientGround = {0.3f, 0.2f, 0.1f, 1};
  look->MatLight = {1, 1, 1, 1};
  look->MatLightStrength = 0.6f;
  look->MatToning = 0.5f;
  TableLighting& lighting = Light(look);

  EXPECT_THAT(sun.Color, IsColour(1, 0.5, 0.25, 1));
  EXPECT_FLOAT_EQ(sun.Intensity, 1.4f);
  EXPECT_EQ(scene::CurrentLighting().AmbientGround, (Color{0.3f, 0.2f, 0.1f, 1}));
  // The fixture wires no ambient light, so the lighting has to use the one on its own object.
  EXPECT_EQ(lighting.Ambient.Get(), lighting.Owner().Get<scene::AmbientLight>());
  EXPECT_THAT(Global(TableLighting::MatLightProperty), IsVector(1, 1, 1, 0.6));
  EXPECT_THAT(Global(TableLighting::MatToneProperty), IsVector(0.25, 0.5, 0, 0));
  EXPECT_THAT(Global(TableLighting::MatEdgeProperty), IsVector(0, 0, 3.2, 0.018));
  EXPECT_THAT(Global(TableLighting::MatRimProperty), IsVector(0.012, 0.3, 1.5, 0.047));
  EXPECT_EQ(render::Globals().GetColor(TableLighting::RimFarProperty), (Color{1, 0.18f, 0.12f, 1}));
}

TEST_F(Lighting, TheGradeVolumeRunsExactlyWhenTheLookHasAGrade) {
  TableLighting& lighting = Light(look);
  EXPECT_FALSE(grade.IsEnabled());

  auto graded = std::make_shared<TableLook>();
  graded->Grade = render::PostProfile{.ToneMap = render::ToneMap::Filmic};
  lighting.Apply(graded);
  EXPECT_TRUE(grade.IsEnabled());
  EXPECT_EQ(grade.Profile.ToneMap, render::ToneMap::Filmic);

  // A null look is ignored instead of being taken as a look without a grade, so the volume stays
  // on.
  lighting.Apply(nullptr);
  EXPECT_TRUE(grade.IsEnabled()) << "a missing look changes nothing";
  lighting.Apply(look);
  EXPECT_FALSE(grade.IsEnabled());
}

// The untone vector holds 1 for a neutral tone map in x, the contrast factor in y, the saturation
// factor in z and 1 in w when there is something to undo. Contrast 20 gives 1 + 20/100 = 1.2, and
// saturation -50 gives 1 - 50/100 = 0.5. A filmic tone map with exposure is not undone, so it
// gives all zeros.
TEST_F(Lighting, UntonesWhatTheScenesOtherVolumesGrade) {
  struct Case {
    const char* Name;
    render::PostProfile Profile;
    Vec4 Untone;
  };
  const Case cases[] = {
      {"neutral tone map", {.ToneMap = render::ToneMap::Neutral}, {1, 1, 1, 1}},
      {"contrast and saturation",
       {.ColorAdjustments = render::ColorAdjustments{.Contrast = 20, .Saturation = -50}},
       {0, 1.2f, 0.5f, 1}},
      {"filmic tone map and exposure",
       {.ToneMap = render::ToneMap::Filmic,
        .ColorAdjustments = render::ColorAdjustments{.Exposure = 1}},
       {0, 0, 0, 0}},
  };
  // The lighting's own volumes are never undone.
  grade.Profile = {.ToneMap = render::ToneMap::Neutral,
                   .ColorAdjustments = render::ColorAdjustments{.Contrast = 50}};
  bloom.Profile = grade.Profile;
  TableLighting& lighting = Light(look);
  // The cases are taken by reference because the first one is recognised by its address below.
  for (const Case& tested : cases) {
    scene::PostVolume& volume = Volume(tested.Profile);
    // A disabled volume must not count, or its contrast of 40 would show in each result.
    Volume({.ColorAdjustments = render::ColorAdjustments{.Contrast = 40}}).SetEnabled(false);
    // The first is seen at the lighting's first frame, once the scene's volumes have started.
    if (&tested == cases)
      RunFrame();
    else
      lighting.HandUntone();
    EXPECT_THAT(Global(TableLighting::MatUntoneProperty),
                IsVector(tested.Untone.x, tested.Untone.y, tested.Untone.z, tested.Untone.w))
        << tested.Name;
    // Each case's volume is switched off before the next, so their gradings do not add up. After
    // the last one nothing is left to undo, and the vector is zero.
    volume.SetEnabled(false);
  }
  EXPECT_THAT(lighting.Untone(), IsVector(0, 0, 0, 0));
}

TEST_F(Lighting, UnbalancesByTheSummedWhiteBalanceOfEveryVolume) {
  TableLighting& lighting = Light(look);
  EXPECT_THAT(lighting.Unbalance(), IsVector(1, 1, 1, 0));

  grade.Profile.WhiteBalance = render::WhiteBalance{.Temperature = 10, .Tint = 5};
  // The look has no grade, so the lighting had switched this volume off, and the test turns it on
  // by hand. Unlike the untoning, the white balance does count the lighting's own volume: 10 + 20
  // = 30 for the temperature and 5 for the tint.
  grade.SetEnabled(true);
  Volume({.WhiteBalance = render::WhiteBalance{.Temperature = 20}});
  const Vec3 expected = render::WhiteBalance{.Temperature = 30, .Tint = 5}.Coefficients();
  lighting.HandUntone();
  EXPECT_THAT(Global(TableLighting::MatUnbalanceProperty),
              IsVector(expected.x, expected.y, expected.z, 0));
  EXPECT_LT(expected.z, 0.95f) << "warmer white balance takes blue down";
}

TEST_F(Lighting, AFlashTurnsTheSunTowardsItsColourAndALackOfFlashRestoresTheLook) {
  look->LightColour = {1, 0.6f, 0.2f, 1};
  look->LightIntensity = 1.2f;
  TableLighting& lighting = Light(look);

  // The arguments are the colour, the strength, the intensity added at full strength and the glow.
  // The colour stops at the flash's own, but the rest goes on rising: 1.2 + 2 x 0.3 = 1.8 and 2 x
  // 0.06 = 0.12.
  lighting.Flash(Color::White(), 2, 0.3f, 0.06f);
  EXPECT_THAT(sun.Color, IsColour(1, 1, 1, 1));
  EXPECT_FLOAT_EQ(sun.Intensity, 1.8f);
  EXPECT_THAT(Global(TableLighting::FlashProperty), IsVector(0.12, 0.12, 0.12, 0.12));

  // Each flash starts from the look, not from the sun as it stands, which is white by now. Half
  // way from 0.6 to 1 is 0.8, and from 0.2 to 1 is 0.6.
  lighting.Flash(Color::White(), 0.5f, 0.3f, 0.06f);
  EXPECT_THAT(sun.Color, IsColour(1, 0.8, 0.6, 1));

  // A negative strength counts as none, which brings the look's light back exactly.
  lighting.Flash(Color::White(), -1, 0.3f, 0.06f);
  EXPECT_THAT(sun.Color, IsColour(1, 0.6, 0.2, 1));
  EXPECT_FLOAT_EQ(sun.Intensity, 1.2f);
  EXPECT_THAT(Global(TableLighting::FlashProperty), IsVector(0, 0, 0, 0));
}

// The look gives the light a flash starts from and returns to, so without one the sun keeps what
// others set.
TEST_F(Lighting, WithoutALookAFlashLeavesTheSunAlone) {
  TableLighting& lighting = Light(nullptr);
  sun.Intensity = 0.7f;
  lighting.Flash(Color::White(), 1, 0.3f, 0.06f);
  EXPECT_FLOAT_EQ(sun.Intensity, 0.7f);
}

TEST_F(Lighting, StoppingClearsTheTablesValuesButKeepsTheRimColours) {
  look->MatLightStrength = 0.5f;
  TableLighting& lighting = Light(look);
  lighting.Flash(Color::White(), 1, 0.3f, 0.06f);
  lighting.SetEnabled(false);
  for (const render::PropertyId property :
       {TableLighting::MatLightProperty, TableLighting::MatToneProperty,
        TableLighting::MatEdgeProperty, TableLighting::MatRimProperty, TableLighting::FlashProperty,
        TableLighting::MatUntoneProperty, TableLighting::MatUnbalanceProperty})
    EXPECT_THAT(Global(property), IsVector(0, 0, 0, 0));
  // The rim colours are left standing when the lighting stops, so code that reads them later still
  // gets the last look's.
  EXPECT_EQ(render::Globals().GetColor(TableLighting::RimNearProperty), look->RimNear);
}

TEST_F(Lighting, APhoneHoldsTheTableReducedWhileItsLightingRuns) {
  // The simulated device has to stand before the lighting starts, because the lighting decides
  // then whether to hold the table reduced.
  host::SimulatedDevice phone(host::DeviceProfile::Of(host::Platform::Android));
  TableLighting& lighting = Light(look);
  EXPECT_TRUE(lighting.Reducing());
  EXPECT_TRUE(TableDetail::Reduced());
  EXPECT_TRUE(KeywordOn());
  EXPECT_FLOAT_EQ(scene::Camera::RenderScale(), 0.75f);
  EXPECT_FALSE(bloom.IsEnabled()) << "a phone draws below the quality that blooms";

  lighting.SetEnabled(false);
  EXPECT_FALSE(TableDetail::Reduced());
  EXPECT_FALSE(KeywordOn());
  EXPECT_FLOAT_EQ(scene::Camera::RenderScale(), 1);
}

TEST_F(Lighting, ADesktopNeverReducesTheTableAndBloomsByQuality) {
  for (const host::Platform desktop :
       {host::Platform::Linux, host::Platform::Windows, host::Platform::MacOs}) {
    host::SimulatedDevice device(host::DeviceProfile::Of(desktop));
    TableLighting& lighting = Light(look);
    EXPECT_FALSE(lighting.Reducing());
    EXPECT_FALSE(TableDetail::Reduced());
    EXPECT_TRUE(bloom.IsEnabled());
    // Each lighting goes before the next device is tried, so every round starts with a lighting
    // made on its own platform.
    lighting.Destroy();
  }

  // The two overrides mark the limit: bloom is off at level 1 and on from level 2.
  GraphicsQuality::Override(1);
  Light(look);
  EXPECT_FALSE(bloom.IsEnabled());
  GraphicsQuality::Override(2);
  Light(look);
  EXPECT_TRUE(bloom.IsEnabled());
}

TEST(GraphicsQuality, DropsALevelWhereTheFramePacingHoldsTheDeviceBack) {
  EXPECT_EQ(GraphicsQuality::Level(), 3);
  host::FramePacer::Set({.TargetFrameRate = 20});
  EXPECT_EQ(GraphicsQuality::Level(), 2);
  host::FramePacer::Set({.RenderFrameInterval = 2});
  host::SimulatedDevice phone(host::DeviceProfile::Of(host::Platform::Ios));
  EXPECT_EQ(GraphicsQuality::Level(), 0);
}

TEST(TableDetail, StaysReducedUntilItsLastHolderLetsGo) {
  // A scale other than 1 shows that letting go brings back the earlier scale instead of resetting
  // it.
  scene::Camera::SetRenderScale(0.9f);
  scene::Object& first = Scenes::Add("first");
  scene::Object& second = Scenes::Add("second");
  TableDetail::Hold(first, true);
  TableDetail::Hold(second, true);
  // Holding twice counts once for the same object, so the single release further down is enough.
  TableDetail::Hold(second, true);
  EXPECT_FLOAT_EQ(scene::Camera::RenderScale(), 0.75f);

  TableDetail::Hold(first, false);
  EXPECT_TRUE(TableDetail::Reduced());
  EXPECT_TRUE(KeywordOn());
  TableDetail::Hold(second, false);
  EXPECT_FALSE(TableDetail::Reduced());
  EXPECT_FALSE(KeywordOn());
  EXPECT_FLOAT_EQ(scene::Camera::RenderScale(), 0.9f);
}

TEST(TableDetail, ADestroyedHolderIsDroppedAtTheNextHold) {
  scene::Object& gone = Scenes::Add("gone");
  scene::Object& staying = Scenes::Add("staying");
  TableDetail::Hold(gone, true);
  TableDetail::Hold(staying, true);
  gone.Destroy();
  // The frame lets the destruction finish. The lost object never lets go itself, so the next call
  // to Hold has to drop it, or the table would stay reduced for good.
  RunFrame();
  TableDetail::Hold(staying, false);
  EXPECT_FALSE(TableDetail::Reduced());
}

TEST(TableDetail, HalvesTheTablesTexturesByTheirMipLimit) {
  TableDetail::HalveTexture(true);
  EXPECT_TRUE(TableDetail::TextureHalved());
  // A limit of 1 skips the largest mip level, which halves each side: a texture 1024 wide is then
  // sampled from its 512 level.
  EXPECT_EQ(render::MipLimit("Table"), 1);
  TableDetail::HalveTexture(false);
  EXPECT_FALSE(TableDetail::TextureHalved());
  EXPECT_EQ(render::MipLimit("Table"), 0);
}

}  // namespace
}  // namespace quennath::presentation
