#pragma once

#include <memory>

namespace quennath::host {

/// A second graphics context in the window's share group, for one worker thread of the renderer:
/// what it makes, the window's context can use once it has finished with it. It draws into a
/// hidden window a pixel wide, since a context is made current together with a drawable.
///
/// Made and destroyed on the main thread while the window is open, and before it closes; current
/// only on the thread that binds it, between `Bind` and `Unbind`.
class SharedContext {
 public:
  /// Throws `WindowError`, saying why, where the window's context cannot be shared.
  static std::unique_ptr<SharedContext> Make();

  ~SharedContext();
  SharedContext(const SharedContext&) = delete;
  SharedContext& operator=(const SharedContext&) = delete;

  /// On the worker, before its first call into the driver. False when the driver refuses.
  bool Bind();
  /// On the worker, after its last, or after a `Bind` that failed.
  void Unbind();

 private:
  struct Native;

  explicit SharedContext(std::unique_ptr<Native> native);

  std::unique_ptr<Native> native_;
};

}  // namespace quennath::host
