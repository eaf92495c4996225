/*
 * Gives access to the scenes through static calls that pass to the one World, which holds them
 * whether loaded or still loading. A scene's roots hang from its trunk, whose own active flag also
 * serves as the mark of being loaded.
 */
#include "platform/scene/scene.h"

#include <utility>

#include "platform/scene/detail/world.h"

namespace quennath::scene {

Scene::Scene(World& world, std::string name, SceneRecipe recipe, LoadOptions options)
    : world_(world),
      recipe_(std::move(recipe)),
      options_(options),
      trunk_(std::move(name), *this, nullptr) {}

float Scene::Progress() const {
  if (IsLoaded()) return 1;
  // With 1 of 3 preparations done this is 0.9 * 1 / 3 = 0.3. A recipe without any counts as
  // prepared, which keeps the division from meeting zero.
  return IsPrepared() ? kPrepared : kPrepared * prepared_.size() / recipe_.Preparations.size();
}

void Scene::SwitchOff() {
  // The hooks may add roots or take them away.
  std::vector<Object*> roots;
  for (const auto& root : Roots()) roots.push_back(root.get());
  // Switches the roots and not the trunk, so IsLoaded() remains true.
  for (Object* root : roots) root->SetActive(false);
}

void Scenes::Register(std::string name, SceneRecipe recipe) {
  World::Get().Register(std::move(name), std::move(recipe));
}

Handle<Scene> Scenes::Load(std::string_view name, LoadOptions options) {
  return World::Get().Load(name, options);
}

void Scenes::Unload(Scene& scene, std::function<void()> unloaded) {
  World::Get().Unload(scene, std::move(unloaded));
}

Signal<Scene&>& Scenes::Loaded() { return World::Get().Loaded; }

Scene* Scenes::Find(Identity id) {
  for (const auto& scene : World::Get().All()) {
    if (scene->Id() == id) return scene.get();
  }
  return nullptr;
}

// The first match wins should several scenes bear the name.
Scene* Scenes::Find(std::string_view name) {
  for (const auto& scene : World::Get().All()) {
    if (scene->Name() == name) return scene.get();
  }
  return nullptr;
}

Scene& Scenes::Active() { return World::Get().Active(); }

void Scenes::SetActive(Scene& scene) { World::Get().SetActive(scene); }

Scene& Scenes::Lasting() { return World::Get().Lasting(); }

Object& Scenes::Add(std::string name) { return World::Get().Receiving().Add(std::move(name)); }

}  // namespace quennath::scene
