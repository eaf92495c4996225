#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math/geometry.h"
#include "platform/math/rotation.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace quennath::scene {

class Scene;

/// A set of the 32 layers.
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = ~LayerMask{0};
constexpr LayerMask MaskOf(int layer) { return LayerMask{1} << layer; }

/// Which of its poses an object keeps when it gets another parent.
enum class Keep { LocalPose, WorldPose };

/// A named place in a scene, with components and ordered children. Main thread; owned by its
/// parent or its scene, and made by `AddChild`, `Scene::Add` or `Scenes::Add`.
class Object final : public Tracked {
 public:
  Object(const Object&) = delete;
  ~Object();

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  /// "table/near hand/card 7".
  std::string Path() const;
  int Layer() const { return layer_; }
  /// Its own only, from 0 to 31.
  void SetLayer(int layer);

  bool IsActiveSelf() const { return activeSelf_; }
  /// False also beneath an inactive object, and while its scene is being built.
  bool IsActive() const { return active_; }
  void SetActive(bool active);
  /// With everything beneath it, at the end of the frame. Asking again is harmless.
  void Destroy();
  /// A copy of it and of everything beneath it, with the same local pose, as `parent`'s last child.
  Object& CloneUnder(Object& parent) const;

  // The tree.
  scene::Scene& Scene() const;
  /// Null for a root of its scene.
  Object* Parent() const;
  /// The root above it, or itself.
  Object& Top();
  std::span<const std::unique_ptr<Object>> Children() const { return children_; }
  /// An empty, active object on layer 0, at this one's origin.
  Object& AddChild(std::string name);
  /// The first of its own children with that name.
  Object* Child(std::string_view name) const;
  /// It becomes the last child and joins the parent's scene; null makes it a root of its own scene.
  void SetParent(Object* parent, Keep keep = Keep::LocalPose);
  std::size_t SiblingIndex() const;
  /// An index past the end means last.
  void SetSiblingIndex(std::size_t index);
  /// Itself included.
  bool Contains(const Object& other) const;
  /// Itself first, then in tree order. `visit` must leave the tree as it is.
  template <class Visitor>
  void Visit(const Visitor& visit);

  // Components. The searches start with this object, and take inactive ones too.
  template <class T, class... Args>
  T& Add(Args&&... args);
  template <class T>
  T* Get() const;
  template <class T>
  T* FindAbove() const;
  template <class T>
  T* FindBelow() const;
  template <class T>
  std::vector<T*> FindAllBelow();

  // Its place within its parent. A scale of zero is legal.
  Vec3 LocalPosition() const { return local_.Position; }
  void SetLocalPosition(Vec3 position);
  const quennath::Rotation& LocalRotation() const { return local_.Rotation; }
  void SetLocalRotation(const quennath::Rotation& rotation);
  const Pose& LocalPose() const { return local_; }
  void SetLocalPose(const Pose& pose);
  Vec3 LocalScale() const { return scale_; }
  void SetLocalScale(Vec3 scale);

  // Its place in the world.
  Vec3 Position() const { return LocalToWorld()[3]; }
  void SetPosition(Vec3 position);
  quennath::Rotation Rotation() const;
  void SetRotation(const quennath::Rotation& rotation);
  Pose WorldPose() const { return {Position(), Rotation()}; }
  void SetWorldPose(const Pose& pose);
  /// Along its own axes; only approximate where uneven scales above it shear it.
  Vec3 WorldScale() const;
  Vec3 Right() const { return Rotation() * kRight; }
  Vec3 Up() const { return Rotation() * kUp; }
  Vec3 Forward() const { return Rotation() * kForward; }

  const Mat4& LocalToWorld() const;
  /// An axis that is scaled to nothing comes back as 0.
  Mat4 WorldToLocal() const;
  Vec3 ToWorld(Vec3 localPoint) const;
  Vec3 ToLocal(Vec3 worldPoint) const;

 private:
  friend class scene::Scene;
  friend class World;

  Object(std::string name, scene::Scene& scene, Object* parent);

  void Adopt(std::unique_ptr<Component> component);
  void CopyFrom(const Object& original);
  std::unique_ptr<Object> Detach();
  void Moved();
  void RefreshActive();
  std::vector<Component*> ComponentsBelow();
  /// Runs the last hooks of everything at and beneath it, and makes their handles test false.
  void TakeLeave();
  void Remove(Component& component);

  std::string name_;
  scene::Scene* scene_;
  /// A scene's roots hang from one more object, which has no parent and is never handed out.
  Object* parent_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<Object>> children_;

  Pose local_;
  Vec3 scale_{1};
  mutable Mat4 localToWorld_{1};
  mutable bool moved_ = true;

  int layer_ = 0;
  bool activeSelf_ = true;
  bool active_ = false;
  bool ending_ = false;
};

template <class Visitor>
void Object::Visit(const Visitor& visit) {
  visit(*this);
  for (const auto& child : children_) child->Visit(visit);
}

template <class T, class... Args>
T& Object::Add(Args&&... args) {
  auto made = std::make_unique<T>(std::forward<Args>(args)...);
  T& component = *made;
  Adopt(std::move(made));
  return component;
}

template <class T>
T* Object::Get() const {
  for (const auto& component : components_) {
    if (auto* found = dynamic_cast<T*>(component.get())) return found;
  }
  return nullptr;
}

template <class T>
T* Object::FindAbove() const {
  if (T* own = Get<T>()) return own;
  return parent_ ? parent_->FindAbove<T>() : nullptr;
}

template <class T>
T* Object::FindBelow() const {
  if (T* own = Get<T>()) return own;
  for (const auto& child : children_) {
    if (T* found = child->FindBelow<T>()) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Object::FindAllBelow() {
  std::vector<T*> all;
  for (Component* component : ComponentsBelow()) {
    if (auto* found = dynamic_cast<T*>(component)) all.push_back(found);
  }
  return all;
}

}  // namespace quennath::scene
