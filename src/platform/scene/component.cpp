/*
 * Keeps a component's hooks in step with its enabled flag and its object: SetEnabled and TakeLeave
 * each set a flag, and Reconcile works out which hooks are due.
 */
#include "platform/scene/component.h"

#include <utility>

#include <fmt/format.h>

#include "core/errors.h"
#include "core/log.h"
#include "platform/scene/detail/world.h"
#include "platform/scene/object.h"

namespace quennath::scene {

void Component::SetEnabled(bool enabled) {
  enabled_ = enabled;
  // Before the component has an owner only the flag is kept.
  if (owner_) Reconcile();
}

void Component::Destroy() { World::Of(*owner_).Doom(*this); }

void Component::CopyTo(Object&) const {
  throw NotSupportedError(fmt::format("A component of \"{}\" cannot be cloned.", owner_->Path()));
}

void Component::Call(void (Component::*hook)()) {
  try {
    (this->*hook)();
  } catch (...) {
    log::Failure(fmt::format("A component of \"{}\"", owner_->Path()), std::current_exception());
  }
}

void Component::Reconcile() {
  if (!ending_ && owner_->IsActive() && !std::exchange(awake_, true)) Call(&Component::OnWake);

  const bool shouldRun = enabled_ && !ending_ && owner_->IsActive();
  // The new state is stored before the hook is called, so a hook that leads back here does not set
  // itself off again.
  if (std::exchange(running_, shouldRun) == shouldRun) return;
  if (shouldRun) World::Of(*owner_).Schedule(*this);
  Call(shouldRun ? &Component::OnEnable : &Component::OnDisable);
}

void Component::TakeLeave() {
  if (std::exchange(ending_, true)) return;
  // With ending_ set this can only stop it, so OnDisable comes before OnDestroy.
  Reconcile();
  if (awake_) Call(&Component::OnDestroy);
}

}  // namespace quennath::scene
