#pragma once

#include <memory>

#include "platform/render/detail/context.h"
#include "platform/render/detail/target_pool.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace quennath::render::detail {

/// What the device owns, in `ProcessState`. The context comes first so that it goes last.
struct DeviceState {
  std::shared_ptr<Context> Graphics;
  TargetPool Pool;
  std::shared_ptr<Texture> Window;
  std::shared_ptr<Mesh> CoverTriangle;
  DeviceObject NoVertices;
};

}  // namespace quennath::render::detail
