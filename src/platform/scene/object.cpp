/*
 * Keeps a tree of objects in which each parent owns its children and each object its components.
 * Two values are derived down the tree: whether an object is active, which RefreshActive() pushes
 * down at once, and its world matrix, which Moved() only marks as stale and LocalToWorld() works
 * out when asked. A change to the tree or to a flag therefore ends in RefreshActive(), and a
 * change of place in Moved(). Hooks run from within these calls, so flags, links and ownership are
 * settled before them.
 */
#include "platform/scene/object.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/errors.h"
#include "platform/math/space.h"
#include "platform/scene/detail/world.h"
#include "platform/scene/scene.h"

namespace quennath::scene {
namespace {

constexpr int kLayers = 32;

// Searches by address. The callers dereference or erase the result unchecked, so `wanted` must be
// in the list.
template <class T>
auto PlaceOf(std::vector<std::unique_ptr<T>>& owned, const T& wanted) {
  return std::ranges::find(owned, &wanted, &std::unique_ptr<T>::get);
}

}  // namespace

// Without a parent it is a scene's trunk, which starts out switched off and so keeps all that is
// built beneath it inactive.
Object::Object(std::string name, scene::Scene& scene, Object* parent)
    : name_(std::move(name)),
      scene_(&scene),
      parent_(parent),
      activeSelf_(parent != nullptr),
      active_(parent && parent->active_) {}

// Later components lean on earlier ones, and children on their parents.
Object::~Object() {
  while (!children_.empty()) children_.back()->Detach();
  while (!components_.empty()) Remove(*components_.back());
}

std::string Object::Path() const { return Parent() ? parent_->Path() + "/" + name_ : name_; }

void Object::SetLayer(int layer) {
  if (layer < 0 || layer >= kLayers)
    throw ArgumentOutOfRangeError("layer", std::to_string(layer), "Layers run from 0 to 31.");
  layer_ = layer;
}

void Object::SetActive(bool active) {
  activeSelf_ = active;
  RefreshActive();
}

void Object::RefreshActive() {
  const auto shouldBeActive = [](const Object& object) {
    return object.activeSelf_ && !object.ending_ && (!object.parent_ || object.parent_->active_);
  };
  // If its own state stays the same, so does everything beneath it, as when a child of an inactive
  // object is switched off. Otherwise Visit() goes parent first, so that each child reads its
  // parent's new flag.
  if (active_ == shouldBeActive(*this)) return;
  // Every flag is right before the first hook runs, and the hooks are free to change the tree.
  Visit([&](Object& object) { object.active_ = shouldBeActive(object); });
  for (Component* component : ComponentsBelow()) component->Reconcile();
}

void Object::Destroy() { World::Of(*this).Doom(*this); }

void Object::TakeLeave() {
  // Only this object is marked. A child that a hook moves elsewhere is not ending and can be
  // active again under its new parent.
  ending_ = true;
  RefreshActive();
  for (Component* component : ComponentsBelow()) {
    // An earlier hook may have carried its object to safety.
    if (Contains(component->Owner())) component->TakeLeave();
  }
  // Walks the tree afresh, so that whatever the hooks have moved away does not expire.
  Visit([](Object& object) {
    object.Expire();
    for (const auto& component : object.components_) component->Expire();
  });
}

Object& Object::CloneUnder(Object& parent) const {
  // CopyFrom() would otherwise come upon the growing clone among the children it copies, and never
  // finish.
  if (Contains(parent)) throw ArgumentError("parent", "An object cannot be cloned into itself.");
  Object& clone = parent.AddChild(name_);
  // Nothing in the clone wakes half-built: it stays inactive until the last line of the outermost
  // CopyFrom() restores the original's own flag.
  clone.SetActive(false);
  try {
    clone.CopyFrom(*this);
  } catch (...) {
    // Detach() hands back the ownership, and dropping it destroys the partial clone.
    clone.Detach();
    throw;
  }
  return clone;
}

void Object::CopyFrom(const Object& original) {
  layer_ = original.layer_;
  // Written without Moved(), since a new object starts out marked.
  local_ = original.local_;
  scale_ = original.scale_;
  for (const auto& component : original.components_) component->CopyTo(*this);
  for (const auto& child : original.children_) AddChild(child->name_).CopyFrom(*child);
  SetActive(original.activeSelf_);
}

Scene& Object::Scene() const { return *scene_; }

// The trunk is kept from callers: a root reports null here, although its parent_ is set.
Object* Object::Parent() const { return parent_ && parent_->parent_ ? parent_ : nullptr; }

Object& Object::Top() { return Parent() ? parent_->Top() : *this; }

Object& Object::AddChild(std::string name) {
  children_.push_back(std::unique_ptr<Object>(new Object(std::move(name), *scene_, this)));
  return *children_.back();
}

Object* Object::Child(std::string_view name) const {
  const auto found = std::ranges::find(children_, name, &Object::name_);
  return found == children_.end() ? nullptr : found->get();
}

void Object::SetParent(Object* parent, Keep keep) {
  Object& newParent = parent ? *parent : scene_->trunk_;
  // Naming the present parent again changes nothing, not even the order of the siblings.
  if (&newParent == parent_) return;
  if (Contains(newParent))
    throw ArgumentError("parent", fmt::format("\"{}\" cannot be put beneath itself.", Path()));

  // Both are read while the old parents still apply.
  const Pose pose = WorldPose();
  const Vec3 size = WorldScale();
  newParent.children_.push_back(Detach());
  parent_ = &newParent;
  if (scene_ != newParent.scene_) Visit([&](Object& object) { object.scene_ = newParent.scene_; });
  Moved();
  if (keep == Keep::WorldPose) {
    SetWorldPose(pose);
    // With its own scale at 1, WorldScale() yields what the new parents contribute. For a former
    // size of 2 beneath parents that scale by 4, the local scale becomes 2 / 4 = 0.5. The rotation
    // has to be set by then, as it decides which of the parents' axes each of its own lies along.
    SetLocalScale(Vec3{1});
    SetLocalScale(DividedOrZero(size, WorldScale()));
  }
  // Last, so that a hook finds the object in its final place and scene.
  RefreshActive();
}

// The caller becomes the owner. parent_ still names the old parent, which SetSiblingIndex() relies
// on to put the object back.
std::unique_ptr<Object> Object::Detach() {
  const auto place = PlaceOf(parent_->children_, *this);
  auto self = std::move(*place);
  parent_->children_.erase(place);
  return self;
}

std::size_t Object::SiblingIndex() const {
  return PlaceOf(parent_->children_, *this) - parent_->children_.begin();
}

void Object::SetSiblingIndex(std::size_t index) {
  auto self = Detach();
  auto& siblings = parent_->children_;
  // The index counts the siblings without this object: in A, B, C, moving A to 1 gives B, A, C.
  siblings.insert(siblings.begin() + std::min(index, siblings.size()), std::move(self));
}

// Climbs from `other` to the trunk, so the cost grows with depth and not with the size of the
// tree.
bool Object::Contains(const Object& other) const {
  return &other == this || (other.parent_ && Contains(*other.parent_));
}

void Object::Adopt(std::unique_ptr<Component> component) {
  // Owner and list come first, because Reconcile() may run a hook that uses them.
  component->owner_ = this;
  components_.emplace_back(std::move(component))->Reconcile();
}

void Object::Remove(Component& component) {
  component.Expire();
  const auto place = PlaceOf(components_, component);
  // Out of the list before its destructor runs, which may search that list.
  const auto removed = std::move(*place);
  components_.erase(place);
}

std::vector<Component*> Object::ComponentsBelow() {
  std::vector<Component*> all;
  Visit([&all](const Object& object) {
    for (const auto& component : object.components_) all.push_back(component.get());
  });
  return all;
}

void Object::SetLocalPosition(Vec3 position) { SetLocalPose({position, local_.Rotation}); }

void Object::SetLocalRotation(const quennath::Rotation& rotation) {
  SetLocalPose({local_.Position, rotation});
}

void Object::SetLocalPose(const Pose& pose) {
  local_ = pose;
  Moved();
}

void Object::SetLocalScale(Vec3 scale) {
  scale_ = scale;
  Moved();
}

void Object::Moved() {
  // Whatever lies beneath an object that is marked is marked already.
  if (std::exchange(moved_, true)) return;
  for (const auto& child : children_) child->Moved();
}

void Object::SetPosition(Vec3 position) { SetLocalPosition(parent_->ToLocal(position)); }

Rotation Object::Rotation() const {
  return Parent() ? parent_->Rotation() * local_.Rotation : local_.Rotation;
}

void Object::SetRotation(const quennath::Rotation& rotation) {
  // Rounding would otherwise build up in what is read and written back every frame.
  SetLocalRotation((parent_->Rotation().Inverse() * rotation).Normalized());
}

void Object::SetWorldPose(const Pose& pose) {
  SetPosition(pose.Position);
  SetRotation(pose.Rotation);
}

// Taking the rotation out of the world matrix leaves the scale on the diagonal: a scale of (2, 3,
// 4) under unscaled parents comes back as such however the object is turned. Shear would show off
// the diagonal and is dropped.
Vec3 Object::WorldScale() const {
  const Mat4 unturned = Rotation().Inverse().Matrix() * LocalToWorld();
  return {unturned[0].x, unturned[1].y, unturned[2].z};
}

const Mat4& Object::LocalToWorld() const {
  // Clears the mark here and then up through the parents, so an unmarked object has no marked one
  // above it. Moved() depends on this when it stops early. The trunk keeps the identity.
  if (std::exchange(moved_, false) && parent_)
    localToWorld_ = parent_->LocalToWorld() * local_.Matrix(scale_);
  return localToWorld_;
}

// Undoes position, rotation and scale in turn instead of inverting the matrix, which a scale of
// zero would make impossible. Unturned, at 3 with scale 2, a point at 7 in the parent becomes (7 -
// 3) / 2 = 2. Nothing is cached; each call climbs to the trunk.
Mat4 Object::WorldToLocal() const {
  if (!parent_) return Mat4{1};
  const Mat4 unscale = Pose{}.Matrix(DividedOrZero(Vec3{1}, scale_));
  const quennath::Rotation unturn = local_.Rotation.Inverse();
  return unscale * Pose{unturn * -local_.Position, unturn}.Matrix() * parent_->WorldToLocal();
}

Vec3 Object::ToWorld(Vec3 localPoint) const { return TransformPoint(LocalToWorld(), localPoint); }

Vec3 Object::ToLocal(Vec3 worldPoint) const { return TransformPoint(WorldToLocal(), worldPoint); }

}  // namespace quennath::scene
