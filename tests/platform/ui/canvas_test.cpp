/*
 * Draws figures, meshes, shaded boxes and text through painter callbacks and checks the frame that
 * comes out. Figures are pure red, so the sum of red gives their area, which is compared with the
 * value from geometry. Later tests change a material or a style between frames and see whether the
 * picture follows or stays as it should. The final test has a painter throw and checks that the
 * element after it is still drawn.
 */
#include "platform/ui/canvas.h"

#include <functional>
#include <vector>

#include "painted_panel.h"
#include "platform/render/material.h"
#include "platform/render/shader.h"
#include "platform/ui/path.h"
#include "platform/ui/text_element.h"

namespace quennath::ui {
namespace {

using CanvasPainting = PaintedPanel;

constexpr Color kRed{1, 0, 0};

TEST_F(CanvasPainting, EachFigureCoversItsTrueArea) {
  // The line is 100 long, and the hook turns down for another 100, so their strokes have simple
  // areas.
  const Path line = Path().MoveTo({20, 100}).LineTo({120, 100});
  const Path hook = Path(line).LineTo({120, 200});
  const std::vector<Vec2> notched{{0, 0}, {100, 0}, {50, 50}, {100, 100}, {0, 100}};
  const Path rounded =
      Path().MoveTo({0, 0}).ArcTo({100, 0}, {100, 100}, 50).LineTo({100, 100}).LineTo({0, 100});
  // A radius of 6 on a bar 10 high is held to 5, giving 400 + pi * 25 = 478.5 for both capsules.
  // The notch takes 2500 from the square. Dashes cover 6 of every 10 pixels, so 600 of 1000. In
  // the mitred hook the overlap of 100 counts once and the outer corner adds 100, making 4000; a
  // bevel gives half of that corner, 3950.
  const struct {
    const char* Name;
    std::function<void(Canvas&)> Paint;
    double Area;
  } cases[] = {
      {"disc", [](Canvas& on) { on.Disc({99.3f, 99}, 10, kRed); }, 314.2},
      {"arc", [](Canvas& on) { on.Arc({99, 99}, 40, -90, 90, 4, kRed); }, 502.7},
      {"ring", [](Canvas& on) { on.Arc({99, 99}, 40, -90, 270, 4, kRed); }, 1005.3},
      {"capsule", [](Canvas& on) { on.Fill({9, 9, 50, 10}, kRed, 6); }, 478.5},
      {"capsule path", [](Canvas& on) { on.Fill(Path::Box({9, 9, 50, 10}, 6), kRed); }, 478.5},
      {"circle path", [](Canvas& on) { on.Fill(Path::Circle({99, 99}, 40), kRed); }, 5026.5},
      {"concave", [&](Canvas& on) { on.Fill(Path::Polygon(notched), kRed); }, 7500},
      {"tangent arc", [&](Canvas& on) { on.Fill(rounded, kRed); }, 9463.5},
      {"round caps",
       [&](Canvas& on) { on.Stroke(line, kRed, {.Width = 10, .Cap = LineCap::Round}); }, 1078.5},
      {"dashes", [&](Canvas& on) { on.Stroke(line, kRed, {.Width = 10, .Dashes = {6, 4}}); }, 600},
      {"mitre", [&](Canvas& on) { on.Stroke(hook, kRed, {.Width = 20}); }, 4000},
      {"bevel", [&](Canvas& on) { on.Stroke(hook, kRed, {.Width = 20, .Join = LineJoin::Bevel}); },
       3950},
  };
  for (const auto& [name, paint, area] : cases) {
    const Ref<> painter = Painter(paint);
    Frames();
    EXPECT_NEAR(Red(), area, 3 + area * 0.003) << name;
    painter->RemoveFromParent();
  }
}

TEST_F(CanvasPainting, ArcsTurnClockwiseAndGradientsClampOrMirror) {
  Painter([](Canvas& on) {
    // Angles start at the right and -90 is the top, so this quarter lies in the upper right: 2 *
    // pi * 40 * 6 / 4 = 377.
    on.Arc({50, 150}, 40, -90, 0, 6, kRed);
    LinearGradient ramp{{0, 0}, {50, 0}, {{0, Color::Black()}, {1, kRed}}};
    on.Fill(Path::Box({0, 0, 100, 10}), ramp);
    ramp.Beyond = Beyond::Mirror;
    on.Fill(Path::Box({0, 10, 100, 10}), ramp);
  });
  Frames();
  EXPECT_NEAR(Red({50, 100, 50, 50}), 377, 3);
  EXPECT_THAT(At(90, 5), IsPixel(255, 0, 0));
  // Mirrored, the centre at 90.5 reads the ramp at 100 - 90.5 = 9.5 of 50, and 0.19 * 255 is about
  // 48.
  EXPECT_THAT(At(90, 15), IsPixel(48, 0, 0));
}

TEST_F(CanvasPainting, AMeshsMaterialIsClippedFadedAndFollowedWithoutARepaint) {
  const auto material = render::Material::Create(render::Shader::Parse(R"(@shader Test
@color _Color 1 0 0 1
@include interface/element.glsl
@fragment
void main() { outColor = Composited(vec4(_Color.r, 0.0, uv.x, 1.0)); }
)",
                                                                       "test.shader"));
  const Ref<> port = Box({0, 0, 100, 100}, "overflow: hidden; border-radius: 50%; opacity: 0.5");
  Box({0, 0, 100, 100}, {}, port.get())->SetPainter([&](Canvas& on) {
    // The triangle is large enough to cover the whole port, so the visible shape comes from the
    // port's round clipping alone.
    on.Mesh({.Vertices = {{.At = {0, 0}}, {.At = {250, 0}, .Uv = {1, 0}}, {.At = {0, 250}}},
             .Indices = {0, 1, 2},
             .Material = material});
  });
  Frames();
  // Opacity halves both channels. The uv runs to 1 over 250 pixels, so blue is 50.5 / 250 * 255 /
  // 2, about 26.
  EXPECT_THAT(At(50, 50), IsPixel(128, 0, 26));
  EXPECT_NEAR(Red(), 7854 / 2, 30);

  // Only the material changes here. Nothing asks the element to paint again, yet the next frame
  // must show the new colour.
  material->SetMainColor(Color::Black());
  Frames();
  EXPECT_THAT(At(50, 50), IsPixel(0, 0, 26));
}

TEST_F(CanvasPainting, AShadedBoxIsSmoothAndCountsFromItsTopLeftCorner) {
  const auto material = render::Material::Create(render::Shader::Parse(R"(@shader Test
@include interface/element.glsl
@fragment
void main() { outColor = Composited(vec4(1.0, uv, 1.0)); }
)",
                                                                       "test.shader"));
  Painter([&](Canvas& on) { on.Shade(material, {20, 20, 100, 100}, 50); });
  Frames();
  // The uv is measured within the box from its top left: (45.5 - 20) / 100 gives 65 and (95.5 -
  // 20) / 100 gives 193.
  EXPECT_THAT(At(45, 95), IsPixel(255, 65, 193));
  EXPECT_NEAR(Red(), 7854, 30);
}

TEST_F(CanvasPainting, TextKeepsItsPixelsWhenMovedAndItsInkWhenScaledOrTurned) {
  const auto label = Box<Label>({70, 100, 120, 50}, "color: #f00; font-size: 36px");
  label->SetText("Quenn");
  Frames();
  const double ink = Red();
  // A copy, because drawing the next frame replaces the shown image.
  const render::Image still = shown;
  EXPECT_GT(ink, 150);

  label->Style().Set(style::Translate, {0.2f, 0.3f});
  Frames();
  // Shifts of less than half a pixel must leave the text on the same whole pixels, so no pixel may
  // differ.
  EXPECT_EQ(LargestDifferenceFrom(still), 0);

  label->Style().Set(style::Scale, Vec2{1.7f});
  label->Style().Set(style::Rotate, 20);
  for (int frame = 0; frame < 2; ++frame) {
    Frames();
    // Ink grows with the area, 1.7 squared or 2.89. The tolerance is wide because glyph edges are
    // softened differently at another size and angle.
    EXPECT_NEAR(Red() / ink, 1.7 * 1.7, 0.45);
  }
}

TEST_F(CanvasPainting, TextHasItsShadowStrokeAndUnderline) {
  const auto label = Box<Label>({20, 20, 200, 40}, "color: #f00; font-size: 24px");
  label->SetText("nun");
  Frames();
  const double plain = Red();

  // The text turns blue, so red now measures only the shadow, which falls 100 pixels lower with
  // about the same ink.
  Dress(*label, "color: #00f; text-shadow: 0 100px 4px #f00");
  Frames();
  EXPECT_NEAR(Red({0, 100, 256, 100}) / plain, 1, 0.2);

  Dress(*label, "color: #f00; text-shadow: none; text-stroke: 2px #f00");
  Frames();
  EXPECT_GT(Red(), 2 * plain);

  // The stroke has to go first, or its ink would hide whether the underline added any.
  label->Style().Set(style::TextStrokeWidth, 0);
  label->SetMarkup(true);
  label->SetText("<u>nun</u>");
  Frames();
  EXPECT_GT(Red(), plain + 30);
}

TEST_F(CanvasPainting, APainterThatThrowsDoesNotStopTheRest) {
  AllowLoggedErrors();
  // The indices point at vertices the mesh does not have, which makes the painter throw. The box
  // added after it must still appear, with its 10 * 10 pixels.
  Painter([](Canvas& on) { on.Mesh({.Indices = {0, 1, 2}}); });
  Box({0, 0, 10, 10}, "background: #f00");
  Frames();
  EXPECT_NEAR(Red(), 100, 0.1);
}

}  // namespace
}  // namespace quennath::ui
