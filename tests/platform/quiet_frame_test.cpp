/*
 * Replaces the global allocation functions with counting ones and checks that a settled frame
 * makes no heap allocation. The test builds a scene with cards, effects and a screen, runs it
 * until its caches are warm, then measures one update and one draw apart. It does so once for each
 * way the scene is drawn.
 */
#include <cstddef>
#include <cstdlib>
#include <new>
#include <utility>

#include <gtest/gtest.h>

#include "platform/render/texture.h"
#include "platform/scene/camera.h"
#include "platform/scene/mesh_renderer.h"
#include "platform/scene/post_volume.h"
#include "platform/scene/scene.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/panel_host.h"
#include "support/driver/driver.h"

// The sanitizers bring an allocator of their own.
#if !__has_feature(address_sanitizer) && !__has_feature(thread_sanitizer)

namespace {
// Kept per thread, so work on other threads does not disturb the count.
thread_local int allocations = 0;
}

void* operator new(std::size_t size) {
  ++allocations;
  if (void* memory = std::malloc(size)) return memory;
  throw std::bad_alloc();
}
// The memory comes from malloc, so both forms of delete must be replaced to give it back with
// free.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace quennath {
namespace {

constexpr char kScreen[] = R"(<Layout>
  <Element name="plate" style="width: 100px; height: 100px; background-color: #402010; border-radius: 8px">
    <Label text="Your turn"/>
  </Element>
</Layout>)";

/// Out of focus the scene is drawn every frame; in focus its kept picture stands in for it.
void SetATable(bool defocused) {
  scene::Scenes::Add("eye").Add<scene::Camera>(scene::CameraSettings{
      .LateLayers = scene::MaskOf(1), .PostProcessing = true, .SmoothEdges = true});
  render::PostProfile effects{.Bloom = render::Bloom{.Intensity = 1}};
  if (defocused) effects.DepthOfField = render::DepthOfField{};
  scene::Scenes::Add("effects").Add<scene::PostVolume>(effects);
  const auto quad = render::Mesh::Create("quad", render::MeshData::Quad({1, 1}));
  // Layers alternate between 0 and 1, so half of the cards fall in the camera's late layer and
  // both drawing stages have work.
  for (int card = 0; card < 4; ++card) {
    scene::Object& object = scene::Scenes::Add("card");
    object.SetLayer(card % 2);
    object.SetLocalPosition({0, 0, card + 2});
    object.Add<scene::MeshRenderer>(quad, render::Material::Create("Quennath/Unlit"));
  }
}

TEST(Runtime, AQuietFrameAllocatesNothing) {
  for (const bool defocused : {true, false}) {
    Driver game({.ScreenSize = {128, 128}});
    SetATable(defocused);
    scene::Scenes::Register("next", {});
    scene::Scenes::Load("next", {.Withheld = true});
    ui::LayoutDocument::Parse(kScreen, "screen.xml")
        ->InstantiateInto(scene::Scenes::Add("screen").Add<ui::PanelHost>().Root());
    game.Step();
    game.Hover("plate");
    // Long enough for the interface to have cached what stands still.
    for (int frame = 0; frame < 40; ++frame) game.StepAndDraw();
    // Proves that the counter does count, without which the zeros below would mean nothing, and
    // clears what the warm-up added.
    ASSERT_GT(std::exchange(allocations, 0), 0);
    // Confirms which path is being measured: the kept picture exists exactly when the scene is in
    // focus.
    ASSERT_EQ(render::Resident("Kept scene").Count > 0, !defocused);

    game.Loop().Update();
    // Taking the count also resets it, so drawing is measured from zero.
    EXPECT_EQ(std::exchange(allocations, 0), 0) << "updating, defocused " << defocused;
    game.Loop().Draw();
    EXPECT_EQ(std::exchange(allocations, 0), 0) << "drawing, defocused " << defocused;
  }
}

}  // namespace
}  // namespace quennath

#endif
