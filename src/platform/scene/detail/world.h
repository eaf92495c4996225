#pragma once

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/process_state.h"
#include "core/signal.h"
#include "platform/scene/scene.h"

namespace quennath::scene {

/// The process state behind `Scenes`: it owns the scenes and calls their components' hooks.
class World {
 public:
  World();
  ~World();

  static World& Get() { return ProcessState::Get<World>(); }
  /// Works during a reset too, when the registry has let go of it.
  static World& Of(const Object& object) { return object.Scene().world_; }

  void Register(std::string name, SceneRecipe recipe);
  Handle<Scene> Load(std::string_view name, LoadOptions options);
  void Unload(Scene& scene, std::function<void()> unloaded);
  std::span<const std::unique_ptr<Scene>> All() const { return scenes_; }
  Scene& Active();
  void SetActive(Scene& scene);
  Scene& Lasting() { return *lasting_; }
  Scene& Receiving() { return arriving_ ? *arriving_ : Active(); }

  void Schedule(Component& component);
  void Doom(Object& object) { doomedObjects_.emplace_back(object); }
  void Doom(Component& component) { doomedComponents_.emplace_back(component); }

  void AdvanceScenes();
  void Update();
  void DestroyDoomed();
  void DrawOverlays();
  void Clear();

  Signal<Scene&> Loaded;

 private:
  struct Unloading {
    Handle<scene::Scene> Scene;
    std::function<void()> Done;
  };

  std::unique_ptr<Scene> MakeEmpty(std::string name);
  void FinishUnloads();
  void AdvanceLoad(Scene& scene);
  void Activate(Scene& scene);
  void RemoveAllBut(const Scene& kept);
  void Remove(Scene& scene);

  void AdmitNewcomers();
  void CallRunning(void (Component::*hook)());
  void DropStopped();

  std::map<std::string, SceneRecipe, std::less<>> recipes_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> lasting_;
  Handle<Scene> active_;
  Handle<Scene> arriving_;
  std::vector<Unloading> unloading_;

  struct Scheduled {
    Handle<scene::Component> Component;
    int Order = 0;
  };

  /// Hooks add only to `newcomers_`, so that `scheduled_` holds still while it is walked.
  std::vector<Scheduled> scheduled_;
  std::vector<Handle<Component>> newcomers_;
  std::vector<Handle<Object>> doomedObjects_;
  std::vector<Handle<Component>> doomedComponents_;
};

}  // namespace quennath::scene
