/*
 * Folds the profiles of the enabled volumes into one per reach. Volumes of both reaches share a
 * single roster, kept in order of priority, and CombinedOf() picks out those it needs.
 */
#include "platform/scene/post_volume.h"

#include "platform/scene/detail/roster.h"
#include "platform/scene/object.h"

namespace quennath::scene {
namespace {

// A later volume overrides an earlier one: of priorities 0 and 5, the second has the last word.
// With no volume of that reach, a default profile comes back.
render::PostProfile CombinedOf(PostVolume::Reach reach) {
  render::PostProfile combined;
  for (const PostVolume* volume : PostVolume::Running())
    if (volume->Reaches() == reach) combined.Override(volume->Profile);
  return combined;
}

}  // namespace

PostVolume::PostVolume(const render::PostProfile& profile, int priority, Reach reach)
    : Profile(profile), priority_(priority), reach_(reach) {}

std::span<PostVolume* const> PostVolume::Running() { return Roster<PostVolume>::All(); }

render::PostProfile PostVolume::Combined() { return CombinedOf(Reach::Cameras); }
render::PostProfile PostVolume::OnTheWindow() { return CombinedOf(Reach::Window); }

void PostVolume::OnEnable() { Roster<PostVolume>::JoinInOrderOf(&PostVolume::Priority, *this); }
void PostVolume::OnDisable() { Roster<PostVolume>::Leave(*this); }
void PostVolume::CopyTo(Object& clone) const { clone.Add<PostVolume>(*this); }

}  // namespace quennath::scene
