/*
 * Draws a mat through the table's light shader and reads the middle pixel, to show that the
 * lighting's untoning cancels the scene's grading. It takes the picture plain, then graded with
 * the untoning handed on, then graded with the lighting stopped.
 */
#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include "platform/render/image.h"
#include "platform/render/mesh.h"
#include "platform/render/shader.h"
#include "platform/scene/camera.h"
#include "platform/scene/mesh_renderer.h"
#include "platform/scene/post_volume.h"
#include "platform/scene/scene.h"
#include "presentation/table/table_lighting.h"
#include "support/driver/driver.h"

namespace quennath::presentation {
namespace {

using scene::Scenes;

/// Paints a playmat's colour as the table's shaders would, untoned for the scene's grading.
constexpr const char* kUntonedMat = R"(@shader Test/Untoned Mat
@vertex
void main() { gl_Position = uModelViewProjection * vec4(inPosition, 1.0); }
@fragment
@include table/table_light.glsl
void main() { outColor = vec4(MatUntoned(vec3(0.2, 0.3, 0.15)), 1.0); }
)";

// The plain picture is the measure for the others, so it is taken before the grading volume is
// added.
TEST(TableLightShading, AnUntonedPlaymatComesThroughTheScenesGradingAsPainted) {
  Driver game{{.ScreenSize = {32, 32}}};
  Scenes::Add("eye").Add<scene::Camera>().Settings.PostProcessing = true;
  scene::Object& mat = Scenes::Add("mat");
  mat.SetLocalPosition({0, 0, 2});
  mat.Add<scene::MeshRenderer>(
      render::Mesh::Create("", render::MeshData::Quad({3, 3})),
      render::Material::Create(render::Shader::Parse(kUntonedMat, "untoned mat")));
  auto& lighting = Scenes::Add("table lighting").Add<TableLighting>();
  lighting.Apply(std::make_shared<TableLook>());
  const Rgba8 plain = game.Picture().At(16, 16);

  Scenes::Add("grading").Add<scene::PostVolume>(render::PostProfile{
      .ToneMap = render::ToneMap::Neutral,
      .ColorAdjustments = render::ColorAdjustments{.Contrast = 25, .Saturation = -40},
      .WhiteBalance = render::WhiteBalance{.Temperature = 30, .Tint = 10},
  });
  // The untoning depends on the volumes in the scene, so it is worked out again once the new one
  // is there. Without this call the shader would still undo the earlier, ungraded state.
  lighting.HandUntone();
  const Rgba8 graded = game.Picture().At(16, 16);
  EXPECT_NEAR(graded.R, plain.R, 3);
  EXPECT_NEAR(graded.G, plain.G, 3);
  EXPECT_NEAR(graded.B, plain.B, 3);
  EXPECT_NEAR(plain.R, 124, 2) << "linear 0.2 in sRGB";
  EXPECT_NEAR(plain.G, 149, 2);
  EXPECT_NEAR(plain.B, 108, 2);

  // Stopping the lighting clears the values the shader untones with, so the same grading must now
  // show. This proves that the match above was not due to a volume without effect.
  lighting.SetEnabled(false);
  const Rgba8 ungraded = game.Picture().At(16, 16);
  EXPECT_GT(std::abs(ungraded.B - plain.B), 8) << "without the lighting the grading shows";
  EXPECT_LT(ungraded.R + ungraded.G + ungraded.B, 3 * 255 - 30) << "and nothing is blown out";
}

}  // namespace
}  // namespace quennath::presentation
