#include <cstddef>
#include <cstdlib>
#include <new>
#include <utility>

#include <gtest/gtest.h>

#include "platform/scene/camera.h"
#include "platform/scene/mesh_renderer.h"
#include "platform/scene/scene.h"
#include "support/driver/driver.h"

// The sanitizers bring an allocator of their own.
#if !__has_feature(address_sanitizer) && !__has_feature(thread_sanitizer)

namespace {
thread_local int allocations = 0;
}

void* operator new(std::size_t size) {
  ++allocations;
  if (void* memory = std::malloc(size)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace quennath {
namespace {

struct Allocations {
  int Updating = 0;
  int Drawing = 0;
};

Allocations OfAQuietFrame(Driver& game) {
  for (int frame = 0; frame < 3; ++frame) game.StepAndDraw();
  allocations = 0;
  game.Loop().Update();
  const int updating = std::exchange(allocations, 0);
  game.Loop().Draw();
  return {updating, allocations};
}

TEST(Runtime, AQuietFrameAllocatesForItsRenderPassesAlone) {
  Driver game({.ScreenSize = {64, 64}});
  scene::Scenes::Add("eye").Add<scene::Camera>();
  ASSERT_GT(allocations, 0);
  const Allocations empty = OfAQuietFrame(game);

  const auto quad = render::Mesh::Create("quad", render::MeshData::Quad({1, 1}));
  for (int card = 0; card < 20; ++card) {
    scene::Object& object = scene::Scenes::Add("card");
    object.SetLocalPosition({0, 0, card + 2});
    object.Add<scene::MeshRenderer>(quad, render::Material::Create("Quennath/Unlit"));
  }
  const Allocations full = OfAQuietFrame(game);
  EXPECT_EQ(full.Updating, 0);
  EXPECT_EQ(full.Drawing, empty.Drawing);
}

}  // namespace
}  // namespace quennath

#endif
