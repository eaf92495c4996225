#pragma once

#include "platform/scene/handle.h"

namespace quennath::scene {

class Object;
class World;

/// A part of an object's look or behaviour. Main thread; made by `Object::Add` and owned by that
/// object, which it cannot reach before its constructor has returned.
///
/// It runs while it is enabled and its object is active. What a hook throws is logged, and the
/// frame goes on.
class Component : public Tracked {
 public:
  virtual ~Component() = default;

  Object& Owner() const { return *owner_; }

  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsRunning() const { return running_; }
  /// At the end of the frame. Asking again is harmless.
  void Destroy();

 protected:
  Component() = default;
  Component(const Component& other) : Tracked(other), enabled_(other.enabled_) {}

  /// Once, as soon as its object is active: within `Add`, or when its scene has been built.
  virtual void OnWake() {}
  virtual void OnEnable() {}
  /// Once, before its first update, when everything made with it is awake.
  virtual void OnFirstFrame() {}
  virtual void OnUpdate() {}
  /// After every component's update.
  virtual void OnLateUpdate() {}
  /// Over the finished frame, for `render::Immediate`.
  virtual void OnDrawOverlay() {}
  virtual void OnDisable() {}
  /// If it ever woke. Whatever is destroyed along with it can still be reached.
  virtual void OnDestroy() {}

  /// Within each step of a frame, lower orders go first. It must not change.
  virtual int Order() const { return 0; }
  /// Adds its likeness to `clone`. The default throws `NotSupportedError`.
  virtual void CopyTo(Object& clone) const;

 private:
  friend class Object;
  friend class World;

  void Call(void (Component::*hook)());
  /// Wakes, starts or stops it, as its flag and its object now demand.
  void Reconcile();
  void TakeLeave();

  Object* owner_ = nullptr;
  bool enabled_ = true;
  bool awake_ = false;
  bool running_ = false;
  bool scheduled_ = false;
  bool hadFirstFrame_ = false;
  bool ending_ = false;
};

}  // namespace quennath::scene
