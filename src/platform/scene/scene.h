#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/signal.h"
#include "platform/scene/handle.h"
#include "platform/scene/object.h"

namespace quennath::scene {

/// How a scene is authored.
struct SceneRecipe {
  /// Makes its objects. None of them wakes before it has returned, so it may wire them in any
  /// order.
  std::function<void(Scene&)> Build;
  /// Slow work that a load does first, one piece a frame, even while activation is withheld. The
  /// scene holds on to what each returns.
  std::vector<std::function<std::shared_ptr<const void>()>> Preparations;
};

struct LoadOptions {
  /// Joins the loaded scenes. Otherwise it replaces them all and becomes the active one.
  bool Additive = false;
  /// Stops short of building until `Scene::AllowActivation`.
  bool Withheld = false;
};

/// Objects that come and go together. Main thread; owned by `Scenes`.
class Scene final : public Tracked {
 public:
  /// The progress of a load that lacks only its activation.
  static constexpr float kPrepared = 0.9f;

  Scene(const Scene&) = delete;

  const std::string& Name() const { return trunk_.Name(); }
  bool IsLoaded() const { return trunk_.IsActiveSelf(); }
  /// From 0 to `kPrepared`, then 1 once it is loaded.
  float Progress() const;
  void AllowActivation() { options_.Withheld = false; }

  /// A new, empty root.
  Object& Add(std::string name) { return trunk_.AddChild(std::move(name)); }
  /// Makes `object` one of its roots, where it stands.
  void Adopt(Object& object) { object.SetParent(&trunk_, Keep::WorldPose); }
  std::span<const std::unique_ptr<Object>> Roots() const { return trunk_.Children(); }
  /// Deactivates every root.
  void SwitchOff();

  /// Across its roots in tree order, inactive objects included.
  template <class T>
  T* Find() const {
    return trunk_.FindBelow<T>();
  }
  template <class T>
  std::vector<T*> FindAll() {
    return trunk_.FindAllBelow<T>();
  }

 private:
  friend class Object;
  friend class World;

  Scene(World& world, std::string name, SceneRecipe recipe, LoadOptions options);

  bool IsPrepared() const { return prepared_.size() == recipe_.Preparations.size(); }

  World& world_;
  SceneRecipe recipe_;
  LoadOptions options_;
  std::vector<std::shared_ptr<const void>> prepared_;
  bool unloading_ = false;
  Object trunk_;
};

/// The scenes of the process. Main thread. Loads and unloads are carried out, and their notices
/// given, between frames and never within the call that asks for them.
class Scenes {
 public:
  static void Register(std::string name, SceneRecipe recipe);

  /// The scene to be, or an empty handle when no recipe has that name. A recipe that throws is
  /// logged, and its scene goes without replacing anything.
  static Handle<Scene> Load(std::string_view name, LoadOptions options = {});
  /// Destroys its objects and then calls `unloaded`. A scene that is still loading is called off
  /// without ever being built.
  static void Unload(Scene& scene, std::function<void()> unloaded = {});
  /// Raised once a scene's components are awake, before their first frame.
  static Signal<Scene&>& Loaded();

  /// Loaded or loading; null when there is none.
  static Scene* Find(Identity id);
  static Scene* Find(std::string_view name);
  /// The scene that new objects go to; before any load, a nameless one.
  static Scene& Active();
  static void SetActive(Scene& scene);
  /// Where objects go that outlive every load.
  static Scene& Lasting();

  /// A new root of the active scene, or of the one that is just being built and woken.
  static Object& Add(std::string name);
};

}  // namespace quennath::scene
