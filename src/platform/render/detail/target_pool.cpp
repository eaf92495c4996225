/*
 * Lends out temporary textures while keeping a reference to each, so that the reference counts
 * show when borrowers are done; EndFrame ages the free ones and is meant to run once a frame.
 */
#include "platform/render/detail/target_pool.h"

#include <string>
#include <utility>

namespace quennath::render::detail {
namespace {

// Short, because dragging the window's edge asks for a new size in every frame.
constexpr int kMostIdleFrames = 8;

}  // namespace

bool TargetPool::Entry::IsFree() const {
  // A depth buffer held elsewhere also keeps the target taken. Without one the count is 0.
  return Target.use_count() == 1 && Target->DepthBuffer().use_count() <= 1;
}

std::shared_ptr<Texture> TargetPool::Take(TextureOptions options) {
  // Left out of the comparison, so a reused target keeps its first name.
  std::string name = std::exchange(options.Name, {});
  for (Entry& entry : entries_) {
    if (!entry.IsFree() || entry.Options != options) continue;
    entry.IdleFrames = 0;
    return entry.Target;
  }
  Entry entry{.Options = options};
  options.Name = std::move(name);
  entry.Target = Texture::Create(std::move(options));
  return entries_.emplace_back(std::move(entry)).Target;
}

void TargetPool::EndFrame() {
  for (Entry& entry : entries_) entry.IdleFrames = entry.IsFree() ? entry.IdleFrames + 1 : 0;
  // A target goes at the ninth EndFrame in a row that finds it free.
  std::erase_if(entries_, [](const Entry& entry) { return entry.IdleFrames > kMostIdleFrames; });
}

void TargetPool::Forget(const Texture& target) {
  std::erase_if(entries_, [&target](const Entry& entry) { return entry.Target.get() == &target; });
}

}  // namespace quennath::render::detail
