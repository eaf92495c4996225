/*
 * Drives a small window with one plain panel over it and checks how post volumes alter the
 * picture. A volume that reaches the window changes what the screen shows, while the window's own
 * target keeps the panel as drawn. A volume for the cameras changes what a camera films. The tests
 * add their volumes once SetUp() has put up the panel, and then read back single pixels.
 */
#include "platform/scene/post_volume.h"

#include <gtest/gtest.h>

#include <utility>

#include "platform/render/device.h"
#include "platform/render/texture.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene.h"
#include "platform/ui/panel_host.h"
#include "support/driver/driver.h"
#include "support/exposure.h"

namespace quennath::scene {
namespace {

using render::ColorAdjustments;
using render::PostProfile;

// Sets the exposure alone, so a volume made with it leaves the saturation to those of lower
// priority.
PostProfile Exposure(float stops) {
  return {.ColorAdjustments = ColorAdjustments{.Exposure = stops}};
}

/// A panel drawn straight onto the window, as the menus are: one plain colour over all of it.
class WindowVolumes : public testing::Test {
 protected:
  void SetUp() override {
    game.Launch([] {
      ui::Element& root = Scenes::Add("menus").Add<ui::PanelHost>().Root();
      root.Style().Set(ui::style::BackgroundColor, kPlate);
    });
  }

  /// The middle pixel as drawn into the window, and as the screen shows it.
  std::pair<Rgba8, Rgba8> DrawnAndShown() {
    // Taken first, into a local, because the braces below are evaluated from left to right and
    // would read the window target before the picture is asked for.
    const Rgba8 shown = game.Picture().At(16, 16);
    return {render::Device::WindowTarget()->ReadBack().At(16, 16), shown};
  }

  static constexpr Color kPlate = Color::FromBytes(128, 64, 24);
  Driver game{{.ScreenSize = {32, 32}}};
};

TEST_F(WindowVolumes, ExposeWhatTheScreenShowsOfThePanelsInLinearLight) {
  PostVolume& volume = Scenes::Add("volume").Add<PostVolume>(
      PostProfile{.ColorAdjustments = ColorAdjustments{}}, 0, PostVolume::Reach::Window);
  for (const float stops : {-2.f, -1.f, 1.f, 2.f}) {
    // Changed in place on the running volume, which has to show in the next picture.
    volume.Profile.ColorAdjustments->Exposure = stops;
    const auto [drawn, shown] = DrawnAndShown();
    EXPECT_EQ(drawn, kPlate.Bytes()) << "the window's own picture stays as drawn at " << stops;
    EXPECT_NEAR(shown.R, Exposed(128, stops), 2) << stops;
    EXPECT_NEAR(shown.G, Exposed(64, stops), 2) << stops;
    EXPECT_NEAR(shown.B, Exposed(24, stops), 2) << stops;
    EXPECT_EQ(shown.A, 255);
  }

  // No exposure, no volume and a volume switched off all leave the picture byte for byte.
  volume.Profile.ColorAdjustments->Exposure = 0;
  EXPECT_EQ(DrawnAndShown().second, kPlate.Bytes());
  volume.Profile.ColorAdjustments->Exposure = 1;
  volume.SetEnabled(false);
  EXPECT_EQ(DrawnAndShown().second, kPlate.Bytes());
  // The device holds the effects for the screen, so a volume that is switched off must leave none
  // behind there either.
  EXPECT_FALSE(render::Device::ScreenEffects().ChangesPicture());
}

TEST_F(WindowVolumes, OverrideByPriorityAndCarryTheirOtherColourAdjustments) {
  Scenes::Add("low").Add<PostVolume>(
      PostProfile{.ColorAdjustments = ColorAdjustments{.Exposure = 2, .Saturation = -100}}, 0,
      PostVolume::Reach::Window);
  // An exposure of 0 is a setting like another and overrides the 2 below it.
  Scenes::Add("high").Add<PostVolume>(Exposure(0), 5, PostVolume::Reach::Window);
  const Rgba8 shown = DrawnAndShown().second;
  EXPECT_NEAR(shown.R, shown.G, 1) << "the lower volume's saturation still holds";
  EXPECT_NEAR(shown.G, shown.B, 1);
  // A grey mixed from 128, 64 and 24 lies below the largest of them unless exposure brightens it.
  EXPECT_LT(shown.R, 128) << "the higher volume's exposure of none wins";
}

TEST_F(WindowVolumes, AndCameraVolumesReachOnlyTheirOwnKind) {
  // The two exposures have opposite signs, so a volume acting on the wrong kind would miss the
  // expected value by far.
  Scenes::Add("window").Add<PostVolume>(Exposure(2), 0, PostVolume::Reach::Window);
  // Without a reach of its own, a volume is one for the cameras.
  Scenes::Add("cameras").Add<PostVolume>(Exposure(-2), 0);
  EXPECT_EQ(PostVolume::Combined().ColorAdjustments->Exposure, -2);
  EXPECT_EQ(PostVolume::OnTheWindow().ColorAdjustments->Exposure, 2);
  EXPECT_EQ(PostVolume::Running().size(), 2u);

  // A camera that films into a picture of its own takes the cameras' volume alone.
  const auto film = render::Texture::Create({.Size = {8, 8}, .Depth = true});
  Scenes::Add("filming").Add<Camera>(CameraSettings{
      .Target = film, .Background = kPlate, .PostProcessing = true, .HighRange = false});
  const Rgba8 shown = DrawnAndShown().second;
  EXPECT_NEAR(film->ReadBack().At(4, 4).R, Exposed(128, -2), 3);
  EXPECT_NEAR(shown.R, Exposed(128, 2), 2) << "the window's volume lays its exposure on the panel";
}

}  // namespace
}  // namespace quennath::scene
