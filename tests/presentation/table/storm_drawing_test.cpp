/*
 * Draws a lit square in front of the storm's sky and compares one pixel of each in different
 * weather and detail. The chance of a flash is set on the storm's material; the storm picks its
 * strikes from it as the game steps, and its brightness then tints both light and clouds. A chance
 * of 0 gives the quiet picture that the others are measured against.
 */
#include <memory>

#include <gtest/gtest.h>

#include "platform/render/image.h"
#include "platform/render/mesh.h"
#include "platform/scene/camera.h"
#include "platform/scene/mesh_renderer.h"
#include "platform/scene/scene.h"
#include "presentation/table/table_detail.h"
#include "presentation/table/table_rig.h"
#include "support/driver/driver.h"

namespace quennath::presentation {
namespace {

using scene::Scenes;

/// A lit square before the storm's sky, as the offscreen device draws them.
class StormDrawing : public testing::Test {
 protected:
  StormDrawing() {
    Scenes::Add("eye").Add<scene::Camera>();
    scene::Object& square = Scenes::Add("square");
    square.SetLocalPosition({0, 0, 3});
    square.Add<scene::MeshRenderer>(render::Mesh::Create("", render::MeshData::Quad({1, 1})),
                                    render::Material::Create("Quennath/Lit"));
    rig.Sky.Owner().SetLocalPosition({0, 0, 10});
    material().Set(StormLightning::FlashIntervalProperty, 8.f);
  }

  static std::shared_ptr<const TableLook> DimWarmLook() {
    auto look = std::make_shared<TableLook>();
    // A weak light with little blue leaves room below 255 for a strike to show, above all in blue.
    look->LightColour = {1, 0.5f, 0.2f, 1};
    look->LightIntensity = 0.5f;
    return look;
  }

  render::Material& material() { return *rig.Storm.Storm; }
  double StormTime() { return material().GetFloat(StormLightning::StormTimeProperty); }
  void SetChance(float chance) { material().Set(StormLightning::FlashChanceProperty, chance); }

  static int Sum(Rgba8 pixel) { return pixel.R + pixel.G + pixel.B; }

  struct Seen {
    Rgba8 Square;
    Rgba8 Sky;
  };
  Seen Look() {
    const render::Image picture = game.Picture();
    // The square covers the middle of the picture and leaves the corner to the sky, so one drawing
    // serves both.
    return {picture.At(32, 32), picture.At(3, 3)};
  }

  Driver game{{.ScreenSize = {64, 64}}};
  TableRig rig = AddTableRig(Scenes::Add("table"), DimWarmLook(), {40, 40});
};

TEST_F(StormDrawing, AStrikeLightsTheTableAndTheSkyAndThenPasses) {
  SetChance(0);
  const Seen quiet = Look();
  EXPECT_EQ(rig.Storm.Brightness(), 0);

  SetChance(1);
  // The strikes are looked up after a frame with the new chance.
  game.Step();
  // The first of the slots whose strike is still to come.
  float start = 0;
  // Finds the earliest start still ahead, with 0 standing for none yet; a strike already under way
  // might be past its peak.
  for (const Vec4& strike : rig.Storm.Strikes()) {
    if (strike.x > StormTime() && (start == 0 || strike.x < start)) start = strike.x;
  }
  ASSERT_GT(start, 0);
  game.WaitUntil("the strike's peak", [&] { return StormTime() >= start + 0.24; });
  const Seen lit = Look();
  EXPECT_GT(rig.Storm.Brightness(), 0.9f);
  EXPECT_GT(lit.Square.B, quiet.Square.B + 60) << "the warm sun turns to the bolts' blue";
  EXPECT_GT(Sum(lit.Square), Sum(quiet.Square) + 60) << "and brightens";
  EXPECT_GT(lit.Sky.B, quiet.Sky.B + 20) << "the clouds light up";

  // The chance is still 1, so this catches the dark between two strikes.
  game.WaitUntil("the flash to pass", [&] { return rig.Storm.Brightness() < 0.002f; });
  const Seen after = Look();
  EXPECT_NEAR(after.Square.B, quiet.Square.B, 3);
  EXPECT_NEAR(after.Square.R, quiet.Square.R, 3);
}

TEST_F(StormDrawing, InReducedDetailTheSkysCloudsComeFromTheSoftLayers) {
  // Without flashes the two pictures can differ only through the detail.
  SetChance(0);
  const Rgba8 full = Look().Sky;
  EXPECT_GT(full.R + full.G + full.B, 0) << "the clouds are not black";

  TableDetail::Reduce(true, TableDetail::RenderScale);
  const Rgba8 reduced = Look().Sky;
  // Shows that the reduced picture had the soft layers to draw from; similar colours alone would
  // not tell.
  ASSERT_NE(rig.Storm.Cache(), nullptr);
  EXPECT_NEAR(reduced.R, full.R, 12);
  EXPECT_NEAR(reduced.G, full.G, 12);
  EXPECT_NEAR(reduced.B, full.B, 12);
}

}  // namespace
}  // namespace quennath::presentation
