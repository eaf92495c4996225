#include "platform/scene/post_volume.h"

#include "platform/scene/detail/roster.h"
#include "platform/scene/object.h"

namespace quennath::scene {

PostVolume::PostVolume(const render::PostProfile& profile, int priority)
    : Profile(profile), priority_(priority) {}

std::span<PostVolume* const> PostVolume::Running() { return Roster<PostVolume>::All(); }

render::PostProfile PostVolume::Combined() {
  render::PostProfile combined;
  for (const PostVolume* volume : Running()) combined.Override(volume->Profile);
  return combined;
}

void PostVolume::OnEnable() { Roster<PostVolume>::JoinInOrderOf(&PostVolume::Priority, *this); }
void PostVolume::OnDisable() { Roster<PostVolume>::Leave(*this); }
void PostVolume::CopyTo(Object& clone) const { clone.Add<PostVolume>(*this); }

}  // namespace quennath::scene
