#pragma once

#include <memory>
#include <vector>

#include "platform/render/texture.h"

namespace quennath::render::detail {

/// Temporary targets. One is free when only the pool holds it, and goes once it has stood idle.
class TargetPool {
 public:
  std::shared_ptr<Texture> Take(TextureOptions options);
  void EndFrame();
  /// Lets `target` go at once, when its last holder does, rather than after it stood idle.
  void Forget(const Texture& target);

 private:
  struct Entry {
    /// As asked for, without the name; the texture's own are adjusted to the device.
    TextureOptions Options;
    std::shared_ptr<Texture> Target;
    int IdleFrames = 0;

    bool IsFree() const;
  };

  std::vector<Entry> entries_;
};

}  // namespace quennath::render::detail
