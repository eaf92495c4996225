#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace quennath::scene {

/// Tells one scene, object or component from every other that the process ever made. 0 is none.
using Identity = std::uint64_t;

/// What a `Handle` can refer to. Main thread.
class Tracked {
 public:
  Tracked& operator=(const Tracked&) = delete;

  Identity Id() const { return id_; }

 protected:
  Tracked();
  /// A copy is somebody else.
  Tracked(const Tracked&) : Tracked() {}
  ~Tracked();

  /// Makes every handle test false ahead of the destructors, which may look at their neighbours.
  void Expire() { *occupant_ = 0; }

 private:
  template <class T>
  friend class Handle;

  Identity id_;
  /// A cell that outlives this and holds the identity of whoever uses it now.
  Identity* occupant_;
};

[[noreturn]] void ThrowEmptyHandle();

/// Refers to a scene, an object or a component without owning it, and tests false once that is
/// destroyed. Nothing is destroyed in mid-frame, so a plain reference will do within one.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T& target) : target_(&target), occupant_(target.occupant_), id_(target.Id()) {}
  Handle(T* target) : Handle(target ? Handle(*target) : Handle()) {}
  template <class U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
  Handle(const Handle<U>& other) : Handle(other.Get()) {}

  explicit operator bool() const { return occupant_ && *occupant_ == id_; }
  /// Null once it is destroyed.
  T* Get() const { return *this ? target_ : nullptr; }
  /// These two throw `InvalidOperationError` once it is destroyed.
  T* operator->() const { return &**this; }
  T& operator*() const {
    if (!*this) ThrowEmptyHandle();
    return *target_;
  }

  /// Stays what it was after the destruction, so a handle keeps its place in a map.
  Identity Id() const { return id_; }
  bool operator==(const Handle& other) const { return id_ == other.id_; }
  /// Test the handle itself, which also notices a destruction.
  bool operator==(std::nullptr_t) const = delete;

 private:
  T* target_ = nullptr;
  const Identity* occupant_ = nullptr;
  Identity id_ = 0;
};

/// Harmless for what is gone already.
template <class T>
void Destroy(const Handle<T>& handle) {
  if (handle) handle->Destroy();
}

}  // namespace quennath::scene

template <class T>
struct std::hash<quennath::scene::Handle<T>> {
  std::size_t operator()(const quennath::scene::Handle<T>& handle) const { return handle.Id(); }
};
