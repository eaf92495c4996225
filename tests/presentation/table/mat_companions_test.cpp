/*
 * Runs mats through the game's frames, or a single companion by hand, and reads back the pictures
 * that their fields, simulations, sprites and soft layers leave behind. The checks cover the
 * pixels themselves and the properties of the worn material through which the mat's shader
 * receives the pictures. The shaders written out here give flat colours or a plain sum, so the
 * expected bytes can be worked out by hand. Detail is switched by a static call and not on a mat,
 * so the tests that reduce it set it back at their end.
 */
#include <memory>

#include <gtest/gtest.h>

#include "platform/render/image.h"
#include "platform/render/mesh.h"
#include "platform/render/shader.h"
#include "platform/scene/mesh_renderer.h"
#include "platform/scene/scene.h"
#include "presentation/table/mat_controller.h"
#include "presentation/table/mat_field.h"
#include "presentation/table/mat_soft_layers.h"
#include "presentation/table/mat_state.h"
#include "presentation/table/table_detail.h"
#include "support/driver/driver.h"
#include "table_matchers.h"

namespace quennath::presentation {
namespace {

using scene::Scenes;

/// A simulation that adds a quarter to every texel each step, and one sprite that covers both of
/// its pictures, red in the first and green in the second.
constexpr const char* kCounting = R"(@shader Test/Counting Mat
@texture _PlaymatStatePrev black
@texture _PlaymatState black
@vector _PlaymatStateSize 8 4 0 0
@float _PlaymatSpritesInstances 1
@vector _PlaymatSpritesSize 33 35 0 0
@pass Mat
@vertex
void main() { gl_Position = uModelViewProjection * vec4(inPosition, 1.0); }
@fragment
void main() { outColor = vec4(1.0); }
@pass PlaymatState
@include cover.glsl
@fragment
void main() { outColor = texelFetch(_PlaymatStatePrev, ivec2(gl_FragCoord.xy), 0) + 0.25; }
@pass PlaymatSprites
@depth-test off
@cull off
@outputs 2
@vertex
void main() {
  vec2 corners[6] = vec2[6](vec2(-1, -1), vec2(1, -1), vec2(1, 1), vec2(-1, -1), vec2(1, 1),
                            vec2(-1, 1));
  gl_Position = vec4(corners[gl_VertexID % 6], 0.0, 1.0);
}
@fragment
void main() {
  outColor = vec4(1.0, 0.0, 0.0, 1.0);
  outColor1 = vec4(0.0, 1.0, 0.0, 1.0);
}
)";

/// Soft layers of plain colours, to be found again in their pictures.
constexpr const char* kSoft = R"(@shader Test/Soft Mat
@pass Mat
@vertex
void main() { gl_Position = uModelViewProjection * vec4(inPosition, 1.0); }
@fragment
void main() { outColor = vec4(1.0); }
@pass PlaymatSoft
@include cover.glsl
@outputs 2
@fragment
void main() { outColor = vec4(0.0, 0.0, 1.0, 1.0); outColor1 = vec4(1.0); }
@pass PlaymatStatic
@include cover.glsl
@outputs 2
@fragment
void main() { outColor = vec4(1.0, 1.0, 0.0, 1.0); outColor1 = vec4(1.0); }
)";

std::shared_ptr<render::Material> Parsed(const char* text, const char* name) {
  return render::Material::Create(render::Shader::Parse(text, name));
}

class Companions : public testing::Test {
 protected:
  // The quad is 32 by 10, which gives the mat an aspect of 10 / 32 = 0.3125; the picture sizes
  // that the tests expect follow from it.
  MatController& AddMat(std::shared_ptr<render::Material> material) {
    scene::Object& object = Scenes::Add("mat");
    object.Add<scene::MeshRenderer>(render::Mesh::Create("mat", render::MeshData::Quad({32, 10})),
                                    std::move(material));
    return object.Add<MatController>();
  }

  Driver game{{.ScreenSize = {64, 64}}};
};

TEST_F(Companions, AFieldIsDrawnOnceForEachMaterialAndShape) {
  MatController& mat = AddMat(render::Material::Create("Quennath/Table/Playmat"));
  game.Step(3);
  ASSERT_TRUE(mat.Field());
  // Three frames have gone by and the field was still drawn once: it is kept until the material or
  // the mat's shape changes.
  EXPECT_EQ(mat.Field()->Drawn(), 1);
  EXPECT_EQ(mat.Worn()->GetTexture(MatField::FieldProperty), mat.Field()->Picture());
  EXPECT_EQ(mat.Worn()->GetFloat(MatField::ReadyProperty), 1);
  EXPECT_THAT(mat.Worn()->GetVector(MatField::AspectProperty), IsVector(1, 0.3125, 0, 0));
  // The height follows the aspect: 1024 * 0.3125 = 320.
  EXPECT_EQ(mat.Field()->Picture()->Size(), (Int2{1024, 320}));

  // Doubling the height makes the mat 32 by 20, an aspect of 20 / 32 = 0.625, and so forces a
  // second drawing.
  mat.Owner().SetLocalScale({1, 2, 1});
  game.Step(2);
  EXPECT_EQ(mat.Field()->Drawn(), 2) << "a new shape";
  EXPECT_THAT(mat.Worn()->GetVector(MatField::AspectProperty), IsVector(1, 0.625, 0, 0));

  mat.Wear(render::Material::Create("Quennath/Table/Playmat"));
  game.Step();
  // The field is asked for again because the one before went with the old material; the count
  // starts over at one.
  ASSERT_TRUE(mat.Field());
  EXPECT_EQ(mat.Field()->Drawn(), 1) << "a new material has a field of its own";
}

TEST_F(Companions, ThePlainMatsFieldGlowsInsideAZonesPlace) {
  auto material = render::Material::Create("Quennath/Table/Playmat");
  // Places are a centre and half extents, measured in depths of the mat. Those at -10 with no
  // extent lie far off it, so the fourth alone can show.
  std::vector<Vec4> places(16, Vec4{-10, -10, 0, 0});
  places[3] = {1.6f, 0.5f, 0.2f, 0.2f};
  material->Set("_ZonePlaces", places);
  MatField field;
  field.Draw(material, {1, 0.3125f, 0, 0});
  // The mat is 1 / 0.3125 = 3.2 depths wide over 1024 texels, or 320 texels to a depth, which puts
  // the place's centre of 1.6 and 0.5 at texel 512, 160.
  const render::Image picture = field.Picture()->ReadBack();
  EXPECT_EQ(picture.At(512, 160).G, 255) << "inside the place";
  EXPECT_EQ(picture.At(512, 160).R, 255) << "nearest to a zone beyond the first";
  EXPECT_EQ(picture.At(100, 160).G, 0) << "beyond its reach";
  EXPECT_EQ(picture.At(0, 160).B, 0) << "on the outline";
  // How far along the place a point lies, which a gauge is lit up to: the place spans 1.4 to 1.8
  // of the mat's 3.2, texels 448 to 576.
  EXPECT_NEAR(picture.At(456, 160).A, 16, 3) << "near its left end";
  // Alpha runs from 0 to 255 across the place's 128 texels: 64 texels in gives about 128, and 8
  // texels in, as above, about 16.
  EXPECT_NEAR(picture.At(512, 160).A, 128, 3) << "in its middle";
  EXPECT_EQ(picture.At(600, 160).A, 255) << "beyond its right end";
}

TEST_F(Companions, TheSimulationStepsFromItsLastStateAndDrawsItsSprites) {
  MatController& mat = AddMat(Parsed(kCounting, "counting"));
  game.Step(2);
  ASSERT_TRUE(mat.State());
  const MatState& state = *mat.State();
  EXPECT_EQ(state.Latest()->Size(), (Int2{8, 4}));
  // The state starts from black and gains 0.25 a frame, so two frames give 0.5 * 255, rounded to
  // 128, and the third below gives 191. Any other value would mean a missed or doubled step, or a
  // start from something other than the last state.
  EXPECT_EQ(state.Latest()->ReadBack().At(3, 2).R, 128) << "two steps of a quarter";
  game.Step();
  EXPECT_EQ(state.Latest()->ReadBack().At(3, 2).R, 191);
  EXPECT_EQ(mat.Worn()->GetTexture(MatState::StateProperty), state.Latest());
  EXPECT_EQ(mat.Worn()->GetFloat(MatState::ReadyProperty), 1);

  ASSERT_TRUE(state.DrewSprites());
  // At full detail the sprites keep the size the material asks for, odd numbers included.
  EXPECT_EQ(state.Sprites()[0]->Size(), (Int2{33, 35}));
  EXPECT_EQ(state.Sprites()[0]->ReadBack().At(5, 5), (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(state.Sprites()[1]->ReadBack().At(5, 5), (Rgba8{0, 255, 0, 255}));
  EXPECT_EQ(mat.Worn()->GetTexture(MatState::SpriteShadesProperty), state.Sprites()[1]);
  EXPECT_EQ(mat.Worn()->GetFloat(MatState::SpritesReadyProperty), 1);
}

TEST_F(Companions, SpritesHalveInReducedDetailRoundingHalfToEven) {
  auto material = Parsed(kCounting, "counting");
  struct Case {
    Vec4 Asked;
    Int2 Made;
  };
  // At half size 33 becomes 16.5 and 35 becomes 17.5, which round to the even 16 and 18; rounding
  // halves up would give 17 for the first, cutting them off 17 for the second. The other case
  // would come to 10 by 5 and is held at the least size, 16 each way.
  for (const Case tested : {Case{{33, 35, 0, 0}, {16, 18}}, Case{{20, 10, 0, 0}, {16, 16}}}) {
    material->Set(MatState::SpritesSizeProperty, tested.Asked);
    // With an instance the sprite would cover the whole picture in red, so a transparent texel
    // shows that nothing was drawn.
    material->Set(MatState::SpritesInstancesProperty, 0.f);
    MatState state;
    state.Step(*material, {1, 0.3125f, 0, 0}, 1, nullptr, 0.5f);
    EXPECT_EQ(state.Sprites()[0]->Size(), tested.Made);
    EXPECT_EQ(state.Sprites()[0]->ReadBack().At(2, 2), (Rgba8{0, 0, 0, 0}))
        << "without instances the sprites are only cleared";
  }
}

TEST_F(Companions, SoftLayersAreDrawnOnlyInReducedDetailAndTheStillOnesOnce) {
  MatController& mat = AddMat(Parsed(kSoft, "soft"));
  game.Step(2);
  // The material has both soft passes, yet at full detail the mat keeps no soft layers.
  EXPECT_FALSE(mat.SoftLayers());

  TableDetail::Reduce(true, TableDetail::RenderScale);
  game.Step(3);
  ASSERT_TRUE(mat.SoftLayers());
  const MatSoftLayers& soft = *mat.SoftLayers();
  // The still layers are drawn in the first of the three frames and then kept.
  EXPECT_EQ(soft.StillDrawn(), 1);
  // Both kinds keep the mat's aspect: 640 * 0.3125 = 200 for the moving pictures and 1280 * 0.3125
  // = 400 for the still ones.
  EXPECT_EQ(soft.Moving()[0]->Size(), (Int2{640, 200}));
  EXPECT_EQ(soft.Still()[1]->Size(), (Int2{1280, 400}));
  EXPECT_EQ(soft.Moving()[0]->ReadBack().At(9, 9), (Rgba8{0, 0, 255, 255}));
  EXPECT_EQ(soft.Still()[0]->ReadBack().At(9, 9), (Rgba8{255, 255, 0, 255}));
  EXPECT_EQ(mat.Worn()->GetTexture(MatSoftLayers::MovingIds[1]), soft.Moving()[1]);
  EXPECT_EQ(mat.Worn()->GetTexture(MatSoftLayers::StillIds[0]), soft.Still()[0]);
  TableDetail::Reduce(false, 1);
}

TEST_F(Companions, AMaterialWithoutTheirPassesHasNone) {
  MatController& mat = AddMat(render::Material::Create("Quennath/Unlit"));
  TableDetail::Reduce(true, TableDetail::RenderScale);
  game.Step(2);
  EXPECT_FALSE(mat.Field());
  EXPECT_FALSE(mat.State());
  // The field and the state are missing altogether, but in reduced detail the soft layers exist
  // and hold no pictures, so a caller must check the picture as well as the object.
  ASSERT_TRUE(mat.SoftLayers());
  EXPECT_EQ(mat.SoftLayers()->StillDrawn(), 0);
  EXPECT_FALSE(mat.SoftLayers()->Moving()[0]);
  TableDetail::Reduce(false, 1);
}

}  // namespace
}  // namespace quennath::presentation
