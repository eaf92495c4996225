/*
 * Checks where a camera projects points, what it draws and how many draws that costs. The first
 * tests compare its projection, rays and matrices as plain numbers; the others use a driver with a
 * 64 by 64 window, put squares before an eye at the origin, draw frames and read pixels back.
 * `Stats().Draws` tells what the last frame cost, so it must be read right after the frame it is
 * meant for. `KeptScene` builds on the same fixture to test that a still scene is drawn once, kept
 * as a picture and drawn again when something it reads changes.
 */
#include "platform/scene/camera.h"

#include <algorithm>
#include <array>
#include <functional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/device.h"
#include "platform/scene/light.h"
#include "platform/scene/mesh_renderer.h"
#include "platform/scene/post_volume.h"
#include "platform/scene/scene.h"
#include "support/driver/driver.h"
#include "support/vector_matchers.h"

namespace quennath::scene {
namespace {

// Each component is 0 or 1, so an unlit square of such a colour reads back as exact 0s and 255s.
constexpr Color kRed{1, 0, 0};
constexpr Color kGreen{0, 1, 0};
constexpr Color kBlue{0, 0, 1};

// The eye is 10 above the ground and looks straight down, so world z runs up the screen. Its scale
// of 3 must not enter the projection.
TEST(Camera, ProjectsWithYUpAndDistanceAhead) {
  Object& eye = Scenes::Add("eye");
  eye.SetLocalPose({{0, 10, 0}, Rotation::Euler(90, 0, 0)});
  eye.SetLocalScale(Vec3{3});
  auto& camera = eye.Add<Camera>(CameraSettings{.FieldOfView = 90});

  // At 90 degrees and distance 10 the view reaches 10 up and, on a screen of 1344 by 840, 16
  // across. So x is 0.5 + 8 / 32 = 0.75, y is 0.5 - 5 / 20 = 0.25, and z is the distance ahead.
  EXPECT_THAT(camera.WorldToViewport({8, 0, -5}), IsNear(0.75, 0.25, 10));
  EXPECT_THAT(camera.WorldToScreen({0, 0, 0}), IsNear(672, 420, 10));
  // A point 2 behind the eye gets a negative distance, which tells it from one in front.
  EXPECT_NEAR(camera.WorldToViewport({0, 12, 0}).z, -2, 1e-4);
  // The shift is a fraction of the view and moves the centre from (0.5, 0.5) to (0.6, 0.3).
  camera.Settings.Shift = {0.1f, -0.2f};
  EXPECT_THAT(camera.WorldToViewport({0, 0, 0}), IsNear(0.6, 0.3, 10));
  // The size is half the view's height, so the view reaches 5 up and 8 across whatever the
  // distance: 0.5 + 4 / 16 + 0.1 = 0.85 and 0.5 + 5 / 10 - 0.2 = 0.8.
  camera.Settings.OrthographicSize = 5;
  EXPECT_THAT(camera.WorldToViewport({4, -30, 5}), IsNear(0.85, 0.8, 40));
}

TEST(Camera, RaysAndMatricesAgreeWithItsProjection) {
  Object& eye = Scenes::Add("eye");
  eye.SetLocalPose({{1, 2, -9}, Rotation::Euler(20, -10, 5)});
  auto& camera = eye.Add<Camera>(CameraSettings{.Shift = {0.15f, -0.1f}});
  // No size means a perspective view, and 4 an orthographic one; the ray has to fit both.
  for (const std::optional<float> size : {std::optional<float>(), std::optional(4.f)}) {
    camera.Settings.OrthographicSize = size;
    // Pixel (336, 630) of 1344 by 840 is (0.25, 0.75) of the view, or (-0.5, 0.5) in clip space
    // after the division by w. That holds at any distance along the ray, here 7.
    const Vec3 point = camera.ScreenRay({336, 630}).At(7);
    const Vec4 clip = camera.Projection() * camera.View() * Vec4{point, 1};
    EXPECT_THAT(Vec3(Vec2{camera.WorldToViewport(point)}, 0), IsNear(0.25, 0.75, 0));
    EXPECT_THAT(Vec3(Vec2{clip} / clip.w, 0), IsNear(-0.5, 0.5, 0));
  }
}

// Each test gets a fresh driver and an eye at the origin that looks along +z. Squares need no
// turning, as their front faces the eye when they are unrotated.
class Drawing : public testing::Test {
 protected:
  /// A square that fills the middle of the view.
  static MeshRenderer& AddSquare(float distance, Color color,
                                 const char* shader = "Quennath/Unlit") {
    Object& object = Scenes::Add("square");
    object.SetLocalPosition({0, 0, distance});
    // Each square has a mesh and a material of its own, so a test can change one without touching
    // the others.
    const auto material = render::Material::Create(shader);
    material->SetMainColor(color);
    return object.Add<MeshRenderer>(render::Mesh::Create("", render::MeshData::Quad({1, 1})),
                                    material);
  }

  /// One that covers what was drawn before it, whatever its depth.
  static MeshRenderer& AddDecal(float distance, Color color, int queue) {
    // Without depth writes a later decal is not rejected by an earlier, nearer one, so the colour
    // left in the middle tells which was drawn last. An ordinary square in front would still hide
    // a decal.
    MeshRenderer& decal = AddSquare(distance, color);
    decal.Materials[0]->Set("_ZWrite", 0.f);
    decal.Materials[0]->SetQueue(queue);
    return decal;
  }

  // Channels stay on the scale of 0 to 255, and alpha is dropped.
  static Vec3 ColorAt(const render::Image& picture, int x, int y) {
    const Rgba8 pixel = picture.At(x, y);
    return {pixel.R, pixel.G, pixel.B};
  }
  // Draws a new frame at each call, so `Stats().Draws` read afterwards belongs to that frame.
  Vec3 Middle() { return ColorAt(game.Picture(), 32, 32); }

  // Declared before `camera`, as members are built in this order and the driver must be running
  // when the camera joins the scene.
  Driver game{{.ScreenSize = {64, 64}}};
  Camera& camera = Scenes::Add("eye").Add<Camera>();
};

TEST_F(Drawing, ShowsFrontsWhereItProjectsThem) {
  Object& square = AddSquare(4, kRed).Owner();
  square.SetLocalPosition({1.2f, 1.2f, 4});
  const render::Image picture = game.Picture();
  EXPECT_THAT(ColorAt(picture, 48, 48), IsNear(255, 0, 0));
  // The sum is black only if both pixels are, which rules out a picture flipped in x or in y.
  EXPECT_THAT(ColorAt(picture, 48, 16) + ColorAt(picture, 16, 48), IsNear(0, 0, 0));

  // Turned half round, the square shows its back, which is not drawn.
  square.SetLocalRotation(Rotation::Euler(0, 180, 0));
  EXPECT_THAT(ColorAt(game.Picture(), 48, 48), IsNear(0, 0, 0));
}

TEST_F(Drawing, SortsByQueueAndThenByDistance) {
  // The red decal is nearer and goes first, so the green one behind it covers it. In queue 3000
  // the order turns round: red at 5 goes first and blue at 4 covers it.
  AddDecal(3, kGreen, 2000);
  AddDecal(2, kRed, 2000);
  EXPECT_THAT(Middle(), IsNear(0, 255, 0)) << "opaque queues go from near to far";
  AddDecal(4, kBlue, 3000);
  AddDecal(5, kRed, 3000);
  EXPECT_THAT(Middle(), IsNear(0, 0, 255)) << "the others from far to near";
  // Queue 3001 comes after 3000 although this decal is the farthest. It shows white because the
  // renderer's own properties win over its green material.
  AddDecal(6, kGreen, 3001).Properties.Set(render::kMainColor, Color::White());
  EXPECT_THAT(Middle(), IsNear(255, 255, 255));
}

TEST_F(Drawing, SpendsNoDrawOnWhatCannotBeSeen) {
  AddSquare(3, kGreen);
  game.StepAndDraw();
  const int draws = render::Device::Stats().Draws;

  // Each of these is left out for its own reason: behind the eye, beside the view, scaled to
  // nothing, inactive, on a hidden layer, suppressed, or without a mesh. They are red and most
  // stand nearer than the green square, so a change in either the colour or the count gives one
  // away.
  AddSquare(-2, kRed);
  AddSquare(2, kRed).Owner().SetLocalPosition({5, 0, 2});
  AddSquare(2, kRed).Owner().SetLocalScale(Vec3{0});
  AddSquare(2, kRed).Owner().SetActive(false);
  AddSquare(2, kRed).Owner().SetLayer(3);
  AddSquare(2, kRed).Suppressed = true;
  AddSquare(2, kRed).Mesh = nullptr;
  camera.Settings.Layers = ~MaskOf(3);
  EXPECT_THAT(Middle(), IsNear(0, 255, 0));
  EXPECT_EQ(render::Device::Stats().Draws, draws);

  // With no camera left the window is cleared, and does not keep the last frame.
  camera.Destroy();
  EXPECT_THAT(Middle(), IsNear(0, 0, 0));
}

TEST_F(Drawing, LeavesOutAOneSidedFaceTurnedAwayBeforeItCostsADraw) {
  game.StepAndDraw();
  // What a frame costs with nothing in view; the counts below are taken relative to it.
  const int none = render::Device::Stats().Draws;
  MeshRenderer& square = AddSquare(3, kRed);
  // The way the front looks, in the square's own space. Naming it lets the renderer be skipped
  // before the draw, where otherwise the device would discard the back after the draw was already
  // spent.
  square.Facing = {Vec3{0, 0, -1}};
  EXPECT_THAT(Middle(), IsNear(255, 0, 0));
  EXPECT_EQ(render::Device::Stats().Draws, none + 1);

  for (const bool orthographic : {false, true}) {
    // Perspective judges the face by the direction from the square to the eye, orthographic by the
    // view direction alone. Turned by 80 degrees the front is still visible under both, and by 180
    // under neither.
    camera.Settings.OrthographicSize = orthographic ? std::optional(2.f) : std::nullopt;
    // Off to the side and turned a little, the face still looks at a perspective eye.
    square.Owner().SetLocalPose({{0.4f, 0, 3}, Rotation::Euler(0, 80, 0)});
    game.StepAndDraw();
    EXPECT_EQ(render::Device::Stats().Draws, none + 1) << orthographic;
    square.Owner().SetLocalRotation(Rotation::Euler(0, 180, 0));
    EXPECT_THAT(Middle(), IsNear(0, 0, 0));
    EXPECT_EQ(render::Device::Stats().Draws, none) << orthographic;
  }
}

TEST_F(Drawing, LeavesOutABandThinnerThanHalfAPixelBeforeItCostsADraw) {
  game.StepAndDraw();
  const int none = render::Device::Stats().Draws;
  MeshRenderer& band = AddSquare(3, kRed);
  struct Case {
    float Thickness;
    float Turned;
    bool Drawn;
  };
  // About eleven pixels to a unit here: a band 0.2 thick shows two pixels across when turned to
  // the side, and none when its thickness runs along the line of sight.
  for (const Case& each :
       {Case{0.2f, 0, false}, Case{0.2f, 90, true}, Case{0.02f, 90, false}, Case{0, 0, true}}) {
    // Times eleven pixels, 0.2 is 2.2 pixels and drawn, while 0.02 is 0.22 and below the half
    // pixel. Seen along the line of sight even 0.2 counts as nothing. A thickness of zero sets no
    // limit, so the last case is drawn.
    band.Thickness = {Vec3{0, 0, each.Thickness}};
    band.Owner().SetLocalRotation(Rotation::Euler(0, each.Turned, 0));
    // Only the count is checked: at 90 degrees the flat square is edge-on and may leave no pixel,
    // even where its draw is spent.
    game.StepAndDraw();
    EXPECT_EQ(render::Device::Stats().Draws, none + (each.Drawn ? 1 : 0))
        << each.Thickness << " turned " << each.Turned;
  }
}

TEST_F(Drawing, DrawsOfOneLookFollowingOneAnotherAreOneDrawThatShowsEachInItsPlace) {
  game.StepAndDraw();
  const int none = render::Device::Stats().Draws;
  // Red on the left half, green on the right; each square shows the half that its tiling picks.
  const auto halves = render::Texture::FromImage(
      render::Image{{2, 1}, {Rgba8{255, 0, 0, 255}, Rgba8{0, 255, 0, 255}}},
      {.Filter = render::Filter::Nearest});
  const auto square = [&](Vec3 at, float shift, const char* shader) -> MeshRenderer& {
    MeshRenderer& made = AddSquare(at.z, Color::White(), shader);
    made.Owner().SetLocalPosition(at);
    made.Owner().SetLocalScale(Vec3{0.8f});
    made.Materials[0]->SetMainTexture(halves);
    // The first two numbers scale the texture coordinates and the last two shift them. A scale of
    // 0.5 takes half the texture: shift 0 gives the red half and 0.5 the green one.
    made.Properties.Set("_MainTex_ST", Vec4{0.5f, 1, shift, 0});
    return made;
  };
  Object& left = square({-0.6f, 0, 3}, 0, "Quennath/Card Unlit").Owner();
  Object& right = square({0.6f, 0, 3}, 0.5f, "Quennath/Card Unlit").Owner();
  render::Image drawn = game.Picture();
  // The two squares have separate meshes and materials with equal contents, and differ in place
  // and tiling. Neither difference may split the draw.
  EXPECT_EQ(render::Device::Stats().Draws, none + 1);
  // At about eleven pixels a unit, 0.6 is some 7 pixels from the middle, hence columns 25 and 39.
  EXPECT_THAT(ColorAt(drawn, 25, 32), IsNear(255, 0, 0));
  EXPECT_THAT(ColorAt(drawn, 39, 32), IsNear(0, 255, 0));

  // Mirrored, a square still shows its front, as it does when drawn alone.
  for (Object* each : {&left, &right}) each->SetLocalScale({-0.8f, 0.8f, 0.8f});
  drawn = game.Picture();
  EXPECT_EQ(render::Device::Stats().Draws, none + 1);
  EXPECT_THAT(ColorAt(drawn, 25, 32), IsNear(255, 0, 0)) << "not culled";
  EXPECT_THAT(ColorAt(drawn, 39, 32), IsNear(0, 255, 0));
  for (Object* each : {&left, &right}) each->SetLocalScale(Vec3{0.8f});

  // A value of its own keeps a draw apart, and so does a shader that reads the model itself.
  square({0, 0.9f, 3}, 0, "Quennath/Card Unlit").Materials[0]->SetMainColor({0.5f, 0.5f, 0.5f});
  drawn = game.Picture();
  EXPECT_EQ(render::Device::Stats().Draws, none + 2);
  const Vec3 dimmed = ColorAt(drawn, 32, 42);
  // The bounds are wide enough for a half that is taken as light, 188, or as a stored value, 128.
  EXPECT_GT(dimmed.r, 60);
  EXPECT_LT(dimmed.r, 200);
  EXPECT_EQ(dimmed.g, 0);
  const auto placed = render::Shader::Parse(R"(@shader Placed
@vertex
void main() { gl_Position = uViewProjection * (uModel * vec4(inPosition, 1.0)); }
@fragment
void main() { outColor = vec4(1.0); }
)",
                                            "placed");
  for (const float x : {-0.6f, 0.6f})
    square({x, -0.9f, 3}, 0, "Quennath/Card Unlit").Materials[0]->SetShader(placed);
  drawn = game.Picture();
  // Each of the two squares with this shader costs a draw of its own, on top of the shared one and
  // the dimmed one.
  EXPECT_EQ(render::Device::Stats().Draws, none + 4);
  EXPECT_THAT(ColorAt(drawn, 25, 22), IsNear(255, 255, 255));
  EXPECT_THAT(ColorAt(drawn, 39, 22), IsNear(255, 255, 255));

  // A uniform that the code names without declaring it is filled by name, and so tells draws apart.
  const auto raw = render::Shader::Parse(R"(@shader Raw
uniform vec4 _Ink;
@vertex
void main() { gl_Position = uModelViewProjection * vec4(inPosition, 1.0); }
@fragment
void main() { outColor = _Ink; }
)",
                                         "raw");
  for (const auto& [x, ink] :
       {std::pair(-0.6f, Vec4{0, 0, 1, 1}), std::pair(0.6f, Vec4{0, 1, 0, 1})}) {
    // At distance 2 these stand before the first pair, so their inks are what the same two pixels
    // now show.
    MeshRenderer& inked = square({x, 0, 2}, 0, "Quennath/Card Unlit");
    inked.Materials[0]->SetShader(raw);
    inked.Materials[0]->Set("_Ink", ink);
  }
  drawn = game.Picture();
  // Four draws as before, and one for each ink.
  EXPECT_EQ(render::Device::Stats().Draws, none + 6);
  EXPECT_THAT(ColorAt(drawn, 25, 32), IsNear(0, 0, 255));
  EXPECT_THAT(ColorAt(drawn, 39, 32), IsNear(0, 255, 0));
}

TEST_F(Drawing, LateLayersEscapeTheEffectsButNotTheDepth) {
  const auto saturation = [](float amount) {
    return render::PostProfile{.ColorAdjustments = render::ColorAdjustments{.Saturation = amount}};
  };
  // Of two volumes that set the same effect, the one with the higher number, 5, wins; otherwise
  // the picture would turn more vivid instead of grey.
  Scenes::Add("grey").Add<PostVolume>(saturation(-100), 5);
  Scenes::Add("vivid").Add<PostVolume>(saturation(50), 1);
  camera.Settings.PostProcessing = true;
  camera.Settings.LateLayers = MaskOf(6);
  AddSquare(3, kGreen);
  Object& card = AddSquare(2, kRed).Owner();
  card.SetLayer(6);
  // Pure red shows that the card was drawn after the effects, which would have made it grey.
  EXPECT_THAT(Middle(), IsNear(255, 0, 0));

  // Now behind the green square, the late card must lose to the depth of a scene drawn before it.
  // What remains is green without its colour: equal red and green, and far from black.
  card.SetLocalPosition({0, 0, 4});
  const Vec3 grey = Middle();
  EXPECT_GT(grey.r, 100);
  EXPECT_NEAR(grey.r, grey.g, 2);
}

class KeptScene : public Drawing {
 protected:
  // The members below are built before this body runs, so `card` is already in the scene. It is
  // the only thing on the late layer; table and sun belong to the part that can be kept.
  KeptScene() {
    Scenes::Add("grade").Add<PostVolume>(
        render::PostProfile{.ColorAdjustments = render::ColorAdjustments{.Saturation = -50}});
    camera.Settings.PostProcessing = true;
    camera.Settings.LateLayers = MaskOf(6);
    card.Owner().SetLayer(6);
    card.Owner().SetLocalPosition({0.6f, 0.6f, 2});
  }

  /// Draws until the scene's picture is kept and stands in for it, and says what a frame then
  /// costs in draws.
  int SettledDraws() {
    // Three frames are needed: the first may still see a change, the second finds the scene still,
    // draws it in full and keeps it, and the third shows the kept picture.
    for (int frame = 0; frame < 3; ++frame) game.StepAndDraw();
    return render::Device::Stats().Draws;
  }
  // Exact equality, with no tolerance: a kept picture has to match the drawn one to the last bit.
  static bool Same(const render::Image& one, const render::Image& other) {
    return one.Size == other.Size && one.Pixels == other.Pixels;
  }

  MeshRenderer& table = AddSquare(3, kGreen, "Quennath/Lit");
  Sun& sun = Scenes::Add("sky").Add<Sun>();
  MeshRenderer& card = AddSquare(2, kRed);
};

TEST_F(KeptScene, AStillSceneCostsOnlyItsLateLayerAndLooksAsWhenItWasDrawn) {
  game.StepAndDraw();
  const int drawn = render::Device::Stats().Draws;
  const render::Image first = game.Picture();
  EXPECT_EQ(render::Device::Stats().Draws, drawn) << "the frame that keeps the picture draws all";
  const render::Image kept = game.Picture();
  EXPECT_EQ(render::Device::Stats().Draws, 1) << "the card alone, over the kept picture";
  EXPECT_TRUE(Same(kept, first));

  // The late layer is drawn over the kept picture every frame, against the scene's depth.
  card.Owner().SetLocalPosition({0, 0, 4});
  const render::Image hidden = game.Picture();
  EXPECT_EQ(render::Device::Stats().Draws, 1);
  EXPECT_EQ(ColorAt(hidden, 32, 32), ColorAt(first, 32, 32)) << "the table hides the card";
  EXPECT_FALSE(std::ranges::any_of(hidden.Pixels, [](Rgba8 pixel) { return pixel.R > 200; }))
      << "and the card is gone from where it was";
}

TEST_F(KeptScene, UnderARenderScaleThePictureIsKeptWithoutItsDepth) {
  Camera::SetRenderScale(0.5f);
  game.StepAndDraw();
  const render::Image first = game.Picture();
  const render::Image kept = game.Picture();
  EXPECT_EQ(render::Device::Stats().Draws, 1);
  EXPECT_TRUE(Same(kept, first));
  // The first name covers the kept colours; the second shows that no depth is held beside them.
  EXPECT_GT(render::Resident("Kept scene").Bytes, 0U);
  EXPECT_EQ(render::Resident("Kept scene depth").Count, 0);

  // As when nothing is kept, the late layer meets no depth of the scaled scene.
  card.Owner().SetLocalPosition({0, 0, 4});
  const render::Image over = game.Picture();
  EXPECT_EQ(render::Device::Stats().Draws, 1);
  // The card stands behind the table and still shows, since there is no depth to hide it.
  EXPECT_TRUE(std::ranges::any_of(over.Pixels, [](Rgba8 pixel) { return pixel.R > 200; }));
  // The scale is set for the class and not for one camera, so it is put back here.
  Camera::SetRenderScale(1);
}

TEST_F(KeptScene, WhateverTheSceneReadsDrawsItAgainTheFrameItChanges) {
  const auto texture = render::Texture::Create({.Size = {1, 1}});
  const auto fill = [&texture](Rgba8 texel) {
    texture->Upload(std::as_bytes(std::span(&texel, 1)));
  };
  // White leaves the table's colour as it is until a later change fills the texel anew.
  fill({255, 255, 255, 255});
  table.Materials[0]->SetMainTexture(texture);
  // The changes run in this order and add up, and each must alter the picture. The texture's turn,
  // for one, comes when the table is green, so its texel darkens the green from 255 to 90.
  const std::vector<std::pair<const char*, std::function<void()>>> changes{
      {"its material", [&] { table.Materials[0]->SetMainColor(kBlue); }},
      {"its own values", [&] { table.Properties.Set(render::kMainColor, kGreen); }},
      {"a texture it samples", [&] { fill({90, 90, 255, 255}); }},
      {"where it stands", [&] { table.Owner().SetLocalPosition({0.3f, 0, 3}); }},
      {"its mesh", [&] { table.Mesh->SetData(render::MeshData::Quad({1.2f, 1.2f})); }},
      {"the sun", [&] { sun.Intensity = 0.4f; }},
      {"the effects",
       [&] {
         camera.Settings.Effects =
             render::PostProfile{.ColorAdjustments = render::ColorAdjustments{.Exposure = -1}};
       }},
      {"the camera", [&] { camera.Owner().SetLocalPosition({0.1f, 0, 0}); }},
      {"the background", [&] { camera.Settings.Background = kBlue; }},
      {"a new object", [&] { AddSquare(2.5f, kRed).Owner().SetLocalScale(Vec3{0.3f}); }},
  };
  for (const auto& [what, change] : changes) {
    // Settling first means that the count before each change is that of a kept scene, so a larger
    // count afterwards shows a full redraw.
    const int settled = SettledDraws();
    // Reads the window as the last frame left it; `Picture` would draw another.
    const render::Image before = render::Device::ReadWindow();
    change();
    const render::Image after = game.Picture();
    EXPECT_GT(render::Device::Stats().Draws, settled) << what;
    EXPECT_FALSE(Same(after, before)) << what;
    EXPECT_EQ(SettledDraws(), 1) << what << ": still again, it is kept again";
    // After settling, the window shows the newly kept picture, which must equal the frame drawn
    // right at the change, not the one from before it.
    EXPECT_TRUE(Same(render::Device::ReadWindow(), after)) << what;
  }
}

TEST_F(KeptScene, TheKeptPictureTakesTheScenesTargetsPlaceInMemoryAndGoesWhenItMoves) {
  const auto bytes = [](std::string_view name) { return render::Resident(name).Bytes; };
  game.StepAndDraw();
  const std::size_t moving = bytes("Camera's scene");
  EXPECT_GT(moving, 0U);
  EXPECT_EQ(bytes("Kept scene"), 0U);

  EXPECT_EQ(SettledDraws(), 1);
  EXPECT_EQ(bytes("Camera's scene"), 0U) << "the scene's own target went with the keeping";
  EXPECT_GT(bytes("Kept scene"), 0U);
  // The name "Kept scene" also counts "Kept scene depth", so this bounds the two together by what
  // the scene's own target took.
  EXPECT_LE(bytes("Kept scene"), moving) << "the picture and its depth take no more than it did";

  table.Owner().SetLocalPosition({0.2f, 0, 3});
  game.StepAndDraw();
  EXPECT_EQ(bytes("Kept scene"), 0U) << "a scene that moves keeps nothing";
  // The scene's target is made anew at its old size once the kept picture is gone.
  EXPECT_EQ(bytes("Camera's scene"), moving);
}

TEST_F(KeptScene, ANewWindowSizeAndAPictureThatIsNotDevelopedKeepNothingStale) {
  EXPECT_EQ(SettledDraws(), 1);
  const Vec3 middle = ColorAt(render::Device::ReadWindow(), 32, 32);
  // The middle moves from (32, 32) to (24, 40). A kept picture of the old size must not be
  // stretched over the new window, so the next frame is drawn in full.
  game.ChangeDevice({.ScreenSize = {48, 80}});
  const render::Image resized = game.Picture();
  EXPECT_EQ(resized.Size, Int2(48, 80));
  EXPECT_EQ(ColorAt(resized, 24, 40), middle);
  EXPECT_GT(render::Device::Stats().Draws, 1);
  EXPECT_EQ(SettledDraws(), 1);

  // Without effects the scene goes straight to the window, and is drawn every frame.
  camera.Settings.PostProcessing = false;
  // Even after frames without a change the count stays above one, so nothing was kept.
  EXPECT_GT(SettledDraws(), 1);
}

TEST_F(Drawing, ACamerasOwnEffectsOverrideTheVolumesForItAlone) {
  const auto saturation = [](float amount) {
    return render::PostProfile{.ColorAdjustments = render::ColorAdjustments{.Saturation = amount}};
  };
  Scenes::Add("vivid").Add<PostVolume>(saturation(0), 5);
  const auto film = render::Texture::Create({.Size = {8, 8}, .Srgb = false, .Depth = true});
  // This camera stands at the origin like the fixture's own, so both see the same red square and
  // differ only in their effects.
  Scenes::Add("filming").Add<Camera>(CameraSettings{
      .Target = film, .PostProcessing = true, .Effects = saturation(-100), .HighRange = false});
  camera.Settings.PostProcessing = true;
  AddSquare(2, kRed);

  EXPECT_THAT(Middle(), IsNear(255, 0, 0)) << "the window's camera keeps the volume's colours";
  const Rgba8 filmed = film->ReadBack().At(4, 4);
  EXPECT_GT(filmed.G, 20) << "the filming camera's own effects took the colour out";
  // Without saturation red and green come out equal; a film that followed the volume would have no
  // green at all.
  EXPECT_NEAR(filmed.R, filmed.G, 2);
}

TEST_F(Drawing, ACameraWithATargetGoesFirstAndEachIsAnnounced) {
  const auto film = render::Texture::Create({.Size = {8, 8}, .Depth = true});
  // With no layers it draws nothing but its blue background, which is enough to recognise the
  // film.
  auto& filming = Scenes::Add("filming").Add<Camera>(
      CameraSettings{.Target = film, .Background = kBlue, .Layers = 0});
  MeshRenderer& screen = AddSquare(2, Color::White());
  std::vector<Camera*> announced;
  // Declared after the list that the handler writes to, so it is destroyed before that list.
  Connections connections;
  connections.Add(Camera::BeforeDraw(), [&](Camera& drawn) {
    announced.push_back(&drawn);
    // Set while a camera is being announced, and still in time for the frame that camera is about
    // to draw.
    screen.Materials[0]->SetMainTexture(film);
  });

  // Blue reaches the window in the same frame only if the film was drawn before the camera that
  // shows it.
  EXPECT_THAT(Middle(), IsNear(0, 0, 255));
  EXPECT_EQ(announced, (std::vector{&filming, &camera}));
  // The camera that draws to the window is the main one, though the other was drawn first.
  EXPECT_EQ(Camera::Main(), &camera);
}

TEST_F(Drawing, TheSunLightsWhatFacesIt) {
  AddSquare(2, Color::White(), "Quennath/Lit");
  Object& sky = Scenes::Add("sky");
  // Unrotated, the sun shines along +z onto the front of the square and adds red. The blue equator
  // light reaches that front from the side, and the two add up to magenta.
  sky.Add<Sun>().Color = kRed;
  sky.Add<AmbientLight>().Equator = kBlue;
  EXPECT_THAT(Middle(), IsNear(255, 0, 255));
  // Turned half round, the sun lights only the back. The ambient light stays as it was, which
  // leaves blue.
  sky.SetLocalRotation(Rotation::Euler(0, 180, 0));
  EXPECT_THAT(Middle(), IsNear(0, 0, 255));
}

TEST_F(Drawing, ANamedShaderPassDrawsOnlyWhatHasIt) {
  // This square is nearer and would hide the other, but its shader has no pass "Soft", so it must
  // not be drawn, not even with another of its passes.
  AddSquare(2, kRed);
  AddSquare(3, kRed).Materials[0]->SetShader(render::Shader::Parse(R"(@shader Storm
@vertex
void main() { gl_Position = uModelViewProjection * vec4(inPosition, 1.0); }
@pass Sky
@fragment
void main() { outColor = vec4(0.0, 0.0, 1.0, 1.0); }
@pass Soft
@fragment
void main() { outColor = vec4(0.0, 1.0, 0.0, 1.0); }
)",
                                                                   "storm"));
  const auto cache = render::Texture::Create({.Size = {32, 32}, .Depth = true});
  {
    // The block ends the pass before the texture is read. The camera only adds draws to it;
    // clearing colour and depth is set up here, by the caller.
    render::Pass pass({.Targets = {cache}, .Clear = Color::Black(), .ClearDepth = true});
    camera.DrawShaderPass(pass, "Soft");
  }
  // Blue here would mean that the pass "Sky" of the same shader was drawn, and red that the nearer
  // square was.
  EXPECT_THAT(ColorAt(cache->ReadBack(), 16, 16), IsNear(0, 255, 0));
}

}  // namespace
}  // namespace quennath::scene
