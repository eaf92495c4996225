/*
 * Checks the glowing marks drawn over army slots and over the play area. A kit holds what marks
 * share: one plate mesh, and a picture and a material each for the open and the filled look. The
 * first tests examine the kit and the functions that compute a texel, which need no drawn frame.
 * The next ones place marks in the scene and switch them with Shows, and the last draws through a
 * camera and reads pixels back. Marks use the kit's mesh and materials, so each test makes its kit
 * before its marks.
 */
#include "presentation/board/army_slot_mark.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "card_table.h"
#include "platform/render/device.h"
#include "platform/render/image.h"
#include "platform/scene/camera.h"
#include "platform/scene/mesh_renderer.h"
#include "platform/scene/scene.h"
#include "presentation/board/board_cards.h"
#include "presentation/board/card_zone.h"

namespace quennath::presentation {
namespace {

using Kit = ArmySlotMark::Kit;

class ArmySlotMarkTest : public CardTable {
 protected:
  // Each call adds another board, so a test can try several looks beside the fixture's own board_.
  DuelPresenter& BoardWith(BoardLook look) {
    return scene::Scenes::Add("authored board").Add<DuelPresenter>(look);
  }
  CardZone& Slot(int slot) {
    const ZoneAddress at(wire::PlayerId::One, ZoneKind::Army, slot);
    return scene::Scenes::Add(at.Print()).Add<CardZone>(at);
  }
};

TEST_F(ArmySlotMarkTest, ACardSizedKitHasAPlateAndPicturesWithTheGlowMarginAround) {
  // The default board's card is 2.5 by 3.5, so the margin is 0.5 on every side.
  Kit kit(*board_);
  EXPECT_FLOAT_EQ(kit.Margin(), 0.5f);
  EXPECT_EQ(kit.Shape->Name(), "Army slot mark");
  const auto& plate = kit.Shape->Data();
  ASSERT_EQ(plate.Positions.size(), 4u);
  // Half the card plus the margin: 2.5 / 2 + 0.5 = 1.75 and 3.5 / 2 + 0.5 = 2.25. Corners 0 and 2
  // lie opposite each other, and the two triangles share the diagonal between them.
  EXPECT_EQ(plate.Positions[0], Vec3(-1.75f, -2.25f, 0));
  EXPECT_EQ(plate.Positions[2], Vec3(1.75f, 2.25f, 0));
  EXPECT_EQ(plate.Uvs[2], Vec4(1, 1, 0, 0));
  EXPECT_EQ(plate.Normals[1], Vec3(0, 0, -1));
  EXPECT_EQ(plate.SubMeshes, (std::vector<std::vector<std::uint32_t>>{{0, 2, 1, 0, 3, 2}}));

  // The plate is 3.5 by 4.5 units with its margins, at 96 texels to the unit.
  EXPECT_EQ(kit.OpenPicture()->Size(), Int2(336, 432));
  EXPECT_EQ(kit.TargetPicture()->Size(), Int2(336, 432));
  EXPECT_EQ(kit.OpenPicture()->Options().Name, "Army slot mark, open");
  EXPECT_EQ(kit.TargetPicture()->Options().Name, "Army slot mark, filled");
  EXPECT_EQ(kit.OpenPicture()->Options().Mips, 1);

  // Both materials must agree in these settings, so that changing from one to the other alters the
  // picture and not how the plate is blended or sorted.
  for (const auto* material : {kit.Open.get(), kit.Target.get()}) {
    EXPECT_EQ(material->GetShader()->Name(), "Quennath/Card Unlit");
    EXPECT_EQ(material->Queue(), 3100);
    EXPECT_EQ(material->GetFloat(Kit::Opacity), 1.f);
    EXPECT_EQ(material->GetFloat(Kit::SourceBlend), 5.f);
    EXPECT_EQ(material->GetFloat(Kit::DestinationBlend), 10.f);
    EXPECT_EQ(material->GetFloat(Kit::DepthWrite), 0.f);
  }
  EXPECT_EQ(kit.Open->Name(), "Army slot mark, open");
  EXPECT_EQ(kit.Target->Name(), "Army slot mark, filled");

  // The middle of the plate is washed at the floor over the shade; its corners lie beyond the glow.
  const render::Image open = kit.OpenPicture()->ReadBack();
  // The wash covers 0.05 and the shade 0.6 of the remaining 0.95, which gives 0.62. The tolerance
  // allows for rounding to bytes.
  EXPECT_NEAR(open.At(168, 216).A, 0.62 * 255, 1.5);
  // The plate's corner is 0.5 off the card in both directions, about 0.71 away, which is more than
  // the glow's reach of 0.5.
  EXPECT_EQ(open.At(0, 0).A, 0);
  EXPECT_EQ(open.At(335, 431).A, 0);

  // Disposing empties the kit's references, so a mark must not be made from it afterwards.
  kit.Dispose();
  EXPECT_FALSE(kit.Shape);
  EXPECT_FALSE(kit.Open);
  EXPECT_FALSE(kit.OpenPicture());
}

TEST_F(ArmySlotMarkTest, APlayAreaKitIsDrawnAtTheCoarserDensity) {
  Kit kit(*board_, Vec2(10, 4));
  EXPECT_FLOAT_EQ(kit.TexelsPerWorldUnit(), 24.f);
  // The margin is 0.5 here too: (10 + 1) * 24 = 264 and (4 + 1) * 24 = 120.
  EXPECT_EQ(kit.OpenPicture()->Size(), Int2(264, 120));
  EXPECT_EQ(kit.Shape->Data().Positions[2], Vec3(5.5f, 2.5f, 0));
}

TEST_F(ArmySlotMarkTest, TheCornerRadiusIsNeverNegativeNorWiderThanHalfTheShorterSide) {
  struct Case {
    float corner;
    Vec2 size;
    float radius;
  };
  // A negative corner becomes 0 and a small one is kept. A corner of 5 is cut to 0.5, half of the
  // side of length 1, whichever of the two sides that is.
  for (const Case& c : {Case{-0.3f, {10, 4}, 0}, Case{0.1f, {10, 4}, 0.1f}, Case{5, {1, 3}, 0.5f},
                        Case{5, {3, 1}, 0.5f}}) {
    DuelPresenter& board = BoardWith({.CornerRadius = c.corner});
    EXPECT_FLOAT_EQ(Kit(board, c.size).Radius(), c.radius) << c.corner;
  }
}

TEST_F(ArmySlotMarkTest, TheDistanceFromTheEdgeIsNegativeInsideAndRoundsTheCorners) {
  struct Case {
    float x, y, radius, distance;
  };
  // The shape is 2 by 2 about the origin, given by its half sides. With a radius of 0.5 the
  // corner's circle is centred on (0.5, 0.5), so the point (1, 1) is sqrt(0.5) from that centre
  // and about 0.21 outside the edge. The middle of a side stays on the edge whatever the rounding.
  for (const Case& c :
       {Case{0, 0, 0, -1}, Case{0.5f, 0, 0, -0.5f}, Case{2, 0, 0, 1}, Case{2, 2, 0, std::sqrt(2.f)},
        Case{1, 1, 0.5f, std::sqrt(0.5f) - 0.5f}, Case{0, 1, 0.5f, 0}}) {
    EXPECT_NEAR(Kit::FromTheEdge(c.x, c.y, 1, 1, c.radius), c.distance, 1e-6f)
        << c.x << ", " << c.y << " at radius " << c.radius;
  }
}

TEST_F(ArmySlotMarkTest, ATexelOnTheEdgeTakesTheWashAndTheShadeButNotTheGlow) {
  // Half of this size is 1, so an x of 1 lies exactly on the right edge and the amount above 1 is
  // the distance outside it.
  const Vec2 size{2, 2};
  const float margin = 0.5f, texel = 0.01f;
  const Color blue = Color::FromBytes(77, 160, 255);
  const Kit::Look& look = Kit::OpenLook;
  // On the edge: the line covers 0.95 and the shade lies under what is left.
  EXPECT_NEAR(Kit::Texel(1, 0, size, 0, margin, texel, blue, look).A, 0.95f + 0.05f * 0.6f, 1e-5f);
  // Just outside, there is no shade: the line alone covers.
  EXPECT_NEAR(Kit::Texel(1.001f, 0, size, 0, margin, texel, blue, look).A, 0.95f, 1e-5f);
  // Outside the line, the glow fades out towards the margin and is gone at it.
  const float out = 0.2f;
  // Two falls are multiplied: a squared one that reaches 0 at the margin and an exponential one.
  // At 0.2 that is 0.36 * 0.4 * exp(-2), about 0.019.
  const float glow = std::pow(1 - out / margin, 2.f) * 0.4f * std::exp(-out / 0.1f);
  EXPECT_NEAR(Kit::Texel(1 + out, 0, size, 0, margin, texel, blue, look).A, glow, 1e-5f);
  // Exactly 0 is expected, as any remainder here would show the plate's border as a faint frame.
  EXPECT_EQ(Kit::Texel(1 + margin, 0, size, 0, margin, texel, blue, look).A, 0.f);
  // Deep inside, the wash sinks to its floor over the darkened player colour.
  const Color inside = Kit::Texel(0, 0, size, 0, margin, texel, blue, look);
  const float alpha = 0.05f + 0.95f * 0.6f;
  EXPECT_NEAR(inside.A, alpha, 1e-5f);
  // The colour is not premultiplied: the wash and the shade are weighted by what each covers, 0.05
  // and 0.57, and the sum is divided by the whole alpha.
  EXPECT_NEAR(inside.B, (0.05f * blue.B + Kit::Shaded(blue).B * 0.6f * 0.95f) / alpha, 1e-5f);
  // The line is whitened towards white.
  const Color line = Kit::Texel(1.001f, 0, size, 0, margin, texel, blue, look);
  // Each channel goes 0.95 * 0.2 = 0.19 of the way from the player's colour to white.
  EXPECT_NEAR(line.R, blue.R + (1 - blue.R) * 0.95f * 0.2f, 1e-5f);
}

TEST_F(ArmySlotMarkTest, AMarkOnASlotStandsOnItsLayerAndSwitchesItsLookEvenWhileHidden) {
  Kit kit(*board_);
  CardZone& slot = Slot(2);
  // Set before the mark is made, because the mark takes its layer from the slot.
  slot.Owner().SetLayer(BoardCards::Layer);
  ArmySlotMark& mark = ArmySlotMark::On(slot, *board_, kit);
  scene::Object& object = mark.Owner();
  EXPECT_EQ(object.Name(), "Army slot mark");
  EXPECT_EQ(object.Parent(), &slot.Owner());
  EXPECT_EQ(object.Layer(), BoardCards::Layer);
  EXPECT_EQ(object.LocalPosition(), Vec3(0, 0, -board_->CardThickness()));
  EXPECT_EQ(mark.Zone(), &slot);
  EXPECT_EQ(mark.Plate().Mesh, kit.Shape);
  EXPECT_TRUE(mark.Bordered());
  EXPECT_FALSE(mark.Filled());
  EXPECT_EQ(mark.Plate().Materials, std::vector{kit.Open});

  // Hidden but filled: Filled reports false as long as the mark is not shown, yet the material is
  // already the filled one, so the mark has the right look when it reappears.
  mark.Shows(false, true);
  EXPECT_FALSE(mark.Bordered());
  EXPECT_FALSE(mark.Filled());
  EXPECT_EQ(mark.Plate().Materials, std::vector{kit.Target});

  mark.Shows(true, true);
  EXPECT_TRUE(mark.Bordered());
  EXPECT_TRUE(mark.Filled());

  mark.Shows(true, false);
  EXPECT_TRUE(mark.Bordered());
  EXPECT_FALSE(mark.Filled());
  EXPECT_EQ(mark.Plate().Materials, std::vector{kit.Open});
}

TEST_F(ArmySlotMarkTest, ThePlayAreaMarkStandsOverTheAreaWithoutAZone) {
  Kit kit(*board_, Vec2(10, 4));
  ArmySlotMark& mark = ArmySlotMark::Over(*board_, Rect{2, -1, 10, 4}, kit);
  EXPECT_EQ(mark.Owner().Name(), "Play area mark");
  EXPECT_EQ(mark.Owner().Parent(), &board_->Owner());
  // The middle of the area: 2 + 10 / 2 = 7 and -1 + 4 / 2 = 1. The mark is raised by the thickness
  // of a card, as it is on a slot.
  EXPECT_EQ(mark.Owner().LocalPosition(), Vec3(7, 1, -board_->CardThickness()));
  EXPECT_EQ(mark.Zone(), nullptr);
  EXPECT_TRUE(mark.Bordered());
}

TEST_F(ArmySlotMarkTest, GeneratedObjectsTakeTheirParentsLayerAndCamerasDrawTheCardsLate) {
  scene::Object& card = scene::Scenes::Add("card 9");
  card.SetLayer(BoardCards::Layer);
  scene::Object& glow = card.AddChild("glow");
  // Under gives the generated object its parent's layer. It is called again below after the card
  // changes its layer, and the glow follows.
  BoardCards::Under(glow, card);
  EXPECT_EQ(glow.Layer(), 6);
  card.SetLayer(BoardCards::Off);
  BoardCards::Under(glow, card);
  EXPECT_EQ(glow.Layer(), 0);

  scene::CameraSettings camera{.LateLayers = scene::MaskOf(1)};
  BoardCards::DrawLate(camera);
  // The card layer is added to the late layers the camera already had; layer 1 must not be lost.
  EXPECT_EQ(camera.LateLayers, scene::MaskOf(1) | scene::MaskOf(6));
}

/// A slot 6 units before the window's camera, which draws the board-card layer late.
class ArmySlotMarkPicture : public ArmySlotMarkTest {
 protected:
  render::Image Drawn() {
    // The cameras have to draw before the window is read, so each call returns the marks as they
    // stand now.
    scene::DrawCameras();
    return render::Device::ReadWindow();
  }
};

TEST_F(ArmySlotMarkPicture, AFilledMarkGlowsBrighterInThePlayerColourAndAHiddenOneDrawsNothing) {
  scene::Camera& eye = scene::Scenes::Add("eye").Add<scene::Camera>();
  BoardCards::DrawLate(eye.Settings);
  Kit kit(*board_);
  CardZone& slot = Slot(0);
  // The layer is set before the mark is made, so the mark is on the one that the camera draws
  // late.
  slot.Owner().SetLayer(BoardCards::Layer);
  slot.Owner().SetLocalPosition({0, 0, 6});
  ArmySlotMark& mark = ArmySlotMark::On(slot, *board_, kit);

  const Rgba8 open = Drawn().At(128, 128);
  EXPECT_GT(open.B, open.R);
  EXPECT_GT(open.B, 0);
  mark.Shows(true, true);
  const Rgba8 filled = Drawn().At(128, 128);
  // Compared with the open look of the same mark at the same pixel; the gap of 20 keeps rounding
  // from passing for a brighter glow.
  EXPECT_GT(filled.B, open.B + 20);
  EXPECT_GT(filled.B, filled.R);

  mark.Shows(false, true);
  // Black shows that the hidden mark leaves nothing behind and that the slot itself draws nothing
  // at this pixel.
  EXPECT_THAT(Drawn().At(128, 128), IsPixel(0, 0, 0));
}

}  // namespace
}  // namespace quennath::presentation
