/*
 * Draws small scenes into a 64 by 32 window or into small textures and reads the pixels back, to
 * pin down how passes treat blending, depth, culling, scissors, targets and meshes. A pass made as
 * a temporary ends with its statement, while a named one stays open so that several draws share
 * its state. The quad belongs to the fixture, and some tests edit it in place, so later draws in
 * the same test see the changed mesh.
 */
#include "platform/render/pass.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include "core/errors.h"
#include "drawing.h"
#include "platform/host/window.h"
#include "platform/render/device.h"
#include "platform/render/immediate.h"
#include "platform/render/lighting.h"
#include "support/graphics/graphics_test.h"

namespace quennath::render {
namespace {

constexpr Color kRed{1, 0, 0};
constexpr Color kGreen{0, 1, 0};
constexpr Color kBlue{0, 0, 1};

class PassTest : public GraphicsTest {
 protected:
  PassTest() : GraphicsTest({64, 32}) {}

  static Rgba8 Middle() { return Device::ReadWindow().At(32, 16); }

  const std::shared_ptr<Mesh> quad = WholeQuad();
};

// Half-transparent white over black is 0.5 in both cases. Blended as light, 0.5 is stored as the
// sRGB byte 188; blended as bytes it is 0.5 * 255, rounded to 128.
TEST_F(PassTest, BlendsLightInLinearSpaceAndBytesInDisplaySpace) {
  const auto glass = Unlit(Color::White().WithAlpha(0.5f));
  glass->Set("_SrcBlend", 5);
  glass->Set("_DstBlend", 10);
  for (const auto [space, grey] :
       {std::pair{ColorSpace::Linear, 188}, {ColorSpace::Display, 128}}) {
    Pass({.Space = space, .Clear = Color::Black()}).Draw(*quad, *glass);
    EXPECT_THAT(Device::WindowTarget()->ReadBack().At(0, 0), IsPixel(grey, grey, grey, 255));
  }
}

TEST_F(PassTest, ShowsTexturesColoursAndVertexColoursAsWrittenInEitherSpace) {
  // Three different channel values, so that a swapped channel or a doubled or missing conversion
  // shows in the result.
  constexpr Rgba8 kTan{200, 128, 40, 255};
  const auto textured = Unlit(Color::White());
  textured->SetMainTexture(Texture::FromImage(Image::Filled({2, 2}, kTan)));
  const auto painted = WholeQuad();
  painted->Edit().Colors.assign(4, kTan);
  // Linear comes round again after Display, so a conversion state left over from the pass before
  // would show.
  for (const auto space : {ColorSpace::Linear, ColorSpace::Display, ColorSpace::Linear}) {
    for (const auto& [mesh, material] : {std::pair{quad, textured},
                                         {quad, Unlit(Color::FromBytes(200, 128, 40))},
                                         {painted, Unlit(Color::White())}}) {
      Pass({.Space = space, .Clear = Color::Black()}).Draw(*mesh, *material);
      EXPECT_THAT(Middle(), IsPixel(200, 128, 40));
    }
  }
}

TEST_F(PassTest, DepthStateFollowsTheMaterialsNumbers) {
  Pass pass({.Clear = Color::Black(), .ClearDepth = true});
  const auto behind = Unlit(kGreen);
  pass.Draw(*quad, *Unlit(kRed), AtDepth(0));
  pass.Draw(*quad, *behind, AtDepth(0.5f));
  EXPECT_THAT(Middle(), IsPixel(255, 0, 0));

  behind->Set("_ZTest", 8);
  behind->Set("_ZWrite", 0);
  // Green now passes over the nearer red but leaves red's depth of 0 in place. Blue at 0.25 is
  // therefore still hidden; had green written its 0.5, blue would have won.
  pass.Draw(*quad, *behind, AtDepth(0.5f));
  pass.Draw(*quad, *Unlit(kBlue), AtDepth(0.25f));
  EXPECT_THAT(Middle(), IsPixel(0, 255, 0));

  pass.Draw(*quad, *behind, AtDepth(0.5f));
  // With red's depth gone, blue at 0.25 has nothing in front of it and covers the green.
  pass.ClearDepth();
  pass.Draw(*quad, *Unlit(kBlue), AtDepth(0.25f));
  EXPECT_THAT(Middle(), IsPixel(0, 0, 255));
}

TEST_F(PassTest, CullsWhatFacesAwayButNotWhatIsMirrored) {
  const Mat4 turned = glm::rotate(Mat4(1), glm::pi<float>(), Vec3(0, 1, 0));
  // Mirroring reverses the winding of the triangles on the target just as a half turn does, so
  // culling has to take the sign of the model matrix into account to keep this quad.
  const Mat4 mirrored = glm::scale(Mat4(1), Vec3(-1, 1, 1));
  struct Case {
    Mat4 Model;
    float Cull;
    int Red;
  };
  for (const Case& each : {Case{Mat4(1), 2, 255},
                           {turned, 2, 0},
                           {turned, 0, 255},
                           {turned, 1, 255},
                           {mirrored, 2, 255}}) {
    const auto material = Unlit(kRed);
    material->Set("_Cull", each.Cull);
    Pass({.Clear = Color::Black(), .ClearDepth = true})
        .Draw(*quad, *material, {.Model = each.Model});
    EXPECT_EQ(Middle().R, each.Red);
  }
}

TEST_F(PassTest, AnInnerPassGivesBackTargetScissorAndColourSpace) {
  const auto aside = Texture::Create({.Size = {4, 4}});
  Pass outer({.Clear = Color::Black()});
  // Leaves columns 32 to 63 and rows 0 to 15, counted from the bottom as in ReadWindow. The three
  // window pixels read below lie just inside this area, just above it and just left of it.
  outer.Scissor(Rect{32, 0, 32, 16});
  // This target is 4 by 4 and the outer scissor starts at column 32, so if that scissor still
  // applied here, no green would reach the texture.
  Pass({.Targets = {aside}, .Space = ColorSpace::Display}).Draw(*quad, *Unlit(kGreen));
  outer.Draw(*quad, *Unlit({0.5f, 0, 0}));

  const Image window = Device::ReadWindow();
  EXPECT_THAT(window.At(63, 15), IsPixel(128, 0, 0));
  EXPECT_THAT(window.At(63, 16), IsPixel(0, 0, 0));
  EXPECT_THAT(window.At(31, 0), IsPixel(0, 0, 0));
  EXPECT_THAT(aside->ReadBack().Pixels, testing::Each(IsPixel(0, 255, 0)));
}

TEST_F(PassTest, WritesFourTargetsAtOnce) {
  ColorTargets targets;
  for (int index = 0; const auto format : {TextureFormat::Rgba8, TextureFormat::R8,
                                           TextureFormat::Rgba16F, TextureFormat::Rgba32F})
    targets[index++] = Texture::Create({.Size = {2, 2}, .Format = format, .Srgb = false});
  // The stage writes 0.2, 0.4, 0.6 and 0.8, which read back as 51, 102, 153 and 204 from byte and
  // float formats alike.
  Pass({.Targets = targets}).Cover(*Covering(R"(@outputs 4
    @fragment
    void main() {
      outColor = vec4(0.2); outColor1 = vec4(0.4); outColor2 = vec4(0.6); outColor3 = vec4(0.8);
    })"));
  for (int index = 0; const int red : {51, 102, 153, 204})
    EXPECT_EQ(targets[index++]->ReadBack().At(1, 1).R, red);

  // A 3 by 2 target beside 2 by 2 ones is refused, and so is an empty slot in front of a used one.
  targets.back() = Texture::Create({.Size = {3, 2}});
  EXPECT_THROW(Pass({.Targets = targets}), ArgumentError);
  EXPECT_THROW(Pass({.Targets = {nullptr, targets[0]}}), ArgumentError);
}

// Framebuffers are kept for each set of targets, and dropped with their textures.
TEST_F(PassTest, PassesIntoOneTargetShareItsFramebufferAndOthersKeepTheirOwn) {
  auto first = Texture::Create({.Size = {2, 2}});
  for (const Color colour : {kRed, kGreen}) Pass({.Targets = {first}, .Clear = colour});
  EXPECT_THAT(first->ReadBack().At(1, 1), IsPixel(0, 255, 0));

  // The driver may give the freed texture's name to the next one. A framebuffer still kept under
  // that name would then be taken for the new target, and clearing `second` would miss it.
  first.reset();
  const auto second = Texture::Create({.Size = {4, 4}});
  const auto witness = Texture::Create({.Size = {4, 4}});
  Pass({.Targets = {witness}, .Clear = kBlue});
  Pass({.Targets = {second}, .Clear = kRed});
  EXPECT_THAT(second->ReadBack().At(3, 3), IsPixel(255, 0, 0));
  EXPECT_THAT(witness->ReadBack().At(3, 3), IsPixel(0, 0, 255));
}

TEST_F(PassTest, DrawsTheChosenSubMeshOfARefilledMesh) {
  Pass pass({.Clear = Color::Black()});
  pass.Draw(*quad, *Unlit(kRed));
  MeshData& data = quad->Edit();
  // Maps x from -1..1 to 0..1, so the quad now fills the right half of the window. The mesh was
  // already drawn once, so this also needs its buffers to be filled again.
  for (Vec3& position : data.Positions) position.x = position.x / 2 + 0.5f;
  data.SubMeshes = {{0, 2, 1}, {0, 3, 2}};
  // The count starts afresh here, which keeps the red draw out of the statistics below.
  Device::BeginFrame();
  pass.Draw(*quad, *Unlit(kGreen), {.SubMesh = 1});
  // The mesh has submeshes 0 and 1, so this draw leaves no pixels, raises no error and is not
  // counted.
  pass.Draw(*quad, *Unlit(kBlue), {.SubMesh = 2});

  const Image window = Device::ReadWindow();
  EXPECT_THAT(window.At(34, 30), IsPixel(0, 255, 0));
  EXPECT_THAT(window.At(62, 2), IsPixel(255, 0, 0));
  EXPECT_THAT(window.At(2, 30), IsPixel(255, 0, 0));
  EXPECT_EQ(quad->Bounds().Min(), Vec3(0, -1, 0));
  EXPECT_EQ(Device::Stats().Draws, 1);
  EXPECT_EQ(Device::Stats().Triangles, 1);
}

TEST_F(PassTest, AMeshsVertexLayoutStaysTheSameWhateverItsLength) {
  // The driver keeps what it derives from each vertex layout it meets for the rest of the
  // process, so a layout that moved with the vertex count would grow with each length of text.
  constexpr Rgba8 kTan{200, 128, 40, 255};
  // Draws a mesh of `quads` quads lying on top of each other and returns the stride and start of
  // three vertex attributes.
  const auto layoutOf = [&](int quads) {
    MeshData data;
    for (int quad = 0; quad < quads; ++quad) {
      const MeshData one = MeshData::Quad(Vec2(2));
      const auto first = static_cast<std::uint32_t>(data.Positions.size());
      data.Positions.insert(data.Positions.end(), one.Positions.begin(), one.Positions.end());
      data.Uvs.insert(data.Uvs.end(), one.Uvs.begin(), one.Uvs.end());
      data.Colors.insert(data.Colors.end(), 4, kTan);
      data.SubMeshes.resize(1);
      // Indices count within their own quad, so they are moved past the vertices already there:
      // index 2 of the second quad becomes 6.
      for (const std::uint32_t index : one.SubMeshes[0]) data.SubMeshes[0].push_back(first + index);
    }
    const auto mesh = Mesh::Create("Strip", std::move(data));
    Pass({.Space = ColorSpace::Display, .Clear = Color::Black()})
        .Draw(*mesh, *Unlit(Color::White()));
    EXPECT_THAT(Middle(), IsPixel(200, 128, 40)) << quads << " quads";
    std::vector<std::pair<GLint, std::uintptr_t>> layout;
    // These queries answer for the vertex array that is bound now, so nothing between the draw and
    // this loop may bind another. With a vertex buffer, the pointer that comes back is a byte
    // offset.
    for (const GLuint attribute : {0U, 2U, 3U}) {
      GLint stride = 0;
      void* start = nullptr;
      glGetVertexAttribiv(attribute, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &stride);
      glGetVertexAttribPointerv(attribute, GL_VERTEX_ATTRIB_ARRAY_POINTER, &start);
      layout.emplace_back(stride, reinterpret_cast<std::uintptr_t>(start));
    }
    return layout;
  };
  const auto layout = layoutOf(1);
  // The attributes are interleaved in vertices of 32 bytes. Were each kept in a block of its own,
  // the one behind the positions would start at 48 for 4 vertices and at 96 for 8.
  EXPECT_THAT(layout, testing::ElementsAre(testing::Pair(32, 0), testing::Pair(32, 12),
                                           testing::Pair(32, 16)));
  for (const int quads : {2, 7, 90}) EXPECT_EQ(layoutOf(quads), layout) << quads << " quads";
}

TEST_F(PassTest, RefusesAMeshThatTheDriverWouldReadPast) {
  Pass pass({});
  // Four vertices allow indices 0 to 3, so 4 is one too far.
  quad->Edit().SubMeshes = {{0, 1, 4}};
  EXPECT_THROW(pass.Draw(*quad, *Unlit(kRed)), InvalidOperationError);
  // Puts a valid mesh back first, so that the second refusal can come from the missing uv alone.
  quad->SetData(MeshData::Quad(Vec2(2)));
  quad->Edit().Uvs.pop_back();
  EXPECT_THROW(pass.Draw(*quad, *Unlit(kRed)), InvalidOperationError);
}

TEST_F(PassTest, ThePoolLendsATargetOnceAndDropsItWhenIdle) {
  auto first = TemporaryTarget({.Size = {8, 8}});
  const auto held = TemporaryTarget({.Size = {8, 8}});
  EXPECT_NE(first, held);
  // Drops the last strong reference outside the pool, which is what gives the target back; the
  // weak one watches it without keeping it lent.
  const std::weak_ptr<Texture> returned = std::exchange(first, nullptr);
  EXPECT_NE(TemporaryTarget({.Size = {8, 8}, .Depth = true}), returned.lock());
  // The name plays no part in the match, while the depth buffer asked for above does.
  EXPECT_EQ(TemporaryTarget({.Name = "Another use", .Size = {8, 8}}), returned.lock());
  for (int frame = 0; frame < 20; ++frame) Device::EndFrame();
  EXPECT_TRUE(returned.expired());
}

TEST_F(PassTest, TheScreenGetsTheWindowsPictureAsItIs) {
  Pass pass({.Clear = Color::FromBytes(200, 128, 40, 0)});
  pass.Scissor(Rect{0, 0, 8, 8});
  // The scissor holds for this clear too, so blue stays within the 8 by 8 corner.
  pass.Clear(kBlue);
  Device::EndFrame();

  Image screen = Image::Filled({64, 32}, {});
  // Framebuffer 0 is the window's own, so this reads what EndFrame put there. The tan pixel at
  // (63, 31) shows that the pass's scissor did not clip the copy.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadPixels(0, 0, 64, 32, GL_RGBA, GL_UNSIGNED_BYTE, screen.Pixels.data());
  EXPECT_THAT(screen.At(7, 7), IsPixel(0, 0, 255));
  EXPECT_THAT(screen.At(63, 31), IsPixel(200, 128, 40));
}

TEST_F(PassTest, TheWindowsTargetFollowsItsSize) {
  EXPECT_EQ(Pass({}).Size(), Int2(64, 32));
  host::Window::Resize({40, 50});
  EXPECT_EQ(Device::ReadWindow().Size, Int2(40, 50));
}

TEST_F(PassTest, TheLitShaderTakesSunAndAmbientByItsNormal) {
  const auto lit = Material::Create("Quennath/Lit");
  // Sets the lighting first and draws afterwards, since the draw takes the sun and ambient from
  // that shared state.
  const auto litBy = [&](Vec3 direction) {
    SetLighting({.SunDirection = direction,
                 .SunColor = kRed,
                 .SunIntensity = 1,
                 .AmbientEquator = {0, 0, 0.5f}});
    Pass({.View = glm::translate(Mat4(1), Vec3(0, 0, 0.5f))}).Draw(*quad, *lit);
    return Middle();
  };
  EXPECT_THAT(litBy({0, 0, 2}), IsPixel(255, 0, 128));
  // The sun meets the quad at a cosine of 0.5, and half the light is stored as 188. The ambient
  // 0.5 is a written colour instead, so it comes back as 128.
  EXPECT_THAT(litBy({0, -0.866f, 0.5f}), IsPixel(188, 0, 128));
  EXPECT_THAT(litBy({0, 0, -1}), IsPixel(0, 0, 128));
}

TEST_F(PassTest, ImmediateDrawingCountsFromTheTopLeft) {
  const auto lettering =
      Texture::Create({.Size = {1, 2}, .Format = TextureFormat::R8, .Filter = Filter::Nearest});
  // The first byte is the lower row of the texture and the second the upper, so just the upper
  // half of the label has ink.
  lettering->Upload(std::array{std::byte{0}, std::byte{255}});
  Immediate immediate;
  immediate.Fill({0, 0, 64, 32}, kBlue);
  immediate.Fill({0, 0, 8, 8}, kRed.WithAlpha(0.5f));
  immediate.Label({16, 0, 8, 16}, lettering, kGreen);

  const Image window = Device::ReadWindow();
  // Immediate drawing counts rows from the top and ReadWindow from the bottom: the 8 pixel square
  // at the top covers rows 24 to 31 here, and row 23 is the first below it.
  EXPECT_THAT(window.At(7, 24), IsPixel(128, 0, 128));
  EXPECT_THAT(window.At(7, 23), IsPixel(0, 0, 255));
  EXPECT_THAT(window.At(20, 28), IsPixel(0, 255, 0));
  EXPECT_THAT(window.At(20, 20), IsPixel(0, 0, 255));
}

}  // namespace
}  // namespace quennath::render
