/*
 * Turns recipes into scenes and calls their components' hooks, frame by frame. A load waits in
 * `scenes_` while `AdvanceScenes` carries it on, finishing unloads first and then running one
 * preparation a frame until the scene can be activated. Components wait in `newcomers_` until
 * `Update` admits them to `scheduled_`, which stays sorted by order. Destruction is put off as
 * well: `Doom` only notes a target, and `DestroyDoomed` takes it out later. The queues hold
 * handles, so a target that goes in the meantime tests false and is skipped.
 */
#include "platform/scene/detail/world.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "core/allocator.h"
#include "core/errors.h"
#include "core/log.h"
#include "core/scratch.h"

namespace quennath::scene {

World::World() : lasting_(MakeEmpty("lasting")) {}

World::~World() { Clear(); }

void World::Clear() {
  // Unloads still pending are forgotten, and their notices with them.
  unloading_.clear();
  // Last hooks may make objects, and with them a scene to hold them.
  while (!scenes_.empty() || !lasting_->Roots().empty()) {
    while (!scenes_.empty()) Remove(*scenes_.back());
    for (const auto& root : lasting_->Roots()) Doom(*root);
    DestroyDoomed();
  }
}

std::unique_ptr<Scene> World::MakeEmpty(std::string name) {
  std::unique_ptr<Scene> scene(new Scene(*this, std::move(name), {}, {}));
  scene->trunk_.SetActive(true);
  return scene;
}

void World::Register(std::string name, SceneRecipe recipe) {
  recipes_.insert_or_assign(std::move(name), std::move(recipe));
}

Handle<Scene> World::Load(std::string_view name, LoadOptions options) {
  const auto found = recipes_.find(name);
  if (found == recipes_.end()) return nullptr;
  scenes_.push_back(std::unique_ptr<Scene>(new Scene(*this, found->first, found->second, options)));
  return *scenes_.back();
}

void World::Unload(Scene& scene, std::function<void()> unloaded) {
  if (&scene == lasting_.get())
    throw ArgumentError("scene", "The lasting scene is never unloaded.");
  scene.unloading_ = true;
  unloading_.push_back({scene, std::move(unloaded)});
}

Scene& World::Active() {
  if (active_) return *active_;
  const auto loaded = std::ranges::find_if(scenes_, &Scene::IsLoaded);
  active_ = loaded != scenes_.end() ? **loaded : *scenes_.emplace_back(MakeEmpty(""));
  return *active_;
}

void World::SetActive(Scene& scene) {
  if (!scene.IsLoaded())
    throw InvalidOperationError(fmt::format("The scene \"{}\" is not loaded yet.", scene.Name()));
  active_ = scene;
}

void World::AdvanceScenes() {
  // A load that one of these notices asks for waits for the next frame.
  const Scratch<std::vector<Handle<Scene>>> loading;
  for (const auto& scene : scenes_) {
    if (!scene->IsLoaded()) loading->emplace_back(*scene);
  }
  FinishUnloads();
  // Handles rather than pointers, since an unload or a replacing scene may remove a load before
  // its turn.
  for (const Handle<Scene>& scene : *loading) {
    if (scene && !scene->unloading_) AdvanceLoad(*scene);
  }
}

void World::FinishUnloads() {
  // The list is emptied before the walk, so an unload that a notice asks for waits for the next
  // frame. The notice is given even where the scene is gone already.
  for (const auto& [scene, done] : std::exchange(unloading_, {})) {
    if (scene) Remove(*scene);
    if (done) log::Contain("The notice of an unloaded scene", done);
  }
}

void World::AdvanceLoad(Scene& scene) {
  if (scene.IsPrepared() && scene.options_.Withheld) return;
  try {
    if (!scene.IsPrepared()) {
      // The count of finished preparations is the index of the next: with none done, index 0 runs,
      // and the following frame runs index 1.
      scene.prepared_.push_back(scene.recipe_.Preparations[scene.prepared_.size()]());
      return;
    }
    Activate(scene);
  } catch (...) {
    log::Failure(fmt::format("Loading the scene \"{}\"", scene.Name()), std::current_exception());
    // When `Build` throws, `arriving_` is still set, but the removal expires the scene, so the
    // handle tests false and `Receiving` falls back to `Active`.
    Remove(scene);
    return;
  }
  log::Contain("The notice of a loaded scene", [&] { Loaded.emit(scene); });
}

void World::Activate(Scene& scene) {
  arriving_ = scene;
  if (scene.recipe_.Build) scene.recipe_.Build(scene);
  // The other scenes go only after `Build` has succeeded, so that its failure leaves them
  // standing.
  if (!scene.options_.Additive) {
    RemoveAllBut(scene);
    active_ = scene;
    // A scene that replaces the others, as the duel's table replaces the menus and back, frees
    // far more than a frame does: some tens of MiB of pictures, meshes and records, which the
    // allocator would keep for its next requests. A few milliseconds, behind the crossing's plate.
    GiveBackFreedMemory();
  }
  scene.trunk_.SetActive(true);
  arriving_ = nullptr;
}

void World::RemoveAllBut(const Scene& kept) {
  std::vector<Scene*> replaced;
  for (const auto& scene : scenes_) {
    if (scene.get() != &kept && scene->IsLoaded()) replaced.push_back(scene.get());
  }
  for (Scene* scene : replaced) Remove(*scene);
}

void World::Remove(Scene& scene) {
  scene.trunk_.TakeLeave();
  scene.Expire();
  const auto place = std::ranges::find(scenes_, &scene, &std::unique_ptr<Scene>::get);
  // Held here so that the scene's destructor runs at the end of the function, when `scenes_` no
  // longer has the emptied slot.
  const auto removed = std::move(*place);
  scenes_.erase(place);
}

void World::Schedule(Component& component) {
  if (!std::exchange(component.scheduled_, true)) newcomers_.emplace_back(component);
}

void World::Update() {
  AdmitNewcomers();
  CallRunning(&Component::OnUpdate);
  // Again, so that a component that started in `OnUpdate` has its first frame and its late update
  // in this same frame.
  AdmitNewcomers();
  CallRunning(&Component::OnLateUpdate);
  DestroyDoomed();
  DropStopped();
}

void World::DrawOverlays() { CallRunning(&Component::OnDrawOverlay); }

void World::AdmitNewcomers() {
  while (!newcomers_.empty()) {
    std::vector<Handle<Component>> batch = std::exchange(newcomers_, {});
    std::erase_if(batch, std::logical_not{});
    std::ranges::sort(batch, {}, [](const Handle<Component>& component) {
      return std::pair(component->Order(), component.Id());
    });
    for (const Handle<Component>& component : batch) {
      // One that stopped while it waited is cleared, so that it can be scheduled again later.
      component->scheduled_ = component->running_;
      if (!component->running_) continue;
      const int order = component->Order();
      // Goes behind its equals: among orders 0, 0, 5 a new 0 lands at index 2.
      scheduled_.insert(std::ranges::upper_bound(scheduled_, order, {}, &Scheduled::Order),
                        {component, order});
      if (!std::exchange(component->hadFirstFrame_, true))
        component->Call(&Component::OnFirstFrame);
    }
  }
}

void World::CallRunning(void (Component::*hook)()) {
  for (const Scheduled& entry : scheduled_) {
    if (entry.Component && entry.Component->running_) entry.Component->Call(hook);
  }
}

void World::DestroyDoomed() {
  // Leaving hooks may doom more, so this repeats until both lists stay empty.
  while (!doomedObjects_.empty() || !doomedComponents_.empty()) {
    for (const Handle<Component>& doomed : std::exchange(doomedComponents_, {})) {
      if (!doomed) continue;
      doomed->TakeLeave();
      doomed->Owner().Remove(*doomed);
    }
    for (const Handle<Object>& doomed : std::exchange(doomedObjects_, {})) {
      if (Object* object = doomed.Get()) {
        object->TakeLeave();
        object->Detach();
      }
    }
  }
}

void World::DropStopped() {
  for (Scheduled& entry : scheduled_) {
    if (!entry.Component || entry.Component->running_) continue;
    // Until this is cleared `Schedule` ignores the component; one that stops and restarts before
    // now keeps its entry.
    entry.Component->scheduled_ = false;
    entry.Component = nullptr;
  }
  std::erase_if(scheduled_, [](const Scheduled& entry) { return !entry.Component; });
}

}  // namespace quennath::scene
