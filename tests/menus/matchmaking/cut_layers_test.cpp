#include <cmath>
#include <limits>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "menus/matchmaking/duel_art.h"
#include "menus/matchmaking/rank_light.h"
#include "platform/ui/canvas.h"
#include "platform/ui/detail/paint/drawing.h"
#include "platform/ui/panel.h"
#include "platform/ui/style_sheet.h"

namespace quennath::menus {
namespace {

using testing::ElementsAre;
using testing::FloatNear;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

/// A panel whose sheet sets the five colours on ".dressed", with a 200 by 240 holder for layers.
class Layers : public testing::Test {
 protected:
  Layers() {
    panel.Root().AddSheet(ui::StyleSheet::Parse(
        ".holder { position: absolute; left: 20px; top: 10px; width: 200px; height: 240px; }"
        ".dressed { --cut-fill: rgba(255, 140, 0, 0.5); --cut-scrim: rgba(0, 0, 0, 0.25);"
        " --cut-fade-mid: rgba(40, 20, 10, 0.5); --cut-fade-foot: #0c0806; --cut-empty: #241b12; }",
        "layers.css"));
    panel.Root().Add(holder);
  }

  template <class T>
  ui::Ref<T> Placed(bool dressed = true) {
    holder->SetClass("dressed", dressed);
    auto layer = ui::Make<T>();
    holder->Add(layer);
    panel.Update();
    return layer;
  }

  /// What the layer paints in the panel, as the toolkit would keep it.
  static std::vector<ui::CanvasMesh> Painted(ui::Element& layer) {
    ui::detail::Drawing drawing;
    ui::Canvas canvas(drawing, layer.Resolved());
    layer.Paint(canvas);
    std::vector<ui::CanvasMesh> meshes;
    for (const auto& mark : drawing.Marks)
      if (const auto* mesh = std::get_if<ui::CanvasMesh>(&mark)) meshes.push_back(*mesh);
    EXPECT_EQ(meshes.size(), drawing.Marks.size()) << "a cut layer paints only meshes";
    return meshes;
  }

  static std::vector<float> Ys(const ui::CanvasMesh& mesh) {
    std::vector<float> ys;
    for (const auto& vertex : mesh.Vertices)
      if (ys.empty() || std::abs(ys.back() - vertex.At.y) > 1e-4F) ys.push_back(vertex.At.y);
    return ys;
  }

  ui::Panel panel{{.Mode = ui::ScaleMode::ConstantPixels}};
  ui::Ref<> holder = [] {
    auto made = ui::Make<>();
    made->AddClass("holder");
    return made;
  }();
};

TEST_F(Layers, CoverTheirParentNamedAndClassedAndLetThePointerThrough) {
  const auto light = Placed<RankLight>();
  const auto art = Placed<DuelArt>();
  EXPECT_EQ(light->Name(), "rank-light");
  EXPECT_TRUE(light->HasClass("mm-rank-light"));
  EXPECT_EQ(art->Name(), "duel-art");
  EXPECT_TRUE(art->HasClass("mm-duel-art"));
  for (const ui::Element* layer :
       {static_cast<ui::Element*>(light.get()), static_cast<ui::Element*>(art.get())}) {
    EXPECT_EQ(layer->Picking(), ui::Picking::Ignore);
    EXPECT_EQ(layer->Layout(), Rect(0, 0, 200, 240));
  }
  EXPECT_NEAR(CutLayer::Chamfer, 16 + 1.5 * std::sqrt(2.0), 1e-5);
}

TEST_F(Layers, TheRankLightFollowsTheCutAndFadesOutAtSixTenthsOfTheWidth) {
  const auto light = Placed<RankLight>();
  const std::vector<ui::CanvasMesh> meshes = light->Draw(40, 40);
  ASSERT_EQ(meshes.size(), 1U);
  const ui::CanvasMesh& mesh = meshes[0];
  EXPECT_FALSE(mesh.Texture);
  // Two bands, 1.5 to 16.62 along the cut and 16.62 to 24 (= 40 x 0.6), each its four corners.
  ASSERT_EQ(mesh.Vertices.size(), 8U);
  const float xs[] = {1.5F, 16.62132F, 16.62132F, 1.5F, 16.62132F, 24, 24, 16.62132F};
  // So small a light also meets the bottom-right cut: at x = 24 the foot is 80 - 18.12 - 24 up.
  const float ys[] = {16.62132F, 1.5F, 38.5F, 38.5F, 1.5F, 1.5F, 37.87868F, 38.5F};
  for (std::size_t i = 0; i < 8; ++i) {
    EXPECT_NEAR(mesh.Vertices[i].At.x, xs[i], 1e-4F) << i;
    EXPECT_NEAR(mesh.Vertices[i].At.y, ys[i], 1e-4F) << i;
  }
  EXPECT_THAT(mesh.Indices, ElementsAre(0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7));
  // The fill's own half alpha at the left inset, nothing at the reach; red and green as given.
  EXPECT_NEAR(mesh.Vertices[0].Tint.A, 128 / 255.F, 1e-6F);
  EXPECT_NEAR(mesh.Vertices[3].Tint.A, 128 / 255.F, 1e-6F);
  EXPECT_EQ(mesh.Vertices[5].Tint.A, 0);
  EXPECT_EQ(mesh.Vertices[6].Tint.A, 0);
  // At the cut's end, 15.12 of the 22.5 units to the reach: a third of the strength is left.
  EXPECT_NEAR(mesh.Vertices[1].Tint.A, 42 / 255.F, 1e-6F);
  EXPECT_EQ(mesh.Vertices[0].Tint.R, 1);
  EXPECT_NEAR(mesh.Vertices[0].Tint.G, 140 / 255.F, 1e-6F);
}

TEST_F(Layers, NothingIsDrawnWithoutItsColoursOrRoomForTheCut) {
  const auto light = Placed<RankLight>();
  for (const float tall : {10.F, 36.F, 40.F, 400.F}) EXPECT_TRUE(light->Draw(36, tall).empty());
  EXPECT_TRUE(light->Draw(400, 36).empty());
  EXPECT_TRUE(light->Draw(kNaN, 100).empty());
  EXPECT_TRUE(light->Draw(0, 0).empty());
  EXPECT_TRUE(light->Draw(-50, 100).empty());
  const auto art = Placed<DuelArt>();
  EXPECT_TRUE(art->Draw(36.2F, 240).empty());
  EXPECT_TRUE(art->Draw(200, kNaN).empty());
  EXPECT_EQ(art->Draw(200, 240).size(), 3U);

  // The style sheet's colours come and go with the class that sets them.
  holder->RemoveClass("dressed");
  panel.Update();
  EXPECT_TRUE(light->Draw(40, 40).empty());
  EXPECT_TRUE(art->Draw(200, 240).empty());
  EXPECT_TRUE(Painted(*light).empty());
  holder->AddClass("dressed");
  panel.Update();
  EXPECT_EQ(light->Draw(40, 40).size(), 1U);
}

TEST_F(Layers, ALayerPaintsInItsOwnContentBox) {
  const auto light = Placed<RankLight>();
  light->Style().Set(ui::style::PaddingLeft, ui::Length(10));
  panel.Update();
  const std::vector<ui::CanvasMesh> meshes = Painted(*light);
  ASSERT_EQ(meshes.size(), 1U);
  // 190 wide inside the padding: the light reaches 114 units in from the padding's edge.
  EXPECT_NEAR(meshes[0].Vertices[0].At.x, 11.5F, 1e-4F);
  EXPECT_NEAR(meshes[0].Vertices[5].At.x, 124, 1e-4F);
}

TEST(DuelArtRows, CutTheCardIntoBandsWithEveryEdgeOnARow) {
  const std::vector<float> rows = DuelArt::Cuts(240, 120);
  for (const float wanted : {1.5F, 16.62132F, 74.F, 120.F, 126.F, 240.F})
    EXPECT_THAT(rows, testing::Contains(FloatNear(wanted, 1e-4F))) << wanted;
  ASSERT_GE(rows.size(), 2U);
  EXPECT_FLOAT_EQ(rows.front(), 1.5F);
  EXPECT_FLOAT_EQ(rows.back(), 240);
  for (std::size_t i = 1; i < rows.size(); ++i) {
    EXPECT_GT(rows[i] - rows[i - 1], 0.01F) << i;
    EXPECT_LE(rows[i] - rows[i - 1], 10 + 1e-4F) << i;
  }
  // A caption at the very foot drops what would lie below it, and a fade start above the cut's
  // end is dropped too rather than doubled.
  const std::vector<float> foot = DuelArt::Cuts(48, 48);
  EXPECT_FLOAT_EQ(foot.back(), 48);
  for (std::size_t i = 1; i < foot.size(); ++i) EXPECT_GT(foot[i] - foot[i - 1], 0.01F);
}

TEST_F(Layers, TheCaptionLineIsKeptWithinTheCard) {
  const auto art = Placed<DuelArt>();
  struct Case {
    float set;
    float row;  // a row that only the caption where it is taken to be puts there
  };
  // Below the cut's end it is 6 further down; at the foot the fade starts 46 above it.
  const Case cases[] = {{5, 24.12132F}, {400, 194}, {kNaN, 126}, {100, 54}};
  for (const Case& c : cases) {
    art->SetCaptionTop(c.set);
    const std::vector<ui::CanvasMesh> meshes = art->Draw(200, 240);
    ASSERT_EQ(meshes.size(), 3U);
    EXPECT_THAT(Ys(meshes[0]), testing::Contains(FloatNear(c.row, 1e-4F))) << c.set;
  }
  art->SetCaptionTop(5);
  EXPECT_THAT(Ys(art->Draw(200, 240)[0]), testing::Not(testing::Contains(FloatNear(11, 1e-3F))));
}

TEST_F(Layers, ACaptionWithinAMillionthChangesNothing) {
  const auto art = Placed<DuelArt>();
  art->SetCaptionTop(150);
  const unsigned painted = art->PaintRevision();
  art->SetCaptionTop(150.0001F);
  EXPECT_EQ(art->PaintRevision(), painted);
  EXPECT_EQ(art->CaptionTop(), 150);
  art->SetCaptionTop(151);
  EXPECT_GT(art->PaintRevision(), painted);
  EXPECT_EQ(art->CaptionTop(), 151);
  art->SetCaptionTop(kNaN);
  const unsigned blank = art->PaintRevision();
  art->SetCaptionTop(kNaN);
  EXPECT_EQ(art->PaintRevision(), blank);
}

TEST_F(Layers, WithoutArtTheCardIsTheEmptyColourUnderTheScrimAndFade) {
  const auto art = Placed<DuelArt>();
  art->SetCaptionTop(120);
  const std::vector<ui::CanvasMesh> meshes = Painted(*art);
  ASSERT_EQ(meshes.size(), 3U);
  const std::size_t bands = DuelArt::Cuts(240, 120).size() - 1;
  for (const auto& mesh : meshes) {
    EXPECT_FALSE(mesh.Texture);
    EXPECT_EQ(mesh.Vertices.size(), bands * 4);
    EXPECT_EQ(mesh.Indices.size(), bands * 6);
  }
  // The first two bands run down the cut, split halfway; the right edge lies 1.5 inside.
  const auto& top = meshes[0].Vertices;
  EXPECT_NEAR(top[0].At.x, 16.62132F, 1e-4F);
  EXPECT_NEAR(top[0].At.y, 1.5F, 1e-4F);
  EXPECT_NEAR(top[1].At.x, 198.5F, 1e-4F);
  EXPECT_NEAR(top[3].At.x, 9.06066F, 1e-4F);
  EXPECT_NEAR(top[3].At.y, 9.06066F, 1e-4F);
  EXPECT_NEAR(top[7].At.x, 1.5F, 1e-4F);
  EXPECT_NEAR(top[7].At.y, 16.62132F, 1e-4F);
  // Up top the empty colour shows under a quarter of black; the fade is not there yet.
  EXPECT_NEAR(top[0].Tint.R, 0x24 / 255.F, 1e-6F);
  EXPECT_EQ(top[0].Tint.A, 1);
  EXPECT_NEAR(meshes[1].Vertices[0].Tint.A, 64 / 255.F, 1e-6F);
  EXPECT_EQ(meshes[1].Vertices[0].Tint.R, 0);
  EXPECT_EQ(meshes[2].Vertices[0].Tint.A, 0);
  // At the foot everything has faded into what lies behind.
  for (const auto& mesh : meshes) EXPECT_EQ(mesh.Vertices.back().Tint.A, 0);
}

TEST(DuelArtCrop, CoversTheCardCentredWithTheSubjectAtFourTenthsWhereItCan) {
  struct Case {
    Vec2 picture;
    Rect image;
  };
  const Case cases[] = {
      // Square art: scale 2.4 x 1.08; the subject line would leave a gap at the top, so y is 0.
      {{100, 100}, {-29.6F, 0, 259.2F, 259.2F}},
      // Tall art: scale 2 x 1.08; 96 - 432 x 0.32 puts the subject line at 40 % of the card.
      {{100, 200}, {-8, -42.24F, 216, 432}},
      // Wide art: scale 4.8 x 1.08, centred across far beyond both sides.
      {{200, 50}, {-418.4F, 0, 1036.8F, 259.2F}},
  };
  for (const Case& c : cases) {
    const Rect image = DuelArt::Crop(200, 240, c.picture);
    EXPECT_NEAR(image.X, c.image.X, 1e-3F) << c.picture.x << "x" << c.picture.y;
    EXPECT_NEAR(image.Y, c.image.Y, 1e-3F) << c.picture.x << "x" << c.picture.y;
    EXPECT_NEAR(image.Width, c.image.Width, 1e-3F);
    EXPECT_NEAR(image.Height, c.image.Height, 1e-3F);
  }
}

TEST(DuelArtShading, TheFadeRisesToTheCaptionAndDeepensBelowIt) {
  const Color mid{1, 0, 0, 0.5F};
  const Color foot{0, 0, 1, 1};
  struct Case {
    float y;
    Color colour;
    float weight;
  };
  const Case cases[] = {
      {10, mid, 0},
      {74, mid, 0},
      {100, mid, 0.5F},
      {126, mid, 1},
      {183, {0.5F, 0, 0.5F, 0.75F}, 1},
      {240, foot, 1},
  };
  for (const Case& c : cases) {
    const DuelArt::Shade shade = DuelArt::Fade(c.y, 240, 120, mid, foot);
    EXPECT_NEAR(shade.Weight, c.weight, 1e-5F) << c.y;
    EXPECT_NEAR(shade.Colour.R, c.colour.R, 1e-5F) << c.y;
    EXPECT_NEAR(shade.Colour.B, c.colour.B, 1e-5F) << c.y;
    EXPECT_NEAR(shade.Colour.A, c.colour.A, 1e-5F) << c.y;
  }
  // A caption at the foot leaves no room below it: past the fade the foot colour holds at once.
  EXPECT_EQ(DuelArt::Fade(245, 240, 238, mid, foot).Colour, foot);
  EXPECT_EQ(DuelArt::Mask(120, 240, 120), 1);
  EXPECT_FLOAT_EQ(DuelArt::Mask(180, 240, 120), 0.5F);
  EXPECT_EQ(DuelArt::Mask(240, 240, 120), 0);
  EXPECT_EQ(DuelArt::Mask(240, 240, 240), 1);
}

TEST(DuelArtShading, AboveTheFadeTheArtShowsWholeAndAtTheFootNothingDoes) {
  const Color clear{0, 0, 0, 0};
  const Color mid{0.2F, 0.1F, 0, 0.8F};
  const DuelArt::Alphas above =
      DuelArt::Masked(20, 240, 120, DuelArt::Fade(20, 240, 120, mid, mid), clear);
  EXPECT_EQ(above.Art, 1);
  EXPECT_EQ(above.Scrim, 0);
  EXPECT_EQ(above.Fade, 0);
  const DuelArt::Alphas foot =
      DuelArt::Masked(240, 240, 120, DuelArt::Fade(240, 240, 120, mid, mid), {0, 0, 0, 0.6F});
  EXPECT_EQ(foot.Art, 0);
  EXPECT_EQ(foot.Scrim, 0);
  EXPECT_EQ(foot.Fade, 0);
}

TEST(DuelArtShading, ThreePassesBlendToArtUnderScrimUnderFadeFadingIntoTheBackground) {
  // One channel, so the blend can be written out: the art A, scrim S, fade F and background B.
  const float art = 0.9F, scrim = 0.1F, fade = 0.6F, background = 0.3F;
  const Color scrimColour{scrim, scrim, scrim, 0.35F};
  const Color mid{fade, fade, fade, 0.7F};
  for (const float y : {10.F, 80.F, 100.F, 121.F, 150.F, 200.F, 239.F}) {
    const DuelArt::Shade shade = DuelArt::Fade(y, 240, 120, mid, mid);
    const DuelArt::Alphas a = DuelArt::Masked(y, 240, 120, shade, scrimColour);
    float shown = background;
    shown = a.Art * art + (1 - a.Art) * shown;
    shown = a.Scrim * scrim + (1 - a.Scrim) * shown;
    shown = a.Fade * fade + (1 - a.Fade) * shown;
    const float m = DuelArt::Mask(y, 240, 120);
    const float f = 0.7F * shade.Weight;
    const float s = 0.35F;
    const float wanted =
        (1 - m) * background + m * (f * fade + (1 - f) * (s * scrim + (1 - s) * art));
    EXPECT_NEAR(shown, wanted, 1e-5F) << y;
  }
}

}  // namespace
}  // namespace quennath::menus
