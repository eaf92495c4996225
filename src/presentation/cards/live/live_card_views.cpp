#include "presentation/cards/live/live_card_views.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "core/process_state.h"
#include "core/signal.h"
#include "platform/math/space.h"
#include "platform/scene/handle.h"
#include "platform/scene/object.h"
#include "presentation/cards/live/live_card_cache.h"

namespace quennath::presentation {
namespace {

struct View {
  scene::Handle<scene::MeshRenderer> Renderer;
  LiveCardCache* Cache = nullptr;
};

struct Views {
  std::vector<View> Registered;
  /// Sizes measured for the current camera, in the order the caches were first met.
  std::vector<std::pair<LiveCardCache*, Int2>> Wanted;
  bool Installed = false;
  Connections Listening;
};

bool Shown(const scene::MeshRenderer& renderer, const scene::Camera& camera,
           const Frustum& frustum) {
  const scene::Object& owner = renderer.Owner();
  return renderer.IsEnabled() && !renderer.Suppressed && owner.IsActive() && renderer.Mesh &&
         (camera.Settings.Layers & scene::MaskOf(owner.Layer())) != 0 &&
         frustum.Touches(renderer.WorldBounds());
}

}  // namespace

void LiveCardViews::Add(scene::MeshRenderer& renderer, LiveCardCache& cache) {
  Views& views = ProcessState::Get<Views>();
  if (!views.Installed) {
    // Once installed, it stays for the life of the process.
    views.Installed = true;
    views.Listening.Add(scene::Camera::BeforeDraw(),
                        [](scene::Camera& camera) { Measure(camera); });
  }
  const scene::Handle<scene::MeshRenderer> handle(renderer);
  const auto found = std::ranges::find(views.Registered, handle, &View::Renderer);
  if (found != views.Registered.end())
    found->Cache = &cache;
  else
    views.Registered.push_back({handle, &cache});
}

void LiveCardViews::Remove(const LiveCardCache& cache) {
  if (Views* views = ProcessState::Find<Views>())
    std::erase_if(views->Registered, [&](const View& view) { return view.Cache == &cache; });
}

int LiveCardViews::Count() {
  const Views* views = ProcessState::Find<Views>();
  return views ? static_cast<int>(views->Registered.size()) : 0;
}

void LiveCardViews::Measure(scene::Camera& camera) {
  // Only what the player sees counts: a camera that films into a texture is a preview, unless its
  // picture is shown as it stands.
  if (camera.Settings.Target && !camera.Settings.Seen) return;
  Views& views = ProcessState::Get<Views>();
  const Frustum frustum = camera.Frustum();
  views.Wanted.clear();
  for (auto at = views.Registered.size(); at-- > 0;) {
    const View& view = views.Registered[at];
    scene::MeshRenderer* renderer = view.Renderer.Get();
    if (!renderer) {
      views.Registered.erase(views.Registered.begin() + static_cast<std::ptrdiff_t>(at));
      continue;
    }
    if (!view.Cache->Face() || !Shown(*renderer, camera, frustum)) continue;
    const Int2 seen = Seen(camera, renderer->Owner().LocalToWorld(), renderer->Mesh->Bounds());
    const auto wanted =
        std::ranges::find(views.Wanted, view.Cache, &std::pair<LiveCardCache*, Int2>::first);
    if (wanted == views.Wanted.end())
      views.Wanted.emplace_back(view.Cache, seen);
    else
      wanted->second = glm::max(wanted->second, seen);
  }
  // A cache that is asked may move its art tier, and whoever listens may destroy another cache:
  // ask only those still registered.
  const auto wanted = std::exchange(views.Wanted, {});
  for (const auto& [cache, size] : wanted) {
    if (std::ranges::find(views.Registered, cache, &View::Cache) != views.Registered.end())
      cache->Want(size);
  }
}

Int2 LiveCardViews::Seen(const scene::Camera& camera, const Mat4& localToWorld,
                         const Bounds& bounds) {
  const Vec3 c = bounds.Center;
  const Vec3 e = bounds.Extents;
  const float near = c.z - e.z;
  const std::array<Vec3, 4> corners{
      Vec3{c.x - e.x, c.y + e.y, near}, Vec3{c.x + e.x, c.y + e.y, near},
      Vec3{c.x + e.x, c.y - e.y, near}, Vec3{c.x - e.x, c.y - e.y, near}};
  std::array<Vec2, 4> onScreen{};
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const Vec3 seen = camera.WorldToScreen(TransformPoint(localToWorld, corners[i]));
    if (!(seen.z > 0)) return Int2(0);
    onScreen[i] = seen;
  }
  const auto [topLeft, topRight, bottomRight, bottomLeft] = onScreen;
  const float width =
      std::max(glm::distance(topLeft, topRight), glm::distance(bottomLeft, bottomRight));
  const float height =
      std::max(glm::distance(topLeft, bottomLeft), glm::distance(topRight, bottomRight));
  // A corner just in front of the eye lands far beyond the screen, further than a whole number
  // reaches; such a card is asked for at the largest size that any picture could be.
  const auto pixels = [](float length) {
    if (std::isnan(length)) return 0;
    return static_cast<int>(std::nearbyint(std::min(length, MostSeen)));
  };
  return {pixels(width), pixels(height)};
}

}  // namespace quennath::presentation
